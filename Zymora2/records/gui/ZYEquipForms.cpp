/*
 * Builds the equipment page and the three set-up pages, moves between them and ends the set-up.
 * All four edit the same record, so a page shows what was entered on the one before. A button's
 * command reaches OnEquipmentSetupSwitch, which gets the form from EquipmentSetupTarget and lets
 * the view change to it once the click is over. Finish takes another path and sends the view an
 * OK. RegisterEquipmentForms ties pages, refresh and commands together, and a button does its work
 * only if its command is bound there.
 */
#include "Zymora2/records/gui/ZYEquipForms.h"

#include <vector>

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VFieldControls.h"
#include "VLib/gui/forms/VFieldExchange.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/views/VFrame.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTitleTun = 6683;
constexpr int kTitleBoil = 6684;
constexpr int kTitleBatch = 6685;
constexpr int kTitleNotes = 6686;
constexpr int kTitleEquipment = 6687;
constexpr int kTitleAfterBoil = 9017;
constexpr int kTitleSetupTun = 9024;
constexpr int kSetupTitleBatch = 9045;
constexpr int kSetupTitleBoil = 9046;
constexpr int kSetupTitleTun = 9047;
constexpr int kHintFirst = 8512;
constexpr int kHintLast = 8514;
constexpr int kButtonRowSpace = 450;
constexpr int kSetupTitleHeight = 32;
constexpr int kIconGap = 2;
constexpr int kItemBorder = 2;

// One entry of a set-up page's group: a field (with the 10-pixel space
// before its control unless `flags` say otherwise), an explanation, or a row
// of raised buttons.
struct SetupItem {
    enum Kind { Field, Text, Buttons } kind;
    int id;
    // Flags given by the caller replace this default rather than add to it: a field made with
    // KF_READONLY alone has no space before its control.
    int flags = KF_SPACER;
    // 0 stands for no second button.
    int secondId = 0;
};

SetupItem Field(int id, int flags = KF_SPACER) { return {SetupItem::Field, id, flags}; }
SetupItem Text(int id) { return {SetupItem::Text, id, 0}; }
SetupItem Buttons(int first, int second = 0) { return {SetupItem::Buttons, first, 0, second}; }

// Turns the item list into a group, in the order given. The group is allocated here and belongs to
// the caller; BuildSetupPage holds it in a unique_ptr.
VGroup* NewSetupGroup(int titleId, const std::vector<SetupItem>& items) {
    auto* group = new VGroup(0, GetResText(titleId), wxVERTICAL, kItemBorder, 0);
    for (const SetupItem& item : items) {
        switch (item.kind) {
        case SetupItem::Field:
            group->AddItem(item.id, wxString(), 0, VGI_FIELD, item.flags);
            break;
        case SetupItem::Text:
            // An explanation has no field behind it, so the item id is 0 and the id of the entry
            // serves to look up the text.
            group->AddItem(0, GetResText(item.id), 0, VGI_STATIC_TEXT);
            break;
        case SetupItem::Buttons: {
            // The buttons get a horizontal group of their own, since the outer group stacks its
            // items vertically.
            auto* row = new VGroup(0, wxString(), wxHORIZONTAL, kItemBorder, 0);
            row->AddRaisedButton(item.id, 0);
            if (item.secondId)
                row->AddRaisedButton(item.secondId, 0);
            group->AddGroup(row, 0);
            break;
        }
        }
    }
    return group;
}

// A spacer and a raised button, right of where the page's groups end.
void AddButtonRow(wxSizer* sizer, wxWindow* window, int commandId) {
    // The group may live on the stack: it is needed only until CreateSizer has made the controls.
    // There is no record to pass, as the row holds no field.
    VGroup row(0, wxString(), wxHORIZONTAL, 0, 0);
    row.AddItem(kButtonRowSpace, wxString(), 0, VGI_SPACER);
    row.AddRaisedButton(commandId, 0);
    sizer->Add(row.CreateSizer(window, nullptr, 0), 0, wxALL, kPageGroupBorder);
}

// Without the images or a valid icon the row is left as it was, with no gap either.
void AddEquipmentIcon(wxSizer* row, wxWindow* window) {
    wxBitmap icon;
    const VResourceImages* images = VGetResourceImages();
    if (images && images->LoadIcon(TABLE_EQUIPMENT, icon) && icon.IsOk()) {
        row->AddSpacer(kIconGap);
        row->Add(new VStaticBitmap(window, wxID_ANY, icon), 0, 0, 0);
    }
}

// A set-up page: a title bar over its groups and the way back to the
// equipment page, the equipment icon on the right.
wxSizer* BuildSetupPage(wxWindow* window, KData& equipment, int titleId,
                        std::initializer_list<std::pair<int, std::vector<SetupItem>>> groups) {
    // Horizontal, so that the icon can stand beside the column of groups. The column is added with
    // proportion 1 and takes the free width, which pushes the icon to the right edge.
    wxBoxSizer* page = NewPageBox(wxHORIZONTAL);
    if (!page)
        return nullptr;
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Each set-up page starts with the same command id in its title bar; after a switch
    // OnEquipmentSetupSwitch puts in the button group that belongs to the page shown.
    column->Add(new VTitle(window, wxID_ANY, GetResText(titleId), CMD_EQUIPMENT_SETUP_BATCH, true, VTitle::kViewMargin,
                           kSetupTitleHeight),
                0, wxEXPAND | wxALL, kPageGroupBorder);
    for (const auto& [groupTitle, items] : groups) {
        std::unique_ptr<VGroup> group(NewSetupGroup(groupTitle, items));
        column->Add(group->CreateSizer(window, &equipment, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
    }
    // This row is on all three set-up pages, so CMD_EQUIPMENT_SETUP_DONE has to be in the switch
    // list of each one in RegisterEquipmentForms.
    AddButtonRow(column, window, CMD_EQUIPMENT_SETUP_DONE);
    page->Add(column, 1, wxEXPAND, 0);
    AddEquipmentIcon(page, window);
    return page;
}

// The header and hints stand left of the mash tun group, the boil and batch volumes share the row
// below, and the notes follow. The button at the end leads to the first set-up page.
wxSizer* BuildEquipmentPage(wxWindow* window, KData& equipment, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    AddPageHeader(left, window, equipment, TABLE_EQUIPMENT, kTitleEquipment,
                  {{EQUIP_NAME}, {EQUIP_BREWHOUSE_EFFICIENCY}, {EQUIP_HOP_UTILIZATION}});
    VGroup hints(0, wxString(), wxVERTICAL, kItemBorder, 0);
    for (int hint = kHintFirst; hint <= kHintLast; ++hint)
        hints.AddItem(0, GetResText(hint), 0, VGI_STATIC_TEXT);
    left->Add(hints.CreateSizer(window, nullptr, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
    top->Add(left, 0, wxEXPAND, 0);
    AddPageGroup(top, window, equipment, kTitleTun,
                 {{EQUIP_TUN_VOLUME},
                  {EQUIP_TUN_WEIGHT},
                  {EQUIP_TUN_SPECIFIC_HEAT},
                  {EQUIP_LAUTER_DEADSPACE},
                  {EQUIP_ADJ_TUN_DEADSPACE}});
    page->Add(top, 0, wxEXPAND | wxALL, kPageGroupBorder);

    auto* volumes = new wxBoxSizer(wxHORIZONTAL);
    AddPageGroup(volumes, window, equipment, kTitleBoil,
                 {{EQUIP_TOP_UP_KETTLE},
                  {EQUIP_CALC_BOIL_VOLUME},
                  {EQUIP_BOIL_SIZE},
                  {EQUIP_BOIL_TIME},
                  {EQUIP_BOIL_OFF_PER_HOUR},
                  {EQUIP_BOIL_OFF_IS_RATE},
                  {EQUIP_BOIL_OFF},
                  {EQUIP_EVAP_RATE},
                  {EQUIP_END_OF_BOIL_VOLUME},
                  {EQUIP_COOLING_LOSS_PCT},
                  {EQUIP_COOL_LOSS}});
    AddPageGroup(volumes, window, equipment, kTitleBatch,
                 {{EQUIP_TRUB_CHILLER_LOSS},
                  {EQUIP_TOP_UP_WATER},
                  {EQUIP_BATCH_SIZE},
                  {EQUIP_FERMENTER_LOSS},
                  {EQUIP_FINAL_VOL}});
    page->Add(volumes, 0, wxEXPAND | wxALL, kPageGroupBorder);
    AddPageGroup(page, window, equipment, kTitleNotes, {{EQUIP_NOTES}});
    AddButtonRow(page, window, CMD_EQUIPMENT_SETUP_BATCH);
    return page;
}

// First step: works back from the batch size to the volume at the end of the boil, which the boil
// page takes up again.
wxSizer* BuildEquipmentBatchPage(wxWindow* window, KData& equipment, int) {
    return BuildSetupPage(
        window, equipment, kSetupTitleBatch,
        {{kTitleEquipment,
          {Field(EQUIP_NAME, 0), Text(9014), Field(EQUIP_BATCH_SIZE), Text(9015), Field(EQUIP_FERMENTER_LOSS),
           Text(9016), Field(EQUIP_FINAL_VOL)}},
         {kTitleAfterBoil,
          {Text(9018), Field(EQUIP_TOP_UP_WATER), Text(9019), Field(EQUIP_TRUB_CHILLER_LOSS), Text(9020),
           Field(EQUIP_COOL_LOSS), Field(EQUIP_END_OF_BOIL_VOLUME), Buttons(CMD_EQUIPMENT_SETUP_BOIL)}}});
}

// Second step: opens with the end-of-boil volume that closed the batch page. The name is read-only
// here and serves only to show which equipment is being set up.
wxSizer* BuildEquipmentBoilPage(wxWindow* window, KData& equipment, int) {
    return BuildSetupPage(
        window, equipment, kSetupTitleBoil,
        {{kTitleBoil,
          {Field(EQUIP_NAME, KF_READONLY), Field(EQUIP_END_OF_BOIL_VOLUME), Text(9021), Field(EQUIP_BOIL_TIME),
           Text(9022), Field(EQUIP_BOIL_OFF_PER_HOUR), Text(9023), Field(EQUIP_BOIL_OFF), Field(EQUIP_EVAP_RATE),
           Field(EQUIP_CALC_BOIL_VOLUME, 0), Field(EQUIP_BOIL_SIZE), Text(9033), Text(9034),
           Field(EQUIP_HOP_UTILIZATION), Buttons(CMD_EQUIPMENT_BACK_TO_BATCH, CMD_EQUIPMENT_SETUP_TUN)}}});
}

// Last step: its second button is Finish, which commits the record instead of showing another
// page.
wxSizer* BuildEquipmentTunPage(wxWindow* window, KData& equipment, int) {
    return BuildSetupPage(
        window, equipment, kSetupTitleTun,
        {{kTitleSetupTun,
          {Text(9025), Text(9026), Field(EQUIP_BREWHOUSE_EFFICIENCY), Text(9027), Field(EQUIP_TUN_VOLUME, 0),
           Text(9028), Field(EQUIP_TUN_WEIGHT), Text(9029), Text(9030), Field(EQUIP_TUN_SPECIFIC_HEAT), Text(9031),
           Field(EQUIP_LAUTER_DEADSPACE), Text(9032), Field(EQUIP_ADJ_TUN_DEADSPACE),
           Buttons(CMD_EQUIPMENT_BACK_TO_BOIL, CMD_EQUIPMENT_SETUP_FINISH)}}});
}

// Refresh of the equipment page and of the three set-up pages alike. While the boil size is
// calculated the record is recalculated at each refresh; otherwise the entered number stands.
void RefreshEquipmentPage(wxWindow* window, KData& equipment, int) {
    if (!window || !equipment.IsValid())
        return;
    const bool calculated = EquipmentBoilSizeReadOnly(equipment);
    // Set before the early return, so that switching the calculation off also unlocks the field.
    VSetFieldReadOnly(equipment, window, EQUIP_BOIL_SIZE, calculated);
    if (!calculated)
        return;
    // Recalculate first, then transfer: the other way round the control would show the boil size
    // from before the change. Only this control is written back here.
    RecalcEquipment(equipment);
    VTransferToControl(equipment, VDX(window), EQUIP_BOIL_SIZE);
}

// The set-up pages switch within the record view that edits the equipment;
// a page shown in a modal panel stays as it is. The switch waits until the
// button that asked for it has finished its click, since the new form
// replaces every control of the panel.
bool OnEquipmentSetupSwitch(int id, wxWindow* panel, KData&) {
    // The cast fails when the panel's parent is not a record view, as in a modal panel. The
    // command then does nothing, and the function still returns true.
    auto* view = panel ? dynamic_cast<VView*>(panel->GetParent()) : nullptr;
    const int target = EquipmentSetupTarget(id);
    if (!view || target == 0)
        return true;
    // Captures the view and the target by value but not the panel, whose controls are replaced by
    // ChangeForm. The call is queued on the view itself, so wxWidgets drops it if the view is
    // destroyed first.
    view->CallAfter([view, target] {
        view->ChangeForm(target);
        auto* frame = dynamic_cast<VFrame*>(VGetTopLevelParent(view));
        if (!frame)
            return;
        // Fetched after ChangeForm, since the title bar belongs to the form now shown. The set-up
        // pages find their ribbon group under their own form id; the equipment page uses the one
        // under CMD_EQUIPMENT_SETUP_FINISH.
        if (VTitle* title = view->GetTitleBar())
            if (VGroup* buttons = frame->GetRibbonGroup(target == FORM_EQUIPMENT ? CMD_EQUIPMENT_SETUP_FINISH : target))
                title->SetButtonGroup(buttons, false);
        frame->RestoreGeometry();
    });
    return true;
}

// Finish is the view's OK.
bool OnEquipmentSetupFinish(int, wxWindow* panel, KData&) {
    wxWindow* parent = panel ? panel->GetParent() : nullptr;
    if (!parent)
        return true;
    // Built as a menu command with the id of OK and sent to the panel's parent, so Finish runs the
    // same handler as OK does.
    wxCommandEvent ok(wxEVT_MENU, VCMD_OK);
    wxWindow* button = VFindControl(panel, CMD_EQUIPMENT_SETUP_FINISH);
    // The Finish button is named as the source of the event, or the panel when the button is not
    // found.
    ok.SetEventObject(button ? button : panel);
    // ProcessEvent runs the handler before it returns. Nothing after it touches the panel, which
    // matters if the OK closes the view.
    parent->GetEventHandler()->ProcessEvent(ok);
    return true;
}

// A chosen profile comes whole.
void UpdateEquipmentPickPage(wxWindow* window, KData& equipment, int changedId) {
    CopyChosenItem(window, equipment, changedId, {});
}

}  // namespace

// Next and back commands for the same page share a target: 9035 and 9037 both give the batch form.
// CMD_EQUIPMENT_SETUP_FINISH falls to the default, as it shows no form.
int EquipmentSetupTarget(int commandId) {
    switch (commandId) {
    case CMD_EQUIPMENT_SETUP_BATCH:
    case CMD_EQUIPMENT_BACK_TO_BATCH:
        return FORM_EQUIPMENT_SETUP_BATCH;
    case CMD_EQUIPMENT_SETUP_BOIL:
    case CMD_EQUIPMENT_BACK_TO_BOIL:
        return FORM_EQUIPMENT_SETUP_BOIL;
    case CMD_EQUIPMENT_SETUP_TUN:
        return FORM_EQUIPMENT_SETUP_TUN;
    case CMD_EQUIPMENT_SETUP_DONE:
        return FORM_EQUIPMENT;
    default:
        return 0;
    }
}

bool EquipmentBoilSizeReadOnly(const KData& equipment) { return equipment.GetInt(EQUIP_CALC_BOIL_VOLUME) != 0; }

void RegisterEquipmentForms(KSchema& schema) {
    // One page with the commands that switch away from it. The lists refer to arrays that live
    // only as long as `pages`, so an entry must not be kept beyond this function.
    struct PageForm {
        int formId;
        VLayoutFn layout;
        std::initializer_list<int> switches;
    };
    const PageForm pages[] = {
        {FORM_EQUIPMENT, BuildEquipmentPage, {CMD_EQUIPMENT_SETUP_BATCH}},
        {FORM_EQUIPMENT_SETUP_BATCH, BuildEquipmentBatchPage, {CMD_EQUIPMENT_SETUP_BOIL, CMD_EQUIPMENT_SETUP_DONE}},
        {FORM_EQUIPMENT_SETUP_BOIL,
         BuildEquipmentBoilPage,
         {CMD_EQUIPMENT_BACK_TO_BATCH, CMD_EQUIPMENT_SETUP_TUN, CMD_EQUIPMENT_SETUP_DONE}},
        {FORM_EQUIPMENT_SETUP_TUN, BuildEquipmentTunPage, {CMD_EQUIPMENT_BACK_TO_BOIL, CMD_EQUIPMENT_SETUP_DONE}},
    };
    for (const PageForm& page : pages) {
        RegisterForm(schema, page.formId, page.layout, RefreshEquipmentPage);
        VDialogTemplate* form = VMakeDialogTemplate(schema, page.formId);
        // Without a template the form stays registered, but its buttons get no command functions.
        if (!form)
            continue;
        for (const int command : page.switches)
            form->SetCommandFunction(command, OnEquipmentSetupSwitch);
        // Bound for the tun page alone, the only one that has a Finish button.
        if (page.formId == FORM_EQUIPMENT_SETUP_TUN)
            form->SetCommandFunction(CMD_EQUIPMENT_SETUP_FINISH, OnEquipmentSetupFinish);
    }
    RegisterForm(schema, FORM_EQUIPMENT_PICK, BuildEmptyPage, UpdateEquipmentPickPage);
}
