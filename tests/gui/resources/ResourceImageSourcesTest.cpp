// Where resource images come from: the icon theme for common actions, the
// program's own drawings for brewing things, the resource's PNG files (the
// build's placeholders) only where neither exists.
#include <gtest/gtest.h>

#include <wx/artprov.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "VLib/core/resources/KResource.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "buildtools/resgen/PlaceholderIcon.h"
#include "support/GeneratedResources.h"
#include "support/TestResources.h"
#include "support/TestSandbox.h"

namespace {

// Equal when every pixel and its opacity are.
::testing::AssertionResult SamePixels(const wxBitmap& actual, const wxBitmap& expected) {
    if (!actual.IsOk() || !expected.IsOk())
        return ::testing::AssertionFailure() << "a bitmap is missing";
    const wxImage a = actual.ConvertToImage();
    const wxImage b = expected.ConvertToImage();
    if (a.GetSize() != b.GetSize())
        return ::testing::AssertionFailure() << "sizes " << a.GetWidth() << " and " << b.GetWidth();
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            const bool sameAlpha =
                a.HasAlpha() == b.HasAlpha() && (!a.HasAlpha() || a.GetAlpha(x, y) == b.GetAlpha(x, y));
            if (!sameAlpha || a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
        }
    return ::testing::AssertionSuccess();
}

wxBitmap ThemeIcon(const wxString& name, int size) {
    return wxArtProvider::GetBitmap(name, wxART_OTHER, wxSize(size, size));
}

constexpr int kThemeAndDrawing = 7100;  // a theme name and a drawing
constexpr int kMissingTheme = 7101;     // a name no theme has, and a drawing
constexpr int kMissingBoth = 7102;      // a name no theme has, no drawing, a PNG file
constexpr int kNotInTable = 7103;       // only a PNG file
constexpr int kUnknown = 7104;          // no resource, no table line

// A resources folder of the test's own with an image table and one drawing.
class ImageSources : public testing::Test {
protected:
    ImageSources() {
        const wxString folder = WriteTestResources(
            "image-sources",
            {{K_RES_MENUS, kThemeAndDrawing, {{K_RES_NAME, "M_BOTH"}}},
             {K_RES_MENUS, kMissingTheme, {{K_RES_NAME, "M_MISSING_THEME"}}},
             {K_RES_MENUS, kMissingBoth, {{K_RES_NAME, "M_MISSING"}, {K_RES_ICON_FILE, "missing"}}},
             {K_RES_MENUS, kNotInTable, {{K_RES_NAME, "M_NOT_IN_TABLE"}, {K_RES_ICON_FILE, "plain"}}}});
        wxFileName::Mkdir(folder + "icons", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        drawing_ = SourcePath("resources/icons/hops.svg");
        EXPECT_TRUE(wxCopyFile(drawing_, folder + "icons/hops.svg"));
        WriteText(folder + "Images.tsv", wxString::Format("%d\tdocument-new\thops\n"
                                                          "%d\tno-such-icon-anywhere\thops\n"
                                                          "%d\tno-such-icon-anywhere\t\n"
                                                          "broken line\n",
                                                          kThemeAndDrawing, kMissingTheme, kMissingBoth));
        for (const char* name : {"missing", "plain"})
            EXPECT_TRUE(WritePlaceholderIcon(wxString::Format("%s%s32.png", folder, name), name, 32));
        resources.Load(folder);
    }

    static void WriteText(const wxString& path, const wxString& text) {
        wxFFile file(path, "w");
        ASSERT_TRUE(file.IsOpened() && file.Write(text) && file.Close()) << path;
    }

    wxString drawing_;
    KResource resources;
};

}  // namespace

TEST_F(ImageSources, TheThemeComesFirstThenTheDrawingThenThePlaceholder) {
    const VResourceImages images(resources);
    struct Case {
        int resId;
        VImageOrigin origin;
    };
    const Case cases[] = {{kThemeAndDrawing, VImageOrigin::Theme},
                          {kMissingTheme, VImageOrigin::Drawing},
                          {kMissingBoth, VImageOrigin::File},
                          {kNotInTable, VImageOrigin::File},
                          {kUnknown, VImageOrigin::None}};
    for (const Case& c : cases)
        for (int size : {16, 24, 32}) {
            EXPECT_EQ(images.GetImageOrigin(c.resId, size), c.origin) << c.resId << " at " << size;
            wxBitmap bitmap;
            EXPECT_EQ(images.GetBitmap(c.resId, size, bitmap), c.origin != VImageOrigin::None) << c.resId;
            EXPECT_EQ(images.GetImageIndex(c.resId) >= 0, c.origin != VImageOrigin::None) << c.resId;
            if (c.origin != VImageOrigin::None) {
                EXPECT_EQ(bitmap.GetSize(), wxSize(size, size)) << c.resId;
            }
        }
    wxBitmap drawn;
    ASSERT_TRUE(images.GetBitmap(kMissingTheme, 32, drawn));
    EXPECT_TRUE(SamePixels(drawn, wxBitmapBundle::FromSVGFile(drawing_, wxSize(32, 32)).GetBitmap(wxSize(32, 32))));
    EXPECT_FALSE(images.GetBitmapBundle(kUnknown, 16).IsOk());
    EXPECT_EQ(images.GetIconBundle(kUnknown), nullptr);
    // The window icon set of a drawing has every size, 256 pixels included.
    ASSERT_NE(images.GetIconBundle(kMissingTheme), nullptr);
    EXPECT_EQ(images.GetIconBundle(kMissingTheme)->GetIconCount(), 5u);
}

TEST_F(ImageSources, BundlesAreDrawnAgainAtTwiceTheScaleNotEnlarged) {
    const VResourceImages images(resources);
    for (int size : {16, 24, 32}) {
        const wxSize doubled(2 * size, 2 * size);
        EXPECT_TRUE(SamePixels(images.GetBitmapBundle(kThemeAndDrawing, size).GetBitmap(doubled),
                               ThemeIcon("document-new", 2 * size)))
            << size;
        EXPECT_TRUE(SamePixels(images.GetBitmapBundle(kMissingTheme, size).GetBitmap(doubled),
                               wxBitmapBundle::FromSVGFile(drawing_, doubled).GetBitmap(doubled)))
            << size;
    }
}

TEST(ThemeIcons, CommonActionsShowTheIconThemesOwnIcons) {
    GeneratedResources resources;
    const VResourceImages images(resources.Get());
    const std::pair<int, const char*> actions[] = {
        {7442, "document-new"}, {7370, "edit-delete"}, {7365, "document-print"}};
    for (const auto& [resId, name] : actions)
        for (int size : {16, 24, 32, 48, 256}) {
            wxBitmap bitmap;
            ASSERT_TRUE(images.GetBitmap(resId, size, bitmap)) << resId << " at " << size;
            EXPECT_EQ(images.GetImageOrigin(resId, size), VImageOrigin::Theme) << resId;
            EXPECT_TRUE(SamePixels(bitmap, ThemeIcon(name, size))) << name << " at " << size;
        }
}
