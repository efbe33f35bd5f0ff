#pragma once

class wxBitmap;

// The beer-colour swatch bitmaps, a third of the size of their images
// (Zymora2/recipe/ZYColorSwatch.h). An image that is missing or cannot be
// read leaves its swatch empty, without a message.
void LoadColorSwatches();
// The swatch of a colour in SRM; none when its image did not load.
const wxBitmap* GetSrmSwatch(double srm);
// Lets the bitmaps go while the toolkit still runs.
void FreeColorSwatches();
