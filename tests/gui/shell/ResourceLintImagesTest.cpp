// The images the windows show: every command, table, section and title icon
// that the ribbon's groups, the sidebar, the menus, the tab book and the
// title bars use is the icon theme's or the program's own drawing, never the
// build's placeholder square. The ids are gathered from what the program
// builds, so commands added later are checked without a list kept here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VImageSources.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VTreeView.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/ZYRibbonGroups.h"
#include "Zymora2/shell/ZYSidebar.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/Screenshot.h"

namespace {

// Resource id -> where it was seen first.
using ImageUses = std::map<int, wxString>;

bool ShowsImage(const VGroup::Item& item) {
    const int kind = item.kind & 0xFF;
    return item.resId > 0 && (kind == VGI_BUTTON || kind == VGI_BITMAP_BUTTON);
}

void AddGroupImages(const VGroup& group, const wxString& where, ImageUses& uses) {
    for (int i = 0; i < group.GetItemCount(); ++i) {
        const VGroup::Item& item = group.GetItem(i);
        if ((item.kind & 0xFF) == VGI_GROUP) {
            if (const auto* nested = dynamic_cast<const VGroup*>(item.data.get()))
                AddGroupImages(*nested, where, uses);
        } else if (ShowsImage(item)) {
            uses.emplace(item.resId, where);
        }
    }
}

void ForEachWindow(wxWindow* window, const std::function<void(wxWindow*)>& visit) {
    visit(window);
    for (wxWindow* child : window->GetChildren())
        ForEachWindow(child, visit);
}

void ForEachTreeItem(const wxTreeCtrl& tree, const wxTreeItemId& item,
                     const std::function<void(const wxTreeItemId&)>& visit) {
    visit(item);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
        ForEachTreeItem(tree, child, visit);
}

wxBitmap DrawImageGrid(const VResourceImages& images, const std::vector<int>& ids, int scale);

// The program's resources and images and its main window, as it starts.
class ResourceLintImages : public testing::Test {
protected:
    void SetUp() override {
        VLib::Init("Zymora2");
        VSetOptionInt(OPT_SHOW_START_PAGE, 0);  // no getting-started page beside the window
        images_ = std::make_unique<VResourceImages>(*VLib::GetResource());
        images_->Install();
        document_ = std::make_unique<ZYDocument>();
        ASSERT_FALSE(g_startup_failed);
        VSetOptionInt(OPT_FRAME_WIDTH, 1000);
        VSetOptionInt(OPT_FRAME_HEIGHT, 700);
        frame_ = new ZYFrame(*document_);
        ASSERT_TRUE(ZyPumpUntil([] { return ZYFrame::IsInitialSplitterApplied(); }));
    }

    void TearDown() override {
        if (frame_)
            frame_->Destroy();
        ZyRunPendingEvents();
    }

    ImageUses GatherImageUses() const {
        ImageUses uses;
        const ZYRibbonGroups groups;
        for (const VGroup* group : groups.AllGroups())
            AddGroupImages(*group, "a ribbon or title-bar group", uses);
        for (int resId : VLib::GetResource()->GetResourceIds(K_RES_MENUS))
            uses.emplace(resId, "the menus table");
        const ZYSidebar* sidebar = frame_->GetSidebar();
        const wxTreeCtrl& sections = *sidebar->GetSectionTree();
        ForEachTreeItem(sections, sections.GetRootItem(), [&](const wxTreeItemId& item) {
            if (const int id = sidebar->GetEntryId(item))
                uses.emplace(id, "the sidebar");
        });
        ForEachWindow(frame_.get(), [&](wxWindow* window) {
            if (const auto* view = dynamic_cast<const VView*>(window); view && view->GetIcon() > 0)
                uses.emplace(view->GetIcon(), "a view's tab");
            if (const auto* icon = dynamic_cast<const VStaticBitmap*>(window); icon && icon->GetIconId() > 0)
                uses.emplace(icon->GetIconId(), "a title bar");
        });
        return uses;
    }

    // Screenshots of the images at scale 1 and 2, as a 2x display gets them
    // from the bundles, 96 images to a picture.
    void SaveImageGrids(const std::vector<int>& ids, const wxString& name) {
        constexpr size_t kPerPicture = 96;
        for (size_t first = 0; first < ids.size(); first += kPerPicture) {
            const std::vector<int> part(ids.begin() + first, ids.begin() + std::min(ids.size(), first + kPerPicture));
            for (int scale : {1, 2}) {
                auto* shown = new wxFrame(frame_.get(), wxID_ANY, name);
                const wxBitmap grid = DrawImageGrid(*images_, part, scale);
                auto* picture = new wxStaticBitmap(shown, wxID_ANY, grid);
                shown->SetClientSize(grid.GetSize());
                picture->SetSize(grid.GetSize());
                shown->Show();
                ZyRunPendingEvents();
                ZySaveScreenshot(picture, wxString::Format("%s-%zu-scale%d", name, first / kPerPicture + 1, scale));
                shown->Destroy();
                ZyRunPendingEvents();
            }
        }
    }

    std::unique_ptr<VResourceImages> images_;
    std::unique_ptr<ZYDocument> document_;
    wxWeakRef<ZYFrame> frame_;
};

wxString Describe(int resId) {
    const wxString name = VResourceText(resId, K_RES_NAME);
    return wxString::Format("%d %s", resId, name.empty() ? wxString("(no resource row)") : name);
}

// Draws every image at 16 and 32 pixels side by side, from the bundle at the
// given display scale, twelve to a row.
wxBitmap DrawImageGrid(const VResourceImages& images, const std::vector<int>& ids, int scale) {
    constexpr int kPerRow = 12;
    const int width = 60 * scale;
    const int height = 40 * scale;
    const int rows = (static_cast<int>(ids.size()) + kPerRow - 1) / kPerRow;
    wxBitmap grid(kPerRow * width, rows * height);
    wxMemoryDC dc(grid);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    for (size_t i = 0; i < ids.size(); ++i) {
        const int x = static_cast<int>(i % kPerRow) * width;
        const int y = static_cast<int>(i / kPerRow) * height;
        for (auto [size, left] : {std::pair<int, int>{16, 4}, {32, 24}}) {
            const wxBitmap bitmap = images.GetBitmapBundle(ids[i], size).GetBitmap(wxSize(size, size) * scale);
            if (bitmap.IsOk())
                dc.DrawBitmap(bitmap, x + left * scale, y + 4 * scale, true);
        }
    }
    dc.SelectObject(wxNullBitmap);
    return grid;
}

}  // namespace

TEST_F(ResourceLintImages, EveryImageTheWindowsShowIsTheThemesOrTheProgramsOwn) {
    const ImageUses uses = GatherImageUses();
    // One of each source, so that a gathering that finds nothing cannot pass.
    for (int expected : {7372 /* menus, tab */, 8296 /* sidebar */, 7388 /* title group */, 7477 /* view group */})
        EXPECT_TRUE(uses.count(expected)) << Describe(expected) << " was not gathered";
    for (const auto& [resId, where] : uses)
        for (int size : {VResourceImages::kSmall, VResourceImages::kMedium, VResourceImages::kLarge}) {
            const VImageOrigin origin = images_->GetImageOrigin(resId, size);
            EXPECT_TRUE(origin == VImageOrigin::Theme || origin == VImageOrigin::Drawing)
                << Describe(resId) << ", used by " << where << ", has "
                << (origin == VImageOrigin::File ? "the placeholder" : "no image") << " at " << size << " pixels";
        }
}

TEST_F(ResourceLintImages, ScreenshotsOfTheSidebarTitleBarsTabsAndEveryGroupImage) {
    frame_->Show();
    ZyRunPendingEvents();
    ZySaveScreenshot(frame_.get(), "main-window");
    ZySaveScreenshot(frame_->GetSidebar(), "sidebar");
    // A second page makes the tab book show its tabs with their images.
    VNotebook* book = frame_->GetNotebook();
    ASSERT_TRUE(book->AddPage(new wxPanel(book), "Hops", 7403, false));
    ZyRunPendingEvents();
    ZySaveScreenshot(book, "tab-book");

    ImageUses groupImages;
    const ZYRibbonGroups groups;
    for (const VGroup* group : groups.AllGroups())
        AddGroupImages(*group, wxString(), groupImages);
    std::vector<int> groupIds;
    for (const auto& [resId, where] : groupImages)
        groupIds.push_back(resId);
    SaveImageGrids(groupIds, "group-images");
    // Every image the table names, those of commands still to come included.
    VImageSources sources;
    sources.Load(VLib::GetResource()->GetFolder());
    SaveImageGrids(sources.GetIds(), "table-images");
}

// The sort arrows of a list's header show on a light header and on a dark
// one alike: each holds opaque pixels far darker and far lighter than
// middle grey.
TEST_F(ResourceLintImages, TheSortArrowsShowOnLightAndDarkHeaders) {
    for (int arrow : {images_->GetUpArrowId(), images_->GetDownArrowId()}) {
        SCOPED_TRACE(arrow);
        const wxBitmap bitmap = VResourceBitmap(arrow, 16);
        ASSERT_TRUE(bitmap.IsOk());
        const wxImage image = bitmap.ConvertToImage();
        int dark = 0;
        int light = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                if (image.HasAlpha() && image.GetAlpha(x, y) < 200)
                    continue;
                const int grey = (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
                dark += grey < 80 ? 1 : 0;
                light += grey > 200 ? 1 : 0;
            }
        EXPECT_GE(dark, 12) << "too little to see on a light header";
        EXPECT_GE(light, 6) << "too little to see on a dark header";
    }
}
