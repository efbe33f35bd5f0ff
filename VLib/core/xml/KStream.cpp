/*
 * Gives one reading and writing interface over files, strings and wx streams. Each opening goes
 * through Attach, which closes the previous one and resets positions. Reads from files and input
 * streams are served from buffer_, filled by Refill, while strings are read straight from string_.
 * File writes gather in pending_ and go out in chunks, so a failure may surface long after the
 * call that caused it; writeFailed_ remembers it until Close reports it.
 */
#include "VLib/core/xml/KStream.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include <wx/convauto.h>
#include <wx/filename.h>
#include <wx/stream.h>

#include "VLib/core/services/VError.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/text/KUtf8.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUrlEncode.h"

namespace {

// Leaves the file at its start, ready for reading. Gives -1 when the file cannot seek.
int64_t FileLength(std::FILE* file) {
    if (fseeko(file, 0, SEEK_END) != 0)
        return -1;
    const int64_t length = ftello(file);
    fseeko(file, 0, SEEK_SET);
    return length;
}

bool Contains(const wxString& set, int character) { return set.find(wxUniChar(character)) != wxString::npos; }

}  // namespace

KStream::~KStream() {
    // Close asserts on a stream that is not open, hence the test. Its result is lost here, so a
    // writer that needs to know about failures calls Close itself.
    if (open_)
        Close();
    if (ownsProgress_)
        delete progress_;
}

// --- Opening and closing -----------------------------------------------------

bool KStream::Open(const wxString& path, int mode, int type) {
    Attach(KS_FILE, mode, type);
    // An empty path keeps the earlier one, so the same file can be opened again without naming it.
    if (!path.empty())
        path_ = path;

    const bool binary = type == KS_RAW;
    // Stays null for an unknown mode or for reading a file that does not exist; the opening then
    // fails without calling fopen.
    const char* fopenMode = nullptr;
    if (mode == KS_APPEND)
        fopenMode = binary ? "ab" : "a";
    else if (mode == KS_WRITE)
        fopenMode = binary ? "wb" : "w";
    else if (mode == KS_READ && wxFileName::FileExists(path_))
        fopenMode = binary ? "rb" : "r";
    file_ = fopenMode ? std::fopen(path_.fn_str(), fopenMode) : nullptr;
    if (file_ && mode == KS_READ)
        totalLength_ = FileLength(file_);
    // A piece is added before the chunk limit is checked, so the extra kBufferSize leaves room for
    // the piece that crosses it.
    if (file_ && mode != KS_READ)
        pending_.reserve(kFileWriteChunk + kBufferSize);
    open_ = file_ != nullptr;
    return open_;
}

void KStream::OpenString(int mode, int type, const wxString& text) {
    Attach(KS_STRING, mode, type);
    // In a writing mode the given text is the beginning, and what is written follows it.
    string_ = text;
    open_ = true;
}

void KStream::OpenInput(wxInputStream& input, int type) {
    Attach(KS_INPUT, KS_READ, type);
    // Only a pointer is kept: the caller's input stream must outlive the reading, and Close merely
    // lets go of it.
    input_ = &input;
    open_ = true;
}

void KStream::OpenOutput(wxBufferedOutputStream& output, int type) {
    Attach(KS_OUTPUT, KS_WRITE, type);
    // The caller keeps ownership, but Close also closes this output, so it must still exist then,
    // or when the stream is destroyed while open.
    output_ = &output;
    open_ = true;
}

// Closes what was open and starts a new opening from the beginning of its source.
void KStream::Attach(int kind, int mode, int type) {
    // Has to come before the new kind and mode are set, because Close uses the old ones to flush
    // and release the source. A failed write of the old opening is forgotten below, so it must be
    // asked for before opening again.
    if (open_)
        Close();
    kind_ = kind;
    mode_ = mode;
    type_ = type;
    input_ = nullptr;
    output_ = nullptr;
    writeFailed_ = false;
    fill_ = 0;
    position_ = 0;
    endOfInput_ = false;
    stringPosition_ = 0;
    stringByteOffset_ = 0;
}

bool KStream::Close() {
    if (!open_) {
        VASSERT(false);
        return false;
    }
    if (kind_ == KS_FILE) {
        if (mode_ == KS_WRITE || mode_ == KS_APPEND)
            Flush();
        // fclose can still fail while writing out what the C library holds, so its result counts
        // as a write result.
        if (std::fclose(file_) != 0)
            writeFailed_ = true;
        file_ = nullptr;
    } else if (output_ && !output_->Close()) {
        writeFailed_ = true;
    }
    input_ = nullptr;
    output_ = nullptr;
    open_ = false;
    fill_ = 0;
    position_ = 0;
    // The flag covers the whole opening, so one failed write in the middle makes the final result
    // false.
    return !writeFailed_;
}

void KStream::Flush() {
    if (kind_ != KS_FILE || !file_)
        return;
    // pending_ goes to the C library first; flushing in the other order would leave these bytes
    // behind in its buffer.
    WritePending(false);
    if (std::fflush(file_) != 0)
        writeFailed_ = true;
}

void KStream::WritePending(bool whenFull) {
    // With whenFull set, bytes stay until kFileWriteChunk is reached; without it, whatever is
    // there goes out.
    if (pending_.empty() || (whenFull && pending_.size() < kFileWriteChunk))
        return;
    if (std::fwrite(pending_.data(), 1, pending_.size(), file_) < pending_.size())
        writeFailed_ = true;
    // Cleared after a failure too, so lost bytes are not tried again and only writeFailed_ tells
    // of them.
    pending_.clear();
}

// --- Reading -----------------------------------------------------------------

int KStream::ReadFromSource(unsigned char* destination, int count) {
    if (kind_ == KS_FILE)
        return static_cast<int>(std::fread(destination, 1, static_cast<size_t>(count), file_));
    if (input_) {
        input_->Read(destination, static_cast<size_t>(count));
        return static_cast<int>(input_->LastRead());
    }
    return 0;
}

bool KStream::Refill() {
    position_ = 0;
    fill_ = 0;
    if (!open_ || mode_ != KS_READ)
        return false;
    fill_ = ReadFromSource(buffer_, kBufferSize);
    // A short read marks the end of the source, but the bytes that did arrive are still handed
    // out. When the input fills the buffer exactly, the end shows at the next read, which gives 0.
    if (fill_ < kBufferSize)
        endOfInput_ = true;
    // The position is how far the file has been read into the buffer, which runs ahead of what the
    // caller has taken.
    if (kind_ == KS_FILE && progress_)
        UpdateProgress(ftello(file_), totalLength_);
    return fill_ > 0;
}

int KStream::GetCharSlow() {
    if (kind_ == KS_STRING) {
        // Characters are handed out whole: if ReadBytes stopped inside one, this call returns that
        // same character from its beginning.
        stringByteOffset_ = 0;
        if (stringPosition_ >= string_.length())
            return KS_END_OF_INPUT;
        return static_cast<int>(string_[stringPosition_++].GetValue());
    }
    while (position_ >= fill_)
        if (endOfInput_ || !Refill())
            return KS_END_OF_INPUT;
    // The buffer holds unsigned bytes, so values above 127 come back as 128 to 255 and not as
    // negative numbers.
    return buffer_[position_++];
}

// The character returned has already been taken from the stream, so the caller must use it or lose
// it.
int KStream::SkipChars(const wxString& set) {
    int character = GetChar();
    while (character != KS_END_OF_INPUT && Contains(set, character))
        character = GetChar();
    return character;
}

int KStream::ReadBytes(void* destination, int count) {
    if (!destination || !open_ || mode_ != KS_READ) {
        VASSERT(false);
        return 0;
    }
    auto* bytes = static_cast<unsigned char*>(destination);
    if (kind_ == KS_STRING)
        return ReadStringBytes(bytes, count);
    // Copies what is buffered, then refills until count is met or the source ends. With 3 bytes
    // left in the buffer and 5 wanted, it takes 3, refills and takes 2. A result below count means
    // the input ran out.
    int copied = 0;
    while (copied < count) {
        if (position_ >= fill_ && !Refill())
            break;
        const int chunk = std::min(count - copied, fill_ - position_);
        std::memcpy(bytes + copied, buffer_ + position_, static_cast<size_t>(chunk));
        position_ += chunk;
        copied += chunk;
        if (copied < count && endOfInput_)
            break;
    }
    return copied;
}

// A string hands out its UTF-8 form; a character split between two calls
// continues where the first call stopped.
int KStream::ReadStringBytes(unsigned char* destination, int count) {
    int copied = 0;
    std::string character;
    while (copied < count && stringPosition_ < string_.length()) {
        character.clear();
        KUtf8::AppendCodePoint(character, string_[stringPosition_].GetValue());
        // For a two-byte character and a count of 1, the first call copies byte one and sets
        // stringByteOffset_ to 1; the next finds 1 byte left, copies it and moves on to the
        // following character.
        const int left = static_cast<int>(character.size()) - stringByteOffset_;
        const int chunk = std::min(count - copied, left);
        std::memcpy(destination + copied, character.data() + stringByteOffset_, static_cast<size_t>(chunk));
        copied += chunk;
        if (chunk == left) {
            ++stringPosition_;
            stringByteOffset_ = 0;
        } else {
            stringByteOffset_ += chunk;
        }
    }
    return copied;
}

bool KStream::ReadAll(wxString& text) {
    if (!open_ || mode_ != KS_READ)
        return false;
    if (kind_ == KS_STRING) {
        text = string_.Mid(stringPosition_);
        stringPosition_ = string_.length();
        stringByteOffset_ = 0;
        return true;
    }
    if (kind_ != KS_FILE && !input_)
        return false;

    // Bytes already buffered but not yet taken come first, since the source itself stands beyond
    // them.
    std::string bytes(reinterpret_cast<const char*>(buffer_ + position_), static_cast<size_t>(fill_ - position_));
    for (int got = ReadFromSource(buffer_, kBufferSize); got > 0; got = ReadFromSource(buffer_, kBufferSize))
        bytes.append(reinterpret_cast<const char*>(buffer_), static_cast<size_t>(got));
    // The loop used buffer_ as scratch space, so its contents must not be served again.
    fill_ = 0;
    position_ = 0;
    endOfInput_ = true;

    if (kind_ != KS_FILE) {
        text = KUtf8::Decode(bytes.data(), bytes.size());
        return true;
    }
    // Files are converted by wxConvAuto, which looks for a byte order mark, whereas input streams
    // are taken as UTF-8 above.
    text = wxString(bytes.data(), wxConvAuto(), bytes.size());
    // A conversion that gives nothing for something is a failed read, not an empty file.
    return !std::ferror(file_) && (bytes.empty() || !text.empty());
}

void KStream::Rewind() {
    if (kind_ == KS_STRING) {
        stringPosition_ = 0;
        stringByteOffset_ = 0;
    } else if (kind_ == KS_FILE && open_) {
        // Without clearing this, the next GetCharSlow would report the end at once after a file
        // had been read through.
        endOfInput_ = false;
        fill_ = 0;
        position_ = 0;
        if (mode_ != KS_READ)
            WritePending(false);
        // Pending bytes were written before this seek; left until later, they would go out from
        // the new position.
        fseeko(file_, 0, SEEK_SET);
    }
}

bool KStream::ReadInt(int& value, const wxString& separators) {
    // Leading separators are skipped and the one that ends the number is taken too. With "," as
    // separator, ",,12,34" gives 12, then 34, then false.
    int character = SkipChars(separators);
    if (character == KS_END_OF_INPUT)
        return false;
    wxString number;
    while (character != KS_END_OF_INPUT && !Contains(separators, character)) {
        number += wxUniChar(character);
        // A file without separators would otherwise be gathered whole.
        CheckTokenLength(number.length());
        character = GetChar();
    }
    value = VParseLeadingInt(number);
    return true;
}

// --- Writing -----------------------------------------------------------------

int KStream::WriteBytes(const void* bytes, int count) {
    if (!open_ || (mode_ != KS_WRITE && mode_ != KS_APPEND)) {
        VASSERT(false);
        return 0;
    }
    if (!bytes || count <= 0)
        return 0;
    if (kind_ == KS_FILE) {
        // A failed write shows when the pending bytes go out: HadWriteError, Close.
        const size_t size = static_cast<size_t>(count);
        if (size < kFileWriteChunk) {
            pending_.append(static_cast<const char*>(bytes), size);
            // Writes only if this piece brought the gathered bytes up to a full chunk.
            WritePending(true);
        } else {
            // Bytes already gathered elsewhere go out as they are.
            WritePending(false);
            // The pending bytes went out just before, which keeps the file in the order of the
            // calls.
            if (std::fwrite(bytes, 1, size, file_) < size)
                writeFailed_ = true;
        }
        return count;
    }
    if (output_) {
        if (urlEncoded_)
            UrlEncodeBytesToStream(bytes, static_cast<size_t>(count), *output_);
        else
            output_->Write(bytes, static_cast<size_t>(count));
        if (!output_->IsOk())
            writeFailed_ = true;
        return static_cast<int>(output_->LastWrite());
    }
    if (kind_ == KS_STRING) {
        const auto* source = static_cast<const unsigned char*>(bytes);
        // Each byte becomes one character from 0 to 255, so UTF-8 text written this way into a
        // string takes one character per byte.
        for (int i = 0; i < count; ++i)
            string_ += wxUniChar(static_cast<unsigned>(source[i]));
        return count;
    }
    return 0;
}

int KStream::WriteRaw(const wxString& text) {
    const int length = static_cast<int>(text.length());
    if (kind_ == KS_STRING && !utf8Output_) {
        string_ += text;
        return length;
    }
    if (kind_ != KS_FILE && !utf8Output_ && !output_)
        return 0;
    const std::string bytes = KUtf8::Encode(text);
    const int size = static_cast<int>(bytes.size());
    const int written = WriteBytes(bytes.data(), size);
    // Percent-encoding makes an output stream take more bytes than it was given.
    const bool complete = output_ ? output_->IsOk() : written == size;
    // Success is told in characters, not bytes: "é" is encoded as 2 bytes and returns 1. A failed
    // write returns 0, as an empty text does.
    return complete ? length : 0;
}

// The trailing comma ends the number for ReadInt when the comma is among its separators.
void KStream::WriteInt(int value) { WriteRaw(wxString::Format("%d,", value)); }

// --- Progress ----------------------------------------------------------------

void KStream::SetProgress(VProgress* progress, bool owned) {
    // Passing the same pointer again must not delete it, since it stays in use; only its ownership
    // may change.
    if (ownsProgress_ && progress_ != progress)
        delete progress_;
    progress_ = progress;
    ownsProgress_ = owned;
    lastPercent_ = 0;
}

void KStream::UpdateProgress(int64_t position, int64_t total) {
    if (!progress_)
        return;
    // The product with 100 is formed in 128 bits because it could overflow 64 for large positions.
    // A total of 0 counts as 100 percent.
    __int128 percent = 100;
    if (total != 0)
        percent = static_cast<__int128>(position) * 100 / total;
    const int clamped = static_cast<int>(std::clamp<__int128>(percent, INT_MIN, INT_MAX));
    // The display is called only when the whole percent changes: 1 and 9 of 1000 both give 0, and
    // 10 gives 1.
    if (clamped == lastPercent_)
        return;
    lastPercent_ = clamped;
    progress_->SetPercent(clamped);
}
