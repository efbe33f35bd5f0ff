/*
 * Lets the user pick a list's columns in a modal dialog and hands the choice to the VListColumns,
 * which stays unchanged when the dialog is cancelled.
 */
#include <algorithm>
#include <vector>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/gui/boxes/VFieldChooser.h"
#include "VLib/gui/controls/VListCtrl.h"

bool VChooseColumns(VListColumns& columns, wxWindow* parent, const KSchema& schema) {
    std::vector<int> available;
    schema.GetDefaultColumns(available);
    std::vector<int> oldIds;
    std::vector<int> oldUnits;
    columns.GetFieldsAndWidths(oldIds, oldUnits);
    // Columns already in the list are taken out of the available ones, so the dialog does not
    // offer them twice. A column that is not among the schema's defaults has nothing to remove.
    for (int id : oldIds) {
        const auto shown = std::find(available.begin(), available.end(), id);
        if (shown != available.end())
            available.erase(shown);
    }

    VFieldChooser chooser(parent, available, oldIds, kMaxListColumns, &schema);
    if (chooser.ShowModal() != wxID_OK)
        return false;
    std::vector<int> chosen = chooser.GetChosen();
    // A list needs a column: the old first one stays, at its width.
    if (chosen.empty() && !oldIds.empty()) {
        chosen.push_back(oldIds.front());
        oldIds.insert(oldIds.begin(), oldIds.front());
        oldUnits.insert(oldUnits.begin(), oldUnits.front());
    }
    columns.SetColumns(chosen, &schema, oldIds, oldUnits);
    return true;
}
