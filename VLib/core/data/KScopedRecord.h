#pragma once

#include "VLib/core/data/KData.h"

// A record that lives only while an operation runs (a trial copy, a temporary
// list): deleted with KData::Delete, with its linked records and memos, when
// the scope ends on any path. Release keeps it.
class KScopedRecord {
public:
    KScopedRecord(KDb* db, int recordId) : record_(db, recordId) {}
    ~KScopedRecord() {
        if (record_.IsValid())
            record_.Delete();
    }
    KScopedRecord(const KScopedRecord&) = delete;
    KScopedRecord& operator=(const KScopedRecord&) = delete;

    KData& operator*() { return record_; }
    KData* operator->() { return &record_; }
    int Release() {
        const int id = record_.GetId();
        record_.Detach();
        return id;
    }

private:
    KData record_;
};
