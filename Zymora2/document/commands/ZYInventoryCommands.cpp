#include <cmath>
#include <map>
#include <vector>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VNumberConventions.h"
#include "VLib/core/text/VNumbers.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYDataCommands.h"
#include "Zymora2/document/commands/ZYShopping.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYShop.h"

// Each of these commands is applied and reverted by the same execution: its
// saved values tell the two apart. Applying saves what reverting needs, with
// the ids of the records it changed, so that undo and redo act on the
// records of the first execution; reverting writes the values back and
// clears them. A record named twice is restored to its value before the
// first change.

namespace {

enum InventoryText : int {
    TEXT_SHORT_INTRO = 6810,
    TEXT_SHORT_QUESTION = 6811,
    TEXT_BREW_CAPTION = 6812,
    TEXT_BREWED_RECENTLY = 6813,
    TEXT_NOT_STORED_INTRO = 6815,
    TEXT_BUY_CAPTION = 6816,
    TEXT_BUY_QUESTION = 6817,
    TEXT_ITEMS_BOUGHT = 8527,
};

// How long after a brew taking the ingredients again is questioned.
constexpr int64_t kRecentBrewMinutes = 30 * 24 * 60;
// A price is set and restored through its text, with this many decimals.
constexpr int kPriceDecimals = 6;
// Rounding up leaves a whole number that a calculation missed by a hair.
constexpr double kRoundUpSlack = 1e-6;

// One record's saved value, with a second record where the command needs one.
struct Saved {
    int id;
    int other;
    double value;
};

// The layout of the saved values: a mark that the command stands applied, a
// value of the command as a whole, then a triple per record.
void Store(KCommand& command, double whole, const std::vector<Saved>& saved) {
    std::vector<double>& values = command.m_saved_values;
    values = {1.0, whole};
    for (const Saved& s : saved) {
        values.push_back(s.id);
        values.push_back(s.other);
        values.push_back(s.value);
    }
}

bool IsApplied(const KCommand& command) { return !command.m_saved_values.empty(); }

double SavedWhole(const KCommand& command) { return command.m_saved_values.size() > 1 ? command.m_saved_values[1] : 0; }

// The saved triples, the last first, as reverting goes.
std::vector<Saved> SavedLastFirst(const KCommand& command) {
    const std::vector<double>& values = command.m_saved_values;
    std::vector<Saved> saved;
    for (size_t i = 2; i + 2 < values.size(); i += 3)
        saved.push_back({static_cast<int>(values[i]), static_cast<int>(values[i + 1]), values[i + 2]});
    return {saved.rbegin(), saved.rend()};
}

// The command's records: the one record, or its selection; records no
// longer valid are passed over.
std::vector<int> Targets(const KCommand& command) {
    std::vector<int> ids;
    if (command.m_selected_count == 1) {
        ids.push_back(command.m_record_id);
    } else {
        const KData selection(command.m_db, command.m_selection_list_id);
        if (selection.IsValid() && selection.IsList())
            ids = selection.GetItemIds();
    }
    std::vector<int> valid;
    for (int id : ids)
        if (id != 0 && KData(command.m_db, id).IsValid())
            valid.push_back(id);
    return valid;
}

void MarkRecordTable(const KData& record) { MarkTableDirty(record.GetDb(), record.GetTableId()); }

// Writes the saved numbers back into the field and clears them.
void RestoreField(KCommand& command, int fieldId) {
    for (const Saved& s : SavedLastFirst(command)) {
        KData record(command.m_db, s.id);
        if (!record.IsValid())
            continue;
        record.SetDouble(fieldId, s.value);
        MarkRecordTable(record);
    }
    command.m_saved_values.clear();
}

// Sets one number field of every target, saving the old values; false when
// there was no target.
template <typename NewValue>
bool ApplyToField(KCommand& command, int fieldId, NewValue newValue) {
    std::vector<Saved> saved;
    for (int id : Targets(command)) {
        KData record(command.m_db, id);
        const double old = record.GetDouble(fieldId);
        saved.push_back({id, 0, old});
        record.SetDouble(fieldId, newValue(old));
        MarkRecordTable(record);
    }
    if (saved.empty())
        return false;
    Store(command, 0, saved);
    return true;
}

bool ClearInventoryAmount(ZYDataCommands& commands, KCommand& command) {
    if (command.m_selected_count < 1)
        return false;
    if (IsApplied(command))
        RestoreField(command, COL_INVENTORY_AMOUNT);
    else if (!ApplyToField(command, COL_INVENTORY_AMOUNT, [](double) { return 0.0; }))
        return false;
    commands.RefreshViews(&command);
    return true;
}

bool RoundUpShopping(ZYDataCommands& commands, KCommand& command) {
    if (command.m_selected_count <= 0)
        return false;
    if (IsApplied(command))
        RestoreField(command, SHOP_AMOUNT);
    else if (!ApplyToField(command, SHOP_AMOUNT, [](double amount) { return std::ceil(amount - kRoundUpSlack); }))
        return false;
    commands.RefreshViews(&command);
    return true;
}

// A price goes in as the user would type it, per the unit the field shows.
void ParsePrice(KData& record, double shownPrice) {
    wxString text;
    VFormatNumber(text, kPriceDecimals, 0, shownPrice);
    record.ParseField(COL_PRICE, text, 0);
    MarkRecordTable(record);
}

wxString ShownPrice(double price) {
    wxString text;
    VFormatNumber(text, VGetCurrencyDecimals(), 0, price);
    return text;
}

bool SetPrice(ZYDataCommands& commands, KCommand& command) {
    if (command.m_selected_count <= 0)
        return false;
    if (IsApplied(command)) {
        for (const Saved& s : SavedLastFirst(command)) {
            KData record(command.m_db, s.id);
            if (record.IsValid())
                ParsePrice(record, s.value);
        }
        command.m_saved_values.clear();
    } else {
        std::vector<Saved> saved;
        for (int id : Targets(command)) {
            KData record(command.m_db, id);
            // A price already shown as the answer keeps its every digit.
            if (ShownPrice(record.GetDisplayDouble(COL_PRICE)) == ShownPrice(command.m_amount))
                continue;
            saved.push_back({id, 0, record.GetDisplayDouble(COL_PRICE)});
            ParsePrice(record, command.m_amount);
        }
        if (saved.empty())
            return false;
        Store(command, 0, saved);
    }
    commands.RefreshViews(&command);
    return true;
}

// --- brew a recipe ---------------------------------------------------------------

int64_t SecondsOf(const KData& record, int fieldId) {
    wxDateTime date;
    record.GetDate(fieldId, date);
    return date.IsValid() ? date.GetTicks() : 0;
}

// Water and ingredients of a table without a top-level list take no stock.
bool TakesStock(const KData& ingredient) {
    return ingredient.GetTableId() != TABLE_WATER && ingredient.GetDb()->GetTableList(ingredient.GetTableId()) != 0;
}

// What a brew would leave in stock, and what it cannot take.
struct BrewPlan {
    std::vector<int> stored;              // each stored item once, in the order first met
    std::map<int, double> before, after;  // its stock
    wxString shortages;                   // a name per line
};

BrewPlan PlanBrew(const KData& ingredients) {
    BrewPlan plan;
    for (int id : ingredients.GetItemIds()) {
        const KData ingredient(ingredients.GetDb(), id);
        if (!TakesStock(ingredient))
            continue;
        const wxString name = ingredient.GetText(COL_ING_NAME);
        KDb* db = ingredients.GetDb();
        const int stored = FindStoredIngredient(KData(db, db->GetTableList(ingredient.GetTableId())), ingredient);
        if (stored == 0) {
            plan.shortages << name << "\n";
            continue;
        }
        if (!plan.before.count(stored)) {
            const double stock = KData(ingredients.GetDb(), stored).GetDouble(COL_INVENTORY_AMOUNT);
            plan.stored.push_back(stored);
            plan.before[stored] = plan.after[stored] = stock;
        }
        const double amount = ingredient.GetDouble(COL_AMOUNT);
        const double left = plan.after[stored] - amount;
        // Short by more than 1 %: listed, and its stock left alone.
        if (left < 0 && !VIsZero(left) && !VIsZero(amount) && std::fabs(left) / amount > 0.01) {
            plan.shortages << name << "\n";
            continue;
        }
        plan.after[stored] = left > 0 ? left : 0;
    }
    return plan;
}

bool Ask(const wxString& text, int captionId, long buttons, int yes) {
    VMessagePrompt prompt;
    prompt.text = text;
    prompt.caption = GetResText(captionId);
    prompt.buttons = buttons;
    return VShowMessage(prompt) == yes;
}

bool BrewRecipe(ZYDataCommands& commands, KCommand& command) {
    KData recipe(command.m_db, command.m_record_id);
    if (IsApplied(command)) {
        // The stock comes back even when the recipe is gone (a new recipe's
        // editor closed unsaved); a date that read as none goes back to the
        // field's default.
        if (command.m_record_id != 0 && recipe.IsValid()) {
            const auto lastUsed = static_cast<int64_t>(SavedWhole(command));
            if (lastUsed > 0)
                recipe.SetDateSeconds(RECIPE_INVENTORY_USED_DATE, lastUsed);
            else
                recipe.Reset(RECIPE_INVENTORY_USED_DATE);
            MarkRecipesDirty(recipe);
        }
        RestoreField(command, COL_INVENTORY_AMOUNT);
        commands.RefreshViews(&command);
        return true;
    }
    // Nothing to brew again once the recipe it came from is gone.
    if (command.m_record_id == 0 && command.m_outlives_view)
        return false;
    if (!command.m_db || command.m_selected_count != 1 || command.m_record_id == 0 || !recipe.IsValid() ||
        recipe.GetTableId() != TABLE_RECIPE) {
        VASSERT(false);
        return false;
    }
    const KData ingredients(command.m_db, recipe.GetInt(RECIPE_INGREDIENTS));
    if (!ingredients.IsValid() || ingredients.GetItemCount() == 0)
        return false;  // nothing to take, nothing to undo
    // Every question comes before any change.
    const int64_t lastUsed = SecondsOf(recipe, RECIPE_INVENTORY_USED_DATE);
    const int64_t now = VClock::NowSeconds();
    if ((now - lastUsed) / 60 < kRecentBrewMinutes &&
        !Ask(GetResText(TEXT_BREWED_RECENTLY), TEXT_BREW_CAPTION, wxOK | wxCANCEL, wxOK))
        return false;
    const BrewPlan plan = PlanBrew(ingredients);
    if (!plan.shortages.empty() &&
        !Ask(GetResText(TEXT_SHORT_INTRO) + "\n" + plan.shortages + GetResText(TEXT_SHORT_QUESTION), TEXT_BREW_CAPTION,
             wxYES_NO, wxYES))
        return false;
    std::vector<Saved> saved;
    for (int id : plan.stored) {
        KData stored(command.m_db, id);
        saved.push_back({id, 0, plan.before.at(id)});
        stored.SetDouble(COL_INVENTORY_AMOUNT, plan.after.at(id));
        MarkRecordTable(stored);
    }
    Store(command, static_cast<double>(lastUsed), saved);
    recipe.SetDateSeconds(RECIPE_INVENTORY_USED_DATE, now);
    recipe.Touch();
    MarkRecipesDirty(recipe);
    commands.RefreshViews(&command);
    return true;
}

// --- the shopping list -------------------------------------------------------------

KData ShopList(KDb* db) { return KData(db, db ? db->GetTableList(TABLE_SHOP) : 0); }

bool AddRecipeToShopping(ZYDataCommands& commands, KCommand& command) {
    KDb* db = command.m_db;
    KData shop = ShopList(db);
    if (IsApplied(command)) {
        // What each entry got is taken off again, recipe or not; an entry
        // left with nothing goes.
        for (const Saved& s : SavedLastFirst(command)) {
            KData entry(db, s.id);
            if (!entry.IsValid() || shop.IndexOf(s.id) < 0)
                continue;
            entry.SetDouble(SHOP_AMOUNT, entry.GetDouble(SHOP_AMOUNT) - s.value);
            if (VIsZero(entry.GetDouble(SHOP_AMOUNT)))
                shop.RemoveItemById(s.id);
        }
        command.m_saved_values.clear();
        MarkTableDirty(db, TABLE_SHOP);
        commands.RefreshViews(&command);
        return true;
    }
    if (command.m_selected_count > 1 || command.m_record_id == 0)
        return false;
    const KData recipe(db, command.m_record_id);
    if (command.m_selected_count != 1 || !db || !recipe.IsValid() || !shop.IsValid()) {
        VASSERT(false);
        return false;
    }
    const wxString recipeName = recipe.GetText(RECIPE_NAME);
    std::vector<Saved> saved;
    for (int id : KData(db, recipe.GetInt(RECIPE_INGREDIENTS)).GetItemIds()) {
        const KData ingredient(db, id);
        if (ingredient.GetTableId() == TABLE_WATER)
            continue;
        KData entry(db, FindShoppingEntry(db, ingredient));
        if (entry.IsValid()) {
            const double before = entry.GetDouble(SHOP_AMOUNT);
            AddToShoppingEntry(entry, ingredient, true);
            saved.push_back({entry.GetId(), 0, entry.GetDouble(SHOP_AMOUNT) - before});
        } else {
            entry = KData(db, db->NewRecord(TABLE_SHOP));
            FillShoppingEntry(entry, ingredient, recipeName);
            shop.AddItem(entry.GetId());
            saved.push_back({entry.GetId(), 0, entry.GetDouble(SHOP_AMOUNT)});
        }
    }
    if (saved.empty())
        return false;  // nothing to buy, nothing to undo
    Store(command, 0, saved);
    MarkTableDirty(db, TABLE_SHOP);
    commands.RefreshViews(&command);
    return true;
}

// Buying: the entries with a stored ingredient go into its stock; the user
// is asked first when some have none.
bool ShoppingToInventory(ZYDataCommands& commands, KCommand& command) {
    KDb* db = command.m_db;
    if (!db || command.m_selected_count <= 0)
        return false;
    if (IsApplied(command)) {
        for (const Saved& s : SavedLastFirst(command)) {
            KData ingredient(db, s.other);
            const KData entry(db, s.id);
            if (s.other == 0 || !ingredient.IsValid() || !entry.IsValid())
                continue;
            AddBoughtToInventory(entry, ingredient, false, s.value);
            MarkRecordTable(ingredient);
        }
        command.m_saved_values.clear();
        commands.RefreshViews(&command);
        return true;
    }
    std::vector<std::pair<int, int>> bought;  // entry, stored ingredient or 0
    wxString notStored;
    for (int id : Targets(command)) {
        const KData entry(db, id);
        if (entry.GetTableId() != TABLE_SHOP)
            continue;
        const int stored = BuyShoppingEntry(entry);
        bought.emplace_back(id, stored);
        if (stored == 0)
            notStored << entry.GetText(SHOP_ITEM_NAME) << "\n";
    }
    if (!notStored.empty() &&
        !Ask(GetResText(TEXT_NOT_STORED_INTRO) + "\n" + notStored + "\n" + GetResText(TEXT_BUY_QUESTION),
             TEXT_BUY_CAPTION, wxYES_NO, wxYES))
        return false;
    std::vector<Saved> saved;
    int moved = 0;
    for (const auto& [entryId, storedId] : bought) {
        if (storedId == 0)
            continue;
        KData ingredient(db, storedId);
        saved.push_back({entryId, storedId, ingredient.GetDouble(COL_PRICE)});
        AddBoughtToInventory(KData(db, entryId), ingredient, true, 0);
        MarkRecordTable(ingredient);
        ++moved;
    }
    if (moved == 0)
        return false;  // nothing changed, nothing to undo
    Store(command, 0, saved);
    VMessagePrompt done;
    done.text = wxString::Format(GetResText(TEXT_ITEMS_BOUGHT), moved);
    done.caption = "Zymora 2";
    VShowMessage(done);
    commands.RefreshViews(&command);
    return true;
}

}  // namespace

bool ExecuteInventoryCommand(ZYDataCommands& commands, KCommand& command, bool& result) {
    switch (command.m_id) {
    case CMD_CLEAR_INVENTORY_AMOUNT:
        result = ClearInventoryAmount(commands, command);
        return true;
    case CMD_BREW_RECIPE:
        result = BrewRecipe(commands, command);
        return true;
    case CMD_ADD_RECIPE_TO_SHOPPING:
        result = AddRecipeToShopping(commands, command);
        return true;
    case CMD_ROUND_UP_SHOPPING:
        result = RoundUpShopping(commands, command);
        return true;
    case CMD_SHOPPING_TO_INVENTORY:
        result = ShoppingToInventory(commands, command);
        return true;
    case CMD_SET_PRICE:
        result = SetPrice(commands, command);
        return true;
    default:
        return false;
    }
}
