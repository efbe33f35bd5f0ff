#pragma once

class wxBitmap;

// The beer-colour swatch bitmaps, shown at the size their images are drawn
// at (Zymora2/recipe/ZYColorSwatch.h), each image pixel a whole number of
// screen pixels. An image that is missing or cannot be read leaves its
// swatch empty, without a message.

// The swatch of a colour in SRM, its image read the first time; none when it
// did not read.
const wxBitmap* GetSrmSwatch(double srm);
// Lets the bitmaps go while the toolkit still runs; a swatch asked for after
// is read anew.
void FreeColorSwatches();
