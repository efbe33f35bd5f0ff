#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "VLib/core/data/KData.h"

class KListXmlSteps;
class KStream;
class wxBufferedOutputStream;
class wxOutputStream;

// Bytes kept in pieces of a few megabytes: growing never copies what is
// already there, which for a large table held the window for seconds.
using KByteChunks = std::vector<std::string>;
size_t KByteCount(const KByteChunks& chunks);

// The bytes of a list's file (as KData::WriteListXML writes them), made in
// memory a few records at a time (KListXmlSteps): a snapshot that another
// thread may write out (KWriteListBytes). The list's Dirty flag is the
// caller's.
class KListBytes {
public:
    explicit KListBytes(const KData& list);
    ~KListBytes();
    KListBytes(const KListBytes&) = delete;
    KListBytes& operator=(const KListBytes&) = delete;

    // Makes up to `records` more records (folders aside); false when the list
    // cannot be written.
    bool Step(int records);
    bool Done() const { return done_; }
    // Once done, the bytes, handed over.
    KByteChunks Take();

private:
    KByteChunks bytes_;
    std::unique_ptr<wxOutputStream> target_;
    std::unique_ptr<wxBufferedOutputStream> buffered_;
    std::unique_ptr<KStream> stream_;
    std::unique_ptr<KListXmlSteps> steps_;
    bool done_ = false;
};
