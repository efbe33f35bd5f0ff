#pragma once

class wxBitmap;

// The beer-colour swatch bitmaps, shown at the size their images are drawn
// at (Zymora2/recipe/ZYColorSwatch.h), each image pixel a whole number of
// screen pixels. An image that is missing or cannot be read leaves its
// swatch empty, without a message.
void LoadColorSwatches();
// The swatch of a colour in SRM; none when its image did not load.
const wxBitmap* GetSrmSwatch(double srm);
// Lets the bitmaps go while the toolkit still runs.
void FreeColorSwatches();
