#pragma once

// Shared pieces of the options store tests: a few option resources of each
// type and a data folder of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "VLib/core/resources/KResource.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VPaths.h"
#include "support/ListFileHelpers.h"
#include "support/ScopedEnv.h"
#include "support/TestResources.h"

namespace optionskit {

enum TestOption : int {
    kBrewer = 7600,    // String "Brewer"
    kCount = 7601,     // Integer 12
    kSize = 7602,      // Double 2.5
    kBrewDate = 7603,  // Date
    kNote = 7604,      // String, empty
    kCloudPassword = 8734,
    kProxyPassword = 8965,
};

inline std::vector<TestResource> OptionRows() {
    return {{K_RES_OPTIONS, kBrewer, {{K_RES_NAME, "O_BREWER"}, {K_RES_TYPE, "String"}, {K_RES_DEFAULT, "Brewer"}}},
            {K_RES_OPTIONS, kCount, {{K_RES_NAME, "O_COUNT"}, {K_RES_TYPE, "Integer"}, {K_RES_DEFAULT, "12"}}},
            {K_RES_OPTIONS, kSize, {{K_RES_NAME, "O_SIZE"}, {K_RES_TYPE, "Double"}, {K_RES_DEFAULT, "2.5"}}},
            {K_RES_OPTIONS, kBrewDate, {{K_RES_NAME, "O_BREW_DATE"}, {K_RES_TYPE, "Date"}}},
            {K_RES_OPTIONS, kNote, {{K_RES_NAME, "O_NOTE"}, {K_RES_TYPE, "String"}}},
            {K_RES_OPTIONS, kCloudPassword, {{K_RES_NAME, "O_CLOUD_PASSWORD"}, {K_RES_TYPE, "String"}}},
            {K_RES_OPTIONS, kProxyPassword, {{K_RES_NAME, "O_PROXY_PASSWORD"}, {K_RES_TYPE, "String"}}}};
}

// A data folder of the test's own ("<sandbox>/options/<name>/data/") and the
// option resources above; NewStore makes a store that loads from the folder,
// as a new start of the program would.
class StoreFolder {
public:
    explicit StoreFolder(const wxString& name)
        : data_(listfiles::FreshFolder("options-" + name)), useData_(VPaths::kDataEnv, data_) {
        AddTestResources(resources_, OptionRows());
    }

    std::unique_ptr<KOpts> NewStore() {
        return std::make_unique<KOpts>(KData(&resources_, resources_.GetTableList(K_RES_OPTIONS)), "Zymora2");
    }
    const wxString& Data() const { return data_; }
    wxString Path(const wxString& name) const { return data_ + name; }
    KResource& Resources() { return resources_; }

private:
    wxString data_;
    ScopedEnv useData_;
    KResource resources_;
};

}  // namespace optionskit
