/*
 * Runs the column chooser on a table view's own column layout, with the schema of the list's item
 * table. Without a layout or a schema, or when the chooser returns false, it ends before any list
 * is refreshed.
 */
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"

bool VView::ChooseColumns() {
    if (!IsTableView(__LINE__))
        return false;
    VListColumns* columns = tablePanel_->GetColumns();
    const int itemTable = list_.GetInt(K_LIST_TYPE);
    const KSchema* schema = db_ ? db_->FindSchema(itemTable) : nullptr;
    if (!columns || !schema)
        return false;
    if (!VChooseColumns(*columns, this, *schema))
        return false;
    // The layout is the table's: every list of it changes.
    if (VDocument* document = GetDocument())
        document->RefreshListsOfTable(itemTable);
    else
        RefreshColumns();
    return true;
}
