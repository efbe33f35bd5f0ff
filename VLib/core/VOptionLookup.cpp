/*
 * Holds one borrowed provider pointer that VOptionInt asks for values; handing back the previous
 * one lets a caller restore it.
 */
#include "VLib/core/VOptionLookup.h"

namespace {
VOptionProvider* currentProvider = nullptr;
} // namespace

VOptionProvider* VSetOptionProvider(VOptionProvider* provider) {
    VOptionProvider* previous = currentProvider;
    currentProvider = provider;
    return previous;
}

int VOptionInt(int optionId) { return currentProvider ? currentProvider->OptionInt(optionId) : 0; }
