#pragma once

// The program's version: the About page shows it and the update check
// compares it with the newest one the update server names. The project's
// version in the top-level CMakeLists.txt is kept equal to it.
inline constexpr int kZymoraVersionMajor = 2;
inline constexpr int kZymoraVersionMinor = 2;
inline constexpr int kZymoraVersionPatch = 12;
