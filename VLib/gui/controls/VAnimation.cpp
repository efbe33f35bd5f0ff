/*
 * Paints an animation control completely in its paint handler and moves through the frames with a
 * one-shot timer. NextFrame gets the following frame and its delay from VNextAnimationFrame,
 * stores the frame, asks for a repaint and restarts the timer, whose event leads back to
 * NextFrame. DrawFrame reads the stored frame.
 */
#include "VLib/gui/controls/VAnimation.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/log.h>

#include "VLib/gui/theme/VTheme.h"

VAnimationStep VNextAnimationFrame(int frame, const std::vector<int>& delaysMs) {
    const int count = static_cast<int>(delaysMs.size());
    if (count == 0)
        return {0, -1};
    // With 3 frames, 0 leads to 1 and 2 wraps to 0; a negative or too large index also starts over
    // at 0.
    const int next = frame + 1 >= count || frame < 0 ? 0 : frame + 1;
    // At least 1 ms, which keeps a real delay apart from the -1 that means there is no frame to
    // wait for.
    return {next, std::max(1, delaysMs[next])};
}

// Handlers in this table are found before those of wxGenericAnimationCtrl, so painting and timer
// events come here first.
wxBEGIN_EVENT_TABLE(VAnimation, wxGenericAnimationCtrl) EVT_ERASE_BACKGROUND(VAnimation::DontEraseBackground)
    EVT_PAINT(VAnimation::OnPaint) EVT_TIMER(wxID_ANY, VAnimation::OnTimer) wxEND_EVENT_TABLE()

        VAnimation::VAnimation(wxWindow* parent, wxWindowID id, const wxAnimation& animation, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name) {
    // The paint handler paints every pixel: no erase step to flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, animation, pos, size, style, name);
}

wxAnimation VAnimation::LoadAnimation(const wxString& path) {
    // A missing or broken animation shows nothing; the toolkit's log would
    // pop up a box of its own.
    wxLogNull quiet;
    wxAnimation animation = CreateCompatibleAnimation();
    // The empty animation fails IsOk, which DrawFrame and NextFrame test before using frames.
    if (!animation.LoadFile(path))
        return wxAnimation();
    return animation;
}

void VAnimation::DrawFrame(wxDC& dc) {
    VTheme::Get().PaintControlBackground(dc, this);
    if (!IsPlaying()) {
        // Painting a stopped control rewinds it, so that the next run begins at the first frame.
        m_frame = 0;
        const wxBitmap inactive = GetInactiveBitmap();
        if (inactive.IsOk())
            dc.DrawBitmap(inactive, 0, 0, true);
        return;
    }
    const wxAnimation animation = GetAnimation();
    if (!animation.IsOk() || m_frame >= static_cast<int>(animation.GetFrameCount()))
        return;
    const wxImage image = animation.GetFrame(m_frame);
    // A frame may cover only part of the animation.
    if (image.IsOk())
        dc.DrawBitmap(wxBitmap(image), AnimationImplGetFramePosition(m_frame), true);
}

VAnimationStep VAnimation::NextFrame() {
    const wxAnimation animation = GetAnimation();
    std::vector<int> delays;
    if (animation.IsOk())
        for (unsigned frame = 0; frame < animation.GetFrameCount(); ++frame)
            delays.push_back(animation.GetDelay(frame));
    // No timer is started here, so the stepping ends.
    if (delays.empty())
        return {m_frame, -1};
    const VAnimationStep step = VNextAnimationFrame(m_frame, delays);
    m_frame = step.frame;
    Refresh(false);
    // One shot per frame, as delays differ: with delays of 100 and 40, the step from frame 0 to 1
    // waits 40 ms.
    m_timer.StartOnce(step.delayMs);
    return step;
}

void VAnimation::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    DrawFrame(dc);
}

void VAnimation::DontEraseBackground(wxEraseEvent&) {}

void VAnimation::OnTimer(wxTimerEvent&) { NextFrame(); }
