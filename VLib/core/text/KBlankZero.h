#pragma once

// A field flag, in a bit the flags of KTypes.h leave free: a double whose
// zero means nothing entered yet. It shows as an empty box, an emptied box
// stores zero, and its check judges no empty box.
constexpr int KF_BLANK_ZERO = 0x2;
