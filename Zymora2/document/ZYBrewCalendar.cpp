/*
 * Turns dated notes and recipes into calendar items of one day each, for a given range of days.
 * FillCalendar goes through the notes, then sends the whole recipe table or just the brew-log
 * folder to RecipeWalk, which picks the recipes that overlap the range. AddRecipeToCalendar splits
 * a recipe into its stages and passes each to AddCalendarDays. Notes and stages both end in
 * ForDaysInRange, which cuts a span to the range, and in ItemOf, which fills in one item. Items
 * are appended to the caller's collection, which is not cleared here.
 */
#include "Zymora2/document/ZYBrewCalendar.h"

#include <algorithm>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYNotes.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

enum CalendarText : int {
    TEXT_BREW_DAY = 6818,
    TEXT_PRIMARY = 6819,
    TEXT_SECONDARY = 6820,
    TEXT_TERTIARY = 6821,
    TEXT_BOTTLING = 6822,
    TEXT_AGEING = 6823,
    TEXT_END = 6824,  // a recipe's ready day, a note's last day
    TEXT_START = 6825,
};

// Values of OPT_CAL_FOLDER.
constexpr int kBrewLogFolderOnly = 1;
constexpr int kTableWithoutFolders = 2;

constexpr int kRecipeFill = VCalRgb(85, 34, 0);
constexpr int kRecipeText = VCalRgb(255, 255, 255);
// Masking an option with this keeps its low 24 bits, the three colour bytes, and drops anything
// stored above them.
constexpr int kRgbBits = 0xFFFFFF;

// Without the time of day, 08:00 and 23:00 on one date compare as equal, which the range tests and
// the first and last day flags rely on.
wxDateTime Day(const wxDateTime& date) { return date.GetDateOnly(); }

// The local date starts out invalid, so callers test IsValid() before they compare the result or
// add days to it.
wxDateTime DateOf(const KData& record, int fieldId) {
    wxDateTime date;
    record.GetDate(fieldId, date);
    return date;
}

// The days from `start` to `end` that lie in the range, each with whether it is
// the span's first or last day; the days outside are never visited.
template <typename EachDay>
void ForDaysInRange(const wxDateTime& start, const wxDateTime& end, const ZYCalendarRange& range, EachDay each) {
    // A span from 1 May to 30 June in a range of 10 to 12 May gives three calls, none flagged as
    // first or last. If the end lies before the start, from is later than to and the loop does not
    // run. All four dates must be valid.
    const wxDateTime from = std::max(Day(start), Day(range.first));
    const wxDateTime to = std::min(Day(end), Day(range.last));
    for (wxDateTime day = from; day <= to; day += wxDateSpan::Day())
        each(day, day == Day(start), day == Day(end));
}

// Whether the days from `start` to `end` meet the days from `first` to `last`.
bool Overlaps(const wxDateTime& start, const wxDateTime& end, const wxDateTime& first, const wxDateTime& last) {
    // Both ends count, so a shared day is enough: 1 to 5 May meets 5 to 9 May, because 1 is not
    // after 9 and 5 is not before 5.
    return Day(start) <= Day(last) && Day(end) >= Day(first);
}

VCalItem ItemOf(const KData& record, const wxDateTime& day, const wxString& text, int fillColour, int textColour,
                bool shown) {
    VCalItem item;
    // Start and end are the same day, so a span of five days needs five items.
    item.date = day;
    item.endDate = day;
    item.fillColour = fillColour;
    item.textColour = textColour;
    item.sourceId = record.GetId();
    item.recordId = record.GetId();
    item.iconId = record.GetIconId();
    item.text = text;
    item.tipText = text;
    item.shown = shown;
    return item;
}

// The recipes of a folder that the calendar shows.
struct RecipeWalk {
    KDb* db;
    ZYCalendarRange range;
    bool subFolders;
    wxString brewer;  // empty: every brewer's

    // Goes depth first and adds recipes in folder order. Without subFolders only the records
    // directly in the given folder are looked at.
    void Walk(const KData& folder, VCalItems& items) const {
        for (int id : folder.GetItemIds()) {
            const KData item(db, id);
            if (item.IsList()) {
                if (subFolders)
                    Walk(item, items);
            } else if (Takes(item)) {
                AddRecipeToCalendar(items, item, range);
            }
        }
    }

    bool Takes(const KData& recipe) const {
        if (recipe.GetTableId() != TABLE_RECIPE)
            return false;
        const wxDateTime brewed = DateOf(recipe, RECIPE_DATE);
        const wxDateTime ready = DateOf(recipe, RECIPE_END_DATE);
        // Validity is tested first because Overlaps compares dates and cannot work with an invalid
        // one; a recipe lacking either date is left out.
        if (!brewed.IsValid() || !ready.IsValid() || !Overlaps(brewed, ready, range.first, range.last))
            return false;
        if (brewer.empty())
            return true;
        wxString own;
        // Formatted with the same arguments as in DefaultBrewer, so both texts have the same form.
        // The comparison is exact, upper and lower case included.
        recipe.FormatField(RECIPE_BREWER, own, 0);
        return own == brewer;
    }
};

// The brewer of the default recipe, when the calendar shows only theirs.
wxString DefaultBrewer(KDb* db) {
    // Every early return gives an empty text, which Takes reads as no filter. With the option on
    // but no default recipe, or a blank brewer in it, the recipes of all brewers are shown.
    if (VOptionInt(OPT_CAL_OWN_RECIPES) == 0)
        return {};
    const KSchema* recipes = db->FindSchema(TABLE_RECIPE);
    if (!recipes || recipes->defaultRecord == 0)
        return {};
    const KData defaults(db, recipes->defaultRecord);
    wxString brewer;
    if (defaults.HasField(RECIPE_BREWER))
        defaults.FormatField(RECIPE_BREWER, brewer, 0);
    return brewer;
}

// Whether a note has days in the range: a period any of its days, another
// dated note its end date.
bool NoteInRange(const KData& note, const wxDateTime& first, const wxDateTime& last) {
    const int type = note.GetInt(NOTE_TYPE);
    if (type == NOTETYPE_UNDATED)
        return false;
    const wxDateTime end = DateOf(note, NOTE_END_DATE);
    if (!end.IsValid())
        return false;
    if (type != NOTETYPE_PERIOD)
        return Overlaps(end, end, first, last);
    const wxDateTime start = DateOf(note, NOTE_START_DATE);
    return start.IsValid() && Overlaps(start, end, first, last);
}

}  // namespace

void FillCalendar(KDb* db, VCalItems& items, const wxDateTime& first, const wxDateTime& last) {
    if (!first.IsValid() || !last.IsValid())
        return;
    const KData notes(db, db->GetTableList(TABLE_NOTES));
    for (int id : notes.GetItemIds()) {
        const KData note(db, id);
        if (NoteInRange(note, first, last))
            AddNoteToCalendar(items, note, {first, last});
    }

    const KData recipes(db, db->GetTableList(TABLE_RECIPE));
    if (VOptionInt(OPT_CAL_FOLDER) != kBrewLogFolderOnly) {
        AddRecipesToCalendar(db, recipes, items, first, last);
        return;
    }
    // When no folder has the title set in the options, no recipes are added, though the notes
    // already are. Sub-folders of the brew log are included, since AddRecipesToCalendar leaves
    // them out only for the other option value.
    const int brewLog = recipes.FindChildListByTitle(VOptionText(OPT_BREW_LOG_FOLDER));
    if (brewLog != 0)
        AddRecipesToCalendar(db, KData(db, brewLog), items, first, last);
}

void AddNoteToCalendar(VCalItems& items, const KData& note, const ZYCalendarRange& range) {
    const wxDateTime end = DateOf(note, NOTE_END_DATE);
    const wxDateTime start = note.GetInt(NOTE_TYPE) == NOTETYPE_PERIOD ? DateOf(note, NOTE_START_DATE) : end;
    if (!start.IsValid() || !end.IsValid())
        return;
    wxString title;
    note.GetTitle(title);
    const int fill = VOptionInt(OPT_CAL_COLOR_FILL) & kRgbBits;
    const int text = VOptionInt(OPT_CAL_COLOR_TEXT) & kRgbBits;
    ForDaysInRange(start, end, range, [&](const wxDateTime& day, bool isFirst, bool isLast) {
        wxString label = title;
        // The last day is tested first, so a note with a single day, where both flags are true,
        // gets the end label and not the start label.
        if (isLast)
            label = GetResText(TEXT_END) + title;
        else if (isFirst)
            label = GetResText(TEXT_START) + title;
        items.push_back(ItemOf(note, day, label, fill, text, isFirst || isLast));
    });
}

void AddRecipesToCalendar(KDb* db, const KData& folder, VCalItems& items, const wxDateTime& first,
                          const wxDateTime& last) {
    const RecipeWalk walk{db, {first, last}, VOptionInt(OPT_CAL_FOLDER) != kTableWithoutFolders, DefaultBrewer(db)};
    walk.Walk(folder, items);
}

void AddRecipeToCalendar(VCalItems& items, const KData& recipe, const ZYCalendarRange& range) {
    const wxDateTime brewDay = DateOf(recipe, RECIPE_DATE);
    const wxDateTime secondary = DateOf(recipe, RECIPE_SECONDARY_DATE);
    const wxDateTime tertiary = DateOf(recipe, RECIPE_TERTIARY_DATE);
    const wxDateTime bottling = DateOf(recipe, RECIPE_BOTTLING_DATE);
    const wxDateTime ready = DateOf(recipe, RECIPE_END_DATE);
    // All five dates are required whatever the number of stages, because the spans below calculate
    // with them. If one is missing, the recipe adds nothing at all.
    if (!brewDay.IsValid() || !secondary.IsValid() || !tertiary.IsValid() || !bottling.IsValid() || !ready.IsValid())
        return;
    const wxString name = recipe.GetText(RECIPE_NAME);
    const wxDateSpan oneDay = wxDateSpan::Day();
    const auto add = [&](const wxDateTime& from, const wxDateTime& to, int textId) {
        AddCalendarDays(items, recipe, from, to, GetResText(textId) + name, kRecipeFill, kRecipeText, range);
    };
    // The count selects the spans but does not move their ends: with two stages, secondary still
    // runs to the day before the tertiary date.
    const int stages = recipe.GetInt(RECIPE_FERMENTATION_STAGES);
    add(brewDay, brewDay, TEXT_BREW_DAY);
    // Brewed on 1 May with secondary on 8 May, primary covers 2 to 7 May. With secondary on 2 May
    // the span would run from 2 May back to 1 May, and ForDaysInRange makes no items for it.
    add(brewDay + oneDay, secondary - oneDay, TEXT_PRIMARY);
    if (stages > 1)
        add(secondary, tertiary - oneDay, TEXT_SECONDARY);
    if (stages > 2)
        add(tertiary, bottling - oneDay, TEXT_TERTIARY);
    add(bottling, bottling, TEXT_BOTTLING);
    add(bottling + oneDay, ready - oneDay, TEXT_AGEING);
    add(ready, ready, TEXT_END);
}

void AddCalendarDays(VCalItems& items, const KData& recipe, const wxDateTime& first, const wxDateTime& last,
                     const wxString& text, int fillColour, int textColour, const ZYCalendarRange& range) {
    if (!first.IsValid() || !last.IsValid() || !range.first.IsValid() || !range.last.IsValid())
        return;
    // The flag for the last day is ignored. If the range begins after the first day, the items are
    // still made but none of them is marked as shown.
    ForDaysInRange(first, last, range, [&](const wxDateTime& day, bool isFirst, bool) {
        items.push_back(ItemOf(recipe, day, text, fillColour, textColour, isFirst));
    });
}
