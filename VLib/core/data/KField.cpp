/*
 * Copies every member by assignment, then clears the two callbacks left out.
 */
#include "VLib/core/data/KField.h"

void KField::CopyDefinition(const KField& source) {
    *this = source;
    computedDate = nullptr;
    reportCallback = nullptr;
}
