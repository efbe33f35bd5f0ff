/*
 * Checks a caption that lives in a layout as a sizer rather than as a window. Each test hands
 * captions to a box sizer on a shown panel, lets Layout place them, then compares their geometry
 * with measured text. For the drawing, the panel's OnDraw is rendered into an image, which is
 * searched for the theme's text colours. The panel also counts Refresh calls, which shows when a
 * caption asks for a repaint.
 */
#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VStaticTextSizer.h"
#include "VLib/gui/theme/VTheme.h"
#include "support/gui/EventPump.h"
#include "support/gui/Render.h"
#include "support/gui/ThemedTestPanel.h"

namespace {

// A form panel that counts its repaint requests.
class CountingPanel : public VPanel {
public:
    using VPanel::VPanel;
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override {
        ++refreshes;
        VPanel::Refresh(eraseBackground, rect);
    }
    int refreshes = 0;
};

class CaptionSizer : public testing::Test {
protected:
    CaptionSizer() {
        frame = new wxFrame(nullptr, wxID_ANY, "Captions", wxPoint(40, 40), wxSize(400, 300));
        panel = new CountingPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
        panel->m_theme_style = VTHEME_FORM;
        ZyShowOnScreen(frame);
    }
    // Destroy only queues a frame for deletion, so the events are run here, while the theme member
    // still exists. The panel goes with its frame.
    ~CaptionSizer() override {
        frame->Destroy();
        ZyRunPendingEvents();
    }

    wxImage Render() const {
        return ZyRender(panel, [this](wxDC& dc) { panel->OnDraw(dc); });
    }

    ZyScopedTheme theme;
    wxFrame* frame;
    CountingPanel* panel;
};

}  // namespace

TEST_F(CaptionSizer, WithoutWindowItIsEmptyAndDrawsNothing) {
    VStaticTextSizer windowless;
    EXPECT_EQ(windowless.CalcMin(), wxSize(0, 0));
    const wxImage image = ZyRender(
        wxSize(60, 30), [&](wxDC& dc) { windowless.Draw(dc); }, *wxWHITE);
    EXPECT_FALSE(ZyAreaHasColour(image, wxRect(0, 0, 60, 30), VTheme::Get().m_form_text, 100));
}

TEST_F(CaptionSizer, ReservesItsTextPlusOnePixelAndDrawsItWhereItIsPlaced) {
    // Nothing here is deleted by hand: the box sizer owns the caption once it is added, and the
    // panel owns the box sizer after SetSizer.
    auto* caption = new VStaticTextSizer(panel, 21, "Fermentation", wxALIGN_LEFT);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(40);
    sizer->Add(caption, 0, wxLEFT, 30);
    panel->SetSizer(sizer);
    panel->Layout();

    wxClientDC dc(panel);
    dc.SetFont(panel->GetFont());
    const wxSize text = dc.GetMultiLineTextExtent("Fermentation");
    EXPECT_EQ(caption->GetMinSize(), wxSize(text.x + 1, text.y + 1));
    // The spacer of 40 gives the y and the left border of 30 gives the x.
    EXPECT_EQ(caption->GetPosition(), wxPoint(30, 40));
    EXPECT_EQ(caption->GetRect(), wxRect(wxPoint(30, 40), wxSize(text.x + 1, text.y + 1)));

    const wxImage image = Render();
    EXPECT_TRUE(ZyAreaHasColour(image, caption->GetRect(), VTheme::Get().m_form_text, 40));
    EXPECT_FALSE(ZyAreaHasColour(image, wxRect(0, 0, 400, 40), VTheme::Get().m_form_text, 40)) << "nothing above";
    EXPECT_FALSE(ZyAreaHasColour(image, wxRect(0, 40, 30, 30), VTheme::Get().m_form_text, 40)) << "nothing left";
}

TEST_F(CaptionSizer, ChildrenAreNeitherMeasuredNorPlaced) {
    auto* caption = new VStaticTextSizer(panel, 22, "Mash", wxALIGN_LEFT);
    auto* child = new wxPanel(panel, wxID_ANY, wxPoint(5, 5), wxSize(200, 100));
    // An ordinary sizer would stretch this child to fill it and count its 100 pixels of height.
    // The checks below need the child to keep its first position and size.
    caption->Add(child, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(50);
    sizer->Add(caption, 1, wxEXPAND);
    panel->SetSizer(sizer);
    panel->Layout();
    const wxSize text = caption->CalcMin();
    EXPECT_LT(text.y, 100) << "the child's height does not count";
    EXPECT_EQ(child->GetPosition(), wxPoint(5, 5));
    EXPECT_EQ(child->GetSize(), wxSize(200, 100));
}

TEST_F(CaptionSizer, OnlyAChangeOfStateRepaints) {
    auto* caption = new VStaticTextSizer(panel, 23, "Boil", wxALIGN_LEFT);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(caption);
    panel->SetSizer(sizer);
    panel->Layout();
    // Layout may have asked for repaints of its own, so the count starts afresh here.
    panel->refreshes = 0;

    // A new caption is already enabled and shown, so these two calls change nothing.
    caption->Enable(true);
    caption->Show(true);
    EXPECT_EQ(panel->refreshes, 0);
    caption->Enable(false);
    EXPECT_EQ(panel->refreshes, 1);
    EXPECT_TRUE(ZyAreaHasColour(Render(), caption->GetRect(), VTheme::Get().m_dim_text, 40));
    caption->Show(false);
    EXPECT_EQ(panel->refreshes, 2);
    EXPECT_FALSE(ZyAreaHasColour(Render(), caption->GetRect(), VTheme::Get().m_dim_text, 40)) << "hidden";
}
