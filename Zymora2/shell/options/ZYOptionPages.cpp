/*
 * Lays out the pages of the Options dialog and carries out the commands of their buttons.
 * RegisterOptionForms ties a builder and its command functions to a form id; the builder then
 * fills the window of a panel attached to that form, and a button finds its function by its id.
 * Values pass between controls and record through TransferData, so a command that changes the
 * record shows it again afterwards. The record lives in the options database, so commands that
 * need the document's database get it from g_document_db, which the dialog sets before it builds a
 * page.
 */
#include "Zymora2/shell/options/ZYOptionPages.h"

#include <initializer_list>
#include <memory>

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/resources/VBrowser.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/document/commands/ZYReportFormatEdits.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/document/options/ZYOptionsTransfer.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/ZYRibbonGroups.h"
#include "Zymora2/shell/options/ZYAddOnPages.h"
#include "Zymora2/shell/options/ZYSinglePages.h"

namespace {

// Serves twice: as the border around each group on a page, and as the item border inside many of
// the groups.
constexpr int kGroupBorder = 2;
constexpr int kEditEquipmentCommand = 7462;
constexpr int kBrowseReportCommand = 8608;
constexpr int kAddReportCommand = 8314;
constexpr int kEditReportCommand = 8320;
constexpr int kDeleteReportCommand = 8321;
constexpr int kLinkLostPassword = 8768;
constexpr int kLinkNewAccount = 8767;
constexpr int kTextServicesGroup = 9700;

// Borrowed, never deleted here. Command functions receive only an id, a window and a record of the
// options database, so this is their way to the document.
KDb* g_document_db = nullptr;

// The same text ShowCategory puts in the dialog's title for a category, so a group headed by it
// repeats the name of its page.
wxString Caption(int id) { return VResourceText(id, K_RES_MENU_NAME); }

// A titled group of fields (two aligned columns unless `aligned` is false).
struct PageItem {
    enum Kind { Field, Text, Spacer, Button, Link } kind;
    // Read according to `kind`: the field or command id, the resource id of a text, or the width
    // of a spacer in pixels. SpacerItem(10) is thus a gap of 10 pixels, not item 10.
    int id;
    // Used for fields alone; NewGroup ignores it for the other kinds.
    int flags = 0;
};

PageItem FieldItem(int id, int flags = 0) { return {PageItem::Field, id, flags}; }
PageItem TextItem(int resId) { return {PageItem::Text, resId}; }
PageItem SpacerItem(int pixels) { return {PageItem::Spacer, pixels}; }
PageItem ButtonItem(int id) { return {PageItem::Button, id}; }

// The group comes back on the heap and belongs to the caller, who normally hands it to AddGroup.
// Until then more items or nested groups can still be added, as NoteAndFields does.
VGroup* NewGroup(const wxString& title, int orient, int itemBorder, bool aligned,
                 std::initializer_list<PageItem> items) {
    auto* group = new VGroup(0, title, orient, itemBorder, aligned ? VGROUP_TWO_COLUMNS : 0);
    for (const PageItem& item : items) {
        switch (item.kind) {
        case PageItem::Field:
            group->AddItem(item.id, wxString(), 0, VGI_FIELD, item.flags);
            break;
        case PageItem::Text:
            group->AddItem(0, GetResText(item.id), 0, VGI_STATIC_TEXT);
            break;
        case PageItem::Spacer:
            group->AddItem(item.id, wxString(), 0, VGI_SPACER);
            break;
        case PageItem::Button:
            group->AddRaisedButton(item.id, 0);
            break;
        case PageItem::Link:
            break;
        }
    }
    return group;
}

// Takes ownership of `group`, which is only the description of the controls: CreateSizer makes
// them in `window` for `record`, and the group is deleted on return. It must be complete when
// passed in and must not be used afterwards.
void AddGroup(wxSizer* page, wxWindow* window, KData& record, VGroup* group, int proportion = 0, int flags = wxEXPAND) {
    std::unique_ptr<VGroup> owned(group);
    // `flags` replaces wxEXPAND but not the border: wxALL is added in any case, so a caller that
    // centres its group passes the alignment alone.
    page->Add(owned->CreateSizer(window, &record, 0), proportion, flags | wxALL, kGroupBorder);
}

// The short form for plain labelled fields in two aligned columns. A field that needs flags, such
// as KF_PASSWORD or KF_NO_LABEL, goes through NewGroup and FieldItem instead.
void AddFieldGroup(wxSizer* page, wxWindow* window, KData& record, const wxString& title,
                   std::initializer_list<int> fields) {
    auto* group = new VGroup(0, title, wxVERTICAL, kGroupBorder, VGROUP_TWO_COLUMNS);
    for (int id : fields)
        group->AddItem(id, wxString(), 0, VGI_FIELD);
    AddGroup(page, window, record, group);
}

// --- the nine categories -------------------------------------------------------

wxSizer* BuildGeneralPage(wxWindow* window, KData& record, int) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    // KF_BUTTON goes with the equipment name because that field's id is also a command:
    // RegisterOptionForms maps it to OnChooseDefaultEquipment.
    AddGroup(page, window, record,
             NewGroup(Caption(FORM_OPT_GENERAL), wxVERTICAL, kGroupBorder, true,
                      {FieldItem(FO_BREWER), FieldItem(FO_BREW_TYPE), FieldItem(FO_STYLE_GUIDE),
                       FieldItem(OPTS_DEFAULT_EQUIPMENT_NAME, KF_BUTTON)}));
    AddFieldGroup(page, window, record, GetResText(7960), {FO_ADDRESS, FO_CLUB, FO_PHONE, FO_EMAIL});
    AddFieldGroup(page, window, record, GetResText(8507), {FO_CAL_FOLDER, FO_CAL_OWN});
    return page;
}

wxSizer* BuildUnitsPage(wxWindow* window, KData& record, int) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    // Display unit, decimals, +/- step and the amount of a new ingredient.
    // The labels have a column of their own, so that the unit choices line up.
    auto* grid = new VGroup(12, 5, Caption(FORM_OPT_UNITS), VGROUP_STATIC_BOX);
    // Two empty cells stand over the label and the unit, so that the three headings fall on the
    // decimals, the step and the new amount.
    grid->AddItem(0, wxString(), 0, VGI_SPACER);
    grid->AddItem(0, wxString(), 0, VGI_SPACER);
    for (int heading : {7940, 7941, 8615})
        grid->AddItem(0, GetResText(heading), 0, VGI_STATIC_TEXT);
    // The first column also supplies the label of the row and must not be 0. A 0 further on means
    // that the unit has no such setting.
    const int rows[][4] = {
        {FO_UNIT_VOLUME, FO_DEC_VOLUME, FO_STEP_WATER, 0},
        {FO_UNIT_WEIGHT, FO_DEC_WEIGHT, FO_STEP_GRAIN, FO_NEW_GRAIN_AMOUNT},
        {FO_UNIT_HOP_WEIGHT, FO_DEC_HOP_WEIGHT, FO_STEP_HOPS, FO_NEW_HOP_AMOUNT},
        {FO_UNIT_STARTER, FO_DEC_STARTER, 0, 0},
        {FO_UNIT_SMALL_VOLUME, FO_DEC_SMALL_VOLUME, FO_STEP_YEAST, 0},
        {FO_UNIT_MASH_VOLUME, FO_DEC_MASH_VOLUME, 0, 0},
        {FO_UNIT_TEMPERATURE, FO_DEC_TEMPERATURE, 0, 0},
        {FO_UNIT_PRESSURE, FO_DEC_PRESSURE, 0, 0},
        {FO_UNIT_GRAVITY, FO_DEC_GRAVITY, 0, 0},
        {FO_UNIT_COLOR, FO_DEC_COLOR, 0, 0},
        {FO_UNIT_REFRACTOMETER, FO_DEC_REFRACTOMETER, 0, 0},
    };
    for (const auto& row : rows) {
        wxString label;
        // The label is taken from the unit field and set as a text in its own cell; the fields
        // themselves are added with KF_NO_LABEL, or it would appear twice and upset the columns.
        record.GetFieldLabel(row[0], label);
        grid->AddItem(0, label, 0, VGI_STATIC_TEXT);
        for (int i = 0; i < 4; ++i) {
            // An absent setting still takes up its cell. The starter row, for one, gives a label,
            // a unit, decimals and two spacers, five cells in all; without the spacers the next
            // row would start in its fourth column.
            if (row[i] == 0)
                grid->AddItem(0, wxString(), 0, VGI_SPACER);
            else
                grid->AddItem(row[i], wxString(), 0, VGI_FIELD, KF_NO_LABEL);
        }
    }
    AddGroup(page, window, record, grid);
    // The only group here with a proportion: it takes the height left over when the page is taller
    // than its contents.
    AddGroup(page, window, record,
             NewGroup(wxString(), wxVERTICAL, 0, false, {FieldItem(FO_POUNDS_OUNCES), FieldItem(FO_HOP_PRICE_ALT)}), 1,
             wxALIGN_CENTER_HORIZONTAL);
    // The ids of these buttons must stay those registered for OnUnitPreset, which passes the id on
    // to tell the presets apart.
    AddGroup(page, window, record,
             NewGroup(wxString(), wxHORIZONTAL, 0, false,
                      {ButtonItem(7949), SpacerItem(10), ButtonItem(7948), SpacerItem(10), ButtonItem(7950)}),
             0, wxALIGN_CENTER_HORIZONTAL);
    AddGroup(page, window, record,
             NewGroup(GetResText(8429), wxHORIZONTAL, 0, false,
                      {FieldItem(FO_CURRENCY), SpacerItem(5), FieldItem(FO_DECIMAL), SpacerItem(5),
                       FieldItem(FO_CURRENCY_FIRST)}),
             0, wxALIGN_CENTER_HORIZONTAL);
    AddGroup(page, window, record, NewGroup(wxString(), wxHORIZONTAL, 0, false, {FieldItem(FO_DATE_FMT)}));
    return page;
}

wxSizer* BuildBitternessPage(wxWindow* window, KData& record, int) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    AddFieldGroup(page, window, record, Caption(FORM_OPT_BITTERNESS),
                  {FO_H_FORMULA, FO_FIRST_WORT, FO_MASH_HOPS, FO_AROMA_HOPS});
    AddGroup(page, window, record, NewGroup(wxString(), wxVERTICAL, kGroupBorder, false, {TextItem(8985)}));
    AddFieldGroup(page, window, record, GetResText(7887),
                  {FO_LEAF_HOPS, FO_PLUG_HOPS, FO_PELLET_HOPS, FO_HOP_FORM_ADJUST});
    return page;
}

// A titled group of a note above a nested group of fields.
VGroup* NoteAndFields(int titleId, int noteId, std::initializer_list<int> fields) {
    VGroup* group = NewGroup(GetResText(titleId), wxVERTICAL, 0, false, {TextItem(noteId)});
    auto* nested = new VGroup(0, wxString(), wxVERTICAL, kGroupBorder, VGROUP_TWO_COLUMNS);
    for (int id : fields)
        nested->AddItem(id, wxString(), 0, VGI_FIELD);
    group->AddGroup(nested, 0);
    return group;
}

wxSizer* BuildRefractometerOptionsPage(wxWindow* window, KData& record, int) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    AddGroup(page, window, record, NoteAndFields(7974, 7976, {FO_REFRACT_OFFSET}));
    AddGroup(page, window, record,
             NoteAndFields(7975, 7977, {FO_REFRACT_SAMPLE_BRIX, FO_REFRACT_SAMPLE_SG, FO_REFRACT_FACTOR}));
    return page;
}

wxSizer* BuildYeastStarterOptionsPage(wxWindow* window, KData& record, int) {
    // Two vertical columns side by side. The groups go into `left` and `right`, and the page sizer
    // takes over both at the end.
    auto* page = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    AddFieldGroup(left, window, record, GetResText(7999), {FO_PITCH_ALE, FO_PITCH_LAGER, FO_PITCH_HYBRID});
    AddFieldGroup(left, window, record, GetResText(8000), {FO_STARTER_GROWTH, FO_STIR_PLATE});
    AddFieldGroup(left, window, record, GetResText(8001), {FO_DRY_CELLS, FO_DRY_HYDRATION});
    auto* right = new wxBoxSizer(wxVERTICAL);
    AddFieldGroup(
        right, window, record, GetResText(8002),
        {FO_LIQUID_VIABILITY, FO_LIQUID_LOSS, FO_DRY_VIABILITY, FO_DRY_LOSS, FO_CULTURE_VIABILITY, FO_CULTURE_LOSS});
    AddFieldGroup(right, window, record, GetResText(8003), {FO_SLURRY_DENSITY, FO_SLURRY_NON_YEAST});
    page->Add(left, 0, wxEXPAND);
    page->Add(right, 0, wxEXPAND);
    return page;
}

wxSizer* BuildConstantsPage(wxWindow* window, KData& record, int) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    AddFieldGroup(
        page, window, record, GetResText(8240),
        {FO_GRAIN_ABSORPTION, FO_GRAIN_ABSORPTION_BIAB, FO_GRAIN_HEAT, FO_GRAIN_DISPLACEMENT, FO_STEEP_EFFICIENCY});
    AddFieldGroup(page, window, record, GetResText(8239), {FO_FG_ADJUST, FO_FG_SLOPE, FO_FG_BASE});
    AddFieldGroup(page, window, record, GetResText(7900), {FO_BREW_LOG});
    AddFieldGroup(page, window, record, GetResText(8799), {FO_AUTOSAVE});
    AddFieldGroup(page, window, record, GetResText(9092),
                  {FO_ARCHIVE_EDIT, FO_ARCHIVE_DELETE, FO_ARCHIVE_CLOUD, FO_ARCHIVE_MOVE, FO_ARCHIVE_MONTHS});
    return page;
}

wxSizer* BuildViewsPage(wxWindow* window, KData& record, int) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    AddFieldGroup(page, window, record, GetResText(8019), {FO_COLOR_SCHEME, FO_SHOW_START});
    AddFieldGroup(page, window, record, GetResText(8020),
                  {FO_VIEW_DB, FO_VIEW_FOLDER, FO_VIEW_RECIPE, FO_VIEW_COLOR, FO_VIEW_ITEM, FO_VIEW_HELP});
    AddGroup(page, window, record,
             NewGroup(GetResText(8571), wxVERTICAL, kGroupBorder, false,
                      {FieldItem(FO_CONFIRM_CLOSE), FieldItem(FO_RECIPE_VERSIONS), FieldItem(FO_CONFIRM_DELETE)}));
    AddGroup(
        page, window, record,
        NewGroup(GetResText(8572), wxVERTICAL, kGroupBorder, false,
                 {FieldItem(FO_TIPS_VALUES), FieldItem(FO_TIPS_CHOICES), FieldItem(FO_TIPS_CHECK), TextItem(8573)}));
    return page;
}

wxSizer* BuildReportsPage(wxWindow* window, KData& record, int) {
    auto* page = new wxBoxSizer(wxHORIZONTAL);
    // The list is added under the id FO_REPORTS, by which ReportListControl finds it again for the
    // buttons beside it.
    AddGroup(page, window, record, NewGroup(wxString(), wxVERTICAL, 0, false, {FieldItem(FO_REPORTS, KF_NO_LABEL)}));
    auto* buttons = new VGroup(0, wxString(), wxVERTICAL, 0, 0);
    for (int id : {kAddReportCommand, kEditReportCommand, kDeleteReportCommand})
        AddRibbonButton(*buttons, id, 0);
    AddGroup(page, window, record, buttons);
    return page;
}

wxSizer* BuildCloudAccountPage(wxWindow* window, KData& record, int) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    // Built in three steps because order on the page is order of adding: the account fields first,
    // then the links that have an address, then the polling and proxy fields.
    auto* group = NewGroup(Caption(FORM_OPT_ACCOUNT), wxVERTICAL, kGroupBorder, false,
                           {TextItem(8656), FieldItem(FO_CLOUD_USER), FieldItem(FO_CLOUD_PASSWORD, KF_PASSWORD)});
    // The service's own pages, only where the service is configured.
    for (const auto& [id, path] : {std::pair<int, const char*>{kLinkLostPassword, "/lostpassword"},
                                   std::pair<int, const char*>{kLinkNewAccount, "/newuser"}}) {
        // Worked out once, while the page is built: typing another service address further down
        // does not alter links already made. An empty address leaves its link out altogether.
        const wxString address = ZYCloudPageUrl(path);
        if (!address.empty())
            group->AddItem(id, address, 0, VGI_BITMAP_LINK);
    }
    // Repeats NewGroup's handling of fields and texts, since NewGroup can only start a new group
    // and these items must follow the links in the same one.
    for (const PageItem& item : {FieldItem(FO_CLOUD_POLL), TextItem(8843), FieldItem(FO_PROXY),
                                 FieldItem(FO_PROXY_USER), FieldItem(FO_PROXY_PASSWORD, KF_PASSWORD)}) {
        if (item.kind == PageItem::Text)
            group->AddItem(0, GetResText(item.id), 0, VGI_STATIC_TEXT);
        else
            group->AddItem(item.id, wxString(), 0, VGI_FIELD, item.flags);
    }
    AddGroup(page, window, record, group);
    // Where the services are; OK takes only https addresses here.
    AddFieldGroup(page, window, record, GetResText(kTextServicesGroup), {FO_CLOUD_URL, FO_UPDATE_URL, FO_CA_FILE});
    return page;
}

// Unlike the other builders here, this one works on a single report format, a record of
// TABLE_OPTIONS_REPORTS, and is registered with that schema.
wxSizer* BuildReportFormatForm(wxWindow* window, KData& record, int) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* group = new VGroup(0, Caption(FORM_OPT_REPORTS), wxVERTICAL, kGroupBorder, VGROUP_TWO_COLUMNS);
    for (int id : {FR_NAME, FR_TYPE, FR_FILE})
        group->AddItem(id, wxString(), 0, VGI_FIELD);
    group->AddRaisedButton(kBrowseReportCommand, 0);
    AddGroup(page, window, record, group);
    AddGroup(page, window, record, NewGroup(wxString(), wxVERTICAL, kGroupBorder, false, {TextItem(8328)}));
    return page;
}

// --- commands ----------------------------------------------------------------

VPanel* PanelOf(wxWindow* window) { return dynamic_cast<VPanel*>(window); }

// Moves what is typed in the controls into the record. Call it before a command that will end in
// ShowRecord if entries not yet stored have to survive.
void SaveControls(wxWindow* window) {
    if (VPanel* panel = PanelOf(window))
        panel->TransferData(true);
}

// The opposite direction: the controls take the record's values, and whatever was typed since the
// last save is overwritten.
void ShowRecord(wxWindow* window) {
    if (VPanel* panel = PanelOf(window))
        panel->TransferData(false);
}

// Picks from the document's equipment and copies the choice into the options' own equipment
// record, so the default does not depend on the document's record afterwards. Nothing changes if
// there is no document, no equipment list, or no choice.
bool OnChooseDefaultEquipment(int, wxWindow* panel, KData& record) {
    SaveControls(panel);
    KDb* db = GetOptionsDocumentDb();
    const int listId = db ? db->GetTableList(TABLE_EQUIPMENT) : 0;
    if (listId == 0)
        return true;
    KData list(db, listId);
    // The scratch record is made in the document's database, beside the list picked from, and not
    // in the options database.
    const int scratch = db->NewRecord(TABLE_EQUIPMENT);
    const int picked =
        PickDbItem(panel, list, FORM_EQUIPMENT_PICK, VResourceText(FORM_EQUIPMENT_PICK, K_RES_SHORT_NAME), scratch,
                   kDefaultPickVolume, nullptr, false);
    if (picked != 0) {
        KData chosen(db, picked);
        // Overwrites the contents of the existing record rather than storing a new id, so
        // OPTS_DEFAULT_EQUIPMENT goes on naming a record in the database of the options.
        KData(record.GetDb(), record.GetInt(OPTS_DEFAULT_EQUIPMENT)).CopyFrom(chosen);
        // A scratch record the options keep no part of.
        chosen.Delete();
        ShowRecord(panel);
    }
    return true;
}

bool OnEditDefaultEquipment(int, wxWindow* panel, KData& record) {
    KData equipment(record.GetDb(), record.GetInt(OPTS_DEFAULT_EQUIPMENT));
    // Checked before the controls are saved, so without an equipment record the command leaves
    // everything as it was.
    if (!equipment.IsValid())
        return false;
    SaveControls(panel);
    // The equipment is edited in place; the page is refreshed, and with it the equipment's name,
    // only when the editor reports success.
    if (EditInPanel(panel, equipment, TABLE_EQUIPMENT, VResourceText(TABLE_OPTIONS_DIALOG, K_RES_SHORT_NAME)))
        ShowRecord(panel);
    return true;
}

// Shared by the three preset buttons: `id` is the one pressed. The preset changes only the record,
// so the controls must be refilled to show it.
bool OnUnitPreset(int id, wxWindow* panel, KData& record) {
    ApplyUnitPreset(record, id);
    ShowRecord(panel);
    return true;
}

// Null when the window is no panel or has no report list; the commands take that as nothing
// selected.
VListCtrl* ReportListControl(wxWindow* panel) {
    VPanel* page = PanelOf(panel);
    return page ? dynamic_cast<VListCtrl*>(page->FindControl(FO_REPORTS)) : nullptr;
}

// Rebuilds first and selects second, because a format just added has no row until the list is
// rebuilt. An id of 0 asks for no selection.
void ShowReports(wxWindow* panel, int selectId) {
    if (VListCtrl* list = ReportListControl(panel)) {
        list->Rebuild();
        if (selectId != 0)
            list->SelectRecord(selectId, true);
    }
}

bool OnAddReportFormat(int, wxWindow* panel, KData& record) {
    // The answer is the id of the new format, which is then selected, or 0 when none was added and
    // the list can stay as it is.
    if (const int added = AddReportFormat(panel, record))
        ShowReports(panel, added);
    return true;
}

bool OnEditReportFormat(int, wxWindow* panel, KData& record) {
    VListCtrl* list = ReportListControl(panel);
    const int selected = list ? list->GetSelectedId() : 0;
    // The selection is tested first, so the editor is never called with id 0. The id is kept for
    // selecting the same row again after the rebuild.
    if (selected != 0 && EditReportFormat(panel, record, selected))
        ShowReports(panel, selected);
    return true;
}

bool OnDeleteReportFormat(int, wxWindow* panel, KData& record) {
    VListCtrl* list = ReportListControl(panel);
    const int selected = list ? list->GetSelectedId() : 0;
    if (selected != 0 && DeleteReportFormat(record, selected))
        ShowReports(panel, 0);
    return true;
}

// Here `record` is the report format being edited, since this command is registered on the form of
// TABLE_OPTIONS_REPORTS and not on a category.
bool OnBrowseReportFile(int, wxWindow* panel, KData& record) {
    if (BrowseReportFile(panel, record))
        ShowRecord(panel);
    return true;
}

}  // namespace

// The form's command list is read to the end during this call. An initializer_list does not own
// its elements, so a ZYOptionForm must not be stored for later use.
void RegisterOptionForm(KSchema& schema, const ZYOptionForm& form) {
    VDialogTemplate* page = VMakeDialogTemplate(schema, form.id);
    if (!page)
        return;
    page->SetLayout(form.layout);
    for (const auto& [id, function] : form.commands)
        page->SetCommandFunction(id, function);
}

// The dialog's constructor calls this before it makes its pages. A later call replaces the
// database for every page command, including those of a dialog still open.
void SetOptionsDocumentDb(KDb* db) { g_document_db = db; }

KDb* GetOptionsDocumentDb() { return g_document_db; }

void RegisterOptionForms(KDb* optionsDb) {
    // Needs both tables, so DefineOptionsTables has to run first, as the dialog's constructor
    // does. If either schema is missing, no form at all is registered.
    KSchema* opts = optionsDb ? optionsDb->FindSchema(TABLE_OPTIONS_DIALOG) : nullptr;
    KSchema* reports = optionsDb ? optionsDb->FindSchema(TABLE_OPTIONS_REPORTS) : nullptr;
    if (!opts || !reports)
        return;
    // Each command id here must match a control its builder adds: 7948, 7949 and 7950 are the
    // three preset buttons of BuildUnitsPage. Pages with an empty list have fields, texts or links
    // but no command function of their own.
    const ZYOptionForm pages[] = {
        {FORM_OPT_GENERAL,
         BuildGeneralPage,
         {{OPTS_DEFAULT_EQUIPMENT_NAME, OnChooseDefaultEquipment}, {kEditEquipmentCommand, OnEditDefaultEquipment}}},
        {FORM_OPT_UNITS, BuildUnitsPage, {{7948, OnUnitPreset}, {7949, OnUnitPreset}, {7950, OnUnitPreset}}},
        {FORM_OPT_BITTERNESS, BuildBitternessPage, {}},
        {FORM_OPT_REFRACTOMETER, BuildRefractometerOptionsPage, {}},
        {FORM_OPT_YEAST_STARTER, BuildYeastStarterOptionsPage, {}},
        {FORM_OPT_CONSTANTS, BuildConstantsPage, {}},
        {FORM_OPT_VIEWS, BuildViewsPage, {}},
        {FORM_OPT_REPORTS,
         BuildReportsPage,
         {{kAddReportCommand, OnAddReportFormat},
          {kEditReportCommand, OnEditReportFormat},
          {kDeleteReportCommand, OnDeleteReportFormat}}},
        {FORM_OPT_ACCOUNT, BuildCloudAccountPage, {}},
    };
    for (const ZYOptionForm& page : pages)
        RegisterOptionForm(*opts, page);
    RegisterOptionForm(*reports,
                       {FORM_OPT_REPORT_FORMAT, BuildReportFormatForm, {{kBrowseReportCommand, OnBrowseReportFile}}});
    // The single pages and the add-on pages join the same schema as the categories, which lets the
    // dialog attach its one record to any of them by form id.
    RegisterSinglePageForms(*opts);
    RegisterAddOnForms(*opts);
}
