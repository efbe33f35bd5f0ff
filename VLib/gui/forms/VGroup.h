#pragma once

#include <memory>
#include <vector>

#include <wx/defs.h>
#include <wx/string.h>

#include "VLib/core/data/KObject.h"

class KData;
class VButton;
class wxBoxSizer;
class wxSizer;
class wxWindow;

// The low byte of an item's kind word: what the item builds. Kinds 3, 4 and
// 6 and any other value build nothing.
enum VGroupItemKind : int {
    VGI_BUTTON = 1,         // a drawn button
    VGI_LINE = 2,           // a vertical line
    VGI_FIELD = 5,          // the controls of a record field
    VGI_TITLE = 7,          // a title of a resource's menu name
    VGI_GROUP = 8,          // a nested group
    VGI_BITMAP_BUTTON = 9,  // an icon-only split button
    VGI_BITMAP_LINK = 10,   // a link, with the resource's icon when it has one
    VGI_CHOICE = 11,        // an empty choice, labelled when the item has a label
    VGI_STATIC_TEXT = 12,   // a themed label
    VGI_SPACER = 13,        // a gap of the id's pixels, or a stretch for a negative id
    VGI_SLIDER = 14,        // a range bar of three record fields
    VGI_HELP_LINK = 15,     // a link to the resource's help page
    VGI_ANIMATION = 16,     // the busy animation
    VGI_TEXT = 17,          // a read-only text control
    VGI_LAST_KIND = VGI_TEXT,
};

// The bits of the kind word above its low byte.
enum VGroupKindBits : int {
    VGI_SPLIT = 0x100,          // the button gets an arrow part
    VGI_NO_LABEL = 0x200,       // the button shows its icon only
    VGI_RAISED = 0x400,         // buttons with a frame
    VGI_MEDIUM = 0x800,         // medium icons; a 24-pixel animation
    VGI_LARGE = 0x1000,         // large icons; a 32-pixel animation
    VGI_TOGGLE = 0x8000,        // the button toggles instead of pushing
    VGI_LABEL_BELOW = 0x10000,  // the button's label under its icon
    VGI_EXPAND = 0x40000,       // the button expands
};

enum VGroupFlags : int {
    VGROUP_STATIC_BOX = 1,   // a titled group is framed by a box with its title
    VGROUP_TWO_COLUMNS = 2,  // a grid of label and control columns
};

// The height of the first field row built in the program (0 until one is
// built); the spacers of VGroup::AddSpacer take it.
extern int g_field_row_height;

class VSharedColumns;

// The declaration of one block of a screen: an ordered list of items
// (buttons, record fields, titles, links, choices, labels, spacers, range
// bars, animations, nested groups) that becomes sizers and controls only when
// a window asks for it. A group holds no window: building it twice builds two
// sets of controls. Nested groups belong to their group.
class VGroup : public KObject {
public:
    struct Item {
        int id = 0;
        wxString label;
        int resId = 0;
        int kind = 0;
        int flags = 0;
        std::unique_ptr<KObject> data;
        int extra1 = 0;
        int extra2 = 0;
    };

    VGroup() = default;
    VGroup(int rows, int cols, const wxString& title, int flags);
    VGroup(int titleIconId, const wxString& title, int orientation, int itemBorder, int flags);
    VGroup(const VGroup&) = delete;
    VGroup& operator=(const VGroup&) = delete;

    // Each answers the index of the new item.
    int AddItem(int id, const wxString& label, int resId, int kind, int flags = 0, KObject* data = nullptr,
                int extra1 = 0, int extra2 = 0);
    int AddTitle(int id);
    // Takes the nested group over; `sizerFlags` place its sizer.
    void AddGroup(VGroup* group, int sizerFlags);
    // `splitId` is the command of the arrow part.
    int AddBitmapButton(int id, int splitId);
    // A framed button labelled with the resource's short name.
    int AddRaisedButton(int id, int flags);
    int AddSlider(int id, int width, int valueField, int lowField, int highField);
    // A gap of the field row height; one for each column of a two-column group.
    int AddSpacer();
    // The group's grid takes each column's width from the widest of that
    // column among every grid sharing `columns` (a group with rows or columns).
    void ShareColumns(std::shared_ptr<VSharedColumns> columns) { sharedColumns_ = std::move(columns); }

    int GetItemCount() const { return static_cast<int>(items_.size()); }
    const Item& GetItem(int index) const { return items_.at(static_cast<size_t>(index)); }
    const wxString& GetTitle() const { return m_title; }

    // Builds the group's sizers and the controls of every item on the window,
    // bound to the record (null or invalid for groups without fields), and
    // answers the outer sizer for the caller's layout. A null window is a
    // failed assertion and builds nothing.
    wxBoxSizer* CreateSizer(wxWindow* window, KData* record, int sizerFlags);
    // Builds one item into the sizer; a null window or sizer is a failed
    // assertion and builds nothing.
    void CreateItem(wxWindow* window, wxSizer* sizer, KData* record, int index, int sizerFlags);

    int m_orient = wxVERTICAL;  // of the item box of a group that is no grid
    int m_icon_size = 0x2000;   // 0x800 medium, 0x1000 large, neither small
    int m_border = 2;
    // Added to every item's base sizer flags (expand, shrink or centre them all).
    int m_item_sizer_flags = 0;

private:
    int IconPixels(int kind) const;
    wxSizer* CreateItemSizer(wxWindow* window, wxSizer* container, int sizerFlags) const;
    void CreateFieldItem(wxWindow* window, wxSizer* sizer, KData* record, const Item& item, int baseFlags);
    void CreateButtonItem(wxWindow* window, wxSizer* sizer, const Item& item, int baseFlags);
    void CreateLinkItem(wxWindow* window, wxSizer* sizer, const Item& item, int baseFlags);
    void CreateChoiceItem(wxWindow* window, wxSizer* sizer, const Item& item, int baseFlags);

    wxString m_title;
    int m_item_border = 0;
    int m_title_icon = 0;
    int m_group_flags = 0;
    int m_rows = 0;
    int m_cols = 0;
    std::vector<Item> items_;
    std::shared_ptr<VSharedColumns> sharedColumns_;
};

// The button a group's raised button item of that id becomes, for a layout
// the group's own sizers cannot give (a button spanning a grid's columns).
VButton* VCreateRaisedButton(wxWindow* window, int id);

// The record handle's KData::InsertFieldGroup: for a field the record's
// schema declares, the controls of that one field as a default group's,
// added to the sizer with the proportion and flags and no border.
void VInsertFieldGroup(KData& record, wxWindow* window, wxSizer* sizer, int fieldId, int proportion, int sizerFlags);
