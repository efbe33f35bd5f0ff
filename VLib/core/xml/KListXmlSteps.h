#pragma once

#include <vector>

#include <wx/string.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/xml/KXmlMarkupCache.h"

class KStream;

// Writes a list's element, the list's own fields around its items, a few
// records at a time, folders (lists among the items) entered as they come:
// between two steps the caller may let other work run, as long as it finds
// out whether the list changed meanwhile (KData::ChangedSince) and then starts
// again. Each record's beforeSave hook runs as it is written. The stream must
// be open for writing and stay so until the last step.
class KListXmlSteps {
public:
    KListXmlSteps(const KData& list, KStream& stream);

    // Writes up to `records` more records that are no folders, with the
    // fields of the lists that hold them before and after them as they come.
    // False when the list cannot be written (no list, no XML name, a stream
    // not open for writing) or a write failed.
    bool Step(int records);
    bool Done() const { return done_; }

private:
    // A list being written: the root, or a folder among the items.
    struct Frame {
        KData list;
        int nesting = 1;
        int field = -1;  // the next field of its schema; -1 before its first
        int item = 0;    // the next item, while its items are written
        bool inItems = false;
    };
    bool Begin();
    // Writes what comes next in the innermost list: a field, an item, an
    // end. False when a write failed.
    bool Advance(int& records);

    KData list_;
    KStream& stream_;
    wxString tag_;
    KXmlMarkupCache markup_;
    std::vector<Frame> frames_;
    bool done_ = false;
};
