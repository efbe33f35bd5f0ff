/*
 * Chooses, edits and saves the records a recipe links to, all driven by one table. A handler turns
 * the id it is called with into a row of kProfiles, follows the recipe's link to its own record
 * and acts on that. Choosing and editing then show the page and the book again, while saving
 * refreshes the document's views instead. The conversion grain runs through the same functions
 * under fixed ids.
 */
#include "Zymora2/editor/gui/ZYProfileHandlers.h"

#include <iterator>
#include <memory>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VFieldExchange.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYStyleGuideFilter.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYMashPage.h"
#include "Zymora2/editor/gui/ZYRecipeEditorBook.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYAge.h"
#include "Zymora2/records/ZYCarb.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYStyle.h"

namespace {

// One linked profile of the recipe and the buttons that act on it.
struct Profile {
    // The recipe field that holds the id of the profile's record.
    int linkId;
    // The table picked from and saved to; OnEditProfile also uses it as the id of the edit form
    // and its title.
    int tableId;
    int pickFormId;
    int nameId;  // the name field, whose button chooses
    int editId;
    int saveId;  // 0: the profile is not saved from the recipe
    // The text shown after saving, 0 where there is nothing to save.
    int noticeId;
    bool inStockBox = false;  // the pick offers the ingredients' in-stock box
};

// ProfileOf returns the first row that matches, so a name, edit or save id must not appear in two
// rows. The buttons of a new row also need registering, as AddProfileCommands does for its pages.
constexpr Profile kProfiles[] = {
    {RECIPE_STYLE, TABLE_STYLE, FORM_STYLE_PICK, RECIPE_STYLE_NAME, BTN_EDIT_STYLE, 0, 0},
    {RECIPE_EQUIPMENT, TABLE_EQUIPMENT, FORM_EQUIPMENT_PICK, RECIPE_EQUIPMENT_NAME, BTN_EDIT_EQUIPMENT,
     BTN_SAVE_EQUIPMENT, TEXT_EQUIPMENT_SAVED},
    {RECIPE_MASH, TABLE_MASH, FORM_MASH_PICK, RECIPE_MASH_NAME, BTN_EDIT_MASH, BTN_SAVE_MASH, TEXT_MASH_SAVED},
    {RECIPE_CARBONATION_PROFILE, TABLE_CARBONATION, FORM_CARBONATION_PICK, RECIPE_CARB_NAME, BTN_EDIT_CARBONATION,
     BTN_SAVE_CARBONATION, TEXT_CARBONATION_SAVED},
    {RECIPE_AGE_PROFILE, TABLE_AGE, FORM_AGE_PICK, RECIPE_AGE_NAME, BTN_EDIT_AGE, BTN_SAVE_AGE, TEXT_AGE_SAVED},
    // The fermentable a type conversion puts in for the grain, chosen like a
    // profile but from the fermentables.
    {RECIPE_CONVERSION_GRAINS, TABLE_GRAIN, FORM_GRAIN_CONVERT_PICK, RECIPE_CONVERSION_GRAIN_NAME,
     BTN_EDIT_CONVERSION_GRAIN, 0, 0, true},
};

const Profile* ProfileOf(int id) {
    // The test for 0 keeps rows without a save button from matching: without it an id of 0 would
    // find the style row, whose saveId is 0.
    for (const Profile& profile : kProfiles)
        if (id == profile.nameId || id == profile.editId || (profile.saveId != 0 && id == profile.saveId))
            return &profile;
    return nullptr;
}

// A profile changes figures that several pages show: the page, the mash
// page's chart and steps when it was the mash, then every page of the book.
void ShowProfileChange(wxWindow* window, KData& recipe, const Profile& profile) {
    RefreshRecipeFromHandler(window, recipe);
    // The window may be a page without the step list or the chart; RefreshMashPage checks for each
    // before using it.
    if (profile.linkId == RECIPE_MASH)
        RefreshMashPage(window, recipe);
    ReloadRecipeBook(window);
}

// Only styles are filtered; null leaves the pick without a filter.
std::unique_ptr<KFilter> PickFilterOf(const Profile& profile) {
    if (profile.tableId == TABLE_STYLE)
        return std::make_unique<KFilter>(StyleGuideFilter);
    return nullptr;
}

}  // namespace

KData RecipeProfile(const KData& recipe, int linkId) {
    return recipe.IsValid() ? KData(recipe.GetDb(), recipe.GetInt(linkId)) : KData();
}

bool OnChooseProfile(int id, wxWindow* window, KData& recipe) {
    const Profile* profile = ProfileOf(id);
    KDb* db = recipe.GetDb();
    if (!profile || !recipe.IsValid() || !db)
        return true;
    KData table(db, db->GetTableList(profile->tableId));
    if (!table.IsList())
        return true;
    // The pick fills a new record made for it. A result of 0 means it was cancelled and that
    // record is gone, so there is nothing to delete here.
    const int picked =
        PickDbItem(window, table, profile->pickFormId, VResourceText(profile->pickFormId, K_RES_SHORT_NAME),
                   db->NewRecord(profile->tableId), kDefaultPickVolume, PickFilterOf(*profile), profile->inStockBox);
    if (picked == 0)
        return true;
    KData choice(db, picked);
    KData own = RecipeProfile(recipe, profile->linkId);
    // If the recipe links to record 7 and the pick is record 12, record 7 takes the values of 12,
    // record 12 is deleted and the link still says 7. Without an own record the link becomes 12,
    // which must then stay.
    if (own.IsValid()) {
        // The recipe keeps its own record, now with the chosen values.
        own.CopyFrom(choice);
        choice.Delete();
    } else {
        // A recipe without the profile takes the choice as its own.
        recipe.SetInt(profile->linkId, picked);
    }
    VTransferToControl(recipe, VDX(window, false), profile->nameId);
    ShowProfileChange(window, recipe, *profile);
    return true;
}

bool OnEditProfile(int id, wxWindow* window, KData& recipe) {
    const Profile* profile = ProfileOf(id);
    KData own = profile ? RecipeProfile(recipe, profile->linkId) : KData();
    // An unknown id also ends here, because it leaves the record invalid; past this line the
    // profile is not null.
    if (!own.IsValid())
        return false;
    // The form works on the recipe's own record, and the pages are shown again only when it
    // reports a change.
    if (EditInPanel(window, own, profile->tableId, VResourceText(profile->tableId, K_RES_SHORT_NAME)))
        ShowProfileChange(window, recipe, *profile);
    return true;
}

bool OnSaveProfile(int id, wxWindow*, KData& recipe) {
    const Profile* profile = ProfileOf(id);
    KData own = profile ? RecipeProfile(recipe, profile->linkId) : KData();
    KDb* db = recipe.GetDb();
    // A valid record implies a profile, so saveId can be read in the second test. It stops the
    // style and the conversion grain, which have no save button.
    if (!own.IsValid() || profile->saveId == 0)
        return true;
    KData table(db, db->GetTableList(profile->tableId));
    if (!table.IsList())
        return true;
    // The table gets a duplicate, so later edits of the recipe's record do not reach it. Titles
    // are not compared: saving twice appends two records.
    table.AddItem(own.Duplicate());
    table.SetDirty(true);
    if (db->document)
        db->document->UpdateAllViews(nullptr);
    VShowMessage(GetResText(profile->noticeId), wxOK, "Message");
    return true;
}

bool OnConvertChooseGrain(int, wxWindow* window, KData& recipe) {
    // The id passed in is ignored; the fixed one leads ProfileOf to the conversion row of
    // kProfiles.
    return OnChooseProfile(RECIPE_CONVERSION_GRAIN_NAME, window, recipe);
}

bool OnConvertEditGrain(int, wxWindow* window, KData& recipe) {
    return OnEditProfile(BTN_EDIT_CONVERSION_GRAIN, window, recipe);
}

void AddProfileCommands(KSchema& recipeSchema) {
    struct PageCommands {
        int pageId;
        std::initializer_list<int> choose, edit, save;
    };
    // The ids each page offers, by action. Style can be chosen and edited but has no save id.
    const PageCommands pages[] = {
        {PAGE_RECIPE_DESIGN,
         {RECIPE_STYLE_NAME, RECIPE_EQUIPMENT_NAME, RECIPE_MASH_NAME, RECIPE_CARB_NAME, RECIPE_AGE_NAME},
         {BTN_EDIT_STYLE, BTN_EDIT_EQUIPMENT, BTN_EDIT_MASH, BTN_EDIT_CARBONATION, BTN_EDIT_AGE},
         {BTN_SAVE_EQUIPMENT, BTN_SAVE_MASH, BTN_SAVE_CARBONATION, BTN_SAVE_AGE}},
        {PAGE_RECIPE_MASH, {RECIPE_MASH_NAME}, {BTN_EDIT_MASH}, {BTN_SAVE_MASH}},
        {PAGE_RECIPE_MEASUREMENTS,
         {RECIPE_CARB_NAME, RECIPE_AGE_NAME},
         {BTN_EDIT_CARBONATION, BTN_EDIT_AGE},
         {BTN_SAVE_CARBONATION, BTN_SAVE_AGE}},
    };
    for (const PageCommands& page : pages) {
        VDialogTemplate* form = VMakeDialogTemplate(recipeSchema, page.pageId);
        // A page without a form is passed over, and the remaining pages still get their buttons.
        if (!form)
            continue;
        // Every id of an action gets the same function, which tells the profiles apart by the id
        // it is called with.
        for (int id : page.choose)
            form->SetCommandFunction(id, OnChooseProfile);
        for (int id : page.edit)
            form->SetCommandFunction(id, OnEditProfile);
        for (int id : page.save)
            form->SetCommandFunction(id, OnSaveProfile);
    }
}
