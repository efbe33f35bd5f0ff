#include "VLib/gui/resources/VResourceImages.h"

#include <wx/filename.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/log.h>

#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VResourceLookup.h"

namespace {

constexpr int kAlphaMaskThreshold = 128;
constexpr int kBitmapDepth = 32;
constexpr int kIconSize = 48;
constexpr int kLargeIconSize = 256;

VResourceImages* installedImages = nullptr;

// Image files are optional: a missing or broken one is no error worth a word.
bool LoadPng(const wxString& path, wxImage& image) {
    if (!wxFileName::IsFileReadable(path))
        return false;
    wxLogNull quiet;
    return image.LoadFile(path, wxBITMAP_TYPE_PNG) && image.IsOk();
}

void SetImageIndexProvider(std::function<int(int)> imageIndex) {
    VResourceProvider provider = VSetResourceProvider({});
    provider.imageIndex = std::move(imageIndex);
    VSetResourceProvider(std::move(provider));
}

}  // namespace

VResourceImages::VResourceImages(const KResource& resources) : resources_(resources) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    LoadMenuIcons();
    const int up = resources_.FindMenuByShortName("Up");
    const int down = resources_.FindMenuByShortName("Down");
    upArrowId_ = up != 0 ? up : -1;
    downArrowId_ = down != 0 ? down : -1;
}

VResourceImages::~VResourceImages() {
    if (!installed_)
        return;
    installedImages = nullptr;
    SetImageIndexProvider(nullptr);
    VSetResourceMenuMaker(std::move(previousMenuMaker_));
}

void VResourceImages::Install() {
    if (installed_)
        return;
    installed_ = true;
    installedImages = this;
    SetImageIndexProvider([this](int resId) { return GetImageIndex(resId); });
    previousMenuMaker_ =
        VSetResourceMenuMaker([this](const int* ids, const wxString& title) { return resources_.NewMenu(ids, title); });
}

VResourceImages* VGetResourceImages() { return installedImages; }

wxBitmap VResourceBitmap(int resId, int size) {
    wxBitmap bitmap;
    if (!installedImages || !installedImages->GetBitmap(resId, size, bitmap))
        return wxNullBitmap;
    return bitmap;
}

void VResourceImages::Add(SizedImages& images, int resId, wxImage image) {
    // A file of the wrong size would not fit its list.
    if (image.GetWidth() != images.size || image.GetHeight() != images.size)
        image.Rescale(images.size, images.size, wxIMAGE_QUALITY_HIGH);
    const wxBitmap unmasked(image, kBitmapDepth);
    if (!unmasked.IsOk())
        return;
    if (image.HasAlpha())
        image.ConvertAlphaToMask(kAlphaMaskThreshold);
    images.index[resId] = static_cast<int>(images.bitmaps.size());
    images.bitmaps.push_back(unmasked);
    images.list.Add(wxBitmap(image));
}

void VResourceImages::LoadImages(int resId, const wxString& baseName) {
    // The larger image that loaded stands in for the smaller files that did not.
    wxImage source;
    wxImage image;
    if (LoadPng(resources_.GetIconPath(baseName, kLarge), image)) {
        source = image.Copy();
        Add(large_, resId, image);
    }
    image = wxImage();
    if (!LoadPng(resources_.GetIconPath(baseName, kMedium), image) && source.IsOk())
        image = source.Scale(kMedium, kMedium, wxIMAGE_QUALITY_HIGH);
    if (image.IsOk()) {
        if (!source.IsOk())
            source = image.Copy();
        Add(medium_, resId, image);
    }
    image = wxImage();
    if (!LoadPng(resources_.GetIconPath(baseName, kSmall), image) && source.IsOk())
        image = source.Scale(kSmall, kSmall, wxIMAGE_QUALITY_HIGH);
    if (image.IsOk())
        Add(small_, resId, image);
}

bool VResourceImages::LoadIconsOf(int resId) {
    wxString baseName;
    resources_.GetText(resId, K_RES_ICON_FILE, baseName);
    if (baseName.empty())
        return false;
    LoadImages(resId, baseName);
    return true;
}

int VResourceImages::LoadIconsOfList(const std::vector<int>& resIds) {
    int count = 0;
    for (int resId : resIds)
        count += LoadIconsOf(resId) ? 1 : 0;
    return count;
}

void VResourceImages::LoadMenuIcons() { LoadIconsOfList(resources_.GetResourceIds(K_RES_MENUS)); }

const VResourceImages::SizedImages* VResourceImages::Sized(int size) const {
    switch (size) {
    case kSmall:
        return &small_;
    case kMedium:
        return &medium_;
    case kLarge:
        return &large_;
    default:
        return nullptr;
    }
}

bool VResourceImages::GetBitmap(int resId, int size, wxBitmap& bitmap) const {
    const SizedImages* images = Sized(size);
    if (!images)
        return false;
    auto found = images->index.find(resId);
    if (found == images->index.end() || found->second >= static_cast<int>(images->bitmaps.size()))
        return false;
    bitmap = images->bitmaps[static_cast<size_t>(found->second)];
    return true;
}

int VResourceImages::GetImageIndex(int resId) const {
    auto found = small_.index.find(resId);
    return found == small_.index.end() ? -1 : found->second;
}

wxImageList* VResourceImages::GetImageList(int size) {
    const SizedImages* images = Sized(size);
    return images ? const_cast<wxImageList*>(&images->list) : nullptr;
}

bool VResourceImages::LoadIconFile(int resId, int size, wxBitmap& bitmap) const {
    wxString baseName;
    resources_.GetText(resId, K_RES_ICON_FILE, baseName);
    wxImage image;
    if (baseName.empty() || !LoadPng(resources_.GetIconPath(baseName, size), image))
        return false;
    bitmap = wxBitmap(image);
    return bitmap.IsOk();
}

bool VResourceImages::LoadIcon(int resId, wxBitmap& bitmap) const { return LoadIconFile(resId, kIconSize, bitmap); }

bool VResourceImages::LoadIcon256(int resId, wxBitmap& bitmap) const {
    return LoadIconFile(resId, kLargeIconSize, bitmap);
}

std::unique_ptr<wxIconBundle> VResourceImages::GetIconBundle(int resId) const {
    auto bundle = std::make_unique<wxIconBundle>();
    wxBitmap bitmap;
    for (int size : {kSmall, kMedium, kLarge, kIconSize}) {
        const bool found = size == kIconSize ? LoadIcon(resId, bitmap) : GetBitmap(resId, size, bitmap);
        if (!found)
            continue;
        wxIcon icon;
        icon.CopyFromBitmap(bitmap);
        bundle->AddIcon(icon);
    }
    return bundle->IsEmpty() ? nullptr : std::move(bundle);
}
