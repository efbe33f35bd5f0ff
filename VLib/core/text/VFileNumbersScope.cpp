/*
 * Changes two characters of the process-wide conventions, then restores the whole saved copy,
 * undoing any other change made meanwhile.
 */
#include "VLib/core/text/VFileNumbersScope.h"

VFileNumbersScope::VFileNumbersScope() : saved_(VGetNumberConventions()) {
    VNumberConventions plain = saved_;
    plain.decimalPoint = '.';
    plain.groupingChar = ',';
    VSetNumberConventions(plain);
}

VFileNumbersScope::~VFileNumbersScope() { VSetNumberConventions(saved_); }
