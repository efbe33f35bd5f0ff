/*
 * Turns a checked GifAnimation into GIF89a bytes and can save them to a file. EncodeGif checks its
 * input first and then appends to one byte vector in the order the format asks for: screen header,
 * colour table, loop extension, then a control block, image header and LZW data for each frame,
 * and the closing byte. The helpers rely on that check and do not test sizes or indices again.
 * WriteGif stores what EncodeGif returns and takes an empty result as a refusal.
 */
#include "buildtools/throbbers/GifWriter.h"

#include <algorithm>
#include <fstream>
#include <unordered_map>

namespace {

constexpr int kMaxCodeBits = 12;
// The largest code that 12 bits can hold, 4095; CompressPixels restarts its table on reaching it.
constexpr int kMaxCode = (1 << kMaxCodeBits) - 1;
constexpr int kSubBlockSize = 255;

// GIF stores 16-bit numbers low byte first: 300 (0x012C) goes out as 0x2C, 0x01. Higher bits are
// dropped, so callers keep values within 0 to 65535.
void PutWord(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// Codes packed least significant bit first, cut into counted sub-blocks.
class CodeStream {
public:
    // Fewer than 8 bits wait between calls, so a code of at most 12 bits fills the 32-bit buffer
    // to 19 bits at most.
    void Put(int code, int bits) {
        pending_ |= static_cast<uint32_t>(code) << pendingBits_;
        pendingBits_ += bits;
        while (pendingBits_ >= 8) {
            bytes_.push_back(static_cast<uint8_t>(pending_ & 0xFF));
            pending_ >>= 8;
            pendingBits_ -= 8;
        }
    }

    void Finish(std::vector<uint8_t>& out) {
        if (pendingBits_ > 0)
            bytes_.push_back(static_cast<uint8_t>(pending_ & 0xFF));
        // A count has to fit one byte, so 600 bytes go out as blocks of 255, 255 and 90; the zero
        // count after them ends the chain.
        for (size_t at = 0; at < bytes_.size(); at += kSubBlockSize) {
            const size_t count = std::min<size_t>(kSubBlockSize, bytes_.size() - at);
            out.push_back(static_cast<uint8_t>(count));
            out.insert(out.end(), bytes_.begin() + at, bytes_.begin() + at + count);
        }
        out.push_back(0);
    }

private:
    std::vector<uint8_t> bytes_;
    uint32_t pending_ = 0;
    int pendingBits_ = 0;
};

// LZW as GIF uses it: the table starts again with a clear code when full.
void CompressPixels(const std::vector<uint8_t>& pixels, int minCodeBits, std::vector<uint8_t>& out) {
    // With minCodeBits 2, clear is 4, end is 5 and the first new entry is 6. Pixels 1, 1, 1 are
    // sent as 4, 1, 6, 5: the second 1 misses and enters the pair as 6, and the third finds it.
    const int clear = 1 << minCodeBits;
    const int end = clear + 1;
    CodeStream codes;
    std::unordered_map<uint32_t, int> table;  // (prefix code, next index) -> code
    int codeBits = minCodeBits + 1;
    int lastCode = end;
    const auto restart = [&] {
        table.clear();
        codeBits = minCodeBits + 1;
        lastCode = end;
    };
    codes.Put(clear, codeBits);
    // IsWellFormed has made sure of at least one pixel, which front() needs.
    int prefix = pixels.front();
    for (size_t i = 1; i < pixels.size(); ++i) {
        // A prefix is at most 4095 and a pixel fits 8 bits, so no two pairs share a key.
        const uint32_t key = (static_cast<uint32_t>(prefix) << 8) | pixels[i];
        if (const auto found = table.find(key); found != table.end()) {
            prefix = found->second;
            continue;
        }
        codes.Put(prefix, codeBits);
        table.emplace(key, ++lastCode);
        // The reader widens its codes once the newest entry needs another bit.
        if (lastCode >= (1 << codeBits) && codeBits < kMaxCodeBits)
            ++codeBits;
        if (lastCode == kMaxCode) {
            // The clear code still goes out at the old width, because the reader narrows its codes
            // only after reading it; restart therefore comes second.
            codes.Put(clear, codeBits);
            restart();
        }
        // The pixel that broke the match has not been sent yet, so it begins the next one.
        prefix = pixels[i];
    }
    codes.Put(prefix, codeBits);
    codes.Put(end, codeBits);
    out.push_back(static_cast<uint8_t>(minCodeBits));
    codes.Finish(out);
}

// The bits of the colour table's size: 2^(bits) entries hold the palette.
int TableBits(size_t colours) {
    // The smallest GIF table has 2 entries, hence the start at 1; 9 colours give 4 bits, a table
    // of 16.
    int bits = 1;
    while ((size_t{1} << bits) < colours)
        ++bits;
    return bits;
}

// The limits follow the encoding: sides must fit PutWord's 16 bits and palette indices one byte. A
// negative transparentIndex passes and means that no colour is transparent.
bool IsWellFormed(const GifAnimation& animation) {
    if (animation.width <= 0 || animation.height <= 0 || animation.width > 0xFFFF || animation.height > 0xFFFF)
        return false;
    if (animation.palette.empty() || animation.palette.size() > 256 || animation.frames.empty())
        return false;
    if (animation.transparentIndex >= static_cast<int>(animation.palette.size()))
        return false;
    const size_t area = static_cast<size_t>(animation.width) * animation.height;
    for (const GifFrame& frame : animation.frames) {
        if (frame.pixels.size() != area || frame.delayMs < 0)
            return false;
        // With 4 colours, an index of 4 would be read as the clear code.
        for (uint8_t index : frame.pixels)
            if (index >= animation.palette.size())
                return false;
    }
    return true;
}

void PutLoopForever(std::vector<uint8_t>& out) {
    static const char kApplication[] = "NETSCAPE2.0";
    out.insert(out.end(), {0x21, 0xFF, 0x0B});
    out.insert(out.end(), kApplication, kApplication + 11);
    out.insert(out.end(), {0x03, 0x01});
    PutWord(out, 0);  // 0 repetitions: for ever
    out.push_back(0);
}

void PutFrame(const GifAnimation& animation, const GifFrame& frame, int minCodeBits, std::vector<uint8_t>& out) {
    constexpr int kRestoreBackground = 2 << 2;
    const bool transparent = animation.transparentIndex >= 0;
    out.insert(out.end(), {0x21, 0xF9, 0x04});
    out.push_back(static_cast<uint8_t>(kRestoreBackground | (transparent ? 1 : 0)));
    // Stored in hundredths of a second, so 80 ms becomes 8; the cap keeps a long delay from
    // wrapping in 16 bits.
    PutWord(out, std::min(frame.delayMs / 10, 0xFFFF));
    out.push_back(static_cast<uint8_t>(transparent ? animation.transparentIndex : 0));
    out.push_back(0);

    out.push_back(0x2C);
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, animation.width);
    PutWord(out, animation.height);
    out.push_back(0);  // no colour table of its own, not interlaced
    CompressPixels(frame.pixels, minCodeBits, out);
}

}  // namespace

std::vector<uint8_t> EncodeGif(const GifAnimation& animation) {
    std::vector<uint8_t> out;
    if (!IsWellFormed(animation))
        return out;
    const int tableBits = TableBits(animation.palette.size());
    const char kSignature[] = "GIF89a";
    out.insert(out.end(), kSignature, kSignature + 6);
    PutWord(out, animation.width);
    PutWord(out, animation.height);
    // The top bit announces the colour table, and sizes are stored as bits minus one: 9 colours
    // need 4 bits, which makes this byte 0xB3.
    out.push_back(static_cast<uint8_t>(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)));
    out.push_back(static_cast<uint8_t>(animation.transparentIndex >= 0 ? animation.transparentIndex : 0));
    out.push_back(0);  // square pixels
    // The table must have exactly the announced number of entries, so black fills the places after
    // the palette.
    for (int i = 0; i < (1 << tableBits); ++i) {
        const GifColour colour = i < static_cast<int>(animation.palette.size()) ? animation.palette[i] : GifColour{};
        out.insert(out.end(), {colour.red, colour.green, colour.blue});
    }
    PutLoopForever(out);
    // GIF's LZW data starts from at least 2 bits, even for a two-colour table.
    const int minCodeBits = std::max(2, tableBits);
    for (const GifFrame& frame : animation.frames)
        PutFrame(animation, frame, minCodeBits, out);
    out.push_back(0x3B);
    return out;
}

bool WriteGif(const std::string& path, const GifAnimation& animation) {
    const std::vector<uint8_t> bytes = EncodeGif(animation);
    // Returning before the file is opened keeps a malformed animation from truncating an existing
    // file.
    if (bytes.empty())
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test after it also catches a write that fails at the end.
    file.close();
    return static_cast<bool>(file);
}
