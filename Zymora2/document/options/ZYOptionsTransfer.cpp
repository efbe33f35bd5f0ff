/*
 * Moves values between the Options dialog's record and the places that keep them, in the direction
 * a single save flag gives. TransferOptions drives the pass: tables of field and option pairs go
 * through small helpers for text, integer, double, unit and step values. The brewer, brew type and
 * equipment live in the document's default recipe, and the add-ons and report formats in lists of
 * their own, so these have separate routines. Order matters on save, because steps are converted
 * with units stored earlier in the same pass, and ApplyImmediateOptions must find the options
 * already written. ApplyUnitPreset changes the dialog's record alone, so a preset reaches the
 * options only with a later save.
 */
#include "Zymora2/document/options/ZYOptionsTransfer.h"

#include <initializer_list>
#include <utility>

#include <wx/arrstr.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/text/VNumberConventions.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/options/ZYImmediateOptions.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/document/storage/ZYDocumentSchemas.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYStyle.h"

namespace {

// The text of entry 0 in the style guide choices. It stands for an empty option and is swapped for
// one on save, so the displayed wording is not stored.
constexpr int kTextAllGuides = 7959;
// One sort value shared by all user formats, so that none is placed ahead of another by this
// field.
constexpr int kUserFormatSort = 1000;

using FieldPairs = std::initializer_list<std::pair<int, int>>;  // dialog field, option

// One table serves both directions, so a pair listed once is loaded from and saved to the same
// option. The text is passed on unaltered.
void TransferTexts(const ZYOptionsTransfer& t, FieldPairs pairs, bool save) {
    for (const auto& [field, option] : pairs) {
        if (save)
            t.options.SetText(option, t.dialog.GetText(field));
        else
            t.dialog.SetText(field, t.options.GetText(option));
    }
}

// Makes no range check of its own: the number found on one side is handed to the other as it is.
void TransferInts(const ZYOptionsTransfer& t, FieldPairs pairs, bool save) {
    for (const auto& [field, option] : pairs) {
        if (save)
            t.options.SetInt(option, t.dialog.GetInt(field));
        else
            t.dialog.SetInt(field, t.options.GetInt(option));
    }
}

// A computed dialog field takes nothing on load.
void TransferDoubles(const ZYOptionsTransfer& t, FieldPairs pairs, bool save) {
    // No unit conversion takes place here. A value that must follow a change of unit belongs in
    // TransferSteps instead.
    for (const auto& [field, option] : pairs) {
        if (save)
            t.options.SetDouble(option, t.dialog.GetDouble(field));
        else
            t.dialog.SetDouble(field, t.options.GetDouble(option));
    }
}

// The option holds a unit code, while the dialog field is read and set through the unit's name.
// Going by name means that a choice's position in its list need not equal the unit code.
void TransferUnits(const ZYOptionsTransfer& t, FieldPairs pairs, bool save) {
    for (const auto& [field, option] : pairs) {
        if (save) {
            wxString name;
            // Takes the text of the chosen entry, not its number, because VParseUnitName turns a
            // name into the code to store.
            t.dialog.FormatField(field, name, 0);
            t.options.SetInt(option, VParseUnitName(name));
        } else {
            SetUnitChoiceField(t.dialog, field, t.options.GetInt(option));
        }
    }
}

// A step is kept in ounces (or fluid ounces) and shown in the unit of its
// unit option; on save that option already holds the unit of this save.
struct ConvertedStep {
    int field;
    // Holds the step in ounces whatever unit is shown, so a change of unit alone does not alter
    // the stored size.
    int option;
    // The option whose unit code decides how the step is shown. It is read afresh for each step,
    // since the four steps follow different units.
    int unitOption;
};

// On save this must run after TransferUnits. With hops switched from ounces to grams and a step of
// 10 entered, the unit option already says grams, so about 0.353 oz is stored and the next load
// shows 10 again. Run earlier, it would take the 10 as ounces.
void TransferSteps(const ZYOptionsTransfer& t, std::initializer_list<ConvertedStep> steps, bool save) {
    for (const ConvertedStep& step : steps) {
        const int unit = t.options.GetInt(step.unitOption);
        if (save)
            t.options.SetDouble(step.option, VConvertUnit(unit, UNIT_OZ, t.dialog.GetDouble(step.field)));
        else
            t.dialog.SetDouble(step.field, VConvertUnit(UNIT_OZ, unit, t.options.GetDouble(step.option)));
    }
}

// The choice is compared and stored as text, not as a position, because the entries depend on the
// styles in the document and the same guide can stand at another position next time.
void TransferStyleGuide(const ZYOptionsTransfer& t, bool save) {
    const wxString all = GetResText(kTextAllGuides);
    if (save) {
        wxString guide;
        t.dialog.FormatField(FO_STYLE_GUIDE, guide, 0);
        t.options.SetText(OPT_STYLE_GUIDE, guide == all ? wxString() : guide);
        return;
    }
    // The choices must be filled before the stored guide is parsed into the field, since that
    // guide may have its entry only through this call.
    FillStyleGuideChoices(t.dialog, t.documentDb, t.options);
    const wxString stored = t.options.GetText(OPT_STYLE_GUIDE);
    t.dialog.ParseField(FO_STYLE_GUIDE, stored.empty() ? all : stored, 0);
}

// These values have no option of their own: they are read from and written to the default recipe
// in the document database. Without that database, its recipe schema or a default record, the step
// is skipped in both directions and the dialog keeps what it had.
void TransferDefaultRecipe(const ZYOptionsTransfer& t, bool save) {
    const KSchema* recipes = t.documentDb ? t.documentDb->FindSchema(TABLE_RECIPE) : nullptr;
    if (!recipes || recipes->defaultRecord == 0)
        return;
    KData recipe(t.documentDb, recipes->defaultRecord);
    if (!recipe.IsValid())
        return;
    // The two equipment records lie in different databases, where an id from one means nothing in
    // the other. So the contents are copied and neither link is changed. Edits in the dialog stay
    // in its private copy until a save copies them back.
    KData recipeEquipment(t.documentDb, recipe.GetInt(RECIPE_EQUIPMENT));
    KData dialogEquipment(t.dialog.GetDb(), t.dialog.GetInt(OPTS_DEFAULT_EQUIPMENT));
    if (save) {
        recipe.ParseField(RECIPE_BREWER, t.dialog.GetText(FO_BREWER), 0);
        recipe.SetInt(RECIPE_TYPE, t.dialog.GetInt(FO_BREW_TYPE));
        recipeEquipment.CopyFrom(dialogEquipment);
    } else {
        wxString brewer;
        recipe.FormatField(RECIPE_BREWER, brewer, 0);
        t.dialog.SetText(FO_BREWER, brewer);
        t.dialog.SetInt(FO_BREW_TYPE, recipe.GetInt(RECIPE_TYPE));
        dialogEquipment.CopyFrom(recipeEquipment);
    }
}

// Matches LoadNumberFormats except for the pounds and ounces flag, which is why the two directions
// are written out separately. A pair added here must be added there too, or the dialog would save
// a value it never loaded.
void SaveNumberFormats(const ZYOptionsTransfer& t) {
    TransferInts(t, {{FO_POUNDS_OUNCES, OPT_POUNDS_OUNCES}, {FO_HOP_PRICE_ALT, OPT_HOP_PRICE_ALT}}, true);
    TransferTexts(t, {{FO_CURRENCY, OPT_CURRENCY_SYMBOL}}, true);
    TransferInts(
        t, {{FO_DECIMAL, OPT_DECIMAL_COMMA}, {FO_CURRENCY_FIRST, OPT_CURRENCY_FIRST}, {FO_DATE_FMT, OPT_DATE_FORMAT}},
        true);
}

void LoadNumberFormats(const ZYOptionsTransfer& t) {
    // The flag in force, which start-up took from the option.
    t.dialog.SetInt(FO_POUNDS_OUNCES, VGetPoundsOunces() ? 1 : 0);
    TransferInts(t, {{FO_HOP_PRICE_ALT, OPT_HOP_PRICE_ALT}}, false);
    TransferTexts(t, {{FO_CURRENCY, OPT_CURRENCY_SYMBOL}}, false);
    TransferInts(
        t, {{FO_DECIMAL, OPT_DECIMAL_COMMA}, {FO_CURRENCY_FIRST, OPT_CURRENCY_FIRST}, {FO_DATE_FMT, OPT_DATE_FORMAT}},
        false);
}

// Whether the lists hold the same add-ons in the same order.
bool SamePluginItems(const KData& a, const KData& b) {
    // Record ids differ between the two databases, so the items are compared by name, file and
    // table. PLUGIN_ADDED is left out: lists that differ only in that text count as the same.
    // Order does count, so A, B and B, A are different.
    const std::vector<int> left = a.GetItemIds();
    const std::vector<int> right = b.GetItemIds();
    // Equal lengths are also what allows the loop to index both lists with the same i.
    if (left.size() != right.size())
        return false;
    for (size_t i = 0; i < left.size(); ++i) {
        const KData x(a.GetDb(), left[i]);
        const KData y(b.GetDb(), right[i]);
        if (x.GetText(PLUGIN_NAME) != y.GetText(PLUGIN_NAME) || x.GetText(PLUGIN_FILE) != y.GetText(PLUGIN_FILE) ||
            x.GetInt(PLUGIN_TABLE) != y.GetInt(PLUGIN_TABLE))
            return false;
    }
    return true;
}

// Gives the list its items again as copies of the source list's, in order.
void CopyPluginItems(KData& from, KData& to, int toTableId) {
    // Only appends, so the caller empties the target list first. The new records are made in the
    // target's database, as the source's ids are not valid there.
    KDb* db = to.GetDb();
    for (int itemId : from.GetItemIds()) {
        const KData source(from.GetDb(), itemId);
        // The table is passed in because the copy runs both ways: TABLE_OPTIONS_PLUGINS for the
        // dialog's list, TABLE_PLUGIN for the document's. Both take the same PLUGIN_ fields.
        KData copy(db, db->NewRecord(toTableId));
        // A failed record ends the copying, and the items added before it stay in the list.
        if (!copy.IsValid()) {
            VASSERT(false);
            return;
        }
        copy.SetText(PLUGIN_NAME, source.GetText(PLUGIN_NAME));
        copy.SetText(PLUGIN_FILE, source.GetText(PLUGIN_FILE));
        copy.SetInt(PLUGIN_TABLE, source.GetInt(PLUGIN_TABLE));
        copy.SetText(PLUGIN_ADDED, source.GetText(PLUGIN_ADDED));
        to.AddItem(copy.GetId());
    }
}

// Saving goes through SaveInstalledAddOns, which leaves an unchanged list alone. Loading always
// rebuilds the dialog's list.
void TransferAddOns(const ZYOptionsTransfer& t, bool save) {
    KData dialogList(t.dialog.GetDb(), t.dialog.GetInt(FO_ADD_ONS));
    if (save) {
        SaveInstalledAddOns(dialogList, t.documentDb);
        return;
    }
    // Without a document database the list id is 0, and the validity test below then leaves the
    // dialog's list as it is.
    KData installed(t.documentDb, t.documentDb ? t.documentDb->GetTableList(TABLE_PLUGIN) : 0);
    if (!installed.IsValid() || !dialogList.IsValid())
        return;
    // Emptied first, so that loading twice does not show each add-on twice.
    dialogList.ClearList(false);
    CopyPluginItems(installed, dialogList, TABLE_OPTIONS_PLUGINS);
}

// System formats stay in the store untouched, as the dialog never lists them. The user's formats
// are all removed and added again from the dialog, which covers additions, edits, deletions and
// changes of order without matching old entries to new ones.
void SaveReportFormats(const ZYOptionsTransfer& t, KData& formats, KData& dialogList) {
    KOpts& store = *t.store;
    // Runs from the end because a removal shifts the items behind it. With a system format
    // followed by U1 and U2, removing at 2 and then at 1 takes both. Going forward, removing U1 at
    // 1 would move U2 to 1, and the next look at 2 would miss it.
    for (int i = formats.GetItemCount() - 1; i >= 0; --i)
        if (KData(&store, formats.GetItem(i)).GetInt(K_RPT_SYSTEM) == 0)
            formats.RemoveItem(i);
    // In the dialog's order; every user format then sorts alike, by name.
    for (int itemId : dialogList.GetItemIds()) {
        const KData report(dialogList.GetDb(), itemId);
        store.AddReportFormat(report.GetText(FR_NAME), report.GetText(FR_SCHEMA), report.GetInt(FR_TYPE),
                              report.GetText(FR_FILE), false);
    }
    // AddReportFormat is given no sort value, so the list is walked again to set it. The user
    // formats found now are the ones just added.
    for (int itemId : formats.GetItemIds()) {
        KData format(&store, itemId);
        if (format.GetInt(K_RPT_SYSTEM) == 0)
            format.SetInt(K_RPT_SORT, kUserFormatSort);
    }
}

// Replaces the dialog's list with copies of the user formats. The copies are separate records in
// the dialog's database, so editing them does not touch the store before a save.
void LoadReportFormats(const ZYOptionsTransfer& t, const KData& formats, KData& dialogList) {
    KDb* db = dialogList.GetDb();
    dialogList.ClearList(false);
    for (int itemId : formats.GetItemIds()) {
        const KData format(t.store, itemId);
        // System formats are left out here, which is why SaveReportFormats must keep them itself
        // and cannot rebuild the whole list from the dialog.
        if (format.GetInt(K_RPT_SYSTEM) != 0)
            continue;
        KData report(db, db->NewRecord(TABLE_OPTIONS_REPORTS));
        if (!report.IsValid()) {
            VASSERT(false);
            return;
        }
        report.SetText(FR_NAME, format.GetText(K_RPT_NAME));
        // The format's own table: a Hops format stays one.
        report.SetText(FR_SCHEMA, format.GetText(K_RPT_SCHEMA_NAME));
        report.SetInt(FR_TYPE, format.GetInt(K_RPT_TYPE));
        report.SetText(FR_FILE, format.GetText(K_RPT_FILE));
        report.SetInt(FR_SYSTEM, 0);
        dialogList.AddItem(report.GetId());
    }
}

void TransferReportFormats(const ZYOptionsTransfer& t, bool save) {
    // The store may be null. The report formats are then skipped in both directions, and the two
    // routines below can use the pointer without testing it.
    if (!t.store)
        return;
    KData formats(t.store, t.store->GetReportFormatsList());
    KData dialogList(t.dialog.GetDb(), t.dialog.GetInt(FO_REPORTS));
    // Both lists are checked before either direction starts, because each begins by removing items
    // from its target.
    if (!formats.IsValid() || !dialogList.IsValid())
        return;
    if (save)
        SaveReportFormats(t, formats, dialogList);
    else
        LoadReportFormats(t, formats, dialogList);
}

}  // namespace

// Selects the entry by the unit's name, the reverse of the name lookup in TransferUnits. Both
// loading and the presets set unit fields this way.
void SetUnitChoiceField(KData& record, int fieldId, int unitCode) {
    record.ParseField(fieldId, VUnitName(unitCode), 0);
}

// Entry 0 means all guides. After it come the distinct guides of the document's styles in order of
// first appearance, then the stored guide if it is not there yet. Styles with guides A, B, A and a
// stored C give: all, A, B, C.
void FillStyleGuideChoices(KData& dialog, KDb* documentDb, const KData& options) {
    wxArrayString guides;
    guides.Add(GetResText(kTextAllGuides));
    // An empty guide is entry 0's meaning, never an entry of its own.
    const auto addOnce = [&guides](const wxString& guide) {
        if (guide.empty())
            return;
        // Starts at 1 because entry 0 is the text for all guides, not the name of one.
        for (size_t i = 1; i < guides.size(); ++i)
            if (guides[i] == guide)
                return;
        guides.Add(guide);
    };
    // Without a document database or a style list, the choices come down to entry 0 and the stored
    // guide.
    const int styles = documentDb ? documentDb->GetTableList(TABLE_STYLE) : 0;
    if (styles != 0) {
        const KData list(documentDb, styles);
        for (int itemId : list.GetItemIds()) {
            const KData style(documentDb, itemId);
            // A list among the items is not a style, so no guide is read from it.
            if (style.IsList())
                continue;
            wxString guide;
            style.FormatField(STYLE_GUIDE, guide, 0);
            addOnce(guide);
        }
    }
    // Added even when no style uses it any more. Otherwise the stored guide could not be shown in
    // the dialog, and a save could replace it.
    addOnce(options.GetText(OPT_STYLE_GUIDE));
    // The choices are set on the schema and not on this one record, so they hold for the dialog's
    // table as a whole.
    if (KSchema* schema = dialog.GetDb()->FindSchema(TABLE_OPTIONS_DIALOG))
        schema->AddChoiceText(FO_STYLE_GUIDE, guides);
}

// Makes the document's installed add-ons equal to the dialog's list. It does nothing when either
// list is missing, and can be called apart from a full save.
void SaveInstalledAddOns(KData& dialogList, KDb* documentDb) {
    KData installed(documentDb, documentDb ? documentDb->GetTableList(TABLE_PLUGIN) : 0);
    if (!installed.IsValid() || !dialogList.IsValid())
        return;
    // An unchanged list is not written again (nor are its backups rotated).
    if (SamePluginItems(dialogList, installed))
        return;
    // The old items are dropped and made anew, so an installed add-on gets a new record even if
    // only another one changed. Ids of these records should not be kept across a save.
    installed.ClearList(false);
    CopyPluginItems(dialogList, installed, TABLE_PLUGIN);
    // Reached only after a real change, so an unchanged list is never marked as changed here.
    installed.SetDirty(true);
}

// False loads the dialog from the options, true saves it back. If either record is invalid,
// nothing at all is copied. Keep the order of the steps: units before recipe editor steps, the
// gravity correction before the decimals, and ApplyImmediateOptions after the last of the option
// tables.
void TransferOptions(const ZYOptionsTransfer& t, bool save) {
    if (!t.dialog.IsValid() || !t.options.IsValid()) {
        VASSERT(false);
        return;
    }
    // 1. Brewer, account, proxy and calendar.
    TransferTexts(t,
                  {{FO_ADDRESS, OPT_BREWER_ADDRESS},
                   {FO_CLUB, OPT_BREWER_CLUB},
                   {FO_EMAIL, OPT_BREWER_EMAIL},
                   {FO_PHONE, OPT_BREWER_PHONE},
                   {FO_CLOUD_USER, OPT_CLOUD_USER},
                   {FO_CLOUD_PASSWORD, OPT_CLOUD_PASSWORD}},
                  save);
    TransferInts(t, {{FO_CLOUD_POLL, OPT_CLOUD_POLL_MINUTES}}, save);
    TransferTexts(t, {{FO_PROXY, OPT_PROXY}, {FO_PROXY_USER, OPT_PROXY_USER}, {FO_PROXY_PASSWORD, OPT_PROXY_PASSWORD}},
                  save);
    TransferTexts(t, {{FO_CLOUD_URL, OPT_CLOUD_URL}, {FO_UPDATE_URL, OPT_UPDATE_URL}, {FO_CA_FILE, OPT_CA_FILE}}, save);
    TransferInts(t, {{FO_CAL_FOLDER, OPT_CAL_FOLDER}, {FO_CAL_OWN, OPT_CAL_OWN_RECIPES}}, save);
    // 2, 3. The style guide and the default recipe.
    TransferStyleGuide(t, save);
    TransferDefaultRecipe(t, save);
    // 4. Bitterness, brewing constants, autosave and archive.
    TransferDoubles(t,
                    {{FO_FIRST_WORT, OPT_FIRST_WORT_ADJUST},
                     {FO_MASH_HOPS, OPT_MASH_HOP_ADJUST},
                     {FO_AROMA_HOPS, OPT_AROMA_HOP_UTIL},
                     {FO_LEAF_HOPS, OPT_LEAF_HOP_ADJUST},
                     {FO_PLUG_HOPS, OPT_PLUG_HOP_ADJUST},
                     {FO_PELLET_HOPS, OPT_PELLET_HOP_ADJUST}},
                    save);
    TransferInts(t,
                 {{FO_H_FORMULA, OPT_HOP_FORMULA},
                  {FO_HOP_FORM_ADJUST, OPT_HOP_FORM_ADJUST},
                  {FO_AUTOSAVE, OPT_AUTOSAVE_MINUTES}},
                 save);
    TransferDoubles(t,
                    {{FO_GRAIN_ABSORPTION, OPT_GRAIN_ABSORPTION},
                     {FO_GRAIN_ABSORPTION_BIAB, OPT_GRAIN_ABSORPTION_BIAB},
                     {FO_GRAIN_HEAT, OPT_GRAIN_SPECIFIC_HEAT},
                     {FO_STEEP_EFFICIENCY, OPT_STEEP_EFFICIENCY},
                     {FO_GRAIN_DISPLACEMENT, OPT_GRAIN_DISPLACEMENT}},
                    save);
    TransferTexts(t, {{FO_BREW_LOG, OPT_BREW_LOG_FOLDER}}, save);
    TransferDoubles(t, {{FO_FG_SLOPE, OPT_FG_MASH_TEMP_SLOPE}, {FO_FG_BASE, OPT_FG_MASH_TEMP_BASE}}, save);
    TransferInts(t,
                 {{FO_FG_ADJUST, OPT_FG_MASH_TEMP_ADJUST},
                  {FO_ARCHIVE_EDIT, OPT_ARCHIVE_ON_EDIT},
                  {FO_ARCHIVE_DELETE, OPT_ARCHIVE_ON_DELETE},
                  {FO_ARCHIVE_CLOUD, OPT_ARCHIVE_ON_CLOUD_UPDATE},
                  {FO_ARCHIVE_MONTHS, OPT_ARCHIVE_KEEP_MONTHS},
                  {FO_ARCHIVE_MOVE, OPT_ARCHIVE_ON_MOVE},
                  {FO_SHOW_START, OPT_SHOW_START_PAGE}},
                 save);
    // 5. Units; SG is never shown with fewer than 3 decimals.
    TransferUnits(t,
                  {{FO_UNIT_VOLUME, OPT_UNIT_VOLUME},
                   {FO_UNIT_WEIGHT, OPT_UNIT_WEIGHT},
                   {FO_UNIT_HOP_WEIGHT, OPT_UNIT_HOP_WEIGHT},
                   {FO_UNIT_STARTER, OPT_UNIT_STARTER_VOLUME},
                   {FO_UNIT_SMALL_VOLUME, OPT_UNIT_SMALL_VOLUME},
                   {FO_UNIT_MASH_VOLUME, OPT_UNIT_MASH_VOLUME},
                   {FO_UNIT_TEMPERATURE, OPT_UNIT_TEMPERATURE},
                   {FO_UNIT_PRESSURE, OPT_UNIT_PRESSURE}},
                  save);
    // Choice 0 of the gravity unit is SG. With 2 decimals a gravity of 1.048 would read 1.05, so
    // 0, 1 or 2 is raised to 3 in the dialog's field. The decimals table below then carries the 3
    // into the option, so this has to come first. A load shows the stored number uncorrected.
    if (save && t.dialog.GetInt(FO_UNIT_GRAVITY) == 0 && t.dialog.GetInt(FO_DEC_GRAVITY) <= 2)
        t.dialog.SetInt(FO_DEC_GRAVITY, 3);
    TransferUnits(t,
                  {{FO_UNIT_GRAVITY, OPT_UNIT_GRAVITY},
                   {FO_UNIT_COLOR, OPT_UNIT_COLOR},
                   {FO_UNIT_REFRACTOMETER, OPT_UNIT_REFRACTOMETER}},
                  save);
    // 6. Decimals.
    TransferInts(t,
                 {{FO_DEC_VOLUME, OPT_DECIMALS_VOLUME},
                  {FO_DEC_WEIGHT, OPT_DECIMALS_WEIGHT},
                  {FO_DEC_HOP_WEIGHT, OPT_DECIMALS_HOP_WEIGHT},
                  {FO_DEC_STARTER, OPT_DECIMALS_STARTER_VOLUME},
                  {FO_DEC_SMALL_VOLUME, OPT_DECIMALS_SMALL_VOLUME},
                  {FO_DEC_MASH_VOLUME, OPT_DECIMALS_MASH_VOLUME},
                  {FO_DEC_TEMPERATURE, OPT_DECIMALS_TEMPERATURE},
                  {FO_DEC_PRESSURE, OPT_DECIMALS_PRESSURE},
                  {FO_DEC_GRAVITY, OPT_DECIMALS_GRAVITY},
                  {FO_DEC_COLOR, OPT_DECIMALS_COLOR},
                  {FO_DEC_REFRACTOMETER, OPT_DECIMALS_REFRACTOMETER}},
                 save);
    // 7, 8. Steps of the recipe editor, in the units of this save, and new amounts.
    TransferSteps(t,
                  {{FO_STEP_WATER, OPT_STEP_WATER, OPT_UNIT_VOLUME},
                   {FO_STEP_GRAIN, OPT_STEP_GRAIN, OPT_UNIT_WEIGHT},
                   {FO_STEP_HOPS, OPT_STEP_HOPS, OPT_UNIT_HOP_WEIGHT},
                   {FO_STEP_YEAST, OPT_STEP_YEAST, OPT_UNIT_SMALL_VOLUME}},
                  save);
    // Unlike the steps, these amounts are copied without conversion, so a 10 stays 10 when the
    // unit changes. That is why ApplyUnitPreset sets them together with the units.
    TransferDoubles(t, {{FO_NEW_HOP_AMOUNT, OPT_DEFAULT_HOP_AMOUNT}, {FO_NEW_GRAIN_AMOUNT, OPT_DEFAULT_GRAIN_AMOUNT}},
                    save);
    // 9. Number formats.
    if (save)
        SaveNumberFormats(t);
    else
        LoadNumberFormats(t);
    // 10. Refractometer (the factor is computed) and yeast starter.
    TransferDoubles(t,
                    {{FO_REFRACT_OFFSET, OPT_REFRACT_OFFSET},
                     {FO_REFRACT_SAMPLE_BRIX, OPT_REFRACT_SAMPLE_BRIX},
                     {FO_REFRACT_SAMPLE_SG, OPT_REFRACT_SAMPLE_SG},
                     {FO_REFRACT_FACTOR, OPT_REFRACT_FACTOR},
                     {FO_DRY_HYDRATION, OPT_DRY_YEAST_HYDRATION},
                     {FO_DRY_CELLS, OPT_DRY_YEAST_CELLS},
                     {FO_DRY_LOSS, OPT_DRY_YEAST_LOSS},
                     {FO_DRY_VIABILITY, OPT_DRY_YEAST_VIABILITY},
                     {FO_PITCH_ALE, OPT_PITCH_RATE_BEER_TYPE_0},
                     {FO_PITCH_HYBRID, OPT_PITCH_RATE_BEER_TYPE_2},
                     {FO_PITCH_LAGER, OPT_PITCH_RATE_BEER_TYPE_1},
                     {FO_CULTURE_LOSS, OPT_CULTURE_YEAST_LOSS},
                     {FO_SLURRY_DENSITY, OPT_SLURRY_DENSITY},
                     {FO_CULTURE_VIABILITY, OPT_CULTURE_YEAST_VIABILITY},
                     {FO_SLURRY_NON_YEAST, OPT_SLURRY_NON_YEAST},
                     {FO_STARTER_GROWTH, OPT_STARTER_GROWTH},
                     {FO_STIR_PLATE, OPT_STIR_PLATE_FACTOR},
                     {FO_LIQUID_LOSS, OPT_LIQUID_YEAST_LOSS},
                     {FO_LIQUID_VIABILITY, OPT_LIQUID_YEAST_VIABILITY}},
                    save);
    // 11 to 13. Colours, view placement, questions and tooltips.
    TransferInts(t,
                 {{FO_COLOR_SCHEME, OPT_COLOR_SCHEME},
                  {FO_VIEW_DB, OPT_VIEW_DB},
                  {FO_VIEW_FOLDER, OPT_VIEW_FOLDER},
                  {FO_VIEW_RECIPE, OPT_VIEW_RECIPE},
                  {FO_VIEW_COLOR, OPT_VIEW_COLOR},
                  {FO_VIEW_ITEM, OPT_VIEW_ITEM},
                  {FO_VIEW_HELP, OPT_HELP_IN_BROWSER},
                  {FO_CONFIRM_CLOSE, OPT_CONFIRM_CLOSE_VIEW},
                  {FO_CONFIRM_DELETE, OPT_CONFIRM_DELETE},
                  {FO_RECIPE_VERSIONS, OPT_RECIPE_VERSIONS},
                  {FO_TIPS_CHECK, OPT_TOOLTIPS_CHECK_BOXES},
                  {FO_TIPS_LISTS, OPT_TOOLTIPS_LISTS},
                  {FO_TIPS_CHOICES, OPT_TOOLTIPS_CHOICES},
                  {FO_TIPS_VALUES, OPT_TOOLTIPS_VALUE_CONTROLS}},
                 save);
    // 14. What takes effect at once.
    if (save)
        ApplyImmediateOptions(t.options, t.documentDb);
    // 15, 16. The installed add-ons and the user's report formats.
    TransferAddOns(t, save);
    TransferReportFormats(t, save);
}

// Fills the dialog's unit fields, new amounts and hop price flag from one preset. Decimals and
// step sizes keep their numbers, and an id that matches no preset changes nothing.
void ApplyUnitPreset(KData& dialog, int presetId) {
    struct Preset {
        int id;
        int volume, weight, hopWeight, smallVolume, starterVolume, mashVolume, temperature, pressure, gravity, color,
            refraction;
        // Chosen to suit the preset's hop unit, as nothing converts it later: 10 goes with UNIT_G,
        // 1 with UNIT_OZ.
        double hopAmount;
        // Suits the weight unit in the same way: 0.5 goes with UNIT_KG, 1 with UNIT_LB.
        double grainAmount;
        int hopPriceAlt;
    };
    // The rows are filled by position, so their order must follow the members exactly. smallVolume
    // comes before starterVolume: in the first row UNIT_ML is the small volume, and the two UNIT_L
    // after it are the starter and mash volumes. Most members are plain int, so the compiler would
    // not notice a swap.
    static const Preset kPresets[] = {
        {7948, UNIT_L, UNIT_KG, UNIT_G, UNIT_ML, UNIT_L, UNIT_L, UNIT_C, UNIT_KPA, UNIT_SG, UNIT_EBC, UNIT_BRIX, 10,
         0.5, 1},
        {7949, UNIT_GAL, UNIT_LB, UNIT_OZ, UNIT_FL_OZ, UNIT_QT, UNIT_QT, UNIT_F, UNIT_PSI, UNIT_SG, UNIT_SRM, UNIT_BRIX,
         1, 1, 0},
        {7950, UNIT_IMP_GAL, UNIT_LB, UNIT_OZ, UNIT_IMP_OZ, UNIT_IMP_QT, UNIT_IMP_QT, UNIT_F, UNIT_PSI, UNIT_SG,
         UNIT_SRM, UNIT_BRIX, 1, 1, 0},
    };
    for (const Preset& p : kPresets) {
        if (p.id != presetId)
            continue;
        // Ties each unit to its dialog field by name, so the order here is free. A new unit member
        // in Preset needs a pair here to have any effect.
        const std::pair<int, int> units[] = {
            {FO_UNIT_VOLUME, p.volume},           {FO_UNIT_WEIGHT, p.weight},
            {FO_UNIT_HOP_WEIGHT, p.hopWeight},    {FO_UNIT_SMALL_VOLUME, p.smallVolume},
            {FO_UNIT_STARTER, p.starterVolume},   {FO_UNIT_MASH_VOLUME, p.mashVolume},
            {FO_UNIT_TEMPERATURE, p.temperature}, {FO_UNIT_PRESSURE, p.pressure},
            {FO_UNIT_GRAVITY, p.gravity},         {FO_UNIT_COLOR, p.color},
            {FO_UNIT_REFRACTOMETER, p.refraction}};
        for (const auto& [field, unit] : units)
            SetUnitChoiceField(dialog, field, unit);
        dialog.SetDouble(FO_NEW_HOP_AMOUNT, p.hopAmount);
        dialog.SetDouble(FO_NEW_GRAIN_AMOUNT, p.grainAmount);
        dialog.SetInt(FO_HOP_PRICE_ALT, p.hopPriceAlt);
    }
}
