#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/imaglist.h>
#include <wx/string.h>

#include "VLib/gui/commands/VCommandMenu.h"

class KResource;
class wxIconBundle;

// The icons of resources: PNG files in the resources folder named by the
// resource's "Icon File", the pixel size and ".png". Each resource with
// images has one in each of three image lists (16, 24 and 32 pixels, masked,
// for list and menu icons) and the same images unmasked; a missing 24 or 16
// pixel file is scaled from the larger image that loaded. The 48 and 256
// pixel icons are loaded on request. The images of the menu resources load
// when the object is made; the resources named "Up" and "Down" give the sort
// arrows of list column headers.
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

    // The unmasked bitmap of a resource at 16, 24 or 32 pixels; false for any
    // other size or when the resource has no image of that size.
    bool GetBitmap(int resId, int size, wxBitmap& bitmap) const;
    // The index in the 16-pixel image list; -1 when none.
    int GetImageIndex(int resId) const;
    bool HasSmallImage(int resId) const { return small_.index.count(resId) != 0; }
    bool HasMediumImage(int resId) const { return medium_.index.count(resId) != 0; }
    bool HasLargeImage(int resId) const { return large_.index.count(resId) != 0; }
    // The 48 or 256 pixel icon file of the resource, unmasked.
    bool LoadIcon(int resId, wxBitmap& bitmap) const;
    bool LoadIcon256(int resId, wxBitmap& bitmap) const;
    // Icons from the 16, 24 and 32 pixel images and the 48 pixel icon that
    // exist; null when there is none.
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
    const SizedImages* Sized(int size) const;
    bool LoadIconFile(int resId, int size, wxBitmap& bitmap) const;

    const KResource& resources_;
    SizedImages small_{kSmall};
    SizedImages medium_{kMedium};
    SizedImages large_{kLarge};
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
