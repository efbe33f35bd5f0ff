#include "Zymora2/tools/gui/ZYWaterProfilePage.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "VLib/core/brewing/VSaltSolver.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VFieldControls.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYWater.h"
#include "Zymora2/records/gui/ZYPageKit.h"
#include "Zymora2/tools/ZYWaterProfileTool.h"
#include "Zymora2/tools/gui/ZYToolPageKit.h"

namespace {

constexpr int kTitleGrid = 7838;
constexpr int kTextResult = 7836;
constexpr int kTextDifference = 7837;
constexpr int kTextNoTargetWater = 7848;
constexpr int kButtonStoreSalts = 7821;
constexpr int kButtonReset = 7822;
constexpr int kButtonLoadSource = 7823;
constexpr int kButtonLoadDilution = 7824;
constexpr int kButtonLoadTarget = 7825;
constexpr int kButtonSaveAsNew = 7826;
constexpr int kButtonSolve = 7847;
constexpr int kGridRows = 12;
// A water's volume stands under its button, in the first column, so that
// the six ion columns stay in sight in a window 1024 pixels wide.
constexpr int kGridColumns = 8;
constexpr int kButtonGap = 8;

const char* const kIonHeads[VION_COUNT] = {"Ca", "Mg", "Na", "SO4", "Cl", "HCO3"};

// --- the page ------------------------------------------------------------------

void AddEmpty(VGroup& grid) { grid.AddItem(0, wxString(), 0, VGI_SPACER); }
void AddText(VGroup& grid, const wxString& text) { grid.AddItem(0, text, 0, VGI_STATIC_TEXT); }
void AddBareField(VGroup& grid, int fieldId) { grid.AddItem(fieldId, wxString(), 0, VGI_FIELD, KF_NO_LABEL); }
void AddIonFields(VGroup& grid, int firstField) {
    for (int ion = 0; ion < VION_COUNT; ++ion)
        AddBareField(grid, WaterIonField(firstField, ion));
}

// A water's row: its button with its volume under it, its name, then its ions.
void AddWaterRow(VGroup& grid, int buttonId, int volumeField, int nameField, int firstIon) {
    if (volumeField) {
        auto* buttonAndVolume = new VGroup(0, wxString(), wxVERTICAL, 0, 0);
        buttonAndVolume->AddRaisedButton(buttonId, 0);
        AddBareField(*buttonAndVolume, volumeField);
        grid.AddGroup(buttonAndVolume, 0);
    } else {
        grid.AddRaisedButton(buttonId, 0);
    }
    AddBareField(grid, nameField);
    AddIonFields(grid, firstIon);
}

// A row headed by a text, with a button where the waters have their names,
// then ions. The button stands in the wide name column, so that the first
// column stays as narrow as the water buttons.
void AddTextRow(VGroup& grid, int textId, int buttonId, int firstIon) {
    AddText(grid, GetResText(textId));
    if (buttonId)
        grid.AddRaisedButton(buttonId, 0);
    else
        AddEmpty(grid);
    AddIonFields(grid, firstIon);
}

// A salt with its label, and the ppm it adds under each ion it carries. The
// salts' boxes stand at the right of the name column, so that they make one
// column whatever their labels' widths.
void AddSaltRow(VGroup& grid, int salt) {
    AddEmpty(grid);
    grid.AddItem(WaterSaltField(salt), wxString(), 0, VGI_FIELD, KF_ALIGN_RIGHT);
    for (int ion = 0; ion < VION_COUNT; ++ion) {
        const int contribution = WaterContributionField(salt, ion);
        if (contribution)
            AddBareField(grid, contribution);
        else
            AddEmpty(grid);
    }
}

// The name boxes take the Water table's names: each is widened to show the
// longest whole, up to twice its own width. The toolkit gives a box its
// final font and margins once it is on screen, so a loaded water fits them
// again.
void FitNamesToWaters(wxWindow* window, KData& tool) {
    KDb* db = tool.GetDb();
    wxString longest;
    int longestWidth = 0;
    const KData waters(db, db->GetTableList(TABLE_WATER));
    for (int id : waters.GetItemIds()) {
        const KData water(db, id);
        if (!water.IsValid() || water.IsList())
            continue;
        const wxString name = GetFieldText(water, WATER_NAME);
        const int width = window->GetTextExtent(name).x;
        if (width > longestWidth) {
            longest = name;
            longestWidth = width;
        }
    }
    for (int field : {WPROF_SOURCE_NAME, WPROF_DILUTION_NAME, WPROF_TARGET_NAME}) {
        auto* box = dynamic_cast<wxTextCtrl*>(VFindControl(window, field));
        if (!box)
            continue;
        const int own = VGetControlSize(tool, field).x;
        const int width = std::min(std::max(own, box->GetSizeFromText(longest).x), 2 * own);
        box->SetMinSize(wxSize(width, box->GetSize().y));
    }
}

// --- the buttons -------------------------------------------------------------------

void RefreshAllViews(KDb* db) {
    if (auto* document = dynamic_cast<ZYDocument*>(db->document))
        document->DataCommands().RefreshViews(nullptr);
}

// The tool's record changed outside the page's controls.
void ShowToolAgain(wxWindow* window, const KData& tool) {
    MarkToolsChanged(tool);
    ShowRecordAgain(window);
}

WaterRole RoleOfButton(int buttonId) {
    if (buttonId == kButtonLoadDilution)
        return WaterRole::Dilution;
    return buttonId == kButtonLoadTarget ? WaterRole::Target : WaterRole::Source;
}

wxString ButtonTitle(int buttonId) { return VResourceText(buttonId, K_RES_SHORT_NAME); }

KData WaterList(KDb* db) { return KData(db, db->GetTableList(TABLE_WATER)); }

// The user picks a water into a new record holding the role's volume; the
// record goes whatever the answer.
bool LoadWater(int buttonId, wxWindow* window, KData& tool) {
    KDb* db = tool.GetDb();
    const WaterRole role = RoleOfButton(buttonId);
    const double volume = WaterPickVolume(tool, role);
    KData working(db, db->NewRecord(TABLE_WATER));
    working.SetDouble(WATER_AMOUNT_VOLUME, volume);
    KData waters = WaterList(db);
    // A cancelled pick has deleted the record already.
    if (PickDbItem(window, waters, FORM_WATER_PICK, ButtonTitle(buttonId), working.GetId(), volume) == 0)
        return true;
    TakeWaterIntoTool(tool, working, role);
    working.Delete();
    ShowToolAgain(window, tool);
    FitNamesToWaters(window, tool);
    if (auto* panel = dynamic_cast<VPanel*>(window))
        panel->FitToControls();
    return true;
}

// The first water (no folder) of the list named exactly so.
int FindWaterNamed(const KData& waters, const wxString& name) {
    for (int id : waters.GetItemIds()) {
        const KData water(waters.GetDb(), id);
        if (water.IsValid() && !water.IsList() && GetFieldText(water, WATER_NAME) == name)
            return id;
    }
    return 0;
}

// The salts go into the target's stored water once the user accepts them on
// a copy of it. Not undoable, but autosave writes the change.
bool StoreSalts(int buttonId, wxWindow* window, KData& tool) {
    KDb* db = tool.GetDb();
    KData stored(db, FindWaterNamed(WaterList(db), tool.GetText(WPROF_TARGET_NAME)));
    if (!stored.IsValid()) {
        VLibError(GetResText(kTextNoTargetWater));
        return true;
    }
    KData copy(db, stored.Duplicate());
    PutSaltsIntoWater(tool, copy);
    if (EditInPanel(window, copy, FORM_WATER, ButtonTitle(buttonId))) {
        stored.CopyFrom(copy);
        MarkTableDirty(db, TABLE_WATER);
        RefreshAllViews(db);
    }
    copy.Delete();
    return true;
}

// A new water of the result, which the user names; kept only on OK.
bool SaveAsNewWater(int buttonId, wxWindow* window, KData& tool) {
    KDb* db = tool.GetDb();
    KData water(db, db->NewRecord(TABLE_WATER));
    PutResultIntoWater(tool, water);
    if (!EditInPanel(window, water, FORM_WATER, ButtonTitle(buttonId))) {
        water.Delete();
        return true;
    }
    WaterList(db).AddItem(water.GetId());
    MarkTableDirty(db, TABLE_WATER);
    RefreshAllViews(db);
    return true;
}

bool Solve(int, wxWindow* window, KData& tool) {
    SolveWaterProfileSalts(tool);
    ShowToolAgain(window, tool);
    return true;
}

bool Reset(int, wxWindow* window, KData& tool) {
    ResetWaterProfileTool(tool);
    ShowToolAgain(window, tool);
    return true;
}

}  // namespace

wxSizer* BuildWaterProfilePage(wxWindow* window, KData& tool, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    VGroup grid(kGridRows, kGridColumns, GetResText(kTitleGrid), 0);
    for (int column = 0; column < 2; ++column)
        AddEmpty(grid);
    for (const char* head : kIonHeads)
        AddText(grid, head);
    AddWaterRow(grid, kButtonLoadSource, WPROF_SOURCE_VOLUME, WPROF_SOURCE_NAME, WPROF_SOURCE_IONS);
    for (int salt = 0; salt < VSALT_COUNT; ++salt)
        AddSaltRow(grid, salt);
    AddWaterRow(grid, kButtonLoadDilution, WPROF_DILUTION_VOLUME, WPROF_DILUTION_NAME, WPROF_DILUTION_IONS);
    AddTextRow(grid, kTextResult, kButtonSaveAsNew, WPROF_RESULT_IONS);
    AddWaterRow(grid, kButtonLoadTarget, 0, WPROF_TARGET_NAME, WPROF_TARGET_IONS);
    AddTextRow(grid, kTextDifference, 0, WPROF_DIFFERENCE_IONS);
    page->Add(grid.CreateSizer(window, &tool, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
    FitNamesToWaters(window, tool);

    VGroup buttons(0, wxString(), wxHORIZONTAL, kPageGroupBorder, 0);
    buttons.AddRaisedButton(kButtonSolve, 0);
    buttons.AddItem(kButtonGap, wxString(), 0, VGI_SPACER);
    buttons.AddRaisedButton(kButtonReset, 0);
    buttons.AddItem(kButtonGap, wxString(), 0, VGI_SPACER);
    buttons.AddRaisedButton(kButtonStoreSalts, 0);
    page->Add(buttons.CreateSizer(window, &tool, 0), 0, wxALL, kPageGroupBorder);
    return page;
}

void RegisterWaterProfileButtons(KSchema& schema) {
    VDialogTemplate* form = VMakeDialogTemplate(schema, TOOL_WATER_PROFILE);
    if (!form)
        return;
    for (int load : {kButtonLoadSource, kButtonLoadDilution, kButtonLoadTarget})
        form->SetCommandFunction(load, LoadWater);
    form->SetCommandFunction(kButtonSaveAsNew, SaveAsNewWater);
    form->SetCommandFunction(kButtonStoreSalts, StoreSalts);
    form->SetCommandFunction(kButtonSolve, Solve);
    form->SetCommandFunction(kButtonReset, Reset);
}
