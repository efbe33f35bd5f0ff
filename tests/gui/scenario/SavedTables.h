#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

#include "VLib/core/data/KData.h"
#include "datagen/AppDatabase.h"

// The tables the program saved into its data folder, read through the model
// as the program reads them: what the brewer's steps left on disk.
class SavedTables {
public:
    // Reads the tables' files of the folder; Loaded() says whether each read.
    SavedTables(const wxString& dataFolder, const std::vector<int>& tableIds);
    bool Loaded() const { return loaded_; }

    // Every record of a table, inside its folders too (not the folders).
    std::vector<KData> Records(int tableId);
    // The first record of the table with that title; invalid when none.
    KData Named(int tableId, const wxString& title);
    // The folders of the recipe table, nested ones too, by title.
    std::vector<wxString> RecipeFolders();
    // The title of the folder holding the record with that title; empty at the top.
    wxString FolderOf(int tableId, const wxString& title);

private:
    AppDatabase app_;
    bool loaded_ = true;
};

// A recipe's figures as the recipe model computes them.
struct RecipeFigures {
    double og = 0;
    double ibu = 0;
    double color = 0;
    double abv = 0;
};
RecipeFigures ModelFigures(KData recipe);

// The ingredients of a recipe (the copies it holds), in list order.
std::vector<KData> Ingredients(KData recipe);
// The title of a record.
wxString Title(const KData& record);
