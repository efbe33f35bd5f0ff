/*
 * Turns a declared list of items into sizers and controls. The Add methods only append to the
 * list; CreateSizer then makes the title, gets one item sizer from CreateItemSizer and hands the
 * items in order to CreateItem, which switches on the low byte of the kind word and comes back to
 * CreateSizer for a nested group. What an item's slots mean depends on its kind, so the Add method
 * and the matching case must agree. The height of the first field row built is shared by the whole
 * program and flows into spacers declared later.
 */
#include "VLib/gui/forms/VGroup.h"

#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/resources/VHelp.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/gui/controls/VAnimation.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VSlider.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/forms/VFieldControlBuilder.h"
#include "VLib/gui/forms/VSharedColumnsGrid.h"
#include "VLib/gui/forms/VSizerFlags.h"
#include "VLib/gui/forms/VTitleFactory.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/theme/VTheme.h"

// Read when a spacer is declared, not when it is built: a spacer added while this is still 0 keeps
// a height of 0.
int g_field_row_height = 0;

namespace {

// Separates the kind from the option bits above it: 0x401 is VGI_RAISED (0x400) with VGI_BUTTON
// (1), and the mask leaves 1.
constexpr int kKindMask = 0xff;
constexpr int kLineBorder = 3;
constexpr int kChoiceWidth = 80;
constexpr int kSliderHeight = 24;

// Without VGI_RAISED the button is flat, so a bare VGI_BUTTON gives label right, push and flat.
long ButtonStyle(int kind) {
    long style = VBUTTON_LABEL_RIGHT | (kind & VGI_TOGGLE ? VBUTTON_TOGGLE : VBUTTON_PUSH);
    if (!(kind & VGI_RAISED))
        style |= VBUTTON_FLAT;
    if (kind & VGI_SPLIT)
        style |= VBUTTON_SPLIT;
    // The style can hold one label position only, so it is cut down to the bits that say nothing
    // of position before the new one is added.
    if (kind & VGI_LABEL_BELOW)
        style = (style & (VBUTTON_FLAT | VBUTTON_SPLIT | VBUTTON_PUSH | VBUTTON_TOGGLE)) | VBUTTON_LABEL_BELOW;
    return style;
}

// A link of the form's background; null when it would have neither text nor address.
wxHyperlinkCtrl* MakeLink(wxWindow* window, int id, const wxString& text, const wxString& url) {
    // wxHyperlinkCtrl asserts when both are empty; with one of them given it uses that one for the
    // other too.
    if (text.empty() && url.empty())
        return nullptr;
    auto* link =
        new wxHyperlinkCtrl(window, id, text, url, wxDefaultPosition, wxDefaultSize, wxHL_DEFAULT_STYLE, "hyperlink");
    link->SetBackgroundColour(VTheme::Get().m_form_background);
    return link;
}

// Zero means that the item has no id. Letting wx pick one keeps several unnamed texts from sharing
// id 0.
int WindowId(int id) { return id == 0 ? wxID_ANY : id; }

// A button with the icon of its resource, and the resource's tip unless the
// button brings its own.
VButton* NewButton(wxWindow* window, int id, const wxString& label, int resId, int pixels, long style) {
    auto* button = new VButton(window, id, label, VResourceBitmap(resId, pixels), style);
    if (button->GetToolTipText().empty()) {
        const wxString tip = VResourceText(resId, K_RES_TIP);
        if (!tip.empty())
            button->SetToolTip(tip);
    }
    return button;
}

}  // namespace

VGroup::VGroup(int rows, int cols, const wxString& title, int flags)
    : m_title(title), m_group_flags(flags), m_rows(rows), m_cols(cols) {}

// Leaves rows and columns at 0, so the items run along `orientation` unless the flags ask for two
// columns. The other constructor sets them, and a value above 0 in either makes a grid that
// ignores m_orient.
VGroup::VGroup(int titleIconId, const wxString& title, int orientation, int itemBorder, int flags)
    : m_orient(orientation),
      m_title(title),
      m_item_border(itemBorder),
      m_title_icon(titleIconId),
      m_group_flags(flags) {}

// Takes `data` over: it must come from new and have no other owner, and it is deleted with the
// group. The numbers are stored as given and get their meaning in CreateItem.
int VGroup::AddItem(int id, const wxString& label, int resId, int kind, int flags, KObject* data, int extra1,
                    int extra2) {
    Item item;
    item.id = id;
    item.label = label;
    item.resId = resId;
    item.kind = kind;
    item.flags = flags;
    item.data.reset(data);
    item.extra1 = extra1;
    item.extra2 = extra2;
    // An item owns its data and can only be moved. Growing the vector invalidates references
    // obtained from GetItem, so hold on to the index across further adds.
    items_.push_back(std::move(item));
    return GetItemCount() - 1;
}

int VGroup::AddTitle(int id) { return AddItem(id, wxString(), id, VGI_TITLE); }

void VGroup::AddGroup(VGroup* group, int sizerFlags) { AddItem(0, wxString(), 0, VGI_GROUP, sizerFlags, group); }

// The second command travels in the flags slot. CreateItem therefore reads no alignment for this
// kind and places the button with the base flags alone.
int VGroup::AddBitmapButton(int id, int splitId) { return AddItem(id, wxString(), id, VGI_BITMAP_BUTTON, splitId); }

int VGroup::AddRaisedButton(int id, int flags) {
    return AddItem(id, VResourceText(id, K_RES_SHORT_NAME), id, VGI_BUTTON | VGI_RAISED, flags);
}

// Reuses the general slots: the value field goes into resId, the low field into flags, the high
// field into extra1 and the width into extra2. The slider case of CreateItem reads them back from
// the same places.
int VGroup::AddSlider(int id, int width, int valueField, int lowField, int highField) {
    return AddItem(id, wxString(), valueField, VGI_SLIDER, lowField, nullptr, highField, width);
}

int VGroup::AddSpacer() {
    const int first = AddItem(g_field_row_height, wxString(), 0, VGI_SPACER);
    // The second gap fills the control column. With one gap only, the cells after it would shift
    // by one and labels would land in the control column.
    if (m_group_flags & VGROUP_TWO_COLUMNS)
        AddItem(g_field_row_height, wxString(), 0, VGI_SPACER);
    return first;
}

// The group's size and the item's bits are merged, so an item can ask for larger icons than its
// group but not for smaller ones. With m_icon_size 0x800 and kind 0x1001 both size bits are set,
// and large wins because it is tested first.
int VGroup::IconPixels(int kind) const {
    const int word = m_icon_size | kind;
    if (word & VGI_LARGE)
        return VResourceImages::kLarge;
    return word & VGI_MEDIUM ? VResourceImages::kMedium : VResourceImages::kSmall;
}

wxBoxSizer* VGroup::CreateSizer(wxWindow* window, KData* record, int sizerFlags) {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    // The caller still gets an empty sizer, so it can add the result to its layout without a null
    // test.
    if (!window) {
        VASSERT(false);
        return outer;
    }
    // Items go straight into the outer sizer unless a static box replaces it as their container; a
    // band title is only placed above them. Without a title text neither the box flag nor the
    // title icon has an effect.
    wxSizer* container = outer;
    if (!m_title.empty()) {
        if (m_group_flags & VGROUP_STATIC_BOX) {
            container = new wxStaticBoxSizer(wxVERTICAL, window, m_title);
            outer->Add(container, 0, wxEXPAND | wxALL, m_border);
        } else {
            VTitleSpec title;
            title.caption = m_title;
            title.iconId = m_title_icon;
            title.fitCaption = m_title_icon != 0;
            title.margin = 1;
            title.themeStyle = VTHEME_BAND;
            outer->Add(VCreateTitle(window, title), 0, wxEXPAND | wxALL, m_border);
        }
    }
    wxSizer* items = CreateItemSizer(window, container, sizerFlags);
    // The order of the items is the layout: grids fill their cells row by row, and an item that
    // builds nothing leaves no empty cell, so the items after it move up.
    for (int index = 0; index < GetItemCount(); ++index)
        CreateItem(window, items, record, index, sizerFlags);
    return outer;
}

// Tests three shapes in order: explicit rows or columns, the two-column grid, then a box along
// m_orient. Rows or columns win over VGROUP_TWO_COLUMNS here, but CreateFieldItem looks at the
// flag alone and then hands the explicit grid to the field builder. Shared columns count only in
// the first shape.
wxSizer* VGroup::CreateItemSizer(wxWindow*, wxSizer* container, int sizerFlags) const {
    if (m_rows > 0 || m_cols > 0) {
        auto* grid = sharedColumns_ ? new VSharedColumnsGridSizer(m_rows, m_cols, m_border, m_border, sharedColumns_)
                                    : new wxFlexGridSizer(m_rows, m_cols, m_border, m_border);
        container->Add(grid, 0, wxEXPAND | wxALL, m_border);
        return grid;
    }
    if (m_group_flags & VGROUP_TWO_COLUMNS) {
        // In this constructor the 2 is the number of columns; rows are added as the cells fill.
        auto* grid = new wxFlexGridSizer(2, m_border, m_border);
        VSizerAdd(container, grid, 0, sizerFlags | wxLEFT, m_border);
        return grid;
    }
    auto* box = new wxBoxSizer(m_orient);
    container->Add(box, 0, wxEXPAND | wxALL, m_border);
    return box;
}

void VGroup::CreateItem(wxWindow* window, wxSizer* sizer, KData* record, int index, int sizerFlags) {
    if (!window || !sizer || index < 0 || index >= GetItemCount()) {
        VASSERT(false);
        return;
    }
    const Item& item = items_[static_cast<size_t>(index)];
    int base = sizerFlags | m_item_sizer_flags;
    // The border lies across the run of the items: it indents a vertical group from the left and
    // lowers a horizontal one from the top. Buttons and fields use m_item_border as its width, the
    // other kinds m_border or 0.
    if (m_item_border != 0)
        base |= m_orient == wxVERTICAL ? wxLEFT : wxTOP;
    // Serves links, static texts and text controls, whose flags slot holds alignment. A choice
    // keeps its width in that slot, a slider a field id and a bitmap button a command, which must
    // not be read as alignment.
    const int aligned = base | VItemAlignment(item.flags);

    switch (item.kind & kKindMask) {
    case VGI_BUTTON:
        CreateButtonItem(window, sizer, item, base);
        break;
    case VGI_LINE:
        sizer->Add(new wxStaticLine(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL, "staticLine"), 0,
                   wxEXPAND | wxALL, kLineBorder);
        break;
    case VGI_FIELD:
        CreateFieldItem(window, sizer, record, item, base);
        break;
    case VGI_TITLE: {
        VTitleSpec title;
        title.caption = VResourceText(item.id, K_RES_MENU_NAME);
        title.iconId = item.id;
        title.subtitle = VResourceText(item.id, K_RES_TIP);
        sizer->Add(VCreateTitle(window, title), 0, wxEXPAND | wxALL, m_border);
        break;
    }
    case VGI_GROUP:
        // The nested group starts with sizer flags 0 and uses its own borders and icon size;
        // item.flags only place the finished sizer. Data that is null or no VGroup builds nothing.
        if (auto* nested = dynamic_cast<VGroup*>(item.data.get()))
            VSizerAdd(sizer, nested->CreateSizer(window, record, 0), 0, item.flags | wxALL, m_border);
        break;
    case VGI_BITMAP_BUTTON: {
        const long style = item.kind & VGI_RAISED ? VBUTTON_SPLIT | VBUTTON_PUSH | VBUTTON_LABEL_RIGHT
                                                  : VBUTTON_SPLIT | VBUTTON_PUSH | VBUTTON_LABEL_RIGHT | VBUTTON_FLAT;
        auto* button =
            new VButton(window, item.id, wxString(), VResourceBitmap(item.resId, IconPixels(item.kind)), style);
        button->SetSecondId(item.flags);
        VSizerAdd(sizer, button, 0, base, m_border);
        break;
    }
    case VGI_BITMAP_LINK:
        CreateLinkItem(window, sizer, item, aligned);
        break;
    case VGI_CHOICE:
        CreateChoiceItem(window, sizer, item, base);
        break;
    case VGI_STATIC_TEXT:
        VSizerAdd(
            sizer,
            new VStaticText(window, WindowId(item.id), item.label, wxDefaultPosition, wxDefaultSize, 0, "KStaticText"),
            0, aligned | wxALL, m_border);
        break;
    case VGI_SPACER:
        if (item.id >= 0)
            sizer->AddSpacer(item.id);
        else
            sizer->AddStretchSpacer(1);
        break;
    case VGI_SLIDER: {
        auto* slider = new VSlider(window, item.id, wxDefaultPosition, wxSize(item.extra2, kSliderHeight),
                                   wxBORDER_NONE | wxHORIZONTAL, wxDefaultValidator, "vslider");
        // The constructor gets neither the record nor the field ids, so all four are set before
        // the first update.
        slider->m_record = record;
        slider->m_value_field = item.resId;
        slider->m_low_field = item.flags;
        slider->m_high_field = item.extra1;
        slider->UpdateFromRecord();
        sizer->Add(slider, 0, 0, 0);
        break;
    }
    case VGI_HELP_LINK:
        if (wxHyperlinkCtrl* link = MakeLink(window, item.id, VResourceText(item.id, K_RES_SHORT_NAME),
                                             VGetHelpPath(VPaths::ResourcesFolder(), VHelpTopicOf(item.id))))
            VSizerAdd(sizer, link, 0, base | wxALL, m_border);
        break;
    case VGI_ANIMATION: {
        const int word = m_icon_size | item.kind;
        int pixels = VResourceImages::kSmall;
        // The pixel count both names the file and sizes the control: 24 loads Throbber24.gif.
        // Medium is tested first here, so a word with both size bits gives medium, unlike
        // IconPixels.
        if (word & VGI_MEDIUM)
            pixels = VResourceImages::kMedium;
        else if (word & VGI_LARGE)
            pixels = VResourceImages::kLarge;
        const wxString file = VPaths::ResourcesFolder() + wxString::Format("Throbber%d.gif", pixels);
        VSizerAdd(sizer,
                  new VAnimation(window, item.id, VAnimation::LoadAnimation(file), wxDefaultPosition,
                                 wxSize(pixels, pixels), wxBORDER_NONE, "animationctrl"),
                  0, base | wxALL, m_border);
        break;
    }
    case VGI_TEXT:
        VSizerAdd(sizer,
                  new wxTextCtrl(window, WindowId(item.id), item.label, wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                                 wxDefaultValidator, "text"),
                  0, aligned | wxALL, m_border);
        break;
    default:  // kinds that build nothing
        break;
    }
}

void VGroup::CreateButtonItem(wxWindow* window, wxSizer* sizer, const Item& item, int baseFlags) {
    const wxString label = item.kind & VGI_NO_LABEL ? wxString() : item.label;
    VButton* button = NewButton(window, item.id, label, item.resId, IconPixels(item.kind), ButtonStyle(item.kind));
    int flags = baseFlags | VItemAlignment(item.flags);
    // Either word can ask for expansion: VGI_EXPAND in the kind or KF_EXPAND in the flags.
    if ((item.kind & VGI_EXPAND) || (item.flags & KF_EXPAND))
        flags |= wxEXPAND;
    VSizerAdd(sizer, button, 0, flags, m_item_border);
}

void VGroup::CreateFieldItem(wxWindow* window, wxSizer* sizer, KData* record, const Item& item, int baseFlags) {
    // A group may be built without a record; its fields are then left out while its other items
    // still appear.
    if (!record)
        return;
    wxSizer* filled = nullptr;
    // Given the grid, the builder has to place the field's parts itself and nothing is added here.
    // Without it, the sizer it answers must be added, or the controls would have no place in the
    // layout.
    if (m_group_flags & VGROUP_TWO_COLUMNS) {
        filled = VCreateFieldControl(*record, window, item.id, item.flags, sizer);
    } else {
        filled = VCreateFieldControl(*record, window, item.id, item.flags, nullptr);
        if (filled)
            VSizerAdd(sizer, filled, 0, baseFlags | VItemAlignment(item.flags), m_item_border);
    }
    // Only the first measured row counts: if its minimum height is 22, spacers declared from then
    // on are 22 pixels, however high later rows are.
    if (filled && g_field_row_height == 0)
        g_field_row_height = filled->GetMinSize().y;
}

void VGroup::CreateLinkItem(wxWindow* window, wxSizer* sizer, const Item& item, int alignedFlags) {
    // For this kind the item's label is the address; the visible text comes from the resource.
    wxHyperlinkCtrl* link = MakeLink(window, item.id, VResourceText(item.id, K_RES_LABEL), item.label);
    if (!link)
        return;
    const VResourceImages* images = VGetResourceImages();
    if (!images || !images->HasSmallImage(item.id)) {
        VSizerAdd(sizer, link, 0, alignedFlags | wxALL, m_border);
        return;
    }
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    // The item's id picks the image, while the icon window gets an id of its own, so that a search
    // for the item's id finds the link.
    box->Add(new VStaticBitmap(window, wxID_ANY, item.id, VResourceImages::kSmall), 0, wxALL, m_border);
    box->AddSpacer(m_border);
    VSizerAdd(box, link, 0, alignedFlags | wxALL, m_border);
    sizer->Add(box, 0, 0, 0);
}

void VGroup::CreateChoiceItem(wxWindow* window, wxSizer* sizer, const Item& item, int baseFlags) {
    // The flags slot is the width in pixels: 0 becomes 80, 120 stays 120.
    const int width = item.flags < 1 ? kChoiceWidth : item.flags;
    auto* choice = new wxChoice(window, item.id, wxDefaultPosition, wxSize(width, -1), 0, nullptr, 0,
                                wxDefaultValidator, "choice");
    if (item.label.empty()) {
        VSizerAdd(sizer, choice, 0, baseFlags, m_border);
        return;
    }
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    box->Add(new VStaticText(window, wxID_ANY, item.label, wxDefaultPosition, wxDefaultSize, 0, "KStaticText"), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, m_border);
    box->Add(choice, 0, wxALL, m_border);
    // The label and the choice already carry m_border inside the box, so the box itself gets none.
    VSizerAdd(sizer, box, 0, baseFlags, 0);
}

VButton* VCreateRaisedButton(wxWindow* window, int id) {
    return NewButton(window, id, VResourceText(id, K_RES_SHORT_NAME), id, VResourceImages::kSmall,
                     ButtonStyle(VGI_BUTTON | VGI_RAISED));
}

void VInsertFieldGroup(KData& record, wxWindow* window, wxSizer* sizer, int fieldId, int proportion, int sizerFlags) {
    if (!record.IsValid() || !record.HasField(fieldId))
        return;
    if (!window || !sizer) {
        VASSERT(false);
        return;
    }
    // The group may end with this function: the controls belong to the window and the sizers to
    // the caller's sizer, and neither refers back to the group.
    VGroup group;
    group.AddItem(fieldId, wxString(), 0, VGI_FIELD);
    sizer->Add(group.CreateSizer(window, &record, 0), proportion, sizerFlags, 0);
}
