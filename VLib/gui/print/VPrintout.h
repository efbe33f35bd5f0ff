#pragma once

#include <wx/gdicmn.h>
#include <wx/print.h>

class VView;

// What a record print scales by: the screen-to-printer ratio over the page,
// shrunk until the whole panel fits the DC, then by a further 1.2 so that
// the form keeps a margin.
struct VRecordPrintScaleInput {
    int printerPpiX = 0;
    int screenPpiX = 0;
    wxSize dcSize;
    int pageWidthPixels = 0;
    wxSize panelSize;
};
double VRecordPrintScale(const VRecordPrintScaleInput& input);

// The one page of a record view (its form as drawn on screen, in a 12-point
// roman font) or of a calendar view (its caption in a band 3/8 inch high
// above the month).
class VPrintout : public wxPrintout {
public:
    explicit VPrintout(VView* view);

    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool OnPrintPage(int page) override;

    // The view's short name; empty without a view.
    wxString GetPageName() const;

    // The caption band at the top of a calendar page.
    static wxRect CalendarBand(const wxRect& page, int captionHeight);

private:
    bool PrintRecord(wxDC& dc, wxWindow& panel);
    bool PrintCalendar(wxDC& dc);

    VView* view_;
};
