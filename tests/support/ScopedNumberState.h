#pragma once

#include "VLib/core/text/VNumberConventions.h"
#include "VLib/core/text/VUnits.h"

// Keeps a test's changes to the process-wide number state to itself: reads
// the locale first (so that a later first read cannot overwrite the test's
// conventions), and on destruction restores the conventions and the
// pounds-and-ounces flag and forgets the registered unit-decimals pairs.
class ScopedNumberState {
public:
    ScopedNumberState() : conventions_((VInitLocale(), VGetNumberConventions())), poundsOunces_(VGetPoundsOunces()) {}
    ~ScopedNumberState() {
        VSetNumberConventions(conventions_);
        VSetPoundsOunces(poundsOunces_);
        VClearUnitOptionDecimals();
    }
    ScopedNumberState(const ScopedNumberState&) = delete;
    ScopedNumberState& operator=(const ScopedNumberState&) = delete;

private:
    VNumberConventions conventions_;
    bool poundsOunces_;
};

// The conventions of much of Europe: "," for decimals, "." between groups.
inline void UseDecimalComma() {
    VNumberConventions conventions = VGetNumberConventions();
    conventions.decimalPoint = ',';
    conventions.groupingChar = '.';
    VSetNumberConventions(conventions);
}
