#pragma once

#include "VLib/core/data/KObject.h"

class KData;

// One link of a chain of record predicates combined with AND. Filters do not
// own their successors: whoever builds the chain owns it.
class KFilter : public KObject {
public:
    using Predicate = bool (*)(KData& record, void* context);

    explicit KFilter(Predicate predicate, KFilter* next = nullptr) : predicate_(predicate), next_(next) {}

    // Stops at the first predicate that refuses the record.
    bool Passes(KData& record, void* context) const;

    KFilter* GetNext() const { return next_; }
    void SetNext(KFilter* next) { next_ = next; }

private:
    Predicate predicate_;
    KFilter* next_;
};
