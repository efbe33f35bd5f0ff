/*
 * Checks how a view becomes a printed page: the scale a record panel is given, the single page a
 * printout offers and the room a calendar page leaves for its caption. The scale function is first
 * tried alone on plain numbers, and one of those cases is then repeated through a whole printout,
 * so a wrong formula can be told from a wrong drawing. Pages are drawn into memory bitmaps, so the
 * DC, resolutions and page sizes a printer would supply must be set by hand before a page is
 * printed.
 */
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/print/VPrinting.h"
#include "VLib/gui/print/VPrintout.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/views/VView.h"
#include "support/gui/PanelForm.h"
#include "support/gui/Render.h"
#include "support/gui/ThemedTestPanel.h"

namespace {

constexpr int kCalendarKind = 7501;

TEST(PrintScale, ThePageRatioShrinksUntilThePanelFitsThenByAFurtherFifth) {
    struct Case {
        wxSize panel;
        double scale;
    };
    // The starting ratio is 600 / 96 = 6.25. A panel 1000 wide would then need 6250 of the 4800
    // pixels, so the ratio drops to 4800 / 1000 = 4.8 and, after the further fifth, to 4.8 / 1.2 =
    // 4.0. Height binds in the third case: 6000 / 2000 = 3, then 2.5.
    const Case cases[] = {
        {{1000, 500}, 4.0},        // too wide: the DC's width over the panel's
        {{400, 300}, 6.25 / 1.2},  // fits: printer over screen resolution
        {{400, 2000}, 2.5},        // too high
        {{0, 0}, 6.25 / 1.2},      // nothing to fit
    };
    for (const Case& c : cases) {
        VRecordPrintScaleInput input;
        input.printerPpiX = 600;
        input.screenPpiX = 96;
        input.dcSize = wxSize(4800, 6000);
        input.pageWidthPixels = 4800;
        input.panelSize = c.panel;
        EXPECT_NEAR(VRecordPrintScale(input), c.scale, 1e-4) << c.panel.x << "x" << c.panel.y;
    }
    // A DC narrower than the page (a preview) scales with it.
    VRecordPrintScaleInput preview;
    preview.printerPpiX = 600;
    preview.screenPpiX = 96;
    preview.dcSize = wxSize(1200, 1500);
    preview.pageWidthPixels = 4800;
    preview.panelSize = wxSize(100, 100);
    // The DC has a quarter of the page's width, so 6.25 becomes 1.5625. The panel then needs about
    // 156 of 1200 pixels and fits, which leaves just the division by 1.2, about 1.302.
    EXPECT_NEAR(VRecordPrintScale(preview), 6.25 / 4 / 1.2, 1e-4);
}

// The form fixture's record and frame.
class Printout : public testing::Test, protected panelform::Fixture {
protected:
    // The printout as the printer would set it up for a DC of that size.
    static void SetUpPage(VPrintout& printout, wxDC& dc, int ppi) {
        const wxSize size = dc.GetSize();
        printout.SetDC(&dc);
        printout.SetPPIPrinter(ppi, ppi);
        printout.SetPPIScreen(96, 96);
        printout.SetPageSizePixels(size.x, size.y);
        printout.SetPaperRectPixels(wxRect(size));
        // Whole-number millimetres: 4800 pixels at 600 ppi give 4800 * 254 / 600 / 10 = 203.
        // Multiplying first keeps the part of an inch that an early division would drop.
        printout.SetPageSizeMM(size.x * 254 / ppi / 10, size.y * 254 / ppi / 10);
    }
};

TEST_F(Printout, ARecordPanelIsDrawnAtItsScaleAndNoViewPrintsNothing) {
    auto* view = new VView(frame, wxID_ANY);
    view->CreateRecordView(&db, panelform::kForm, sourceId, nullptr);
    ASSERT_NE(view->GetRecordPanel(), nullptr);
    view->GetRecordPanel()->SetSize(1000, 500);
    VPrintout printout(view);
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    int pages[4] = {};
    printout.GetPageInfo(&pages[0], &pages[1], &pages[2], &pages[3]);
    // First and last page and the selected range are all page 1.
    EXPECT_EQ(std::vector<int>(pages, pages + 4), std::vector<int>(4, 1));

    wxBitmap bitmap(4800, 6000, 24);
    wxMemoryDC dc(bitmap);
    SetUpPage(printout, dc, 600);
    ASSERT_TRUE(printout.OnPrintPage(1));
    double x = 0;
    double y = 0;
    dc.GetUserScale(&x, &y);
    // The panel and DC sizes are those of the first PrintScale case, so the same 4.0 must arrive
    // in the DC.
    EXPECT_NEAR(x, 4.0, 1e-4);
    EXPECT_NEAR(y, 4.0, 1e-4);

    VPrintout empty(nullptr);
    empty.SetDC(&dc);
    EXPECT_FALSE(empty.OnPrintPage(1));
    EXPECT_TRUE(empty.GetPageName().empty());
    auto* table = new VView(frame, wxID_ANY);
    VPrintout tablePage(table);
    tablePage.SetDC(&dc);
    EXPECT_FALSE(tablePage.OnPrintPage(1)) << "a view with no page of its own";
}

TEST_F(Printout, ACalendarPagesCaptionStandsClearAboveTheMonth) {
    EXPECT_EQ(VPrintout::CalendarBand(wxRect(0, 0, 6600, 5100), 40).height, 60) << "half a line below the caption";

    ZyScopedTheme theme;
    VTheme::Get().m_title_start = wxColour(255, 0, 0);
    auto* view = new VView(frame, wxID_ANY);
    view->CreateCalendarView(nullptr, kCalendarKind, VCalendarFetch(), nullptr);
    view->SetTitleCaption("March 2014");
    VSharedPageSetup().SetMarginTopLeft(wxPoint(0, 0));
    VSharedPageSetup().SetMarginBottomRight(wxPoint(0, 0));

    VPrintout printout(view);
    wxBitmap bitmap(1056, 816, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    SetUpPage(printout, dc, 96);
    ASSERT_TRUE(printout.OnPrintPage(1));
    // The bitmap is taken out of the DC before its pixels are read, as a selected bitmap may not
    // yet hold the finished drawing.
    dc.SelectObject(wxNullBitmap);
    const wxImage page = bitmap.ConvertToImage();

    // The month's first label line (title start colour) comes below the
    // caption with half the caption's height between them.
    int month = 0;
    // Walks down one column to the first row in the title start colour. Without such a row the
    // loop ends at the page height, which the assertion below turns into a failure.
    while (month < page.GetHeight() && !ZyColourNear(page, 955, month, wxColour(255, 0, 0)))
        ++month;
    ASSERT_LT(month, page.GetHeight()) << "no label line of the month";
    EXPECT_TRUE(ZyColourNear(page, 5, 20, *wxWHITE)) << "the band is the paper's";
    // The search area ends two rows above the label line so that the month's own pixels cannot
    // widen the caption's bounds.
    const wxRect caption = ZyShapeBounds(page, wxRect(0, 0, 1056, month - 2));
    EXPECT_GT(caption.height, 10) << "the caption is drawn above the month";
    EXPECT_NEAR(caption.x + caption.width / 2, 528, 4) << "centred";
    EXPECT_GE(month - caption.GetBottom(), caption.height / 3)
        << "clear of the month: caption " << caption.y << "-" << caption.GetBottom() << ", month at " << month;
}

}  // namespace
