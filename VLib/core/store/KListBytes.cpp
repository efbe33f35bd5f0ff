/*
 * Turns a list into the bytes of its XML file, a few records per call. The XML steps write to a
 * stream, which passes through a buffer into an output that fills fixed-size pieces. Step is
 * called until Done, and only then does Take give out the pieces.
 */
#include "VLib/core/store/KListBytes.h"

#include <algorithm>

#include <wx/stream.h>

#include "VLib/core/xml/KListXmlSteps.h"
#include "VLib/core/xml/KStream.h"

namespace {

constexpr size_t kChunkBytes = size_t(4) << 20;

// A toolkit output stream that appends to the last piece, starting a new one when it is full.
class ChunkOutput : public wxOutputStream {
public:
    explicit ChunkOutput(KByteChunks& chunks) : chunks_(chunks) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override {
        const char* bytes = static_cast<const char*>(buffer);
        for (size_t left = size; left > 0;) {
            if (chunks_.empty() || chunks_.back().size() == kChunkBytes) {
                // A 5 MB write into an empty vector fills one 4 MB piece and puts the remaining 1
                // MB in a second.
                chunks_.emplace_back();
                chunks_.back().reserve(kChunkBytes);
            }
            std::string& last = chunks_.back();
            const size_t taken = std::min(left, kChunkBytes - last.size());
            last.append(bytes, taken);
            bytes += taken;
            left -= taken;
        }
        return size;
    }

private:
    KByteChunks& chunks_;
};

}  // namespace

size_t KByteCount(const KByteChunks& chunks) {
    size_t count = 0;
    for (const std::string& chunk : chunks)
        count += chunk.size();
    return count;
}

KListBytes::KListBytes(const KData& list)
    : target_(std::make_unique<ChunkOutput>(bytes_)),
      buffered_(std::make_unique<wxBufferedOutputStream>(*target_)),
      stream_(std::make_unique<KStream>()) {
    stream_->OpenOutput(*buffered_, KS_XML);
    steps_ = std::make_unique<KListXmlSteps>(list, *stream_);
}

KListBytes::~KListBytes() {
    // Reached with an open stream when the work was abandoned halfway; it is closed while the
    // buffer and the pieces still exist.
    if (stream_->IsOpen())
        stream_->Close();
}

bool KListBytes::Step(int records) {
    if (done_)
        return true;
    if (!steps_->Step(records) || stream_->HadWriteError())
        return false;
    if (steps_->Done()) {
        // The bytes count as complete only after the stream has closed without error.
        if (!stream_->Close())
            return false;
        done_ = true;
    }
    return true;
}

// Empty before the end, and empty again on a second call, because the pieces are swapped out.
KByteChunks KListBytes::Take() {
    KByteChunks taken;
    if (done_)
        taken.swap(bytes_);
    return taken;
}
