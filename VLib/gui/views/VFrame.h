#pragma once

#include <wx/frame.h>

class VDocument;

// MINIMAL STAND-IN for the frame base: a frame that knows its document, the
// first of which is the main frame. The views fill in menus, windows and
// the command hook.
class VFrame : public wxFrame {
public:
    VFrame(wxWindow* parent, const wxString& title, VDocument* document);
    ~VFrame() override;

    // The first frame created that still exists; null before.
    static VFrame* GetMainFrame() { return mainFrame_; }
    VDocument* GetDocument() const { return document_; }

private:
    VDocument* document_;
    static VFrame* mainFrame_;
};
