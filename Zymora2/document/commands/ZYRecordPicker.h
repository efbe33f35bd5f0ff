#pragma once

#include <memory>

#include <wx/defs.h>
#include <wx/string.h>

#include "VLib/core/data/KFilter.h"

class KData;
class KDb;
class WXDLLIMPEXP_FWD_CORE wxWindow;

// The modal record forms the data side asks the user through: choosing an
// item of a table into a prepared record, and editing a record. The windows
// layer installs the real picker; tests install a scripted one.
class ZYRecordPicker {
public:
    virtual ~ZYRecordPicker() = default;
    // Shows `record` in the form with a chooser over the items of `list` (and
    // the in-stock check box of the ingredient tables when asked). True when
    // the user pressed OK: the record then holds the choice and what was
    // entered on the form.
    virtual bool PickRecord(wxWindow* parent, KData& list, int formId, const wxString& caption, KData& record,
                            bool inStockBox) = 0;
    // Edits the record in the form; true when the user pressed OK, the changes
    // then being in the record.
    virtual bool EditRecord(wxWindow* parent, KData& record, int formId, const wxString& title) = 0;
};

// The installed picker, or none; the caller keeps ownership.
ZYRecordPicker* GetRecordPicker();
void SetRecordPicker(ZYRecordPicker* picker);

// The volume a picker is given when no recipe's batch is at hand: 5 US gallons.
constexpr double kDefaultPickVolume = 640;

// The id of the temporary list a filtered pick chooses from.
constexpr int kFilteredPickListId = 1412;

// Lets the user choose an item of `list` into the prepared record `recordId`
// (a miscellaneous item first takes `volume`, fluid ounces, as the batch its
// amounts are shown for). With a filter the chooser lists only the items
// that pass it, from a temporary list that owns none of them; the list is
// left as it was, and the filter (not the filters chained after it) and the
// temporary list are gone afterwards, whatever the answer. `inStockBox`
// offers the in-stock check box of the ingredient tables. Answers the record
// on OK; otherwise the record is deleted and the answer is 0. Without an
// installed picker nothing can be chosen: a failed assertion, and the same as
// a cancel.
int PickDbItem(wxWindow* parent, KData& list, int formId, const wxString& caption, int recordId, double volume,
               std::unique_ptr<KFilter> filter = nullptr, bool inStockBox = true);

// Lets the user choose a folder of the recipes table on the folder-tree page
// of a new Notes record, which goes again on every path. Answers the folder
// picked (the recipes' top-level list when the tree was left untouched), 0
// on Cancel.
int PickFolder(wxWindow* parent, KDb* db);

// Edits the record in the form through the installed picker; false on Cancel
// (or, with a failed assertion, without a picker).
bool EditInPanel(wxWindow* parent, KData& record, int formId, const wxString& title);
