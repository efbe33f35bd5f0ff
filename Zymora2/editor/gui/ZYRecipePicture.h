#pragma once

#include <wx/gdicmn.h>

class KData;
class wxWindow;

// The recipe's picture on the design page: a picture the brewer chose, kept
// in the recipe as RGB bytes with its width and height, or else the swatch of
// the beer's colour.

// The size a chosen picture is kept at: a landscape picture about 100 pixels
// wide, any other about 170 pixels high (integer steps of a hundredth).
// A side that comes out 0, or a picture without a side, gives (0, 0).
wxSize ScaledPictureSize(int width, int height);

// The recipe holds a whole picture: positive sizes and at least the bytes
// they need.
bool HasWholePicture(const KData& recipe);

// Shows the recipe's picture in the window's picture control, or the swatch
// of the colour field when it has none (or the field is not the estimated
// colour); nothing without that control.
void UpdateRecipePicture(wxWindow* window, KData& recipe, int colorFieldId);

// Choose picture: an image file chosen by the brewer becomes the recipe's
// picture at the kept size. A file that does not load, or whose size cannot
// be kept, is refused with a message and the recipe keeps its picture.
bool OnChooseRecipePicture(int id, wxWindow* window, KData& recipe);
// Clear picture: the recipe has no picture; the swatch shows again.
bool OnClearRecipePicture(int id, wxWindow* window, KData& recipe);
