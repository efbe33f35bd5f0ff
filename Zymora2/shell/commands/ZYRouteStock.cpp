// The router's rows of the stock and the shopping list.
#include "VLib/core/data/KCommand.h"
#include "VLib/gui/commands/VCommandSelection.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/commands/ZYRouter.h"

namespace {

// Maps both the inventory and the shopping command of an ingredient to the same table. Ids without
// a case give TABLE_MISC, and since the rows are added as ranges, a new id inside a range would
// land there without notice.
int StockTable(int commandId) {
    switch (commandId) {
    case CMD_ADD_HOP_TO_INVENTORY:
    case CMD_SHOP_ADD_HOP:
        return TABLE_HOPS;
    case CMD_ADD_GRAIN_TO_INVENTORY:
    case CMD_SHOP_ADD_GRAIN:
        return TABLE_GRAIN;
    case CMD_ADD_YEAST_TO_INVENTORY:
    case CMD_SHOP_ADD_YEAST:
        return TABLE_YEAST;
    default:
        return TABLE_MISC;
    }
}

bool AddToInventory(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    // Fills in a missing database before the stock service gets the command; the returned pointer
    // is not needed.
    router.CommandDb(*command);
    router.GetDocument().Stock().AddToInventory(*command, StockTable(command->m_id));
    return true;
}

bool AddToShopping(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    router.CommandDb(*command);
    router.GetDocument().Stock().AddToShoppingList(*command, StockTable(command->m_id));
    return true;
}

// True only for an open table view of the shopping list whose command names a database. Unlike the
// adding commands above, no default database is filled in.
bool IsShoppingView(ZYRouter& router, const KCommand& command) {
    VView* view = router.OpenView(command);
    return view && view->GetTablePanel() && view->GetKindId() == TABLE_SHOP && command.m_db;
}

bool RoundUp(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    if (!IsShoppingView(router, *command))
        return false;
    // Both refusals return false, so the command stays with its creator.
    if (!VHasSelection(*command)) {
        VTellNothingSelected(*command);
        return false;
    }
    // A single record is submitted as it stands: a count of 1 skips this call, a count of 3 makes
    // the list.
    if (command->m_selected_count > 1)
        VMakeSelectionList(*command);
    // Here the document's refusal is passed on as false, while ShoppingToInventory reports the
    // command as taken either way.
    return router.Submit(command);
}

bool ShoppingToInventory(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    // The view is tested first, so no selection list is made for a command from another view.
    if (!IsShoppingView(router, *command) || !VMakeSelectionListOrTell(*command))
        return false;
    router.Submit(command);
    return true;
}

}  // namespace

void ZYRouter::AddStockRows() {
    // Both ranges include their last id and rely on the ids between the ends being commands of the
    // same group. Renumbering them means checking these two lines and StockTable together.
    AddRange(CMD_ADD_HOP_TO_INVENTORY, CMD_ADD_MISC_TO_INVENTORY, AddToInventory);
    AddRange(CMD_SHOP_ADD_GRAIN, CMD_SHOP_ADD_MISC, AddToShopping);
    Add(CMD_ROUND_UP_SHOPPING, RoundUp);
    Add(CMD_SHOPPING_TO_INVENTORY, ShoppingToInventory);
}
