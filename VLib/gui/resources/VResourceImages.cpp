/*
 * Finds a resource's image by trying the image table's theme icon, then its drawing, then PNG
 * files. FindSourceBundle covers the first two for one size; LoadSourceImages and LoadFileImages
 * put what they find into the lists of 16, 24 and 32 pixels. Look-ups go through Has, which fills
 * the lists on demand, so even const calls change the mutable caches. The sizes 48 and 256 have no
 * list and are fetched again by each GetBitmap call. Install connects one object to the resource
 * layer, and its destructor disconnects it.
 */
#include "VLib/gui/resources/VResourceImages.h"

#include <wx/artprov.h>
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

// The icon theme's icon of a name at one size; null when the theme lacks it.
wxBitmap ThemeIcon(const wxString& name, int size) {
    wxLogNull quiet;
    wxBitmap bitmap = wxArtProvider::GetBitmap(name, wxART_OTHER, wxSize(size, size));
    // A theme may answer with a neighbouring size, while callers count on exactly the size they
    // asked for.
    if (bitmap.IsOk() && bitmap.GetSize() != wxSize(size, size))
        wxBitmap::Rescale(bitmap, wxSize(size, size));
    return bitmap;
}

// Image files are optional: a missing or broken one is no error worth a word.
bool LoadPng(const wxString& path, wxImage& image) {
    if (!wxFileName::IsFileReadable(path))
        return false;
    wxLogNull quiet;
    return image.LoadFile(path, wxBITMAP_TYPE_PNG) && image.IsOk();
}

void SetImageIndexProvider(std::function<int(int)> imageIndex) {
    // The whole provider is taken out, changed in one member and put back, so that its other
    // members survive.
    VResourceProvider provider = VSetResourceProvider({});
    provider.imageIndex = std::move(imageIndex);
    VSetResourceProvider(std::move(provider));
}

}  // namespace

VResourceImages::VResourceImages(const KResource& resources) : resources_(resources) {
    // Must come before LoadMenuIcons, which already decodes PNG files. A PNG handler that is
    // present means the handlers need no second registration.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    // The table has to be read before LoadMenuIcons, which leaves out the resources it names.
    sources_.Load(resources_.GetFolder());
    LoadMenuIcons();
    const int up = resources_.FindMenuByShortName("Up");
    const int down = resources_.FindMenuByShortName("Down");
    upArrowId_ = up != 0 ? up : -1;
    downArrowId_ = down != 0 ? down : -1;
}

VResourceImages::~VResourceImages() {
    // An object that was never installed must leave the hooks of an installed one alone. For an
    // installed one they have to go, because the callbacks hold its address.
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

wxBitmapBundle VResourceBitmapBundle(int resId, int size) {
    return installedImages ? installedImages->GetBitmapBundle(resId, size) : wxBitmapBundle();
}

// The image comes by value, so rescaling it here leaves the caller's copy at its own size for
// further scaling.
void VResourceImages::Add(SizedImages& images, int resId, wxImage image) {
    // A file of the wrong size would not fit its list.
    if (image.GetWidth() != images.size || image.GetHeight() != images.size)
        image.Rescale(images.size, images.size, wxIMAGE_QUALITY_HIGH);
    AddBitmap(images, resId, wxBitmap(image, kBitmapDepth));
}

void VResourceImages::AddBitmap(SizedImages& images, int resId, const wxBitmap& unmasked) {
    if (!unmasked.IsOk())
        return;
    wxImage image = unmasked.ConvertToImage();
    // The list is masked, so alpha is reduced to on or off: a pixel of alpha 127 becomes
    // transparent, one of 128 opaque.
    if (image.HasAlpha())
        image.ConvertAlphaToMask(kAlphaMaskThreshold);
    // Taken before the append: with five bitmaps held, the new one gets index 5 in both the vector
    // and the image list, so the two must grow together. A resource loaded again gets a new index,
    // and its older image stays so that no other index shifts.
    images.index[resId] = static_cast<int>(images.bitmaps.size());
    images.bitmaps.push_back(unmasked);
    images.list.Add(wxBitmap(image));
}

wxBitmapBundle VResourceImages::FindSourceBundle(int resId, int size, VImageOrigin& origin) const {
    origin = VImageOrigin::None;
    const VImageSource* source = sources_.Find(resId);
    if (!source)
        return wxBitmapBundle();
    if (!source->themeIcon.empty()) {
        const wxBitmap normal = ThemeIcon(source->themeIcon, size);
        if (normal.IsOk()) {
            origin = VImageOrigin::Theme;
            // For size 16 this is the 32 pixel icon, used on displays of twice the scale. Without
            // it the normal bitmap alone makes the bundle.
            const wxBitmap doubled = ThemeIcon(source->themeIcon, 2 * size);
            return doubled.IsOk() ? wxBitmapBundle::FromBitmaps(normal, doubled) : wxBitmapBundle::FromBitmap(normal);
        }
    }
    const wxString drawing = sources_.DrawingPath(*source);
    if (drawing.empty() || !wxFileName::IsFileReadable(drawing))
        return wxBitmapBundle();
    wxLogNull quiet;
    wxBitmapBundle bundle = wxBitmapBundle::FromSVGFile(drawing, wxSize(size, size));
    // A drawing that cannot be read leaves the origin at None, which sends the callers on to the
    // PNG files.
    if (bundle.IsOk())
        origin = VImageOrigin::Drawing;
    return bundle;
}

bool VResourceImages::LoadSourceImages(int resId) const {
    // The outcome is remembered even when it is None, so the theme is searched once per resource.
    // A remembered None answers false although files may have given images; Has looks into the
    // index first and finds those.
    const auto known = sourceOrigins_.find(resId);
    if (known != sourceOrigins_.end())
        return known->second != VImageOrigin::None;
    VImageOrigin origin = VImageOrigin::None;
    for (SizedImages* images : {&large_, &medium_, &small_}) {
        VImageOrigin sized = VImageOrigin::None;
        const wxBitmapBundle bundle = FindSourceBundle(resId, images->size, sized);
        // A size without an image is passed over, and one size that has an image is enough to keep
        // the resource from its PNG files.
        if (sized == VImageOrigin::None)
            continue;
        AddBitmap(*images, resId, bundle.GetBitmap(wxSize(images->size, images->size)));
        origin = sized;
    }
    sourceOrigins_[resId] = origin;
    if (origin != VImageOrigin::None)
        return true;
    // Neither the theme nor a drawing: the resource's own files.
    wxString baseName;
    resources_.GetText(resId, K_RES_ICON_FILE, baseName);
    if (!baseName.empty())
        LoadFileImages(resId, baseName);
    return small_.index.count(resId) != 0;
}

bool VResourceImages::Has(const SizedImages& images, int resId) const {
    if (images.index.count(resId) != 0)
        return true;
    // Only resources the table names are loaded on demand; others must have been loaded before.
    // The index is checked again because the load may have succeeded for other sizes only.
    return sources_.Find(resId) && LoadSourceImages(resId) && images.index.count(resId) != 0;
}

void VResourceImages::LoadImages(int resId, const wxString& baseName) { LoadFileImages(resId, baseName); }

// With only a 32 pixel file, the 24 and 16 pixel images are scaled from it. With only a 24 pixel
// file, the 16 pixel image is scaled from that and the large list gets nothing, since images are
// never scaled up from a smaller file here.
void VResourceImages::LoadFileImages(int resId, const wxString& baseName) const {
    // The larger image that loaded stands in for the smaller files that did not.
    wxImage source;
    wxImage image;
    if (LoadPng(resources_.GetIconPath(baseName, kLarge), image)) {
        source = image.Copy();
        Add(large_, resId, image);
    }
    // Cleared because an unreadable path leaves the image untouched, and the previous size would
    // then pass for this one.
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
    if (sources_.Find(resId) && LoadSourceImages(resId))
        return true;
    wxString baseName;
    resources_.GetText(resId, K_RES_ICON_FILE, baseName);
    if (baseName.empty())
        return false;
    // From here the answer is true whether or not a file could be loaded; it tells that the
    // resource has a base name.
    LoadImages(resId, baseName);
    return true;
}

int VResourceImages::LoadIconsOfList(const std::vector<int>& resIds) {
    int count = 0;
    for (int resId : resIds)
        count += LoadIconsOf(resId) ? 1 : 0;
    return count;
}

void VResourceImages::LoadMenuIcons() {
    // The image table's icons load at their first use: most are never shown.
    std::vector<int> withFiles;
    // Resources outside the table are loaded now because Has would not load them later.
    for (int resId : resources_.GetResourceIds(K_RES_MENUS))
        if (!sources_.Find(resId))
            withFiles.push_back(resId);
    LoadIconsOfList(withFiles);
}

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
    if (size == kIconSize)
        return LoadIcon(resId, bitmap);
    if (size == kLargeIconSize)
        return LoadIcon256(resId, bitmap);
    const SizedImages* images = Sized(size);
    if (!images || !Has(*images, resId))
        return false;
    auto found = images->index.find(resId);
    if (found == images->index.end() || found->second >= static_cast<int>(images->bitmaps.size()))
        return false;
    bitmap = images->bitmaps[static_cast<size_t>(found->second)];
    return true;
}

wxBitmapBundle VResourceImages::GetBitmapBundle(int resId, int size) const {
    const auto cached = bundles_.find({resId, size});
    if (cached != bundles_.end())
        return cached->second;
    VImageOrigin origin = VImageOrigin::None;
    wxBitmapBundle bundle = FindSourceBundle(resId, size, origin);
    wxBitmap bitmap;
    // The lists hold a single size, so they serve only when neither theme nor drawing gave a
    // bundle.
    if (origin == VImageOrigin::None && GetBitmap(resId, size, bitmap))
        bundle = wxBitmapBundle::FromBitmap(bitmap);
    // An empty bundle is kept too, so a resource without an image is not searched for again at
    // this size.
    bundles_[{resId, size}] = bundle;
    return bundle;
}

VImageOrigin VResourceImages::GetImageOrigin(int resId, int size) const {
    VImageOrigin origin = VImageOrigin::None;
    FindSourceBundle(resId, size, origin);
    if (origin != VImageOrigin::None)
        return origin;
    wxBitmap bitmap;
    return GetBitmap(resId, size, bitmap) ? VImageOrigin::File : VImageOrigin::None;
}

int VResourceImages::GetImageIndex(int resId) const {
    if (!Has(small_, resId))
        return -1;
    auto found = small_.index.find(resId);
    return found == small_.index.end() ? -1 : found->second;
}

wxImageList* VResourceImages::GetImageList(int size) {
    const SizedImages* images = Sized(size);
    // The list stays owned by this object, and callers must not delete it.
    return images ? const_cast<wxImageList*>(&images->list) : nullptr;
}

bool VResourceImages::LoadIconFile(int resId, int size, wxBitmap& bitmap) const {
    VImageOrigin origin = VImageOrigin::None;
    const wxBitmapBundle bundle = FindSourceBundle(resId, size, origin);
    if (origin != VImageOrigin::None) {
        bitmap = bundle.GetBitmap(wxSize(size, size));
        return bitmap.IsOk();
    }
    wxString baseName;
    resources_.GetText(resId, K_RES_ICON_FILE, baseName);
    wxImage image;
    // Unlike the list sizes, these are not scaled from another file: without a PNG of this size
    // there is no icon.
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
    for (int size : {kSmall, kMedium, kLarge, kIconSize, kLargeIconSize}) {
        // After a failure the bitmap may still hold the previous size, so it must not be added.
        if (!GetBitmap(resId, size, bitmap))
            continue;
        wxIcon icon;
        icon.CopyFromBitmap(bitmap);
        bundle->AddIcon(icon);
    }
    return bundle->IsEmpty() ? nullptr : std::move(bundle);
}
