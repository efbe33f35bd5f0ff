#pragma once

#include <map>
#include <utility>

#include "VLib/core/resources/VResourceLookup.h"

// Serves resource texts from a small table while it lives, then restores
// whatever provider was installed before.
class FakeResources {
public:
    using Table = std::map<std::pair<int, int>, wxString>;  // (resource id, column) -> text

    explicit FakeResources(Table texts = {});
    ~FakeResources();
    FakeResources(const FakeResources&) = delete;
    FakeResources& operator=(const FakeResources&) = delete;

    void Set(int resId, int column, const wxString& text) { texts_[{resId, column}] = text; }

private:
    Table texts_;
    VResourceProvider previous_;
};
