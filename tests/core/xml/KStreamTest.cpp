/*
 * Exercises KStream over each of its sources and targets: files, strings and wxWidgets streams.
 * Most cases open a stream in one mode and type, push known bytes through it and compare what
 * comes out, using small helpers that read and write files without KStream. Sizes are chosen
 * around the 8192-byte read block and the file write chunk, where bytes could be lost or repeated.
 * A counting input and a recording progress reporter make visible how often the stream calls out.
 * Write errors, misuse and ownership of the reporter are covered too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/stream.h>

#include "VLib/core/services/VProgress.h"
#include "VLib/core/xml/KStream.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"

namespace {

// Creates only the folder, so a path not yet written to still names a missing file. With
// wxPATH_MKDIR_FULL a folder that already exists is no error, which lets every case call this.
wxString StreamPath(const wxString& name) {
    const wxString folder = TestSandboxDir() + "streams/";
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder + name;
}

void WriteFileBytes(const wxString& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, so the bytes are in the file
    // before the function returns.
    std::ofstream(std::string(path.fn_str()), std::ios::binary) << bytes;
}

std::string ReadFileBytes(const wxString& path) {
    std::ifstream file(std::string(path.fn_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every character up to the end of input, each taken as one byte.
std::string DrainChars(KStream& stream) {
    // Bytes arrive as ints from 0 to 255. The cast to char comes only after the comparison with
    // the end marker.
    std::string bytes;
    for (int c = stream.GetChar(); c != KS_END_OF_INPUT; c = stream.GetChar())
        bytes += static_cast<char>(c);
    return bytes;
}

// Bytes 0 to 126 in turn, so that no byte ends the input early.
std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    // 8192 is no multiple of 127 (the remainder is 64), so a block that is dropped or delivered
    // twice breaks the sequence and shows in a comparison.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 127);
    return bytes;
}

// An input stream over a string that counts how often it is asked for data.
class CountingInput : public wxInputStream {
public:
    explicit CountingInput(std::string data) : data_(std::move(data)) {}
    int reads = 0;

protected:
    size_t OnSysRead(void* buffer, size_t size) override {
        ++reads;
        // Never copies past the end of the string: with 8191 bytes left and 8192 asked for, 8191
        // are handed over.
        const size_t count = std::min(size, data_.size() - offset_);
        std::memcpy(buffer, data_.data() + offset_, count);
        offset_ += count;
        // Only a call that yields nothing signals the end. A short last block is still returned as
        // good data.
        if (count == 0)
            m_lasterror = wxSTREAM_EOF;
        return count;
    }

private:
    std::string data_;
    size_t offset_ = 0;
};

// Keeps every reported percentage in order, repeats included, so a report made twice would be
// seen. The flag belongs to the caller and must outlive the reporter, because the destructor
// writes through the pointer; null means nobody asks.
class RecordingProgress : public VProgress {
public:
    explicit RecordingProgress(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~RecordingProgress() override {
        if (destroyed_)
            *destroyed_ = true;
    }
    void SetPercent(int percent) override { percents.push_back(percent); }
    std::vector<int> percents;

private:
    bool* destroyed_;
};

std::string MemoryBytes(wxMemoryOutputStream& memory) {
    // CopyTo fills an existing buffer, so the string gets its full size first.
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace

TEST(KStreamOpen, ModesCreateTruncateAppendOrRefuse) {
    const wxString path = StreamPath("modes.txt");
    KStream stream;
    // Has to come before the first write below, which creates the file.
    EXPECT_FALSE(stream.Open(path, KS_READ, KS_TEXT));
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_FALSE(wxFileName::FileExists(path)) << "reading a missing file creates nothing";

    ASSERT_TRUE(stream.Open(path, KS_WRITE, KS_TEXT));
    stream.WriteRaw("first");
    EXPECT_TRUE(stream.Close());
    ASSERT_TRUE(stream.Open(path, KS_APPEND, KS_TEXT));
    stream.WriteRaw("+more");
    stream.Close();
    EXPECT_EQ(ReadFileBytes(path), "first+more");

    ASSERT_TRUE(stream.Open(path, KS_WRITE, KS_RAW));
    stream.WriteRaw("new");
    stream.Close();
    EXPECT_EQ(ReadFileBytes(path), "new") << "writing truncates";

    // Works only because the stream still knows its path after Close.
    ASSERT_TRUE(stream.Open(wxString(), KS_READ, KS_TEXT)) << "an empty path reopens the last one";
    EXPECT_EQ(stream.GetPath(), path);

    const wxString other = StreamPath("mode3.txt");
    // The stream is still open for reading here. An unknown mode is refused without touching the
    // new file, and the earlier file does not stay open either.
    EXPECT_FALSE(stream.Open(other, 3, KS_TEXT));
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_FALSE(wxFileName::FileExists(other));
}

TEST(KStreamOpen, ReopeningReadsTheSecondFileFromItsStart) {
    const wxString first = StreamPath("first.txt");
    const wxString second = StreamPath("second.txt");
    WriteFileBytes(first, "one");
    WriteFileBytes(second, "two");
    KStream stream;
    ASSERT_TRUE(stream.Open(first, KS_READ, KS_XML));
    EXPECT_EQ(DrainChars(stream), "one");
    // The first file was read to its end and not closed. Opening the second must therefore drop
    // the end state and anything buffered, or the first GetChar would already answer the end.
    ASSERT_TRUE(stream.Open(second, KS_READ, KS_XML));
    EXPECT_EQ(stream.GetTotalLength(), 3);
    EXPECT_EQ(DrainChars(stream), "two");
}

TEST(KStreamOpen, DestructorFlushesAnOpenFile) {
    const wxString path = StreamPath("scoped.txt");
    {
        KStream stream;
        ASSERT_TRUE(stream.Open(path, KS_WRITE, KS_XML));
        stream.WriteRaw("kept");
    }
    EXPECT_EQ(ReadFileBytes(path), "kept");
}

TEST(KStreamOpen, AFailedWriteIsReportedByClose) {
    KStream stream;
    // On Linux /dev/full opens normally but fails every write for lack of space. A write as small
    // as this may wait in the buffer, so Close is the last place where the failure can show.
    ASSERT_TRUE(stream.Open("/dev/full", KS_WRITE, KS_XML));
    stream.WriteRaw(wxString('x', 100));
    EXPECT_FALSE(stream.Close());
    EXPECT_TRUE(stream.HadWriteError());
    ASSERT_TRUE(stream.Open(StreamPath("fine.txt"), KS_WRITE, KS_XML));
    EXPECT_FALSE(stream.HadWriteError()) << "a new opening starts clean";
    EXPECT_TRUE(stream.Close());
}

TEST(KStreamOpen, MisuseAssertsAndDoesNothing) {
    KStream stream;
    char byte = 0;
    // Stands before the first misuse so that every assert below is counted.
    ExpectReports reports;
    EXPECT_FALSE(stream.Close());
    EXPECT_EQ(stream.WriteBytes("x", 1), 0);
    EXPECT_EQ(stream.ReadBytes(&byte, 1), 0);

    stream.OpenString(KS_READ, KS_XML, "abc");
    EXPECT_EQ(stream.WriteBytes("x", 1), 0) << "a stream open for reading";
    EXPECT_EQ(stream.ReadBytes(nullptr, 1), 0);
    stream.OpenString(KS_WRITE, KS_XML);
    EXPECT_EQ(stream.ReadBytes(&byte, 1), 0) << "a stream open for writing";
    // One assert for each misuse: three on the stream that was not open, two while it was open for
    // reading and one while it was open for writing.
    EXPECT_EQ(reports.Asserts(), 6);
    EXPECT_TRUE(stream.GetString().empty());
}

TEST(KStreamRead, FileBytesAreCodePointsByte127Included) {
    const wxString path = StreamPath("bytes.bin");
    // The literal is split because a hex escape takes in every hex digit that follows: "\xE9A"
    // would be read as one escape, and so would "\x7FB".
    WriteFileBytes(path,
                   "\xE9"
                   "A\x7F"
                   "B");
    KStream stream;
    ASSERT_TRUE(stream.Open(path, KS_READ, KS_XML));
    // Where char is signed, the byte E9 is -23. It has to be widened as unsigned to come out as
    // 233.
    EXPECT_EQ(stream.GetChar(), 233);
    EXPECT_EQ(stream.GetChar(), 'A');
    EXPECT_EQ(stream.GetChar(), 127);
    EXPECT_EQ(stream.GetChar(), 'B');
    EXPECT_EQ(stream.GetChar(), KS_END_OF_INPUT);
}

TEST(KStreamRead, CharactersAndBytesComeOutWholeAcrossBufferRefills) {
    // Empty, a single byte, then one below, exactly at and one above the 8192-byte block, two full
    // blocks, and 20000, which ends inside a third block.
    for (const size_t size :
         {size_t(0), size_t(1), size_t(8191), size_t(8192), size_t(8193), size_t(16384), size_t(20000)}) {
        SCOPED_TRACE(size);
        const std::string content = Pattern(size);
        const wxString path = StreamPath("sized.bin");
        WriteFileBytes(path, content);

        KStream chars;
        ASSERT_TRUE(chars.Open(path, KS_READ, KS_RAW));
        EXPECT_EQ(DrainChars(chars), content);
        EXPECT_EQ(chars.GetChar(), KS_END_OF_INPUT) << "the end repeats";

        // Chunks smaller than, equal to and larger than a block. With 1000 the ninth chunk
        // straddles byte 8192; with 10000 one request exceeds what a block holds. The loop accepts
        // short answers and stops only at 0.
        for (const int chunk : {1000, 8192, 10000}) {
            KStream bytes;
            ASSERT_TRUE(bytes.Open(path, KS_READ, KS_RAW));
            std::string read;
            std::vector<char> block(static_cast<size_t>(chunk));
            for (int got = bytes.ReadBytes(block.data(), chunk); got > 0; got = bytes.ReadBytes(block.data(), chunk))
                read.append(block.data(), static_cast<size_t>(got));
            EXPECT_EQ(read, content) << "chunk " << chunk;
        }
    }
}

TEST(KStreamRead, AShortBlockEndsTheInputWithoutAnotherRead) {
    for (const size_t size : {size_t(8191), size_t(8192)}) {
        CountingInput input(Pattern(size));
        KStream stream;
        stream.OpenInput(input, KS_XML);
        EXPECT_EQ(DrainChars(stream).size(), size);
        // Taken once the end has been found, so any later increase means the stream went back to
        // its input.
        const int readsAtEnd = input.reads;
        EXPECT_EQ(stream.GetChar(), KS_END_OF_INPUT);
        EXPECT_EQ(input.reads, readsAtEnd) << "after the end nothing is read again, size " << size;
    }
    CountingInput full(Pattern(8192));
    KStream stream;
    stream.OpenInput(full, KS_XML);
    // Uses up exactly one full block without asking for more. Since the block was not short, the
    // stream cannot know yet that nothing follows.
    for (int i = 0; i < 8192; ++i)
        stream.GetChar();
    const int readsBefore = full.reads;
    EXPECT_EQ(stream.GetChar(), KS_END_OF_INPUT);
    EXPECT_GT(full.reads, readsBefore) << "a full block needs one more read to find the end";
}

TEST(KStreamRead, StringSourceAndRewind) {
    KStream stream;
    stream.OpenString(KS_READ, KS_XML, "ab");
    EXPECT_EQ(stream.GetChar(), 'a');
    EXPECT_EQ(stream.GetChar(), 'b');
    EXPECT_EQ(stream.GetChar(), KS_END_OF_INPUT);
    EXPECT_EQ(stream.GetChar(), KS_END_OF_INPUT);
    // The end has been answered twice by now, so Rewind must clear that state as well as the
    // position.
    stream.Rewind();
    EXPECT_EQ(stream.GetChar(), 'a');

    const wxString path = StreamPath("rewind.txt");
    // 9000 bytes need a second block, which replaces the first in the buffer. Rewinding has to go
    // back to the file itself, not just to the start of the buffer.
    WriteFileBytes(path, Pattern(9000));
    ASSERT_TRUE(stream.Open(path, KS_READ, KS_XML));
    DrainChars(stream);
    stream.Rewind();
    EXPECT_EQ(DrainChars(stream), Pattern(9000));
}

TEST(KStreamRead, SkipCharsAnswersTheFirstOtherCharacter) {
    KStream stream;
    stream.OpenString(KS_READ, KS_XML, " \t\nx  ");
    EXPECT_EQ(stream.SkipChars(" \t\n"), 'x');
    // The first call consumed the x it answered; otherwise this one would answer x again. What is
    // left is two spaces and the end.
    EXPECT_EQ(stream.SkipChars(" "), KS_END_OF_INPUT);
}

TEST(KStreamRead, StringBytesAreItsWholeUtf8Form) {
    KStream stream;
    stream.OpenString(KS_READ, KS_RAW, "plain");
    char block[16] = {};
    EXPECT_EQ(stream.ReadBytes(block, 16), 5);
    EXPECT_EQ(std::string(block, 5), "plain");
    EXPECT_EQ(stream.ReadBytes(block, 16), 0);

    stream.OpenString(KS_READ, KS_RAW,
                      wxString::FromUTF8("\xC3\xA9\xE2\x82\xAC"
                                         "x"));
    std::string bytes;
    // One byte per call splits the two bytes of é and the three of the euro sign, so the stream
    // must remember the rest of a character between calls. Six calls bring a byte each and the
    // seventh answers 0.
    for (int got = stream.ReadBytes(block, 1); got > 0; got = stream.ReadBytes(block, 1))
        bytes += block[0];
    EXPECT_EQ(bytes,
              "\xC3\xA9\xE2\x82\xAC"
              "x")
        << "a character split between calls is completed";
}

TEST(KStreamRead, ReadAllDecodesTheRemainingSource) {
    KStream stream;
    wxString text;
    const wxString utf8 = StreamPath("utf8.txt");
    WriteFileBytes(utf8,
                   "\xEF\xBB\xBF"
                   "caf\xC3\xA9");
    ASSERT_TRUE(stream.Open(utf8, KS_READ, KS_TEXT));
    ASSERT_TRUE(stream.ReadAll(text));
    EXPECT_EQ(text, wxString::FromUTF8("caf\xC3\xA9")) << "the byte-order mark is dropped";

    const wxString latin = StreamPath("latin.txt");
    // E9 starts a three-byte UTF-8 sequence, but a space follows, so the file is not valid UTF-8.
    // Latin-1 gives one character per byte: 5 + 9000, less the c already read, makes 9004.
    WriteFileBytes(latin, "caf\xE9 " + Pattern(9000));
    ASSERT_TRUE(stream.Open(latin, KS_READ, KS_TEXT));
    EXPECT_EQ(stream.GetChar(), 'c');
    ASSERT_TRUE(stream.ReadAll(text));
    EXPECT_EQ(text.length(), 9004u) << "buffered and unread bytes both belong to the rest";
    EXPECT_EQ(text.Left(3), wxString::FromUTF8("af\xC3\xA9")) << "not UTF-8: Latin-1";
    EXPECT_EQ(stream.GetChar(), KS_END_OF_INPUT);

    // Unlike in a file, a bad byte here does not turn the whole text into Latin-1: the é before it
    // is still decoded from UTF-8.
    wxMemoryInputStream reply("ok \xC3\xA9 \xFF", 7);
    stream.OpenInput(reply, KS_TEXT);
    ASSERT_TRUE(stream.ReadAll(text));
    EXPECT_EQ(text, wxString::FromUTF8("ok \xC3\xA9 \xEF\xBF\xBD")) << "a bad byte becomes U+FFFD";

    stream.OpenString(KS_READ, KS_TEXT, "xyz");
    stream.GetChar();
    ASSERT_TRUE(stream.ReadAll(text));
    EXPECT_EQ(text, "yz");

    stream.OpenString(KS_WRITE, KS_TEXT);
    EXPECT_FALSE(stream.ReadAll(text));
}

TEST(KStreamInt, ReadIntTakesTheLeadingNumberOfEachField) {
    struct Case {
        const char* input;
        const char* separators;
        std::vector<int> values;
    };
    // A field without a leading number still gives a value, so "x9,+8," reads as 0 and 8. What
    // follows the number is passed over up to the separator, numbers too large are held at the int
    // limits, and adjacent separators make no empty field.
    const Case cases[] = {
        {"  7,\n-3,", ", \n\r", {7, -3}},
        {"12,34,\n5,", ", \n\r", {12, 34, 5}},
        {"42", ",", {42}},
        {"x9,+8,", ",", {0, 8}},
        {"3 px,", ",", {3}},
        {"99999999999,-99999999999,", ",", {INT_MAX, INT_MIN}},
        {",,\n", ",\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        KStream stream;
        stream.OpenString(KS_READ, KS_TEXT, c.input);
        std::vector<int> values;
        int value = 0;
        // The end shows in the return value alone, since 0 is also a valid number.
        while (stream.ReadInt(value, c.separators))
            values.push_back(value);
        EXPECT_EQ(values, c.values);
    }
}

TEST(KStreamInt, WriteIntFollowsEachNumberWithAComma) {
    KStream stream;
    stream.OpenString(KS_WRITE, KS_TEXT);
    stream.WriteInt(12);
    stream.WriteInt(-34);
    EXPECT_EQ(stream.GetString(), "12,-34,");
}

TEST(KStreamWrite, EachKindGetsTextAndBytesInItsOwnForm) {
    const wxString e = wxString::FromUTF8("\xC3\xA9");

    KStream toString;
    // For writing, the text given at opening stays and later output is appended to it.
    toString.OpenString(KS_WRITE, KS_RAW, "<");
    // The answer counts characters, not the bytes they become: é and ! make 2.
    EXPECT_EQ(toString.WriteRaw(e + "!"), 2);
    EXPECT_EQ(toString.WriteBytes("\xC3\xA9", 2), 2);
    EXPECT_EQ(toString.GetString(), "<" + e + "!" + wxString(wxUniChar(0xC3)) + wxUniChar(0xA9))
        << "a string target keeps characters, and takes each byte as one character";
    // Set before the opening, and still in force after it.
    toString.SetUtf8Output(true);
    toString.OpenString(KS_WRITE, KS_RAW);
    EXPECT_EQ(toString.WriteRaw(e), 1);
    EXPECT_EQ(toString.GetString(), wxString(wxUniChar(0xC3)) + wxUniChar(0xA9));

    const wxString path = StreamPath("utf8-out.txt");
    KStream toFile;
    ASSERT_TRUE(toFile.Open(path, KS_WRITE, KS_TEXT));
    EXPECT_EQ(toFile.WriteRaw(e + wxUniChar(0x20AC)), 2);
    // Bytes go out untouched, even one like FF that cannot occur in UTF-8.
    EXPECT_EQ(toFile.WriteBytes("\xFF", 1), 1);
    EXPECT_EQ(toFile.WriteRaw(wxString(wxUniChar(0xD800))), 1) << "no scalar value: U+FFFD";
    toFile.Close();
    EXPECT_EQ(ReadFileBytes(path), "\xC3\xA9\xE2\x82\xAC\xFF\xEF\xBF\xBD");

    wxMemoryOutputStream memory;
    {
        // The buffered stream passes on what it still holds at the latest when it is destroyed, so
        // the memory is examined only after this block.
        wxBufferedOutputStream buffered(memory);
        KStream toOutput;
        toOutput.OpenOutput(buffered, KS_XML);
        EXPECT_EQ(toOutput.WriteRaw("a " + e), 3);
        EXPECT_TRUE(toOutput.Close());
    }
    EXPECT_EQ(MemoryBytes(memory), "a \xC3\xA9");
}

// A file's bytes go out a chunk at a time: none may be lost, doubled or
// reordered where a chunk ends, and a write that fails shows before Close.
TEST(KStreamWrite, AFileWrittenPastSeveralChunksGetsEveryByteInOrder) {
    // Runs once on a file and once on a string; the string, which is not written in chunks,
    // supplies the expected bytes.
    const auto write = [](KStream& stream) {
        const KElementMarkup row("Row");
        // Every element takes more than 16 bytes ("<Row>0 &amp; more</Row>" alone has 23), so this
        // many fill more than three chunks.
        for (int i = 0; static_cast<size_t>(i) < 3 * KStream::kFileWriteChunk / 16; ++i) {
            stream.WriteElement(row, wxString::Format("%d & more", i));
            // Mixes the three ways of writing. One that bypassed the gathered chunk would put its
            // bytes ahead of elements written earlier.
            if (i % 1000 == 0) {
                stream.WriteRaw("raw,");
                stream.WriteBytes("bytes,", 6);
            }
            if (i == 70000)
                stream.Flush();
        }
    };
    const wxString path = StreamPath("chunks.xml");
    KStream file;
    ASSERT_TRUE(file.Open(path, KS_WRITE, KS_XML));
    write(file);
    ASSERT_TRUE(file.Close());
    KStream text;
    text.OpenString(KS_WRITE, KS_XML);
    write(text);
    const std::string expected(text.GetString().utf8_str());
    ASSERT_GT(expected.size(), 2 * KStream::kFileWriteChunk);
    // Compared as a bool because EXPECT_EQ would print both very long strings on a failure.
    EXPECT_TRUE(ReadFileBytes(path) == expected) << "the file differs from the string";

    // Small writes gathered into a chunk, and one write of a whole chunk.
    for (const size_t piece : {size_t(4096), KStream::kFileWriteChunk}) {
        SCOPED_TRACE(::testing::Message() << "writes of " << piece << " bytes");
        KStream full;
        ASSERT_TRUE(full.Open("/dev/full", KS_WRITE, KS_RAW));
        const std::string bytes(piece, 'x');
        // With <= one piece more than a full chunk is written, so output must have reached the
        // device before any Close or Flush.
        for (size_t written = 0; written <= KStream::kFileWriteChunk; written += piece)
            full.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_TRUE(full.HadWriteError()) << "known once a chunk went out";
        EXPECT_FALSE(full.Close());
    }
}

TEST(KStreamWrite, UrlEncodedOutputPercentEncodesEveryWrittenByte) {
    wxMemoryOutputStream memory;
    {
        wxBufferedOutputStream buffered(memory);
        KStream stream;
        stream.OpenOutput(buffered, KS_XML);
        stream.SetUrlEncoded(true);
        EXPECT_EQ(stream.WriteRaw(wxString::FromUTF8("<a>\xC3\xA9 x</a>\n")), 11);
        EXPECT_EQ(stream.WriteBytes("~", 1), 1);
        stream.Close();
    }
    // Letters and ~ pass unchanged. The others become % and two lower-case hex digits per UTF-8
    // byte, so é turns into %c3%a9 and a space into %20, while WriteRaw above still counts é as
    // one character.
    EXPECT_EQ(MemoryBytes(memory), "%3ca%3e%c3%a9%20x%3c%2fa%3e%0a~");
}

TEST(KStreamProgress, FileReadsReportEachNewPercentagePerRefill) {
    const wxString path = StreamPath("progress.bin");
    WriteFileBytes(path, Pattern(3 * 8192 + 1000));
    auto* progress = new RecordingProgress;
    KStream stream;
    // The stream now owns the reporter. The pointer stays usable below because the stream is still
    // alive when the percentages are compared.
    stream.SetProgress(progress, true);
    ASSERT_TRUE(stream.Open(path, KS_READ, KS_XML));
    DrainChars(stream);
    // 8192, 16384, 24576 and 25576 bytes of 25576.
    EXPECT_EQ(progress->percents, (std::vector<int>{32, 64, 96, 100}));
}

TEST(KStreamProgress, OnlyChangesAreReportedAndATotalOfZeroIsDone) {
    RecordingProgress progress;
    KStream stream;
    stream.UpdateProgress(5, 10);  // nothing attached: nothing happens
    stream.SetProgress(&progress, false);
    stream.UpdateProgress(0, 10);  // 0 is where every reporter starts
    stream.UpdateProgress(5, 10);
    // Again 50 percent, as 5 of 10 was, so nothing is reported.
    stream.UpdateProgress(50, 100);
    stream.UpdateProgress(59, 100);
    stream.UpdateProgress(3, 0);
    // The percentage does not fit an int, and INT64_MAX * 100 would overflow even 64 bits. INT_MAX
    // is expected, which also shows that values above 100 are passed on.
    stream.UpdateProgress(INT64_MAX, 1);
    EXPECT_EQ(progress.percents, (std::vector<int>{50, 59, 100, INT_MAX}));
}

TEST(KStreamProgress, AnOwnedReporterDiesWithTheStream) {
    bool ownedGone = false;
    bool lentGone = false;
    // Created outside the block so that it can outlive both streams. Its flag is checked before
    // the delete at the end, which sets it.
    RecordingProgress* lent = new RecordingProgress(&lentGone);
    {
        KStream stream;
        stream.SetProgress(new RecordingProgress(&ownedGone), true);
        EXPECT_FALSE(ownedGone);
        KStream other;
        other.SetProgress(lent, false);
    }
    EXPECT_TRUE(ownedGone);
    EXPECT_FALSE(lentGone);
    delete lent;
}
