/*
 * Builds the pages of the brewing tools and ties them to the tool schemas. InstallToolWindows
 * queues RegisterToolForms, which walks the kToolPages table and gives each schema it finds a
 * layout, the shared UpdateToolPage hook and, where the row has one, a button function. When a
 * page updates, UpdateToolPage looks the record's table id up in the same table and passes control
 * to that tool's own hook. The group builders, MarkToolsChanged and ShowToolSettings also serve
 * the tool pages kept in other files. The one piece of changeable state is optionsHook, which
 * stays null until SetToolOptionsHook is called.
 */
#include "Zymora2/tools/gui/ZYToolForms.h"

#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/gui/ZYPageKit.h"
#include "Zymora2/tools/ZYConverterTools.h"
#include "Zymora2/tools/ZYHopTools.h"
#include "Zymora2/tools/ZYMeasurementTools.h"
#include "Zymora2/tools/ZYYeastStarterTool.h"
#include "Zymora2/tools/gui/ZYBrewDayPages.h"
#include "Zymora2/tools/gui/ZYHopToolPages.h"
#include "Zymora2/tools/gui/ZYToolPageKit.h"
#include "Zymora2/tools/gui/ZYWaterProfilePage.h"
#include "Zymora2/tools/gui/ZYYeastStarterPage.h"

namespace {

constexpr int kTitleVolumeUs = 6583;
constexpr int kTitleVolumeMetric = 6584;
constexpr int kTitleVolumeImperial = 6585;
constexpr int kTitleHydrometerReading = 6510;
constexpr int kTitleHydrometerCorrected = 6511;
constexpr int kTitleHydrometerCalibration = 6512;
constexpr int kTitleRefractReading = 6609;
constexpr int kTitleRefractResult = 6610;
constexpr int kTitleRefractAlcohol = 7778;
constexpr int kTextOriginalGravity = 6611;
constexpr int kTitleGravityAdjWort = 8875;
constexpr int kTitleGravityAdjAdd = 8876;
constexpr int kTitleDiluteFirst = 6595;
constexpr int kTitleDiluteSecond = 6596;
constexpr int kTitleDiluteResult = 6597;
constexpr int kTitleWeightVolWeights = 7774;
constexpr int kTitleWeightVolVolume = 7775;
// Used twice: the layout places a button with this id and the refractometer's row in kToolPages
// binds the command to it. Both must use the same id or a click finds no function.
constexpr int kButtonRefractSettings = 7978;
constexpr int kItemBorder = 2;

// Null until a hook is set, so ShowToolSettings tests it before the call.
ToolOptionsHook optionsHook = nullptr;

// Gives back a group made with new; the callers pass it straight to AddGroup of an enclosing group
// and don't delete it themselves. The fields fill the grid in the order of the list.
VGroup* NewFieldGrid(std::initializer_list<int> fields) {
    auto* grid = new VGroup(0, wxString(), wxVERTICAL, kItemBorder, VGROUP_TWO_COLUMNS);
    for (int field : fields)
        grid->AddItem(field, wxString(), 0, VGI_FIELD, 0);
    return grid;
}

// --- layouts ---------------------------------------------------------------------

// The US measures on the left; metric and imperial on the right.
wxSizer* BuildVolumePage(wxWindow* window, KData& tool, int) {
    return GroupAndColumnPage(window, tool,
                              {kTitleVolumeUs,
                               {{CONV_VOLUME_FL_OZ},
                                {CONV_VOLUME_CUP},
                                {CONV_VOLUME_BOTTLE_12OZ},
                                {CONV_VOLUME_PT},
                                {CONV_VOLUME_BOTTLE_22OZ},
                                {CONV_VOLUME_QT},
                                {CONV_VOLUME_GAL},
                                {CONV_VOLUME_BARREL}}},
                              {{kTitleVolumeMetric, {{CONV_VOLUME_ML}, {CONV_VOLUME_L}}},
                               {kTitleVolumeImperial,
                                {{CONV_VOLUME_IMP_OZ},
                                 {CONV_VOLUME_IMP_PT},
                                 {CONV_VOLUME_IMP_QT},
                                 {CONV_VOLUME_IMP_GAL},
                                 {CONV_VOLUME_IMP_BARREL}}}});
}

// The groups stand from top to bottom in the order they are added. A null page box ends the build
// before anything is put into it, and the caller gets null.
wxSizer* BuildHydrometerPage(wxWindow* window, KData& tool, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageGroup(page, window, tool, kTitleHydrometerReading, {{HYDRO_READING}, {HYDRO_SAMPLE_TEMP}});
    AddPageGroup(page, window, tool, kTitleHydrometerCalibration, {{HYDRO_CALIBRATION_TEMP}});
    AddPageGroup(page, window, tool, kTitleHydrometerCorrected, {{HYDRO_CORRECTED}});
    return page;
}

// REFRACT_METHOD on this page steers UpdateRefractometerPage, which enables or disables
// REFRACT_GRAVITY, REFRACT_ABV and REFRACT_ABW and relabels the gravity. A field taken off this
// page or exchanged for another needs the same change in that hook.
wxSizer* BuildRefractometerPage(wxWindow* window, KData& tool, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageGroup(page, window, tool, kTitleRefractReading, {{REFRACT_METHOD}, {REFRACT_READING}, {REFRACT_GRAVITY}});
    AddPageGroup(page, window, tool, kTitleRefractResult, {{REFRACT_RESULT}});
    // The alcohol, and below it the button to the refractometer's settings.
    AddToolGroupWithButton(page, window, tool, kTitleRefractAlcohol, {REFRACT_ABV, REFRACT_ABW},
                           kButtonRefractSettings);
    return page;
}

wxSizer* BuildGravityAdjPage(wxWindow* window, KData& tool, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageGroup(page, window, tool, kTitleGravityAdjWort,
                 {{GRAVADJ_CURRENT_GRAVITY}, {GRAVADJ_VOLUME}, {GRAVADJ_TARGET_GRAVITY}, {GRAVADJ_EXTRACT_TYPE}});
    AddPageGroup(page, window, tool, kTitleGravityAdjAdd, {{GRAVADJ_EXTRACT}, {GRAVADJ_WATER}});
    return page;
}

// DILUTE_BLEND stands above the second volume and gravity because its value decides, in
// UpdateDilutionPage, whether the second gravity can be edited.
wxSizer* BuildDilutionPage(wxWindow* window, KData& tool, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageGroup(page, window, tool, kTitleDiluteFirst, {{DILUTE_FIRST_VOLUME}, {DILUTE_FIRST_GRAVITY}});
    AddPageGroup(page, window, tool, kTitleDiluteSecond,
                 {{DILUTE_BLEND}, {DILUTE_SECOND_VOLUME}, {DILUTE_SECOND_GRAVITY}});
    AddPageGroup(page, window, tool, kTitleDiluteResult, {{DILUTE_TOTAL_VOLUME}, {DILUTE_GRAVITY}});
    return page;
}

wxSizer* BuildWeightVolPage(wxWindow* window, KData& tool, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageGroup(page, window, tool, kTitleWeightVolWeights,
                 {{WEIGHTVOL_FULL}, {WEIGHTVOL_EMPTY}, {WEIGHTVOL_GRAVITY}});
    AddPageGroup(page, window, tool, kTitleWeightVolVolume, {{WEIGHTVOL_VOLUME}});
    return page;
}

// --- update hooks ------------------------------------------------------------------

// The gravity and the alcohol mean something only for a fermented beer; the
// gravity is its original gravity when the final one is wanted.
void UpdateRefractometerPage(wxWindow* window, KData& tool, int) {
    // With REFRACT_WORT_GRAVITY, fermented is false and the three fields are disabled. With
    // REFRACT_FINAL_GRAVITY they are enabled and the gravity takes the original gravity label. Any
    // other method enables them too, but leaves the gravity its ordinary label.
    const int method = tool.GetInt(REFRACT_METHOD);
    const bool fermented = method != REFRACT_WORT_GRAVITY;
    EnableFields(window, tool, {{REFRACT_GRAVITY, fermented}, {REFRACT_ABV, fermented}, {REFRACT_ABW, fermented}});
    wxString label;
    if (method == REFRACT_FINAL_GRAVITY)
        label = GetResText(kTextOriginalGravity);
    else
        tool.GetFieldLabel(REFRACT_GRAVITY, label);
    // Set on each run, not just for the final gravity, so that changing to another method brings
    // the field's own label back.
    SetFieldLabel(window, REFRACT_GRAVITY, label);
    // A label of another length moves its row's controls.
    if (window)
        window->Layout();
}

// Water has no gravity of its own to give.
void UpdateDilutionPage(wxWindow* window, KData& tool, int) {
    // A blend of 1 enables the second gravity and any other value disables it. Both cases go
    // through the same call, so switching back and forth needs no remembered state.
    EnableFields(window, tool, {{DILUTE_SECOND_GRAVITY, tool.GetInt(DILUTE_BLEND) == 1}});
}

// --- buttons -------------------------------------------------------------------------

bool ShowRefractometerSettings(int, wxWindow* window, KData& tool) {
    return ShowToolSettings(window, tool, OPTIONS_PAGE_REFRACTOMETER);
}

// --- the pages of the tools ------------------------------------------------------------

struct ToolPage {
    // Serves as the key for FindSchema and RegisterForm, and is compared with the record's table
    // id in UpdateToolPage.
    int toolId;
    VLayoutFn layout;  // none: the default grid
    // Called through UpdateToolPage and not registered itself; null means the tool needs nothing
    // beyond the shared marking of edits.
    VUpdateHookFn update;
    // Read only when button is set; rows without a function hold 0 here.
    int buttonId;
    VDialogTemplateFn button;
};

// Tools with neither layout nor hook are still listed, because registration from this table is
// what gives them UpdateToolPage and so keeps their edits. A row has room for one button only; the
// water profile and bitterness tools get theirs after the loop in RegisterToolForms.
const ToolPage kToolPages[] = {
    {TOOL_TEMPERATURE, nullptr, nullptr, 0, nullptr},
    {TOOL_SPECIFIC_GRAVITY, nullptr, nullptr, 0, nullptr},
    {TOOL_PRESSURE, nullptr, nullptr, 0, nullptr},
    {TOOL_WEIGHT, nullptr, nullptr, 0, nullptr},
    {TOOL_VOLUME, BuildVolumePage, nullptr, 0, nullptr},
    {TOOL_HYDROMETER, BuildHydrometerPage, nullptr, 0, nullptr},
    {TOOL_REFRACTOMETER, BuildRefractometerPage, UpdateRefractometerPage, kButtonRefractSettings,
     ShowRefractometerSettings},
    {TOOL_GRAVITY_ADJ, BuildGravityAdjPage, nullptr, 0, nullptr},
    {TOOL_DILUTION, BuildDilutionPage, UpdateDilutionPage, 0, nullptr},
    {TOOL_WEIGHT_VOL, BuildWeightVolPage, nullptr, 0, nullptr},
    // the water profile (its buttons: RegisterWaterProfileButtons)
    {TOOL_WATER_PROFILE, BuildWaterProfilePage, nullptr, 0, nullptr},
    // hop ageing, yeast starter and hop bitterness
    {TOOL_HOP_AGE, BuildHopAgePage, nullptr, BTN_HOPAGE_TAKE_HOP, TakeHopForAgeing},
    {TOOL_YEAST_STARTER, BuildYeastStarterPage, UpdateYeastStarterPage, BTN_STARTER_SETTINGS, ShowYeastStarterSettings},
    {TOOL_BITTERNESS, BuildBitternessPage, UpdateBitternessPage, 0, nullptr},
    // the brew-day calculators
    {TOOL_WATER_NEEDED, BuildWaterNeededPage, UpdateWaterNeededPage, 0, nullptr},
    {TOOL_INFUSION, BuildInfusionPage, UpdateInfusionPage, 0, nullptr},
    {TOOL_MASH_ADJUST, BuildMashAdjustPage, nullptr, 0, nullptr},
    {TOOL_DECOCTION, BuildDecoctionPage, nullptr, 0, nullptr},
    {TOOL_BOIL_OFF, BuildBoilOffPage, nullptr, 0, nullptr},
    {TOOL_ATTENUATION, BuildAttenuationPage, nullptr, 0, nullptr},
    {TOOL_CARBONATION, BuildCarbonationPage, nullptr, 0, nullptr},
};

// Every tool page's hook: an edit is kept with the Tools list, then the
// tool's own hook runs.
void UpdateToolPage(wxWindow* window, KData& tool, int changedId) {
    // A changedId of 0 names no edited field, so such an update still runs the tool's hook below
    // but leaves the list unmarked.
    if (changedId != 0)
        MarkToolsChanged(tool);
    for (const ToolPage& page : kToolPages)
        if (page.toolId == tool.GetTableId() && page.update)
            page.update(window, tool, changedId);
}

}  // namespace

// The dirty flag goes on the list that holds the tools, not on the tool's record, which is why a
// const tool is enough. Without a database the list id is 0, and the IsList test keeps the flag
// from being set on something that is no list.
void MarkToolsChanged(const KData& tool) {
    KDb* db = tool.GetDb();
    KData tools(db, db ? db->GetTableList(TABLE_TOOLS) : 0);
    if (tools.IsList())
        tools.SetDirty(true);
}

// Nests two groups in the titled one: the field grid first, then a row for the button, so the
// button comes out below the fields. This only places the button; its function has to be attached
// to the form under the same buttonId. The outer group is a local that lives just long enough to
// create the sizer handed to the parent.
void AddToolGroupWithButton(wxSizer* parent, wxWindow* window, KData& tool, int titleId,
                            std::initializer_list<int> fields, int buttonId) {
    VGroup group(0, GetResText(titleId), wxVERTICAL, kItemBorder, 0);
    group.AddGroup(NewFieldGrid(fields), 0);
    auto* buttons = new VGroup(0, wxString(), wxHORIZONTAL, kItemBorder, 0);
    buttons->AddRaisedButton(buttonId, 0);
    group.AddGroup(buttons, 0);
    parent->Add(group.CreateSizer(window, &tool, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
}

// The outer group is horizontal, which puts the two grids beside each other; each keeps its own
// two columns, so the lists may differ in length.
void AddToolGroupOfTwo(wxSizer* parent, wxWindow* window, KData& tool, int titleId, std::initializer_list<int> left,
                       std::initializer_list<int> right) {
    VGroup group(0, GetResText(titleId), wxHORIZONTAL, kItemBorder, 0);
    group.AddGroup(NewFieldGrid(left), 0);
    group.AddGroup(NewFieldGrid(right), 0);
    parent->Add(group.CreateSizer(window, &tool, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
}

// The page's values are stored first, since ShowRecordAgain at the end shows the record anew and
// would otherwise lose what was typed but not yet stored. The hook's answer is not used: the list
// is marked and the page shown again after a cancelled dialog too.
bool ShowToolSettings(wxWindow* window, KData& tool, int pageId) {
    auto* panel = dynamic_cast<VPanel*>(window);
    if (panel)
        panel->TransferData(true);
    // The dialog stores and shows again every open form itself, around the
    // change of units it may make.
    if (optionsHook && window)
        optionsHook(wxGetTopLevelParent(window), pageId);
    MarkToolsChanged(tool);
    ShowRecordAgain(window);
    return true;
}

// A tool whose schema the database lacks is skipped, and the others are still registered.
void RegisterToolForms(KDb* db) {
    if (!db)
        return;
    for (const ToolPage& page : kToolPages) {
        KSchema* schema = db->FindSchema(page.toolId);
        if (!schema)
            continue;
        // The shared hook is registered in place of page.update; passing page.update here would
        // stop edits on that tool from marking the Tools list.
        RegisterForm(*schema, page.toolId, page.layout, UpdateToolPage);
        if (page.button)
            if (VDialogTemplate* form = VMakeDialogTemplate(*schema, page.toolId))
                form->SetCommandFunction(page.buttonId, page.button);
    }
    if (KSchema* waterProfile = db->FindSchema(TOOL_WATER_PROFILE))
        RegisterWaterProfileButtons(*waterProfile);
    // The bitterness tool has a button for each change of its hop list.
    if (KSchema* bitterness = db->FindSchema(TOOL_BITTERNESS))
        if (VDialogTemplate* form = VMakeDialogTemplate(*bitterness, TOOL_BITTERNESS))
            AddBitternessCommands(*form);
}

// Nothing is registered at this point; the function is only handed over, to be called later with a
// database.
void InstallToolWindows() { ZYDocument::AddFormRegistration(RegisterToolForms); }

// Replaces the hook set before; passing null returns settings buttons to working without a dialog.
void SetToolOptionsHook(ToolOptionsHook hook) { optionsHook = hook; }
