/*
 * Generates the run's data folder on first use, loads it once on demand, and offers helpers to
 * find the recipe file and walk nested recipe lists. Both the folder and the loaded database are
 * function statics shared by the cases, so a change a case makes to loaded records stays visible
 * to later ones.
 */
#include "bench/GeneratedData.h"

#include <cstdio>
#include <memory>

#include "Zymora2/document/ZYListLayouts.h"
#include "bench/BenchEnvironment.h"
#include "datagen/AppDatabase.h"

namespace {

const GeneratedFolder& DataFolder() {
    // The result is kept even when generation failed, so later cases fail at once instead of
    // generating again. The size and seed are read here, so changing them afterwards has no effect
    // on this folder.
    static const GeneratedFolder generated = [] {
        GeneratedFolder made;
        made.folder = BenchFolder("data");
        const DataFolderSpec& spec = RunSpec();
        std::fprintf(stderr, "Generating a data folder of %d recipes (seed %u)\n", spec.recipes, spec.seed);
        made.ok = GenerateDataFolder(spec, made.folder);
        made.files = FindTableFiles(made.folder);
        std::fprintf(stderr, "  %zu table files, %.1f MB\n", made.files.paths.size(), made.files.bytes / 1e6);
        return made;
    }();
    return generated;
}

}  // namespace

const GeneratedFolder* ReadyDataFolder(benchmark::State& state) {
    const GeneratedFolder& data = DataFolder();
    return StepSucceeded(state, data.ok, "generating the data folder") ? &data : nullptr;
}

AppDatabase* ReadyLoadedFolder(benchmark::State& state) {
    const GeneratedFolder* data = ReadyDataFolder(state);
    if (!data)
        return nullptr;
    // Loaded once; it lives until the program ends, like the document's database.
    static std::unique_ptr<AppDatabase> app;
    static ZYColumnLayouts layouts;
    static bool loaded = false;
    // The database is set before the load's outcome is known, so a failed load is remembered and
    // not retried on a half-filled database.
    if (!app) {
        app = std::make_unique<AppDatabase>();
        // The lists' built-in columns, which the list cases sort and search by.
        DefineListColumns(&app->Db(), layouts);
        loaded = LoadDataFolder(app->Db(), data->folder);
    }
    return StepSucceeded(state, loaded, "loading the data folder") ? app.get() : nullptr;
}

std::string RecipeFile(const GeneratedFolder& data) {
    static const std::string kName = "Recipe.zymx";
    // Compares the path's ending: "/d/Recipe.zymx" has 14 characters and the name 11, so the
    // comparison starts at 3. The length test keeps that subtraction from wrapping below zero.
    for (const std::string& path : data.files.paths)
        if (path.size() > kName.size() && path.compare(path.size() - kName.size(), kName.size(), kName) == 0)
            return path;
    return std::string();
}

void ForEachRecipe(const KData& list, const std::function<void(KData&)>& visit) {
    for (int i = 0; i < list.GetItemCount(); ++i) {
        KData item(list.GetDb(), list.GetItem(i));
        // A folder is entered but not itself passed to the visitor.
        if (item.IsList())
            ForEachRecipe(item, visit);
        else
            visit(item);
    }
}
