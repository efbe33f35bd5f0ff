/*
 * Lets the brewer pick which recipe figures to show and stores the picks as records of the
 * custom-field table. The handler reads the stored picks, offers them in the chooser, and on OK
 * swaps the old records for new ones. The page is rebuilt only after the click has been dealt
 * with.
 */
#include "Zymora2/editor/gui/ZYCustomFields.h"

#include <wx/weakref.h>

#include "VLib/core/data/KDb.h"
#include "VLib/gui/boxes/VFieldChooser.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipeCompanions.h"

namespace {

std::vector<int> ChosenFields(const KData& table) {
    std::vector<int> chosen;
    for (int itemId : table.GetItemIds())
        chosen.push_back(KData(table.GetDb(), itemId).GetInt(CUSTFIELD_VALUE));
    return chosen;
}

void ReplaceChosenFields(KData& table, const std::vector<int>& chosen) {
    KDb* db = table.GetDb();
    // Each old record is detached before it is deleted, so the table does not keep the id of a
    // record that is gone.
    for (int itemId : table.GetItemIds()) {
        table.DetachItemById(itemId);
        KData(db, itemId).Delete();
    }
    // Records are added in the order chosen, and ChosenFields reads them back in list order, so
    // the brewer's order survives to the next time the chooser opens.
    for (int fieldId : chosen) {
        KData record(db, db->NewRecord(TABLE_CUST_FIELD));
        record.SetInt(CUSTFIELD_VALUE, fieldId);
        table.AddItem(record.GetId());
    }
    table.SetDirty(true);
}

// The page is built anew once the button's click is over, as the rebuild
// destroys the button.
void RebuildLater(wxWindow* window) {
    auto* page = dynamic_cast<VPanel*>(window);
    if (!page)
        return;
    page->m_rebuild_pending = true;
    page->TransferData(false);
    // The page may be destroyed before the deferred call runs. The weak reference then tests false
    // and the rebuild is skipped, where a plain pointer would dangle.
    wxWeakRef<VPanel> alive(page);
    page->CallAfter([alive] {
        if (alive)
            alive->RebuildIfNeeded();
    });
}

}  // namespace

const std::vector<int>& CustomFieldChoices() {
    static const std::vector<int> choices = {
        7205, 7207, 7176, 7181, 7186, 7187, 7188, 8129, 8130, 7189, 7221, 7287, 7288, 7305, 8035, 8036, 8037,
        8038, 8050, 8048, 8049, 7200, 7201, 7202, 7272, 7273, 7210, 7255, 7256, 7209, 7213, 7214, 7216, 7217,
        7229, 7230, 7231, 7232, 7233, 7234, 8040, 8041, 7215, 7274, 7275, 7276, 7278, 7277, 7286, 7304, 7279,
        7280, 7281, 7282, 7285, 8355, 7284, 7283, 7320, 7321, 7322, 7323, 7324, 7325, 7326, 7327, 8488, 8489,
        8490, 7329, 7330, 7332, 7333, 7334, 7336, 7337, 7338, 7303, 7339, 7340, 7358, 7359, 7360, 7361, 7652,
        7656, 7653, 8055, 8056, 8057, 8058, 8067, 8068, 8356, 8357, 8358, 8151, 8152, 8153, 8154, 8155, 8156,
        8157, 8160, 8158, 8159, 8161, 8163, 8197, 8195, 8209, 8210, 8211, 8431, 8454, 8511, 8594, 8851, 8852};
    return choices;
}

bool OnEditCustomFields(int, wxWindow* window, KData& recipe) {
    KDb* db = recipe.GetDb();
    // A recipe without a database gives list id 0 here, and the IsList test below ends the command
    // before the chooser opens.
    KData table(db, db ? db->GetTableList(TABLE_CUST_FIELD) : 0);
    if (!table.IsList())
        return true;
    VFieldChooser chooser(window, CustomFieldChoices(), ChosenFields(table), kMaxCustomFields, recipe.GetSchema());
    chooser.CentreOnParent();
    if (chooser.ShowModal() != wxID_OK)
        return true;
    ReplaceChosenFields(table, chooser.GetChosen());
    RebuildLater(window);
    return true;
}
