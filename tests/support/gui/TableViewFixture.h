#pragma once

#include <memory>
#include <set>
#include <vector>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/gui/views/VFrame.h"
#include "support/gui/FormRecord.h"

class VGroup;
class VListCtrl;
class VNotebook;
class VView;
class VViewList;

// A document whose router and update answers a test scripts: it records
// every command it is given and takes them only when told; it disables and
// enables the ids listed; its file writes succeed or fail as told.
class RecordingDocument : public VDocument {
public:
    struct Seen {
        int id = 0;
        int recordId = 0;
        int count = 0;
        int modifier = 0;
        int workingList = 0;
        int sourceList = 0;
        VListCtrl* listCtrl = nullptr;
        VDocumentView* view = nullptr;
    };

    bool ProcessCommand(KCommand* command) override;
    bool OnUpdateCommand(KCommand* command, wxUpdateUIEvent& event) override;
    bool WriteFile(KData& list, const wxString& path) override;
    std::vector<int> SeenIds() const;

    std::vector<Seen> seen;
    bool take = false;
    std::vector<std::unique_ptr<KCommand>> taken;
    std::set<int> disabled;
    std::set<int> enabled;
    bool writeSucceeds = true;
    std::vector<wxString> writes;
};

// A frame base that records the menu commands reaching its hook.
class RecordingFrame : public VFrame {
public:
    explicit RecordingFrame(VDocument* document);
    void OnCommand(wxCommandEvent& event) override { commands.push_back(event.GetId()); }
    std::vector<int> commands;
};

// The item table of the form record (names "Pale Ale", "Stout", "Pale
// Lager") as a list with a name column, a recording document and a shown
// frame of the frame base holding a notebook, ready for table views.
struct TableViewFixture : formrecord::Fixture {
    static constexpr int kPreviewOption = 9901;
    static constexpr int kHorizontalSash = 9902;
    static constexpr int kVerticalSash = 9903;

    TableViewFixture();
    ~TableViewFixture();

    // A hidden table view of the list, registered with the document.
    VView* NewTableView(wxWindow* parent, VGroup* buttons = nullptr, int panelFlags = 1);
    // A new tab holding a table view; answers the view.
    VView* NewTab(VViewList** list = nullptr);

    VListColumns columns;
    KData items;
    RecordingDocument document;
    RecordingFrame* vframe;
    VNotebook* notebook;
};
