#pragma once

#include <wx/dynarray.h>

// Appends `count` ints from `values` in order; nothing for a count of 0 or less.
void VAppendInts(wxArrayInt& array, const int* values, int count);
