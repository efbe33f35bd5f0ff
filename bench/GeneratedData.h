#pragma once

#include <functional>
#include <string>

#include <wx/string.h>

#include "VLib/core/data/KData.h"
#include "bench/Measure.h"

namespace benchmark {
class State;
}

class AppDatabase;

// The data folder of this run, generated on first use and shared by every
// case that reads it.
struct GeneratedFolder {
    wxString folder;
    TableFiles files;
    bool ok = false;
};
// Null, with the case marked failed, when the folder could not be generated.
const GeneratedFolder* ReadyDataFolder(benchmark::State& state);

// The data folder loaded once into an application database, for the cases
// that work on loaded records (figures, search, exchange) rather than
// measure the load itself. Null, with the case marked failed, when it could
// not be loaded.
AppDatabase* ReadyLoadedFolder(benchmark::State& state);

// The path of the recipe table's file in a generated folder.
std::string RecipeFile(const GeneratedFolder& data);

// Every recipe of a list, inside its folders too, in list order.
void ForEachRecipe(const KData& list, const std::function<void(KData&)>& visit);
