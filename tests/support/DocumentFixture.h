#pragma once

// The ground of the document's storage tests: a headless start as the program
// makes it (the library's resources and options, then the document), in a
// fresh data folder of the test's own, with ways to look at the files there.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/dir.h>
#include <wx/filename.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/document/ZYDocument.h"
#include "support/ListFileHelpers.h"
#include "support/RecordChecks.h"
#include "support/ScopedEnv.h"

class DocumentFixture : public testing::Test {
public:
    DocumentFixture() : data_(VPaths::kDataEnv, listfiles::FreshFolder(Name() + "/data")) {
        VLib::Init("Zymora2");
        g_startup_failed = false;
    }
    ~DocumentFixture() override {
        VPaths::UseDataFolder(wxString());
        g_startup_failed = false;
    }

    static wxString Name() { return testing::UnitTest::GetInstance()->current_test_info()->name(); }
    // The test's own folder, which holds the data folder "data/".
    static wxString Root() { return TestSandboxDir() + "listfiles/" + Name() + "/"; }
    static wxString Data() { return Root() + "data/"; }

    // From now on the program finds no shipped tables and no splash picture.
    void WithoutShippedFiles() {
        resources_ = std::make_unique<ScopedEnv>(VPaths::kResourcesEnv, listfiles::FreshFolder(Name() + "/empty"));
    }

    static void SetOption(int optionId, int value) { VLib::GetOpts().SetInt(optionId, value); }

    static KData List(ZYDocument& document, int table) {
        return KData(&document.m_db, document.m_db.GetTableList(table));
    }
    // The titles of a list's items, in order.
    // Renames the first item of the list and marks the list changed, as a data command does.
    static void EditFirst(KData list, int nameField, const wxString& name) {
        KData(list.GetDb(), list.GetItem(0)).SetText(nameField, name);
        list.SetDirty(true);
    }

    // Every file below the folder, by its path relative to it, with its bytes.
    static std::vector<std::pair<wxString, std::string>> Snapshot(const wxString& folder) {
        wxArrayString paths;
        wxDir::GetAllFiles(folder, &paths, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        paths.Sort();
        std::vector<std::pair<wxString, std::string>> files;
        for (const wxString& path : paths)
            files.emplace_back(path.Mid(folder.length()), listfiles::ReadBytes(path));
        return files;
    }
    // The names of the table files (".zymx") in the data folder, sorted.
    static std::vector<wxString> TableFilesWritten() {
        std::vector<wxString> names;
        wxDir dir(Data());
        wxString name;
        for (bool more = dir.GetFirst(&name, "*.zymx", wxDIR_FILES); more; more = dir.GetNext(&name))
            names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    ScopedEnv data_;
    std::unique_ptr<ScopedEnv> resources_;
};
