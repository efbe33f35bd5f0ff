/*
 * Checks how the images that menu resources name are read from PNG files, scaled down, listed and
 * handed to menus and status icons. The fixture writes a small resources folder and loads it into
 * a KResource, and its tests build their own VResourceImages on top of that. A direct question to
 * that object works at once, while NewMenu, VResourceImageIndex and VStaticBitmap reach the images
 * only after Install(). The last three tests stand apart from the fixture: they cover the build's
 * own sort arrows, the placeholder icon writer and the message for a missing help page.
 */
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>

#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/resources/VBrowser.h"
#include "VLib/gui/resources/VHelpTopic.h"
#include "VLib/gui/resources/VMenu.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "buildtools/resgen/PlaceholderIcon.h"
#include "support/ListFileHelpers.h"
#include "support/ScopedEnv.h"
#include "support/TestResources.h"
#include "support/TestSandbox.h"
#include "support/gui/DebugLines.h"
#include "support/gui/DialogExpectations.h"
#include "support/gui/Render.h"

namespace {

constexpr int kOnlyLarge = 7000;   // a 32-pixel file
constexpr int kOnlyMedium = 7001;  // a 24-pixel file and the 48-pixel icon
constexpr int kNoFiles = 7002;     // an icon name without files
constexpr int kNoIcon = 7003;      // no icon name
constexpr int kUp = 3509;

// Returns void because ASSERT_TRUE needs that, which also keeps the assertion out of the fixture's
// constructor. A failed save ends only this helper: the constructor goes on and loads the folder
// without that file.
void WritePng(const wxString& path, int size, bool withAlpha) {
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), 200, 40, 40);
    if (withAlpha) {
        // InitAlpha makes every pixel opaque, then the corner (0, 0) alone turns transparent. The
        // image so has real alpha, while the other pixels keep the plain red that a later test
        // samples.
        image.InitAlpha();
        image.SetAlpha(0, 0, 0);
    }
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
}

// Menu resources with images of different sizes in a resources folder of their own.
class ResourceImages : public testing::Test {
protected:
    ResourceImages() {
        const wxString folder = WriteTestResources(
            "image-resources", {{K_RES_MENUS,
                                 kOnlyLarge,
                                 {{K_RES_NAME, "M_LARGE"},
                                  {K_RES_MENU_NAME, "&Large"},
                                  {K_RES_ICON_FILE, "large"},
                                  {K_RES_TIP, "Only a large image"}}},
                                {K_RES_MENUS,
                                 kOnlyMedium,
                                 {{K_RES_NAME, "M_MEDIUM"}, {K_RES_MENU_NAME, "Medium"}, {K_RES_ICON_FILE, "medium"}}},
                                {K_RES_MENUS, kNoFiles, {{K_RES_NAME, "M_NO_FILES"}, {K_RES_ICON_FILE, "missing"}}},
                                {K_RES_MENUS, kNoIcon, {{K_RES_NAME, "M_NO_ICON"}, {K_RES_SHORT_NAME, "Down"}}},
                                {K_RES_MENUS, kUp, {{K_RES_NAME, "M_UP"}, {K_RES_SHORT_NAME, "Up"}}},
                                {K_RES_STRINGS, 7010, {{K_RES_NAME, "S_TEXT"}, {K_RES_VALUE, "Not a menu"}}}});
        // A file's name is the resource's icon name followed by the size: "large" at 32 pixels is
        // large32.png. VResourceImages gets no folder of its own, only the KResource, so the files
        // belong in the folder loaded below.
        WritePng(folder + "large32.png", 32, true);
        WritePng(folder + "medium24.png", 24, false);
        WritePng(folder + "medium48.png", 48, false);
        resources.Load(folder);
    }

    static wxSize SizeOf(const wxBitmap& bitmap) { return bitmap.GetSize(); }

    // A member, so it outlives the VResourceImages that the tests build as locals. Each test gets
    // a new fixture and with it a fresh load.
    KResource resources;
};

}  // namespace

TEST_F(ResourceImages, MissingSmallerImagesAreScaledFromTheLargerOneThatLoaded) {
    VResourceImages images(resources);
    wxBitmap bitmap;
    struct Case {
        int resId;
        int size;
        bool has;
    };
    // Scaling goes down only. The 32-pixel file of kOnlyLarge also serves 24 and 16; the 24-pixel
    // file of kOnlyMedium serves 16 but not 32, and its 48-pixel icon does not fill that gap.
    // Nothing is scaled up to 48 either.
    const Case cases[] = {{kOnlyLarge, 32, true},   {kOnlyLarge, 24, true},  {kOnlyLarge, 16, true},
                          {kOnlyMedium, 32, false}, {kOnlyMedium, 24, true}, {kOnlyMedium, 16, true},
                          {kNoFiles, 16, false},    {kNoIcon, 16, false},    {kOnlyLarge, 48, false}};
    for (const Case& c : cases) {
        wxBitmap found;
        EXPECT_EQ(images.GetBitmap(c.resId, c.size, found), c.has) << c.resId << " at " << c.size;
        if (c.has) {
            EXPECT_EQ(SizeOf(found), wxSize(c.size, c.size)) << c.resId << " at " << c.size;
        }
    }
    EXPECT_TRUE(images.HasLargeImage(kOnlyLarge) && images.HasMediumImage(kOnlyLarge) &&
                images.HasSmallImage(kOnlyLarge));
    EXPECT_FALSE(images.HasLargeImage(kOnlyMedium));
    // Both resources have a 16-pixel image, only kOnlyLarge a 32-pixel one. GetImageIndex takes no
    // size, so the index 1 of kOnlyMedium fits the list of two but lies past the end of the
    // 32-pixel list.
    EXPECT_EQ(images.GetImageList(16)->GetImageCount(), 2);
    EXPECT_EQ(images.GetImageList(32)->GetImageCount(), 1);
    EXPECT_EQ(images.GetImageList(48), nullptr);
    EXPECT_EQ(images.GetImageIndex(kOnlyLarge), 0);
    EXPECT_EQ(images.GetImageIndex(kOnlyMedium), 1);
    EXPECT_EQ(images.GetImageIndex(kNoFiles), -1);
    ASSERT_TRUE(images.GetBitmap(kOnlyLarge, 32, bitmap));
    EXPECT_TRUE(bitmap.HasAlpha() && !bitmap.GetMask()) << "the bitmaps are kept unmasked";

    // Neither arrow entry names an icon file: the ids are found without any image being there.
    EXPECT_EQ(images.GetUpArrowId(), kUp);
    EXPECT_EQ(images.GetDownArrowId(), kNoIcon);
    EXPECT_EQ(images.LoadIconsOfList({kOnlyLarge, kNoIcon, 7010}), 1) << "one of them names an icon";
}

TEST_F(ResourceImages, IconsAndIconBundlesComeFromTheFilesThatExist) {
    VResourceImages images(resources);
    wxBitmap icon;
    // The icon is the 48-pixel file itself. kOnlyLarge has none, and its 32-pixel image is not
    // enlarged to stand in.
    EXPECT_TRUE(images.LoadIcon(kOnlyMedium, icon));
    EXPECT_EQ(SizeOf(icon), wxSize(48, 48));
    EXPECT_FALSE(images.LoadIcon(kOnlyLarge, icon));
    EXPECT_FALSE(images.LoadIcon256(kOnlyMedium, icon));
    EXPECT_FALSE(images.LoadIcon(kNoIcon, icon));

    const std::unique_ptr<wxIconBundle> medium = images.GetIconBundle(kOnlyMedium);
    ASSERT_NE(medium, nullptr);
    EXPECT_EQ(medium->GetIconCount(), 3u) << "24, 16 (scaled) and 48";
    // Three again, from one file: 32 as read, 24 and 16 scaled from it. A resource without files
    // gives a null pointer, not an empty bundle, so callers must test for it.
    ASSERT_NE(images.GetIconBundle(kOnlyLarge), nullptr);
    EXPECT_EQ(images.GetIconBundle(kOnlyLarge)->GetIconCount(), 3u);
    EXPECT_EQ(images.GetIconBundle(kNoFiles), nullptr);
}

TEST_F(ResourceImages, NewMenuBuildsItemsAndSeparatorsAndLogsUnknownIds) {
    VResourceImages images(resources);
    // NewMenu is called on the resources, not on the images, so without this step the items would
    // have no way to the bitmaps checked below.
    images.Install();
    DebugLines log;
    // Read in order: kOnlyLarge gives an item, 0 a separator, 9999 is logged and skipped, and -1
    // ends the list before kOnlyMedium is reached.
    const int ids[] = {kOnlyLarge, 0, 9999, -1, kOnlyMedium};
    const std::unique_ptr<wxMenu> menu = resources.NewMenu(ids, wxString());
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(dynamic_cast<VMenu*>(menu.get()), nullptr);
    ASSERT_EQ(menu->GetMenuItemCount(), 2u) << "the item and a separator; nothing after -1";
    const wxMenuItem* item = menu->FindItemByPosition(0);
    EXPECT_EQ(item->GetId(), kOnlyLarge);
    EXPECT_EQ(item->GetItemLabel(), "&Large");
    EXPECT_EQ(item->GetHelp(), "Only a large image");
    EXPECT_EQ(SizeOf(item->GetBitmap()), wxSize(16, 16));
    EXPECT_TRUE(menu->FindItemByPosition(1)->IsSeparator());
    EXPECT_EQ(log.lines, (std::vector<wxString>{"Invalid menu ID 9999"}));

    const int plain[] = {kNoIcon, 7010, -1};
    const std::unique_ptr<wxMenu> titled = resources.NewMenu(plain, "Title");
    EXPECT_EQ(titled->GetTitle(), "Title");
    ASSERT_NE(titled->FindItem(kNoIcon), nullptr);
    EXPECT_FALSE(titled->FindItem(kNoIcon)->GetBitmap().IsOk());
    EXPECT_EQ(titled->FindItem(kNoIcon)->GetItemLabel(), "Down") << "without a menu name, the short name";
    ASSERT_NE(titled->FindItem(7010), nullptr) << "a resource of any table gives an item";
    EXPECT_EQ(titled->FindItem(7010)->GetItemLabel(), "7010") << "without either, the id";
    EXPECT_EQ(titled->FindItem(7010)->GetHelp(), "") << "strings have no tip";
}

TEST_F(ResourceImages, InstalledImagesServeTheDataLayerMenusAndStatusIcons) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "icons");
    auto* icon = new VStaticBitmap(frame, wxID_ANY, 0, 16, true);
    // Draws the control straight into a test picture, so the frame need not be shown.
    const auto shown = [icon] { return ZyRender(icon, [icon](wxDC& dc) { icon->Draw(dc); }); };
    {
        // The inner block ends the life of the images before the control's: leaving it must also
        // take back the installation, as the checks after it show.
        VResourceImages images(resources);
        // Building the object installs nothing yet, and an index asked for meanwhile is -1, the
        // same answer as for a resource without images.
        EXPECT_EQ(VGetResourceImages(), nullptr);
        EXPECT_EQ(VResourceImageIndex(kOnlyMedium), -1);
        images.Install();
        EXPECT_EQ(VGetResourceImages(), &images);
        EXPECT_EQ(VResourceImageIndex(kOnlyMedium), 1);

        icon->SetIconId(kOnlyLarge);
        EXPECT_EQ(icon->GetIconId(), kOnlyLarge);
        // The pixel (15, 15) is the corner opposite the transparent one. The tolerance of 2 leaves
        // room for rounding.
        EXPECT_TRUE(ZyColourNear(shown(), 15, 15, wxColour(200, 40, 40), 2)) << "the 32-pixel image scaled to 16";
        icon->SetIconId(kNoFiles);
        EXPECT_TRUE(ZyColourNear(shown(), 15, 15, *wxWHITE, 0)) << "a resource without images shows nothing";
    }
    EXPECT_EQ(VGetResourceImages(), nullptr);
    EXPECT_EQ(VResourceImageIndex(kOnlyMedium), -1);
    // The frame owns the control, which goes with it.
    frame->Destroy();
}

TEST(ResourceIcons, TheBuildsSortArrowsHaveImagesAtEveryListSize) {
    KResource resources;
    resources.Load(VPaths::ResourcesFolder());
    VResourceImages images(resources);
    // The loop below asks about these ids, so the test stops here if either arrow was not found.
    ASSERT_GT(images.GetUpArrowId(), 0);
    ASSERT_GT(images.GetDownArrowId(), 0);
    for (int arrow : {images.GetUpArrowId(), images.GetDownArrowId()})
        EXPECT_TRUE(images.HasSmallImage(arrow) && images.HasMediumImage(arrow) && images.HasLargeImage(arrow));
}

TEST(ResourceIcons, APlaceholderIsASquareWithTheNamesInitial) {
    const wxString path = TestSandboxDir() + "up32.png";
    ASSERT_TRUE(WritePlaceholderIcon(path, "up", 32));
    wxImage placeholder;
    ASSERT_TRUE(placeholder.LoadFile(path, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(placeholder.GetSize(), wxSize(32, 32));
    const auto colourAt = [&placeholder](int x, int y) {
        return wxColour(placeholder.GetRed(x, y), placeholder.GetGreen(x, y), placeholder.GetBlue(x, y));
    };
    // A "U" at twice its size in the middle: its top corners are lit, the
    // middle of its top row is not.
    EXPECT_EQ(colourAt(11, 9), *wxWHITE);
    EXPECT_EQ(colourAt(19, 9), *wxWHITE);
    EXPECT_NE(colourAt(15, 9), *wxWHITE);
    // The point (5, 5) lies inside the border and left of the letter, whose lit corner is at
    // column 11, so this compares border with background.
    EXPECT_NE(colourAt(0, 0), colourAt(5, 5)) << "a darker border";
}

TEST(HelpTopic, AMissingPageIsReportedWithThePathTried) {
    // A resources folder without help pages; no browser may start.
    const ScopedEnv resources(VPaths::kResourcesEnv, listfiles::FreshFolder("HelpTopicWithoutPages"));
    bool launched = false;
    const VBrowserLauncher previous = VSetBrowserLauncher([&launched](const wxString&) { return launched = true; });
    ZyMessageBoxSeen seen;
    // The message box is modal and would wait for a user: the expectation answers it with OK and
    // keeps its text in seen for the checks below.
    wxTEST_DIALOG(VShowHelpTopic(0), ZyExpectMessageBox(wxID_OK, seen));
    VSetBrowserLauncher(previous);
    // Topic 0 leads to index.html. The folder is asked for while the changed environment still
    // holds, so both paths name the same place.
    EXPECT_EQ(seen.message, "Could not locate help topic file: '" + VPaths::ResourcesFolder() + "help/index.html'");
    EXPECT_EQ(seen.caption, "Message");
    EXPECT_FALSE(launched);
}
