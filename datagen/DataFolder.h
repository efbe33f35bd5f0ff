#pragma once

#include <wx/string.h>

// What a generated data folder holds: a brewer's database of a chosen size.
// The same spec and seed give the same files.
struct DataFolderSpec {
    unsigned seed = 1;
    int recipes = 10000;  // in nested folders, 8 to 20 ingredients each
    int hops = 2000;
    int fermentables = 2000;
    int yeasts = 500;
    int miscs = 500;
    int waters = 60;
    int styles = 120;
    int equipment = 24;
    int mashes = 40;  // each with 1 to 4 steps
    int carbonations = 20;
    int ages = 20;
    int notes = 400;
    int shopping = 150;
};

// Builds the database the spec describes and writes every table into the
// folder with the program's own safe save (generation 0 only). False, with
// the reason on stderr, when a table could not be written.
bool GenerateDataFolder(const DataFolderSpec& spec, const wxString& folder);

// A data folder holding only the hop table, of `count` hops.
bool GenerateHopTable(unsigned seed, int count, const wxString& folder);
