#pragma once

#include <vector>

#include <wx/animate.h>
#include <wx/generic/animate.h>

// One step of an animation: the frame to show next and how long it stays.
struct VAnimationStep {
    int frame;
    int delayMs;
};

// The frame after `frame` (the first after the last) with its delay from
// `delaysMs`, one per frame; a delay below 1 ms is 1 ms, as a timer needs.
// Without frames, frame 0 and no delay (-1).
VAnimationStep VNextAnimationFrame(int frame, const std::vector<int>& delaysMs);

// The busy animation of forms, drawn over the theme background of its panel
// like VStaticText. Its own timer handler steps the frames (m_frame); when
// not playing it shows its inactive bitmap and starts again at frame 0.
class VAnimation : public wxGenericAnimationCtrl {
public:
    VAnimation() = default;
    VAnimation(wxWindow* parent, wxWindowID id, const wxAnimation& animation = wxNullAnimation,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxAC_DEFAULT_STYLE, const wxString& name = wxASCII_STR(wxAnimationCtrlNameStr));

    // The animation of a file in the kind this control shows (the toolkit's
    // own kind on GTK is not); not IsOk when the file cannot be read.
    static wxAnimation LoadAnimation(const wxString& path);

    int GetFrame() const { return m_frame; }

    // Paints at (0, 0) of any DC: the themed background, then the frame
    // shown while playing, else the inactive bitmap (and back to frame 0).
    void DrawFrame(wxDC& dc);

    // What a timer firing does: the next frame is shown and the timer set
    // for its delay. Answers the step; without frames nothing happens.
    VAnimationStep NextFrame();

private:
    void OnPaint(wxPaintEvent& event);
    void DontEraseBackground(wxEraseEvent& event);
    void OnTimer(wxTimerEvent& event);

    int m_frame = 0;

    wxDECLARE_EVENT_TABLE();
};
