/*
 * Keeps a small picture in the recipe as raw RGB bytes with a width and a height, and shows it on
 * the page. A chosen file is loaded, scaled down or up to a bounded size, stored and then shown
 * through UpdateRecipePicture, which falls back to a colour swatch when no complete picture is
 * stored. The bytes and the two sizes describe each other and must change together.
 */
#include "Zymora2/editor/gui/ZYRecipePicture.h"

#include <cstdint>
#include <cstring>

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/document/commands/ZYFileCommands.h"
#include "Zymora2/document/gui/ZYColorSwatches.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kBitmapMargins = 4;

// Call this only after HasWholePicture has returned true, as the copy reads width * height * 3
// bytes without checking. The image is not cleared first because the copy fills all of it.
wxImage PictureOf(const KData& recipe) {
    const int width = recipe.GetInt(RECIPE_IMAGE_WIDTH);
    const int height = recipe.GetInt(RECIPE_IMAGE_HEIGHT);
    wxImage image(width, height, false);
    std::memcpy(image.GetData(), recipe.GetBlobBytes(RECIPE_IMAGE), static_cast<size_t>(width) * height * 3);
    return image;
}

void Show(VStaticBitmap* control, const wxBitmap& bitmap) {
    control->SetBitmap(bitmap);
    // Leaves 4 pixels beyond the bitmap in each direction: a 96 x 72 picture asks for 100 x 76.
    // The parent is laid out again because the minimum size may have changed.
    control->SetMinSize(bitmap.GetLogicalSize() + wxSize(kBitmapMargins, kBitmapMargins));
    if (wxWindow* parent = control->GetParent())
        parent->Layout();
}

// Only the RGB bytes are kept, so transparency is lost. Scaled pictures are at most 170 x 170, or
// 86700 bytes, which fits an int easily.
void StorePicture(KData& recipe, const wxImage& image) {
    recipe.SetBlob(RECIPE_IMAGE, image.GetData(), image.GetWidth() * image.GetHeight() * 3);
    recipe.SetInt(RECIPE_IMAGE_WIDTH, image.GetWidth());
    recipe.SetInt(RECIPE_IMAGE_HEIGHT, image.GetHeight());
}

// The chosen file as an image, the toolkit's own messages kept quiet.
wxImage LoadPicture(const wxString& path) {
    wxLogNull quiet;
    wxImage image;
    image.LoadFile(path, wxBITMAP_TYPE_ANY);
    return image;
}

}  // namespace

wxSize ScaledPictureSize(int width, int height) {
    if (width <= 0 || height <= 0)
        return wxSize(0, 0);
    // The factor is a whole percentage, rounded down, that limits a landscape picture to 100 wide
    // and any other to 170 high. 800 x 600 gives 12 and so 96 x 72; 600 x 800 gives 21 and so 126
    // x 168. Smaller pictures grow: 50 x 40 becomes 100 x 80.
    const int64_t factor = width > height ? 10000 / width : 17000 / height;
    const int64_t scaledWidth = width * factor / 100;
    const int64_t scaledHeight = height * factor / 100;
    // A side can round down to nothing: 12000 x 9000 has factor 0, and 2 x 800 has a scaled width
    // of 0. The empty size tells the caller to refuse the picture.
    if (scaledWidth <= 0 || scaledHeight <= 0)
        return wxSize(0, 0);
    return wxSize(static_cast<int>(scaledWidth), static_cast<int>(scaledHeight));
}

bool HasWholePicture(const KData& recipe) {
    const int64_t width = recipe.GetInt(RECIPE_IMAGE_WIDTH);
    const int64_t height = recipe.GetInt(RECIPE_IMAGE_HEIGHT);
    if (width < 1 || height < 1 || !recipe.GetBlobBytes(RECIPE_IMAGE))
        return false;
    // A longer blob passes too, and its extra bytes are ignored. 100 x 80 needs 24000 bytes.
    return recipe.GetBlobSize(RECIPE_IMAGE) >= width * height * 3;
}

void UpdateRecipePicture(wxWindow* window, KData& recipe, int colorFieldId) {
    auto* control = dynamic_cast<VStaticBitmap*>(window ? window->FindWindow(RECIPE_IMAGE) : nullptr);
    if (!control)
        return;
    // A stored or received picture whose bytes do not fill its size is not
    // read: the swatch stands in and the record stays as it is.
    if (colorFieldId == RECIPE_EST_COLOR && HasWholePicture(recipe)) {
        Show(control, wxBitmap(PictureOf(recipe)));
        return;
    }
    // Any colour field other than the estimated colour shows its swatch even if a picture is
    // stored. Without a swatch the control stays unchanged.
    if (const wxBitmap* swatch = GetSrmSwatch(recipe.GetDouble(colorFieldId)))
        Show(control, *swatch);
}

bool OnChooseRecipePicture(int, wxWindow* window, KData& recipe) {
    VFilePrompt prompt;
    prompt.parent = window;
    prompt.title = VResourceText(CMD_OPEN_FILE, K_RES_MENU_NAME);
    prompt.types = GetResText(TEXT_PICTURE_WILDCARD);
    prompt.folder = FileDialogStartFolder();
    if (!VChooseFile(prompt) || prompt.path.empty())
        return true;
    // Remembered before loading, so the next prompt starts in this folder even if the file proves
    // unreadable.
    RememberFileFolder(wxFileName(prompt.path).GetPath());
    wxImage image = LoadPicture(prompt.path);
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0) {
        VLibError("The picture could not be read.", prompt.path);
        return true;
    }
    const wxSize kept = ScaledPictureSize(image.GetWidth(), image.GetHeight());
    if (kept.x <= 0 || kept.y <= 0) {
        VLibError("This picture is too large or too narrow to keep with the recipe.", prompt.path);
        return true;
    }
    // The recipe is first changed after this point, so cancelling or a refused file leaves the old
    // picture in place.
    image.Rescale(kept.x, kept.y, wxIMAGE_QUALITY_HIGH);
    StorePicture(recipe, image);
    UpdateRecipePicture(window, recipe, RECIPE_EST_COLOR);
    return true;
}

bool OnClearRecipePicture(int, wxWindow* window, KData& recipe) {
    recipe.SetBlob(RECIPE_IMAGE, nullptr, 0);
    recipe.SetInt(RECIPE_IMAGE_WIDTH, 0);
    recipe.SetInt(RECIPE_IMAGE_HEIGHT, 0);
    // With both sizes at zero HasWholePicture fails, so this call brings back the colour swatch.
    UpdateRecipePicture(window, recipe, RECIPE_EST_COLOR);
    return true;
}
