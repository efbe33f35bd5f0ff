#pragma once

// The main window under the program's router, for the tests of its record
// views: no question before a delete unless a test asks for one, and no
// snapshots (nor the first-run question about them).

#include <vector>

#include <wx/window.h>

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/records/ZYHops.h"
#include "support/gui/MainWindowFixture.h"

class RecordViewsWindow : public MainWindowFixture {
protected:
    void SetUp() override {
        programRouter_ = true;
        MainWindowFixture::SetUp();
        VSetOptionInt(OPT_CONFIRM_DELETE, 0);
        VSetOptionInt(OPT_ARCHIVE_FIRST_RUN, 1);
        for (int option : {OPT_ARCHIVE_ON_MOVE, OPT_ARCHIVE_ON_DELETE, OPT_ARCHIVE_ON_EDIT})
            VSetOptionInt(option, 0);
    }

    VViewList* CurrentTab() const { return dynamic_cast<VViewList*>(frame_->GetNotebook()->GetCurrentPage()); }

    // Whether the keyboard focus is in the list (the rows' window is its child).
    static bool HasFocus(const VListCtrl* list) {
        const wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == list || focus->GetParent() == list);
    }

    // A recipe "Pale" that uses 2 of hop "Zyhop", whose stored record (`stock`)
    // has 10 in stock; last brewed long ago, so that Brew asks nothing.
    int AddRecipeBrewedFromStock(KData& stock) {
        KDb& db = document_->m_db;
        stock = KData(&db, db.NewRecord(TABLE_HOPS));
        stock.SetText(HOP_NAME, "Zyhop");
        stock.SetDouble(COL_INVENTORY_AMOUNT, 10);
        KData(&db, db.GetTableList(TABLE_HOPS)).AddItem(stock.GetId());
        const int pale = AddRecipe("Pale");
        KData(&db, pale).SetDateSeconds(RECIPE_INVENTORY_USED_DATE, 946684800);
        KData hop(&db, db.NewRecord(TABLE_HOPS));
        hop.SetText(HOP_NAME, "Zyhop");
        hop.SetDouble(HOP_AMOUNT, 2);
        KData(&db, KData(&db, pale).GetInt(RECIPE_INGREDIENTS)).AddItem(hop.GetId());
        return pale;
    }

    // The records of the list's selected rows, in row order.
    static std::vector<int> SelectedRecords(const VListCtrl* list) {
        std::vector<int> records;
        for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
             row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            records.push_back(list->GetRecordId(row));
        return records;
    }
};
