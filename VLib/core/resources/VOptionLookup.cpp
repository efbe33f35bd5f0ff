/*
 * Forwards option reads and writes to the one provider held in a bare pointer. Since nothing here
 * owns it, a provider must be replaced before it is destroyed; the returned previous pointer lets
 * a caller restore it.
 */
#include "VLib/core/resources/VOptionLookup.h"

namespace {
VOptionProvider* currentProvider = nullptr;
}  // namespace

VOptionProvider* VSetOptionProvider(VOptionProvider* provider) {
    VOptionProvider* previous = currentProvider;
    currentProvider = provider;
    return previous;
}

int VOptionInt(int optionId) { return currentProvider ? currentProvider->OptionInt(optionId) : 0; }

double VOptionDouble(int optionId) { return currentProvider ? currentProvider->OptionDouble(optionId) : 0.0; }

wxString VOptionText(int optionId) { return currentProvider ? currentProvider->OptionText(optionId) : wxString(); }

void VSetOptionInt(int optionId, int value) {
    if (currentProvider)
        currentProvider->SetOptionInt(optionId, value);
}
