// The smallest toolkit program that shows what the program's main window
// shows at start: a frame holding a virtual list of 10,000 rows. bench-app
// times its start and exit beside the program's, on the same display and
// processors. It prints one line once the list has drawn its rows, and
// ends when its frame is closed.
#include <cstdio>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

namespace {

constexpr long kRows = 10000;

class VirtualRows : public wxListCtrl {
public:
    explicit VirtualRows(wxWindow* parent)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL) {
        for (const char* caption : {"Name", "Style", "Brewer"})
            AppendColumn(caption, wxLIST_FORMAT_LEFT, 180);
        SetItemCount(kRows);
        Bind(wxEVT_PAINT, &VirtualRows::OnPaint, this);
    }

private:
    wxString OnGetItemText(long item, long column) const override {
        return wxString::Format("Row %ld, column %ld", item, column);
    }

    void OnPaint(wxPaintEvent& event) {
        event.Skip();
        if (told_)
            return;
        told_ = true;
        // Told once the paint is done, from the next idle step.
        CallAfter([] {
            std::printf("shown\n");
            std::fflush(stdout);
        });
    }

    bool told_ = false;
};

class AnchorApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Toolkit anchor", wxDefaultPosition, wxSize(900, 700));
        new VirtualRows(frame);
        frame->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(AnchorApp);
