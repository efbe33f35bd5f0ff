#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/imaglist.h>
#include <wx/string.h>

#include "VLib/core/resources/VImageSources.h"
#include "VLib/gui/commands/VCommandMenu.h"

class KResource;
class wxIconBundle;

// Where an image came from.
enum class VImageOrigin {
    None,     // the resource has no image
    Theme,    // the desktop icon theme's icon of the name the image table gives
    Drawing,  // the program's own drawing that the image table names
    File,     // the resource's "Icon File" PNGs (the build's placeholders until real ones exist)
};

// The icons of resources. One lookup answers for every size: the image table
// of the resources folder (VImageSources) names a freedesktop icon, which the
// desktop's icon theme draws through wxArtProvider, or the program's own SVG
// drawing; a resource it does not name, or whose theme icon and drawing are
// both missing, falls back to the PNG files named by its "Icon File", the
// pixel size and ".png" (a missing 24 or 16 pixel file is scaled from the
// larger image that loaded). Each resource with images has one in each of
// three image lists (16, 24 and 32 pixels, masked, for list and menu icons)
// and the same images unmasked; bitmap bundles give the same images sharp at
// any display scale. The images of the menu resources with PNG files load
// when the object is made, the others at their first use; the resources named
// "Up" and "Down" give the sort arrows of list column headers.
class VResourceImages {
public:
    static constexpr int kSmall = 16;
    static constexpr int kMedium = 24;
    static constexpr int kLarge = 32;

    // Keeps a reference to the resources, which must outlive this object.
    explicit VResourceImages(const KResource& resources);
    ~VResourceImages();
    VResourceImages(const VResourceImages&) = delete;
    VResourceImages& operator=(const VResourceImages&) = delete;

    // Makes these the process's resource images: the data layer's image
    // index (VResourceImageIndex), the menus of resource ids
    // (VSetResourceMenuMaker) and VGetResourceImages. Undone on destruction.
    void Install();

    // Loads the 32, 24 and 16 pixel images of one resource from a base name.
    void LoadImages(int resId, const wxString& baseName);
    // LoadImages with the resource's "Icon File"; false when it has none.
    bool LoadIconsOf(int resId);
    // Answers how many of the resources have an "Icon File".
    int LoadIconsOfList(const std::vector<int>& resIds);
    // The images of every menu resource, in list order (done when made).
    void LoadMenuIcons();

    // The unmasked bitmap of a resource at 16, 24, 32, 48 or 256 pixels; false
    // for any other size or when the resource has no image of that size.
    bool GetBitmap(int resId, int size, wxBitmap& bitmap) const;
    // The same image as a bundle, sharp at any display scale: a theme icon
    // drawn again at twice the size, a drawing at any size; a PNG image is
    // scaled. An empty bundle when there is no image.
    wxBitmapBundle GetBitmapBundle(int resId, int size) const;
    // Where the image of that size comes from.
    VImageOrigin GetImageOrigin(int resId, int size) const;
    // The index in the 16-pixel image list; -1 when none.
    int GetImageIndex(int resId) const;
    bool HasSmallImage(int resId) const { return Has(small_, resId); }
    bool HasMediumImage(int resId) const { return Has(medium_, resId); }
    bool HasLargeImage(int resId) const { return Has(large_, resId); }
    // The 48 or 256 pixel icon file of the resource, unmasked.
    bool LoadIcon(int resId, wxBitmap& bitmap) const;
    bool LoadIcon256(int resId, wxBitmap& bitmap) const;
    // Icons from the images of 16, 24, 32, 48 and 256 pixels that exist; null
    // when there is none.
    std::unique_ptr<wxIconBundle> GetIconBundle(int resId) const;
    // The image list of 16, 24 or 32 pixels; null for another size.
    wxImageList* GetImageList(int size);

    // The resources whose "Short Name" is "Up" and "Down"; -1 when none.
    int GetUpArrowId() const { return upArrowId_; }
    int GetDownArrowId() const { return downArrowId_; }

private:
    // One size: the masked image list, the unmasked bitmaps in the same order,
    // and the index of each resource's image in both.
    struct SizedImages {
        explicit SizedImages(int pixels) : size(pixels), list(pixels, pixels, true) {}
        int size;
        wxImageList list;
        std::vector<wxBitmap> bitmaps;
        std::unordered_map<int, int> index;
    };

    static void Add(SizedImages& images, int resId, wxImage image);
    static void AddBitmap(SizedImages& images, int resId, const wxBitmap& unmasked);
    const SizedImages* Sized(int size) const;
    bool Has(const SizedImages& images, int resId) const;
    bool LoadIconFile(int resId, int size, wxBitmap& bitmap) const;
    // The image table's theme icon or drawing at one size; empty when neither is there.
    wxBitmapBundle FindSourceBundle(int resId, int size, VImageOrigin& origin) const;
    // Puts the image table's images of a resource into the lists at its
    // first use, or its files' where the table's are missing; true when it
    // has them.
    bool LoadSourceImages(int resId) const;
    void LoadFileImages(int resId, const wxString& baseName) const;

    const KResource& resources_;
    VImageSources sources_;
    // Filled at first use, also from const look-ups.
    mutable SizedImages small_{kSmall};
    mutable SizedImages medium_{kMedium};
    mutable SizedImages large_{kLarge};
    mutable std::unordered_map<int, VImageOrigin> sourceOrigins_;    // resources looked up in the image table
    mutable std::map<std::pair<int, int>, wxBitmapBundle> bundles_;  // by resource and size, made at first use
    int upArrowId_ = -1;
    int downArrowId_ = -1;
    bool installed_ = false;
    VResourceMenuMaker previousMenuMaker_;
};

// The installed resource images; null when none are.
VResourceImages* VGetResourceImages();
// The unmasked bitmap of a resource at 16, 24 or 32 pixels from the installed
// images; a null bitmap when none are installed or the resource has none.
wxBitmap VResourceBitmap(int resId, int size);
// The same as a bundle; an empty bundle when there is none.
wxBitmapBundle VResourceBitmapBundle(int resId, int size);
