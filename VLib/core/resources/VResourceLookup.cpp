/*
 * Routes text and image lookups to two callbacks, each tested separately, so a provider may supply
 * just one.
 */
#include "VLib/core/resources/VResourceLookup.h"

namespace {
VResourceProvider& Provider() {
    // Built on first use, so a provider can be installed even during static initialization.
    static VResourceProvider provider;
    return provider;
}
}  // namespace

wxString VResourceText(int resId, int column) {
    const VResourceProvider& provider = Provider();
    return provider.text ? provider.text(resId, column) : wxString();
}

int VResourceImageIndex(int resId) {
    const VResourceProvider& provider = Provider();
    return provider.imageIndex ? provider.imageIndex(resId) : -1;
}

VResourceProvider VSetResourceProvider(VResourceProvider provider) {
    VResourceProvider previous = std::move(Provider());
    Provider() = std::move(provider);
    return previous;
}
