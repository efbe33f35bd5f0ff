// The automation probe a test reads the program's windows through: what it
// answers about controls, rows, tree items, top-level windows and the focus,
// and the line exchange over the descriptor the program was given.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "Zymora2/shell/ZYAutomationProbe.h"
#include "support/gui/EventPump.h"

namespace {

// Builds a frame with a text field, a three-row list and a folder tree, sends the probe
// tab-separated requests and compares the answers with what the controls themselves report. Three
// tests call Answer directly; the last goes through a socket pair, where the probe reads while
// events are pumped. Screen rectangles mean something only after layout, so SetUp waits until the
// controls are on screen.
constexpr int kNameId = 7001;
// The descriptor test writes this id out in its request as #7002, so both must change together.
constexpr int kListId = 7002;

class AutomationProbe : public testing::Test {
protected:
    void SetUp() override {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Probe Frame", wxPoint(40, 40), wxSize(600, 400));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        name_ = new wxTextCtrl(frame_, kNameId, "Pale Ale", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                               "nameText");
        list_ = new wxListCtrl(frame_, kListId, wxDefaultPosition, wxSize(300, 150), wxLC_REPORT);
        list_->InsertColumn(0, "Name");
        list_->InsertColumn(1, "Type");
        for (const char* hop : {"Cascade", "Saaz", "Magnum"}) {
            // Inserting at the current count appends, which gives Cascade row 0, Saaz row 1 and
            // Magnum row 2.
            const long row = list_->InsertItem(list_->GetItemCount(), hop);
            list_->SetItem(row, 1, "Hop");
        }
        tree_ = new wxTreeCtrl(frame_, wxID_ANY, wxDefaultPosition, wxSize(300, 150),
                               wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_DEFAULT_STYLE, wxDefaultValidator, "folders");
        const wxTreeItemId root = tree_->AddRoot("root");
        const wxTreeItemId brews = tree_->AppendItem(root, "Brews 2024 (3)");
        tree_->AppendItem(brews, "Lagers (1)");
        // Unfolded so that the inner item has a place on screen to answer with.
        tree_->Expand(brews);
        sizer->Add(name_);
        sizer->Add(list_);
        sizer->Add(tree_);
        frame_->SetSizer(sizer);
        frame_->Show();
        ASSERT_TRUE(ZyPumpUntil([this] { return tree_->IsShownOnScreen() && list_->GetScreenRect().width > 0; }));
        // The condition never holds, so this pumps events for the full time and lets the layout
        // settle.
        ZyPumpUntil([] { return false; }, 100);
    }
    void TearDown() override {
        frame_->Destroy();
        ZyRunPendingEvents();
    }

    static wxArrayString Words(const wxString& request) {
        // The zero turns off wxSplit's escape character, so backslashes in an answer are kept.
        return wxSplit(ZYAutomationProbe::Answer(request), '\t', '\0');
    }
    // Word 0 is the status and words 1 to 4 are x, y, width and height, so callers check the
    // number of words first.
    static wxRect RectOf(const wxArrayString& words) {
        long x = 0, y = 0, w = 0, h = 0;
        words[1].ToLong(&x);
        words[2].ToLong(&y);
        words[3].ToLong(&w);
        words[4].ToLong(&h);
        return wxRect(x, y, w, h);
    }

    wxFrame* frame_ = nullptr;
    wxTextCtrl* name_ = nullptr;
    wxListCtrl* list_ = nullptr;
    wxTreeCtrl* tree_ = nullptr;
};

}  // namespace

TEST_F(AutomationProbe, AnswersWhereAControlIsAndWhatItShowsByNameOrId) {
    // Disabled so that the shown and enabled words differ and cannot be mixed up unnoticed.
    name_->Disable();
    for (const wxString& key : {wxString("nameText"), wxString::Format("#%d", kNameId)}) {
        const wxArrayString words = Words("window\t" + key);
        ASSERT_EQ(words.size(), 8u) << key;
        EXPECT_EQ(words[0], "ok");
        EXPECT_EQ(RectOf(words), name_->GetScreenRect()) << key;
        EXPECT_EQ(words[5], "1") << "shown";
        EXPECT_EQ(words[6], "0") << "disabled";
        EXPECT_EQ(words[7], "Pale Ale");
    }
    name_->SetValue("Two\nlines\tand a tab");
    // The line break becomes a backslash and an n, and the tab a space, since real ones would
    // split the answer.
    EXPECT_EQ(Words("window\tnameText")[7], "Two\\nlines and a tab") << "an answer stays one line of words";
}

TEST_F(AutomationProbe, AnswersRowsOfAListAndItemsOfATreeOnScreen) {
    list_->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    const wxString list = wxString::Format("#%d", kListId);
    // Three rows, with row 1 selected; without a selection the last word is -1.
    EXPECT_EQ(ZYAutomationProbe::Answer("rows\t" + list), "ok\t3\t1");
    EXPECT_EQ(ZYAutomationProbe::Answer("find-row\t" + list + "\tMagnum"), "ok\t2");
    EXPECT_EQ(ZYAutomationProbe::Answer("find-row\t" + list + "\tFuggle"), "none");

    const wxArrayString row = Words("row\t" + list + "\t1");
    ASSERT_EQ(row.size(), 8u);
    wxRect expected;
    list_->GetItemRect(1, expected);
    // GetItemRect gives client coordinates, while the probe answers in screen coordinates.
    expected.SetPosition(list_->ClientToScreen(expected.GetPosition()));
    EXPECT_EQ(RectOf(row), expected);
    EXPECT_EQ(row[5], "1") << "selected";
    EXPECT_EQ(row[6], "Saaz");
    EXPECT_EQ(row[7], "Hop");
    // Rows count from 0, so 3 is the first one past the end.
    EXPECT_EQ(ZYAutomationProbe::Answer("row\t" + list + "\t3"), "none");

    // The item reads "Lagers (1)", so it is found without its count.
    const wxArrayString item = Words("tree-item\tfolders\tLagers");
    ASSERT_EQ(item.size(), 6u);
    EXPECT_TRUE(tree_->GetScreenRect().Contains(RectOf(item).GetPosition()));
    EXPECT_EQ(ZYAutomationProbe::Answer("tree-item\tfolders\tAles"), "none");
}

TEST_F(AutomationProbe, AnswersTheShownTopLevelWindowsAndRefusesWhatItDoesNotKnow) {
    const wxString answer = ZYAutomationProbe::Answer("top-levels");
    EXPECT_TRUE(answer.Contains("\tProbe Frame\twxFrame\t")) << answer;
    EXPECT_EQ(ZYAutomationProbe::Answer("window\tnoSuchWindow"), "none");
    EXPECT_EQ(ZYAutomationProbe::Answer("menu"), "none") << "no menu is open";
    // Empty, incomplete, unknown and overlong requests are errors, whereas a well-formed request
    // that finds nothing answers "none".
    for (const char* request : {"", "window", "row\tx", "press\tOK", "top-levels\textra"})
        EXPECT_EQ(ZYAutomationProbe::Answer(request), "error") << request;
}

TEST_F(AutomationProbe, AnswersEachRequestLineOverItsDescriptorInTheWindowThread) {
    EXPECT_EQ(AutomationDescriptor("--automation-fd=x"), -1);
    EXPECT_EQ(AutomationDescriptor("--automation-fd=999"), -1) << "a descriptor the process does not hold";
    EXPECT_EQ(AutomationDescriptor("recipe.xml"), -1);
    int pair[2];
    // The test keeps pair[0] and the probe gets pair[1].
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    ASSERT_EQ(AutomationDescriptor(wxString::Format("--automation-fd=%d", pair[1])), pair[1]);
    ZYAutomationProbe probe(pair[1]);
    // Two requests in one write, the second split over two.
    const std::string requests = "window\tnameText\nrows\t#7002\n";
    // The first request is 16 bytes with its line break, so 20 bytes also carry "rows", and the
    // remaining 7 follow later.
    ASSERT_EQ(write(pair[0], requests.data(), 20), 20);
    // Gives the probe time to read the unfinished line, which it must keep until the rest arrives.
    ZyPumpUntil([] { return false; }, 100);
    ASSERT_EQ(write(pair[0], requests.data() + 20, requests.size() - 20), static_cast<ssize_t>(requests.size() - 20));
    std::string answers;
    ASSERT_TRUE(ZyPumpUntil([&] {
        char buffer[512];
        // Must not block, because the probe answers in this same thread and would never get its
        // turn.
        const ssize_t got = recv(pair[0], buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0)
            answers.append(buffer, static_cast<size_t>(got));
        return std::count(answers.begin(), answers.end(), '\n') == 2;
    }));
    const std::string expected =
        std::string(ZYAutomationProbe::Answer("window\tnameText").utf8_str()) + "\nok\t3\t-1\n";
    EXPECT_EQ(answers, expected);
    close(pair[0]);
}
