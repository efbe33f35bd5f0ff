#pragma once

#include <cstdint>
#include <memory>

class KDb;
class KObject;
class KPool;

// Change stamps: every change to a record (its allocation, freeing or move, a
// write of one of its fields or list items) gives it the next number of one
// counter that only grows and is shared by every pool, so that whatever was
// built from records whose stamps are still at most the counter's value then
// is current. Ids the pool never gave a record (block ids among them) read 0.
// The counter is atomic and each pool keeps its records' stamps itself, so
// that a table may be read into one pool on a worker thread while another
// thread works on the records of another.
uint64_t KChangeStamp(const KPool& pool, int id);
uint64_t KLatestStamp();
// Called by the record handle and the pool as they change a record.
void KNoteChange(const KPool& pool, int id);
void KNoteAllocated(const KPool& pool, int id);
// Gives a live record the next stamp and counts the change (KPool::CountedChanges).
void KStampRecord(const KPool& pool, int id);

// While one lives, writes to its record leave the record's stamp as it is and
// the record is stamped once as the scope ends, however it ends: a record read
// field by field then takes one stamp rather than one per field, and still
// ends newer than anything built before its last write. Asked for its stamp
// meanwhile, a record written since answers a new one. Scopes nest: only the
// innermost one's record is held back, an outer record's writes stamp as ever.
// A pool's scopes live on the thread that writes its records.
class KStampDeferral {
public:
    KStampDeferral(const KPool& pool, int id);
    KStampDeferral(const KStampDeferral&) = delete;
    KStampDeferral& operator=(const KStampDeferral&) = delete;
    ~KStampDeferral();

private:
    const KPool& pool_;
    int id_;
    int outerId_;
    bool outerOwed_;
};

// What the application keeps beside a database's records for a while (a
// cache), under a key of its choosing: owned, and deleted with the database.
KObject* KGetCompanion(const KDb& db, int key);
void KSetCompanion(const KDb& db, int key, std::unique_ptr<KObject> companion);
// Called as the database goes.
void KForgetCompanions(const KDb& db);
