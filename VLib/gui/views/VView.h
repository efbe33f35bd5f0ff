#pragma once

#include <wx/panel.h>

#include "VLib/core/document/VDocumentView.h"

// MINIMAL STAND-IN for a document view: the window behind the document's view
// interface, with the class-wide settings the document makes at start-up;
// the views replace the rest. Its facts (kind, record, list) are set by
// whoever sets it up; the behaviours do nothing until the views fill them in.
class VView : public wxPanel, public VDocumentView {
public:
    VView(wxWindow* parent, wxWindowID id);

    bool IsBeingDeleted() const override { return wxPanel::IsBeingDeleted(); }
    using wxPanel::Refresh;
    void Refresh(KCommand* hint) override;
    void CloseWithoutCommit() override;
    void SelectRecord(int) override {}
    void SetSelection(const KData&) override {}
    void RefreshColumns() override {}

    // Activates or deactivates the view (its history host shows another).
    virtual void SetActive(bool active) { active_ = active; }
    bool IsActive() const { return active_; }
    // The view's long name (caption) and short name (tab text); `updateTab`
    // asks for the tab to follow.
    virtual void SetCaption(const wxString& text, bool updateTab);
    virtual wxString GetShortName() const { return shortName_; }
    virtual wxString GetLongName() const { return longName_; }

    // The resource id passed on to column choosing.
    static void SetChooserResourceId(int resourceId) { chooserResourceId_ = resourceId; }
    static int GetChooserResourceId() { return chooserResourceId_; }
    // The question a changed record view asks when it closes, and whether it asks.
    static void SetClosePrompt(const wxString& question, bool ask);
    static const wxString& GetClosePrompt() { return closePrompt_; }
    static bool AsksOnClose() { return askOnClose_; }

private:
    bool active_ = false;
    wxString shortName_;
    wxString longName_;

    static int chooserResourceId_;
    static wxString closePrompt_;
    static bool askOnClose_;
};
