/*
 * Turns plain test descriptions into records of a resource file, in memory or saved in the
 * sandbox, which must be set up first.
 */
#include "support/TestResources.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "VLib/core/resources/KResource.h"
#include "support/TestSandbox.h"

void AddTestResources(KResource& file, const std::vector<TestResource>& resources) {
    for (const TestResource& resource : resources) {
        KData record = file.NewResource(resource.table);
        record.SetInt(K_RES_RID, resource.rid);
        // Texts go through the XML parser of the field, so they are converted as on loading a
        // file.
        for (const auto& text : resource.texts)
            record.ParseField(text.first, text.second, KFMT_XML);
    }
}

wxString WriteTestResources(const wxString& folderName, const std::vector<TestResource>& resources,
                            const wxString& fileName) {
    const wxString folder = TestSandboxDir() + folderName + "/";
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    KResource file;
    AddTestResources(file, resources);
    // A failed save fails the test, yet the folder is still returned.
    EXPECT_TRUE(file.SaveFile(folder + fileName)) << folder + fileName;
    return folder;
}
