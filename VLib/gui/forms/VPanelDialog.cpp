#include <algorithm>
#include <memory>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/iconbndl.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/boxes/VCenterDialog.h"
#include "VLib/gui/forms/VControlIds.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VSizerFlags.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/views/VFrame.h"

namespace {

constexpr int kDialogMargin = 20;
constexpr int kScrollStep = 10;
constexpr int kModalUpdateInterval = 200;
constexpr int kButtonBorder = 2;
constexpr int kButtonGap = 4;

// The update-UI interval for a scope; put back however the scope ends.
class UpdateIntervalScope {
public:
    explicit UpdateIntervalScope(long interval) : previous_(wxUpdateUIEvent::GetUpdateInterval()) {
        wxUpdateUIEvent::SetUpdateInterval(interval);
    }
    ~UpdateIntervalScope() { wxUpdateUIEvent::SetUpdateInterval(previous_); }
    UpdateIntervalScope(const UpdateIntervalScope&) = delete;
    UpdateIntervalScope& operator=(const UpdateIntervalScope&) = delete;

private:
    long previous_;
};

void SetResourceIcons(wxDialog* dialog, int resId) {
    if (VResourceImages* images = VGetResourceImages())
        if (std::unique_ptr<wxIconBundle> icons = images->GetIconBundle(resId))
            dialog->SetIcons(*icons);
}

void AddButton(wxSizer* row, wxWindow* window, int id, const char* english) {
    auto* button = new wxButton(window, id, VTranslate(english), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    VSizerAdd(row, button, 0, wxALL | wxALIGN_RIGHT, kButtonBorder);
    if (id == wxID_OK)
        button->SetDefault();
}

// The dialog around a form panel. The panel comes into it hidden, which the
// dialog takes for having nothing to focus: it would then keep the focus for
// itself, and GTK's Tab would move it onto the dialog instead of to the next
// field. It looks at its children again once the form is shown.
class FormDialog : public wxDialog {
public:
    FormDialog(wxWindow* parent, int id, const wxString& title, long style)
        : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, style, "dialog") {}

    void FormShown() { m_container.UpdateCanFocusChildren(); }
};

// The dialog that holds the panel while it is edited modally, and the
// panel's place before: both are put back however the edit ends.
class DialogHost {
public:
    DialogHost(VPanel* panel, wxDialog* dialog) : panel_(panel), dialog_(dialog), formerParent_(panel->GetParent()) {
        panel_->Reparent(dialog_);
    }
    ~DialogHost() {
        panel_->Hide();
        if (wxSizer* sizer = dialog_->GetSizer())
            sizer->Detach(panel_);
        if (formerParent_)
            panel_->Reparent(formerParent_);
        dialog_->Destroy();
    }
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

private:
    VPanel* panel_;
    wxDialog* dialog_;
    wxWindow* formerParent_;
};

// The window manager adds its frame to a dialog's size once it shows the
// dialog: a dialog as large as the display is fitted to it again then.
void KeepInsideDisplay(wxDialog* dialog, const wxRect& area) {
    dialog->Bind(wxEVT_SIZE, [dialog, area](wxSizeEvent& event) {
        event.Skip();
        if (area.Contains(dialog->GetRect()))
            return;
        dialog->CallAfter([dialog, area] {
            wxPoint position = dialog->GetPosition();
            wxSize size = dialog->GetSize();
            VPanel::FitDialogToDisplay(area, &position, &size, false);
            if (wxRect(position, size) != dialog->GetRect())
                dialog->SetSize(wxRect(position, size));
        });
    });
}

// A dialog's size is fixed before it shows, counting the window manager's
// frame as the toolkit guesses it; when the frame turns out larger, the
// toolkit keeps the outer size and the form loses its last pixels. Once the
// real frame is known the dialog's inside is made the size it was laid out
// at, and the size fixed again there (a few tries, in case the window
// manager will not have it).
void KeepClientSizeFixed(wxDialog* dialog, const wxSize& laidOut) {
    auto tries = std::make_shared<int>(3);
    dialog->Bind(wxEVT_SIZE, [dialog, laidOut, tries](wxSizeEvent& event) {
        event.Skip();
        if (dialog->GetClientSize() == laidOut || *tries <= 0)
            return;
        --*tries;
        dialog->CallAfter([dialog, laidOut] {
            if (dialog->GetClientSize() == laidOut)
                return;
            dialog->SetSizeHints(wxDefaultSize, wxDefaultSize);
            dialog->SetClientSize(laidOut);
            dialog->SetSizeHints(dialog->GetSize(), dialog->GetSize());
        });
    });
}

}  // namespace

wxRect VPanel::GetDialogDisplayArea(wxWindow* parent) {
    int display = wxNOT_FOUND;
    if (VFrame* main = VFrame::GetMainFrame())
        display = wxDisplay::GetFromWindow(main);
    if (display == wxNOT_FOUND && parent)
        display = wxDisplay::GetFromWindow(parent);
    if (display == wxNOT_FOUND)
        display = 0;
    return wxDisplay(static_cast<unsigned>(display)).GetClientArea();
}

bool VPanel::FitDialogToDisplay(wxWindow* parent, wxPoint* position, wxSize* size, bool centre) {
    return FitDialogToDisplay(GetDialogDisplayArea(parent), position, size, centre);
}

bool VPanel::FitDialogToDisplay(const wxRect& area, wxPoint* position, wxSize* size, bool centre) {
    const bool tooLarge = size->x > area.width || size->y > area.height;
    const wxSize fitted(std::min(size->x, area.width), std::min(size->y, area.height));
    wxPoint place = *position;
    if (centre) {
        place.x = area.x + (area.width - fitted.x) / 2;
        place.y = area.y + (area.height - fitted.y) / 2;
    } else {
        if (place.y + fitted.y > area.y + area.height)
            place.y = area.y + area.height - fitted.y;
        if (place.x + fitted.x > area.x + area.width)
            place.x = area.x + area.width - fitted.x;
        place.y = std::max(place.y, area.y);
        place.x = std::max(place.x, area.x);
    }
    *position = place;
    *size = fitted;
    return tooLarge;
}

wxBoxSizer* VPanel::CreateButtonBar(wxWindow* window, int flags, bool withLine) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (flags & VPANEL_BUTTON_HELP)
        AddButton(row, window, wxID_HELP, "Help");
    row->AddStretchSpacer(1);
    if (flags & VPANEL_BUTTON_CANCEL)
        AddButton(row, window, wxID_CANCEL, "Cancel");
    row->AddSpacer(kButtonGap);
    if (flags & VPANEL_BUTTON_OK)
        AddButton(row, window, wxID_OK, "Ok");
    if (flags & VPANEL_BUTTON_CLOSE)
        AddButton(row, window, wxID_CLOSE, "Close");
    if (!withLine)
        return row;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticLine(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
                wxEXPAND | wxALL, kButtonBorder);
    column->Add(row, 0, wxEXPAND, 0);
    return column;
}

void VPanel::AddButtonBar(wxSizer* outer) {
    const int flags = m_close_only ? VPANEL_BUTTON_HELP | VPANEL_BUTTON_CLOSE
                                   : VPANEL_BUTTON_HELP | VPANEL_BUTTON_CANCEL | VPANEL_BUTTON_OK;
    outer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
               wxEXPAND | wxALL, kButtonBorder);
    outer->Add(CreateButtonBar(this, flags, false), 0, wxEXPAND | wxALL, kButtonBorder);
}

void VPanel::DeleteChooserRecord() {
    if (m_chooser_record.IsValid())
        m_chooser_record.Delete();
    m_chooser_record.Detach();
}

int VPanel::EditInDialog(wxWindow* parent, KDb* db, int recordId, int formId, const wxString& title, KData* chooserList,
                         bool closeOnly) {
    m_source_record.Attach(db, recordId);
    m_close_only = closeOnly;
    m_theme_style = VTHEME_FORM;
    VTheme::Get().ApplyThemeStyle(this, VTHEME_FORM);
    m_chooser_list = chooserList;
    if (!m_source_record.IsValid()) {
        VASSERT(false);
        return wxID_CANCEL;
    }
    // A second edit lets the copies of the first go.
    DeleteOwnWorkingCopy();
    DeleteChooserRecord();
    m_work.Attach(db, m_source_record.Duplicate());
    m_form_id = formId;
    if (!IsDialog())
        return wxID_CANCEL;
    if (m_chooser_list)
        m_chooser_record.Attach(db, m_source_record.Duplicate());

    Hide();
    auto* dialog = new FormDialog(parent, formId, title, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    SetResourceIcons(dialog, formId);
    DialogHost host(this, dialog);
    m_button_bar = true;
    CreateControls();

    // GTK does not take wxRESIZE_BORDER away from a live dialog: a form that
    // fits gets its size fixed instead, once the size is known.
    bool fits = true;
    if (!m_chooser_list) {
        wxPoint position(0, 0);
        wxSize size = GetBestSize() + wxSize(kDialogMargin, kDialogMargin);
        fits = !FitDialogToDisplay(parent, &position, &size, true);
    }
    // Shown within the dialog, which is not yet shown, so that the sizers count it.
    Show();
    dialog->FormShown();
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(this, 1, wxEXPAND, 0);

    wxSize clientSize = GetSizer() ? GetSizer()->GetMinSize() : wxSize(0, 0);
    const bool keepsSize = m_chooser_list && m_size_option_w != 0;
    if (keepsSize) {
        dialog->SetMinClientSize(clientSize);
        const wxSize kept(VOptionInt(m_size_option_w), VOptionInt(m_size_option_h));
        // A size never stored leaves the form's own.
        if (kept.x > 0 && kept.y > 0)
            clientSize = kept;
    }
    ReloadControls();
    dialog->SetSizer(box);
    dialog->SetClientSize(clientSize);
    dialog->Layout();

    if (!m_chooser_list) {
        wxPoint position(0, 0);
        wxSize size = dialog->GetBestSize() + wxSize(kDialogMargin, kDialogMargin);
        if (FitDialogToDisplay(parent, &position, &size, true)) {
            SetScrollRate(kScrollStep, kScrollStep);
            EnableScrolling(true, true);
            KeepInsideDisplay(dialog, GetDialogDisplayArea(parent));
        }
        dialog->SetSize(position.x, position.y, size.x, size.y, wxSIZE_AUTO);
        if (fits) {
            dialog->SetSizeHints(dialog->GetSize(), dialog->GetSize());
            KeepClientSizeFixed(dialog, dialog->GetClientSize());
        }
    }
    // Over the window the brewer works in.
    VCenterDialog(dialog);

    TransferData(false);
    UpdateControls(0);

    int result = wxID_CANCEL;
    {
        UpdateIntervalScope interval(kModalUpdateInterval);
        result = dialog->ShowModal();
    }
    if (result == wxID_OK)
        m_source_record.CopyFrom(m_work);
    else
        result = wxID_CANCEL;
    if (keepsSize) {
        VSetOptionInt(m_size_option_w, GetSize().x);
        VSetOptionInt(m_size_option_h, GetSize().y);
    }
    return result;
}

void VPanel::OnOkCancelClose(wxCommandEvent& event) {
    if (!IsDialog()) {
        event.Skip();
        return;
    }
    auto* dialog = dynamic_cast<wxDialog*>(GetParent());
    if (event.GetId() != wxID_CANCEL) {
        // A value that fails validation keeps the dialog open for the user to mend.
        if (!TransferData(true))
            return;
        if (!dialog) {
            // A page of a dialog that is not the panel's own: the dialog's OK takes it.
            if (dynamic_cast<wxDialog*>(wxGetTopLevelParent(this)))
                event.Skip();
            else
                Close();
        } else if (dialog->IsModal()) {
            dialog->EndModal(wxID_OK);
        } else {
            dialog->Destroy();
        }
        return;
    }
    if (dialog) {
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
        else
            dialog->Destroy();
        return;
    }
    if (m_owned_object) {
        delete m_owned_object;
        m_owned_object = nullptr;
        DeleteOwnWorkingCopy();
    }
    Close();
}

wxDialog* VPanel::ShowInModelessDialog(wxWindow* parent, int id, const wxString& title) {
    if (!IsDialog())
        return nullptr;
    Hide();
    auto* dialog = new FormDialog(parent, id, title, wxDEFAULT_DIALOG_STYLE);
    SetResourceIcons(dialog, id);
    Reparent(dialog);
    Show();
    dialog->FormShown();
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    box->Add(this, 0, wxEXPAND, 0);
    dialog->SetSizerAndFit(box);
    dialog->Centre(wxBOTH);
    dialog->Show();
    dialog->Refresh();
    return dialog;
}
