/*
 * Declares the layouts of two tables, one record type for installed add-ons and one for the recipe
 * search. Each function creates a schema for a table id and adds the fields to it; the search one
 * also gives it a form.
 */
#include "Zymora2/document/storage/ZYDocumentSchemas.h"

#include "VLib/core/data/KSchema.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kFileNameCharacters = 60;
constexpr int kSearchTextWidth = 640;
constexpr int kTextAnyTerm = 8895;
constexpr int kTextAllTermsBut = 8896;

}  // namespace

void DefinePluginTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_PLUGIN, "Plugin");
    schema->AddMemoRes(PLUGIN_NAME);
    schema->AddIntRes(PLUGIN_TABLE, TABLE_GRAIN);
    schema->AddTextRes(PLUGIN_FILE, kFileNameCharacters);
    schema->AddMemoRes(PLUGIN_ADDED);
}

void DefineSearchTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_SEARCH_FORM, "search");
    schema->AddMemoRes(SEARCH_TEXT);
    schema->SetControlSize(SEARCH_TEXT, kSearchTextWidth, -1);
    schema->AddBool(SEARCH_INGREDIENTS, 1);
    schema->AddBool(SEARCH_SUBFOLDERS, 1);
    // The order of the two texts carries the stored value: 0 is any term, 1 is all terms but the
    // allowed misses.
    AddResChoice(schema, SEARCH_MATCH_MODE, {kTextAnyTerm, kTextAllTermsBut}, {});
    // With 0 misses, match mode 1 asks for every term.
    schema->AddIntRes(SEARCH_ALLOWED_MISSES, 0);
    AddForms(schema, {TABLE_SEARCH_FORM},
             {SEARCH_TEXT, SEARCH_INGREDIENTS, SEARCH_SUBFOLDERS, SEARCH_MATCH_MODE, SEARCH_ALLOWED_MISSES});
}
