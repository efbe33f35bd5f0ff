#pragma once

#include "VLib/core/text/VNumberConventions.h"

// While it lives, the user's number conventions give way to those of files:
// "." as the decimal point and "," for grouping, so that a text for people
// that a file carries (a style's ranges, say) reads the same on every
// desktop. The conventions come back when it goes.
class VFileNumbersScope {
public:
    VFileNumbersScope();
    ~VFileNumbersScope();
    VFileNumbersScope(const VFileNumbersScope&) = delete;
    VFileNumbersScope& operator=(const VFileNumbersScope&) = delete;

private:
    VNumberConventions saved_;
};
