#include "Zymora2/document/commands/ZYShopping.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/core/text/VValueUnits.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYInventory.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYShop.h"
#include "Zymora2/records/ZYYeast.h"

namespace {

enum ShoppingText : int {
    TEXT_EDIT_INVENTORY_TITLE = 6809,
    TEXT_NOTE_PREFIX = 6814,
};

// Amounts are written out to be read back with their unit: more decimals
// than any amount needs.
constexpr int kAmountTextDecimals = 9;
constexpr int kPriceTextDecimals = 6;

// A candidate's name and detail; false to pass it over.
using Describe = std::function<bool(const KData& candidate, wxString& name, wxString& detail)>;

// The one matching rule of entries and stored ingredients: the first name
// match whose detail matches too, else the last name match.
int MatchByNameAndDetail(const KData& list, const wxString& name, const wxString& detail, const Describe& describe) {
    int lastNameMatch = 0;
    for (int id : list.GetItemIds()) {
        const KData candidate(list.GetDb(), id);
        wxString candidateName, candidateDetail;
        if (candidate.IsList() || !describe(candidate, candidateName, candidateDetail) || candidateName != name)
            continue;
        if (candidateDetail == detail)
            return id;
        lastNameMatch = id;
    }
    return lastNameMatch;
}

// The unit an entry's units text names; 0 for a word that names none.
int EntryUnit(const KData& entry) { return VParseUnitName(entry.GetText(SHOP_UNITS).Strip(wxString::both)); }

// The text of an amount and a unit word, read into a unit (0: as written).
double ReadWithUnits(double amount, const wxString& unitText, int wantedUnit) {
    wxString text;
    VFormatNumber(text, kAmountTextDecimals, 0, amount);
    text << " " << unitText.Strip(wxString::both);
    return VParseWithUnits(text, wantedUnit);
}

void FillShoppingAmount(KData& entry, const KData& ingredient) {
    wxString units;
    double amount = ingredient.GetDouble(COL_AMOUNT);
    switch (ingredient.GetTableId()) {
    case TABLE_HOPS:
    case TABLE_GRAIN:
        ingredient.GetUnitsLabel(COL_AMOUNT, units);
        amount = ingredient.GetDisplayDouble(COL_AMOUNT);
        break;
    case TABLE_MISC:
        ingredient.FormatField(MISC_AMOUNT_UNIT, units, 0);
        break;
    case TABLE_YEAST:
        ingredient.GetUnitsLabel(YEAST_PACKAGE_COUNT, units);
        break;
    default:
        return;
    }
    entry.SetText(SHOP_UNITS, units);
    entry.SetDouble(SHOP_AMOUNT, amount);
}

}  // namespace

int FindStoredIngredient(const KData& tableList, const KData& record) {
    if (!tableList.IsValid() || !record.IsValid())
        return 0;
    return tableList.FindBestMatch(record);
}

int FindShoppingEntry(KDb* db, const KData& ingredient) {
    const KData shop(db, db ? db->GetTableList(TABLE_SHOP) : 0);
    if (!shop.IsValid()) {
        VASSERT(false);
        return 0;
    }
    const int type = ShoppingTypeOfGrain(ingredient);
    return MatchByNameAndDetail(shop, ingredient.GetText(COL_ING_NAME), ShoppingDetailText(ingredient),
                                [type](const KData& entry, wxString& name, wxString& detail) {
                                    if (entry.GetInt(SHOP_TYPE) != type)
                                        return false;
                                    name = entry.GetText(SHOP_ITEM_NAME);
                                    detail = entry.GetText(SHOP_DETAIL);
                                    return true;
                                });
}

int BuyShoppingEntry(const KData& entry) {
    KDb* db = entry.GetDb();
    const int table = ShoppingTableOf(entry.GetInt(SHOP_TYPE));
    const KData list(db, db && table ? db->GetTableList(table) : 0);
    if (!list.IsValid())
        return 0;
    return MatchByNameAndDetail(list, entry.GetText(SHOP_ITEM_NAME), entry.GetText(SHOP_DETAIL),
                                [](const KData& stored, wxString& name, wxString& detail) {
                                    name = stored.GetText(COL_ING_NAME);
                                    detail = ShoppingDetailText(stored);
                                    return true;
                                });
}

void AddAmountToShoppingEntry(KData& entry, double amount, int fromUnit, bool add) {
    const double converted = VConvertUnit(fromUnit, EntryUnit(entry), amount);
    entry.SetDouble(SHOP_AMOUNT, entry.GetDouble(SHOP_AMOUNT) + (add ? converted : -converted));
}

void AddToShoppingEntry(KData& entry, const KData& ingredient, bool add) {
    AddAmountToShoppingEntry(entry, ingredient.GetDouble(COL_AMOUNT), ingredient.GetStoredUnit(COL_AMOUNT), add);
}

void FillShoppingEntry(KData& entry, const KData& ingredient, const wxString& note) {
    entry.SetText(SHOP_NAME, ingredient.GetText(COL_LONG_NAME));
    entry.SetText(SHOP_ITEM_NAME, ingredient.GetText(COL_ING_NAME));
    FillShoppingAmount(entry, ingredient);
    entry.SetInt(SHOP_TYPE, ShoppingTypeOfGrain(ingredient));
    // The price per unit shown, with the decimals a price per gram needs.
    wxString price;
    VFormatNumber(price, kPriceTextDecimals, 0, ingredient.GetDisplayDouble(COL_PRICE));
    entry.ParseField(SHOP_UNIT_PRICE, price, 0);
    SetShopPriceUnit(entry);
    entry.ParseField(SHOP_DETAIL, ShoppingDetailText(ingredient), 0);
    if (!note.empty())
        entry.SetText(SHOP_NOTES, GetResText(TEXT_NOTE_PREFIX) + note);
}

void AddBoughtToInventory(const KData& entry, KData& ingredient, bool add, double priceToRestore) {
    const int stockUnit = ingredient.GetStoredUnit(COL_INVENTORY_AMOUNT);
    const double bought = ReadWithUnits(entry.GetDouble(SHOP_AMOUNT), entry.GetText(SHOP_UNITS), stockUnit);
    const double oldStock = ingredient.GetDouble(COL_INVENTORY_AMOUNT);
    const double oldPrice = ingredient.GetDouble(COL_PRICE);
    const double newStock = std::max(0.0, add ? oldStock + bought : oldStock - bought);
    ingredient.SetDouble(COL_INVENTORY_AMOUNT, newStock);
    if (!add) {
        ingredient.SetDouble(COL_PRICE, priceToRestore);
        return;
    }
    const double unitPrice = entry.GetDouble(SHOP_UNIT_PRICE);
    if (unitPrice == 0)
        return;
    // The entry's price is per its price unit; the ingredient's per its stored unit.
    double perUnit = ReadWithUnits(1.0, entry.GetText(SHOP_PRICE_UNIT), stockUnit);
    if (perUnit == 0)
        perUnit = 1;
    const double newPrice = unitPrice / perUnit;
    if (oldStock <= 0 || VIsZero(oldStock) || newPrice == oldPrice)
        ingredient.SetDouble(COL_PRICE, newPrice);
    else
        ingredient.SetDouble(COL_PRICE, (oldPrice * oldStock + newPrice * newStock) / (oldStock + newStock));
}

namespace {

// Submits a command of the document's own making; one that did not run goes.
bool SubmitNew(VDocument& undo, std::unique_ptr<KCommand> command) {
    if (!undo.Submit(command.get()))
        return false;
    command.release();  // the undo stack owns it now
    return true;
}

// A replace of the stored record by the contents of another (which then
// holds the old contents), for undo.
std::unique_ptr<KCommand> ReplaceCommand(const KCommand& from, KDb* db, int storedId, int newContentsId) {
    auto command = std::make_unique<KCommand>();
    command->m_id = CMD_EDIT_ITEM;
    command->m_kind = KIND_REPLACE;
    command->m_db = db;
    command->m_selected_count = 1;
    command->m_record_id = storedId;
    command->m_extra_id = newContentsId;
    command->m_top_window = from.m_top_window;
    return command;
}

// The picker's caption: the command's short name.
wxString CommandTitle(int commandId) { return VResourceText(commandId, K_RES_SHORT_NAME); }

// The add-to-inventory form of each table, which is also its command.
int AddToInventoryForm(int tableId) {
    switch (tableId) {
    case TABLE_HOPS:
        return CMD_ADD_HOP_TO_INVENTORY;
    case TABLE_GRAIN:
        return CMD_ADD_GRAIN_TO_INVENTORY;
    case TABLE_YEAST:
        return CMD_ADD_YEAST_TO_INVENTORY;
    case TABLE_MISC:
        return CMD_ADD_MISC_TO_INVENTORY;
    default:
        return 0;
    }
}

int InventoryForm(int tableId) {
    switch (tableId) {
    case TABLE_HOPS:
        return FORM_HOP_INVENTORY;
    case TABLE_GRAIN:
        return FORM_GRAIN_INVENTORY;
    case TABLE_YEAST:
        return FORM_YEAST_INVENTORY;
    case TABLE_MISC:
        return FORM_MISC_INVENTORY;
    default:
        return 0;
    }
}

// A new record of the table that the user fills by picking a stored item on
// the form; 0 when cancelled (the record is gone then).
int PickNewRecord(const KCommand& command, KDb* db, int tableId, int formId) {
    KData list(db, db ? db->GetTableList(tableId) : 0);
    if (!list.IsValid() || formId == 0) {
        VASSERT(false);
        return 0;
    }
    return PickDbItem(command.m_top_window, list, formId, CommandTitle(command.m_id), db->NewRecord(tableId),
                      kDefaultPickVolume);
}

}  // namespace

void ZYStock::AddToInventory(KCommand& command, int tableId) {
    KDb* db = &db_;
    const int picked = PickNewRecord(command, db, tableId, AddToInventoryForm(tableId));
    if (picked == 0)
        return;
    KData record(db, picked);
    const int stored = FindStoredIngredient(KData(db, db->GetTableList(tableId)), record);
    if (stored == 0) {
        record.Delete();
        return;
    }
    // A stock too small to matter counts as none.
    const double stock = KData(db, stored).GetDouble(COL_INVENTORY_AMOUNT);
    if (!VIsZero(stock))
        record.SetDouble(COL_INVENTORY_AMOUNT, record.GetDouble(COL_INVENTORY_AMOUNT) + stock);
    if (!SubmitNew(undo_, ReplaceCommand(command, db, stored, picked)))
        record.Delete();
}

void ZYStock::AddToShoppingList(KCommand& command, int tableId) {
    KDb* db = &db_;
    const int picked = PickNewRecord(command, db, tableId, AddToInventoryForm(tableId));
    if (picked == 0)
        return;
    KData record(db, picked);
    const int existing = FindShoppingEntry(db, record);
    if (existing == 0) {
        KData entry(db, db->NewRecord(TABLE_SHOP));
        FillShoppingEntry(entry, record, wxString());
        // The amount entered on the form is what is to be bought.
        entry.SetDouble(SHOP_AMOUNT, record.GetDisplayDouble(COL_INVENTORY_AMOUNT));
        record.Delete();
        auto add = std::make_unique<KCommand>();
        add->m_id = CMD_NEW_SHOPPING_ITEM;
        add->m_kind = KIND_ADD;
        add->m_db = db;
        add->m_selected_count = 1;
        add->m_record_id = entry.GetId();
        add->m_source_list_id = db->GetTableList(TABLE_SHOP);
        add->m_top_window = command.m_top_window;
        if (!SubmitNew(undo_, std::move(add)))
            entry.Delete();
        return;
    }
    // The entered amount joins the entry, through a replace that undo reverses.
    KData changed(db, KData(db, existing).Duplicate());
    AddAmountToShoppingEntry(changed, record.GetDouble(COL_INVENTORY_AMOUNT),
                             record.GetStoredUnit(COL_INVENTORY_AMOUNT), true);
    record.Delete();
    if (!SubmitNew(undo_, ReplaceCommand(command, db, existing, changed.GetId())))
        changed.Delete();
}

bool ZYStock::EditInventoryItem(KCommand& command) {
    KDb* db = command.m_db ? command.m_db : &db_;
    KData stored(db, command.m_record_id);
    const int form = command.m_record_id > 0 && stored.IsValid() ? InventoryForm(stored.GetTableId()) : 0;
    if (form == 0)
        return false;
    KData copy(db, stored.Duplicate());
    if (!EditInPanel(command.m_top_window, copy, form, GetResText(TEXT_EDIT_INVENTORY_TITLE)) ||
        !SubmitNew(undo_, ReplaceCommand(command, db, stored.GetId(), copy.GetId())))
        copy.Delete();
    return true;
}
