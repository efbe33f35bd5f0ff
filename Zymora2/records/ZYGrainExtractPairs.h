#pragma once

// Which malt extract stands in for a grain when a recipe moves between All
// Grain and Extract, and which a legacy file's grain names as its substitute.
// Names match exactly (case-sensitive); the first pair of a grain wins.

#include <wx/string.h>

struct GrainExtractPair {
    const char* grain;  // null ends the table
    const char* extract;
};

// In table order, ended by a pair whose grain is null.
extern const GrainExtractPair GrainExtractPairs[];

// The extract of the first pair naming this grain, or null when none does.
const char* FindExtractForGrain(const wxString& grainName);
