#pragma once

#include <wx/string.h>

#include "VLib/core/data/KData.h"

// What makes a list the table the program created: its names, its item table
// and whether it owns its items. Files are data: reading one must not turn a
// list into another table, or make it own records it does not (or the reverse).
class KListIdentity {
public:
    explicit KListIdentity(const KData& list)
        : name_(list.GetText(K_LIST_NAME)),
          xmlName_(list.GetText(K_LIST_XNAME)),
          itemTable_(list.GetInt(K_LIST_TYPE)),
          ownsItems_(list.GetInt(K_LIST_OWNDATA)) {}

    // Whether the list, after a read, still names the same item table.
    bool SameItemTable(const KData& list) const { return list.GetInt(K_LIST_TYPE) == itemTable_; }

    void Restore(KData& list) const {
        list.SetText(K_LIST_NAME, name_);
        list.SetText(K_LIST_XNAME, xmlName_);
        list.SetInt(K_LIST_TYPE, itemTable_);
        list.SetInt(K_LIST_OWNDATA, ownsItems_);
    }

private:
    wxString name_;
    wxString xmlName_;
    int itemTable_;
    int ownsItems_;
};
