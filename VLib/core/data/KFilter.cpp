/*
 * Runs a record through the linked predicates; a link without one refuses it.
 */
#include "VLib/core/data/KFilter.h"

bool KFilter::Passes(KData& record, void* context) const {
    for (const KFilter* filter = this; filter; filter = filter->next_)
        if (!filter->predicate_ || !filter->predicate_(record, context))
            return false;
    return true;
}
