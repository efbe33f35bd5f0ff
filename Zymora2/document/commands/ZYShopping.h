#pragma once

// The inventory and the shopping list: how an ingredient finds its stored
// item and its shopping-list entry, how entries are filled and bought, and
// the commands that change stock, shopping amounts and prices with undo.

#include <wx/string.h>

class KCommand;
class KData;
class KDb;
class VDocument;
class ZYDataCommands;

// The stored record of a table's list that matches the record by its
// table's match key; 0 when none does.
int FindStoredIngredient(const KData& tableList, const KData& record);

// The shopping-list entry of an ingredient, and the stored ingredient of an
// entry, by one rule: among the candidates (the Shop list's entries of the
// ingredient's shopping kind; the items of the table of the entry's kind) the
// first whose name and detail (origin, misc type, yeast product id) both
// equal the other side's, else the last of that name; 0 when no name
// matches. Names compare case-sensitively. Without a Shop list: a failed
// assertion and 0.
int FindShoppingEntry(KDb* db, const KData& ingredient);
int BuyShoppingEntry(const KData& entry);

// Adds (or subtracts) the ingredient's recipe amount to the entry's amount,
// converted from its stored unit into the unit the entry's units name.
void AddToShoppingEntry(KData& entry, const KData& ingredient, bool add);
// The same for an amount in the given unit.
void AddAmountToShoppingEntry(KData& entry, double amount, int fromUnit, bool add);

// Fills a new entry from the ingredient: names, amount and unit as shown,
// kind, unit price and its unit, detail, and a note for whom it is (text
// 6814 before the note) when there is one.
void FillShoppingEntry(KData& entry, const KData& ingredient, const wxString& note);

// Moves the entry's amount into the ingredient's stock (or out of it, never
// below 0). Adding, a priced entry sets the ingredient's price: its unit
// price per stored unit alone over no stock, else the two prices weighted;
// removing gives the ingredient back `priceToRestore`.
void AddBoughtToInventory(const KData& entry, KData& ingredient, bool add, double priceToRestore);

// The six commands on stock, shopping amounts and prices (clear stock, brew,
// add a recipe to the shopping list, round up, buy, set price); false when
// the command is none of them. `result` is what ZYDataCommands::Execute answers.
bool ExecuteInventoryCommand(ZYDataCommands& commands, KCommand& command, bool& result);

// The user's own changes to stock and the shopping list: each asks through
// the record picker, then submits an undoable command to the document's
// undo stack (`undo`).
class ZYStock {
public:
    ZYStock(KDb& db, VDocument& undo) : db_(db), undo_(undo) {}

    // Commands 7490 to 7493: the user picks an item of the table and enters an
    // amount; a matching stored item gets it added to its stock (a stock too
    // small to matter counts as none) by an undoable replace. A cancelled pick
    // or an item that matches no stored one changes nothing.
    void AddToInventory(KCommand& command, int tableId);
    // Commands 7503 to 7506: the user picks an item and an amount to buy; a
    // new shopping-list entry is added, or the amount joins the item's entry,
    // undoably either way.
    void AddToShoppingList(KCommand& command, int tableId);
    // Edits a stored hop, fermentable, miscellaneous item or yeast (the command's
    // record) on a copy in its inventory form (title text 6809); OK submits a
    // replace of the stored record by the copy. False for any other record.
    bool EditInventoryItem(KCommand& command);

private:
    KDb& db_;
    VDocument& undo_;
};
