#pragma once

#include <wx/frame.h>

class VDocument;
class VGroup;
class VView;

// The base of the document's windows: a frame that knows its document and,
// for a pop-out window, the one view it holds. A derived window builds its
// menu bar, its client windows and its ribbon through Init, in that order,
// so that each step finds what the earlier ones made. The first frame
// created in the process is the main frame.
class VFrame : public wxFrame {
    wxDECLARE_DYNAMIC_CLASS(VFrame);

public:
    // For creation by class name: no window, no document.
    VFrame() = default;
    // An 800 x 600 frame named "frame". It does not call Init: the derived
    // window calls it once its own members exist.
    VFrame(wxWindow* parent, const wxString& title, VDocument* document);
    ~VFrame() override;

    // The first frame made in the process, while it exists; null before it
    // and after it was destroyed (no later frame takes its place).
    static VFrame* GetMainFrame() { return mainFrame_; }
    VDocument* GetDocument() const { return document_; }
    // The view of a pop-out window; null for the main window.
    VView* GetView() const { return view_; }
    void SetView(VView* view) { view_ = view; }

    virtual bool OnInitMenus() { return true; }
    virtual bool OnInitWindows() { return true; }
    virtual bool OnInitRibbon() { return true; }
    // Menus, client windows, ribbon. A step that answers false is logged and
    // reported as a failed assertion; the later steps still run. Answers the
    // ribbon step's result.
    virtual bool Init();
    // The frame's command hook: every menu command that reaches the frame.
    // The base lets it go on.
    virtual void OnCommand(wxCommandEvent& event);

    // What forms below the shell ask of the window that holds them: the
    // title-bar button group kept for an id (the base keeps none), and
    // sizing the window again after its content changed (the base does
    // nothing).
    virtual VGroup* GetRibbonGroup(int /*ribbonId*/) const { return nullptr; }
    virtual void RestoreGeometry() {}
    // Whether the frame's update passes run: only the window in front shows
    // its commands' state (the base asks VIsActiveWindow).
    virtual bool ShowsCommandState() const;

    // A pop-out window lives for its view: when the view goes by any way
    // (closed, destroyed with its record), the window forgets it and goes too.
    void RemoveChild(wxWindowBase* child) override;

private:
    // Runs one build step, reporting a failure.
    static bool RunStep(bool succeeded, const char* step, int line);

    VDocument* document_ = nullptr;
    VView* view_ = nullptr;
    static VFrame* mainFrame_;
    static bool mainFrameMade_;
};
