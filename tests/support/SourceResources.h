#pragma once

#include <memory>

#include "support/FakeResources.h"

// Serves the texts of the resource source tables (resources/src) while it
// lives, so record tables can be defined with their real names in tests.
class SourceResources {
public:
    SourceResources();
    explicit SourceResources(const wxString& folder);

private:
    std::unique_ptr<FakeResources> resources_;
};
