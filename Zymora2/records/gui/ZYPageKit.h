#pragma once

// What the record units' pages share: the boxes, the header row with the
// table's icon, the titled two-column groups, the switches that turn field
// controls on and off, and the chooser steps of the pick and inventory forms.

#include <initializer_list>
#include <utility>
#include <vector>

#include <wx/defs.h>
#include <wx/string.h>

#include "VLib/gui/forms/VDialogTemplate.h"

class KData;
class KSchema;
class wxBoxSizer;
class wxSizer;
class wxWindow;

// Border of a page group in its parent sizer, and of the grid of a main page.
constexpr int kPageGroupBorder = 2;
constexpr int kPageGridBorder = 5;

// A field of a page group with its item flags (KF_READONLY shows it
// read-only, KF_UNITS_FROM_FIELD takes its units label from another field).
struct PageField {
    int id;
    int flags = 0;
};

// Which fields a rule turns on (true) or off: enabled, or shown.
using FieldSwitches = std::vector<std::pair<int, bool>>;

// A box of a page; a box that cannot be made is reported with the calling
// unit's file and line, and the page gets no sizer.
wxBoxSizer* NewPageBox(int orient, const char* file = __builtin_FILE(), int line = __builtin_LINE());

// The group of `titleId` (a string resource; 0 for none) with its fields as a
// two-column grid, built on the window for the record and added to the
// parent with expansion and the border.
void AddPageGroup(wxSizer* parent, wxWindow* window, KData& record, int titleId,
                  std::initializer_list<PageField> fields, int border = kPageGroupBorder);
// The same with the small icon of the resource `iconId` before the title.
void AddIconPageGroup(wxSizer* parent, wxWindow* window, KData& record, int iconId, int titleId,
                      std::initializer_list<PageField> fields, int border = kPageGroupBorder);

// A titled group of fields, as a page lays it out.
struct PageGroup {
    int titleId;
    std::initializer_list<PageField> fields;
};

// A page of one group on the left and a column of groups on its right; no
// sizer when a box cannot be made.
wxSizer* GroupAndColumnPage(wxWindow* window, KData& record, const PageGroup& left,
                            std::initializer_list<PageGroup> column, const char* file = __builtin_FILE(),
                            int line = __builtin_LINE());

// A page of one group: a box of that orientation holding the group; no
// sizer when the box cannot be made.
wxSizer* OneGroupPage(int orient, wxWindow* window, KData& record, int titleId, std::initializer_list<PageField> fields,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE());

// The layout of a pick page that shows only the chooser the panel adds: an
// empty box.
wxSizer* BuildEmptyPage(wxWindow* window, KData& record, int argument);

// The head of a main page, added to the page's box: the 48-pixel icon of the
// resource and a 2-pixel spacer (when the icon loads), then the named group.
// Answers the row, so that a page can put more groups beside it.
wxBoxSizer* AddPageHeader(wxSizer* page, wxWindow* window, KData& record, int iconId, int titleId,
                          std::initializer_list<PageField> fields);

// Applies a rule to the field controls on the window; a field the form does
// not show is passed over.
void EnableFields(wxWindow* window, const KData& record, const FieldSwitches& switches);
void ShowFields(wxWindow* window, const KData& record, const FieldSwitches& switches);

// Sets the text of a field's label: on the caption registered under the
// label's id when the panel has one, else on the label window.
void SetFieldLabel(wxWindow* window, int fieldId, const wxString& text);

// Attaches the layout builder and the update hook to the schema's form.
void RegisterForm(KSchema& schema, int formId, VLayoutFn layout, VUpdateHookFn update);

// The item the user chose in the chooser of the record form panel that the
// window is, when the changed id is the chooser's (VID_CHOOSER_LIST); null
// for any other id or window.
const KData* ChosenItem(wxWindow* window, int changedId);
// Shows the record's values in the panel's controls again.
void ShowRecordAgain(wxWindow* window);
// The chooser steps of the pick and inventory forms: on a chooser selection
// the chosen item is copied into the record, but for the kept fields (what
// belongs to the recipe or the stock entry, not to the stored item), and the
// controls show the result. Any other id does nothing. True when it copied.
bool CopyChosenItem(wxWindow* window, KData& record, int changedId, std::initializer_list<int> keptFields);
