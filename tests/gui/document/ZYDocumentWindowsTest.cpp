#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/gui/boxes/VSplashWindow.h"
#include "VLib/gui/forms/VChooserTexts.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/gui/ZYColorSwatches.h"
#include "Zymora2/document/gui/ZYDocumentWindows.h"
#include "support/ScopedEnv.h"
#include "support/TestSandbox.h"

namespace {

wxString Text(int id) { return VResourceText(id, K_RES_VALUE); }

// A resources folder of the test's own holding swatch images of these sizes.
wxString SwatchFolder(std::initializer_list<std::pair<int, wxSize>> swatches) {
    const wxString folder = TestSandboxDir() + "swatches/";
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    for (const auto& [index, size] : swatches)
        EXPECT_TRUE(wxImage(size).SaveFile(folder + wxString::Format("SRM%d.png", index), wxBITMAP_TYPE_PNG));
    return folder;
}

}  // namespace

TEST(DocumentWindows, TheStartUpHookSetsTheViewsTheChooserAndForgetsAStaleSplash) {
    VLib::Init("Zymora2");
    wxFrame* stale = new wxFrame(nullptr, wxID_ANY, "old splash");
    VSplashWindow = stale;
    InstallDocumentWindows();
    {
        ZYDocument document;
        EXPECT_FALSE(g_startup_failed);
    }
    ZYDocument::SetStartupHook(nullptr);
    stale->Destroy();

    EXPECT_FALSE(VSplashWindow);
    EXPECT_EQ(VView::GetChooserResourceId(), 7867);
    EXPECT_EQ(VView::GetClosePrompt(), Text(8024));
    EXPECT_FALSE(VView::GetClosePrompt().empty());
    EXPECT_FALSE(VView::AsksOnClose()) << "option 8025 is off by default";
    const VChooserSearchTexts& texts = VChooserTexts();
    EXPECT_EQ(texts.label, Text(8044));
    EXPECT_EQ(texts.id, 8045);
    EXPECT_EQ(texts.tooltip, Text(8046));
    EXPECT_EQ(texts.clear, Text(8047));
    FreeColorSwatches();
}

// A swatch shows its image at the size it is drawn, so that the glass reads
// (at least 48 pixels high as the build draws it) and its edges stay sharp.
TEST(DocumentWindows, SwatchesShowTheirImagesWholeAndAMissingOneIsEmptyWithoutAMessage) {
    ScopedEnv resources(VPaths::kResourcesEnv,
                        SwatchFolder({{3, wxSize(30, 21)}, {36, wxSize(48, 48)}, {5, wxSize(2, 2)}}));
    FreeColorSwatches();  // what an earlier case read is read anew from this folder
    // Any message fails the test.
    const wxBitmap* three = GetSrmSwatch(2.6);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->GetLogicalSize(), wxSize(30, 21));
    ASSERT_NE(GetSrmSwatch(40), nullptr) << "held to the last swatch";
    EXPECT_EQ(GetSrmSwatch(40)->GetLogicalSize(), wxSize(48, 48));
    EXPECT_EQ(GetSrmSwatch(10), nullptr) << "no image";
    ASSERT_NE(GetSrmSwatch(5), nullptr) << "a small image is shown too";
    EXPECT_EQ(GetSrmSwatch(5)->GetLogicalSize(), wxSize(2, 2));
    FreeColorSwatches();
    {
        ScopedEnv noImages(VPaths::kResourcesEnv, SwatchFolder({}));
        EXPECT_EQ(GetSrmSwatch(2.6), nullptr) << "freed, and read anew";
    }
    FreeColorSwatches();
}
