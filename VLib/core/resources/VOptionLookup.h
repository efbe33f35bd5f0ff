#pragma once

#include <wx/string.h>

// The core reads option values by option id through this seam, so that it
// does not depend on the options store: the store installs itself as the
// provider once it exists, and tests install a small one of their own.
class VOptionProvider {
public:
    virtual ~VOptionProvider() = default;
    virtual int OptionInt(int optionId) const = 0;
    virtual double OptionDouble(int optionId) const = 0;
    virtual wxString OptionText(int optionId) const = 0;
    // Windows remember their state (sizes, check boxes) in int options.
    virtual void SetOptionInt(int optionId, int value) = 0;
};

// Installs a provider (none removes it) and answers the previous one. The
// caller keeps ownership. Main thread only.
VOptionProvider* VSetOptionProvider(VOptionProvider* provider);

// The value of an option; 0 or empty while no provider is installed.
int VOptionInt(int optionId);
double VOptionDouble(int optionId);
wxString VOptionText(int optionId);
// Stores an int option; nothing while no provider is installed.
void VSetOptionInt(int optionId, int value);
