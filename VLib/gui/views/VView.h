#pragma once

#include <wx/panel.h>

// MINIMAL STAND-IN for a document view, holding only what the command record
// uses; the views replace it. A view shows one record (0 when none); a report
// preview view also has a preview panel.
class VView : public wxPanel {
public:
    VView(wxWindow* parent, wxWindowID id);

    void SetRecordId(int recordId) { recordId_ = recordId; }
    int GetRecordId() const { return recordId_; }
    void SetPreviewPanel(wxWindow* panel) { previewPanel_ = panel; }
    wxWindow* GetPreviewPanel() const { return previewPanel_; }

private:
    int recordId_ = 0;
    wxWindow* previewPanel_ = nullptr;
};
