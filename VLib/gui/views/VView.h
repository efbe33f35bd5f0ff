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

    // The resource id passed on to column choosing.
    static void SetChooserResourceId(int resourceId) { chooserResourceId_ = resourceId; }
    static int GetChooserResourceId() { return chooserResourceId_; }
    // The question a changed record view asks when it closes, and whether it asks.
    static void SetClosePrompt(const wxString& question, bool ask);
    static const wxString& GetClosePrompt() { return closePrompt_; }
    static bool AsksOnClose() { return askOnClose_; }

private:
    static int chooserResourceId_;
    static wxString closePrompt_;
    static bool askOnClose_;
};
