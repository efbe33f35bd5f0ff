#pragma once

// The core reads option values by option id through this seam, so that it
// does not depend on the options store: the store installs itself as the
// provider once it exists, and tests install a small one of their own.
class VOptionProvider {
public:
    virtual ~VOptionProvider() = default;
    virtual int OptionInt(int optionId) const = 0;
};

// Installs a provider (none removes it) and answers the previous one. The
// caller keeps ownership. Main thread only.
VOptionProvider* VSetOptionProvider(VOptionProvider* provider);

// The int value of an option; 0 while no provider is installed.
int VOptionInt(int optionId);
