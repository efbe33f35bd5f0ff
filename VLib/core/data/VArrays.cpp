/*
 * Bulk append for wxArrayInt; a positive count with a null pointer asserts and leaves the array as
 * it was.
 */
#include "VLib/core/data/VArrays.h"

#include "VLib/core/services/VError.h"

void VAppendInts(wxArrayInt& array, const int* values, int count) {
    if (count <= 0)
        return;
    if (!values) {
        VASSERT(false);
        return;
    }
    array.reserve(array.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        array.push_back(values[i]);
}
