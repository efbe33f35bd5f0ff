#pragma once

#include "buildtools/throbbers/GifWriter.h"

// The program's busy animation: a ring of dots around the centre in which a
// dark dot runs clockwise, trailing lighter ones; the rest of the square is
// transparent.
constexpr int kThrobberDots = 8;
constexpr int kThrobberDelayMs = 80;

// The animation at `size` x `size` pixels, one frame per dot.
GifAnimation MakeThrobber(int size);

// The file name the program loads for a size: "Throbber16.gif".
std::string ThrobberFileName(int size);

// The sizes the program shows.
inline constexpr int kThrobberSizes[] = {16, 24, 32};
