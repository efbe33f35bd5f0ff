/*
 * Writes a small resource folder with matching icon files, loads it and installs the images made
 * from it. The rows come first, since writing them yields the folder the icons go into, and the
 * loaded resources must outlive the images built on them.
 */
#include "support/gui/TestIcons.h"

#include <utility>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "VLib/gui/resources/VResourceImages.h"
#include "support/TestResources.h"

namespace {

wxString IconName(int resId) { return wxString::Format("icon%d", resId); }

// The name joins id and size without a gap: id 7090 at 16 pixels gives icon709016.png. The folder
// is put in front as it is, so it must end with a separator. Blue is six times the size, so 16
// gives 96 and 32 gives 192, which tells the sizes apart.
void WriteIcons(const wxString& folder, int resId) {
    for (int size : {VResourceImages::kSmall, VResourceImages::kMedium, VResourceImages::kLarge}) {
        wxImage image(size, size);
        image.SetRGB(wxRect(0, 0, size, size), 40, 90, static_cast<unsigned char>(size * 6));
        const wxString path = wxString::Format("%s%s%d.png", folder, IconName(resId), size);
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
    }
}

}  // namespace

ZyTestIcons::ZyTestIcons(const std::vector<int>& resIds) {
    std::vector<TestResource> rows;
    for (int resId : resIds)
        rows.push_back(
            {K_RES_MENUS, resId, {{K_RES_NAME, "M_" + IconName(resId)}, {K_RES_ICON_FILE, IconName(resId)}}});
    for (auto [resId, name] : {std::pair<int, const char*>{kUpArrow, "Up"}, {kDownArrow, "Down"}})
        rows.push_back(
            {K_RES_MENUS,
             resId,
             {{K_RES_NAME, "M_" + IconName(resId)}, {K_RES_SHORT_NAME, name}, {K_RES_ICON_FILE, IconName(resId)}}});
    const wxString folder = WriteTestResources("test-icons", rows);
    for (const TestResource& row : rows)
        WriteIcons(folder, row.rid);
    resources_.Load(folder);
    images_ = std::make_unique<VResourceImages>(resources_);
    images_->Install();
}

// Defined here because the unique_ptr needs the complete VResourceImages to delete it.
ZyTestIcons::~ZyTestIcons() = default;
