/*
 * Installs the loaded resources' text provider; nested instances must end in reverse order to
 * restore correctly.
 */
#include "support/GeneratedResources.h"

#include "VLib/core/store/VPaths.h"

GeneratedResources::GeneratedResources() {
    resources_.Load(VPaths::ResourcesFolder());
    previous_ = VSetResourceProvider(resources_.TextProvider());
}

GeneratedResources::~GeneratedResources() { VSetResourceProvider(std::move(previous_)); }
