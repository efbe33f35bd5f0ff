#pragma once

#include "buildtools/png/PngImage.h"

// The picture shown while the tables load: a glass of amber beer under a head
// of foam, with the program's name. The program lays its progress gauge over
// it at (50, 200), 412 x 24 pixels, which this picture leaves plain.
constexpr int kSplashWidth = 512;
constexpr int kSplashHeight = 256;
inline const char* const kSplashFileName = "Splash.png";

RgbImage MakeSplash();
