// The pictures of the README and of the guide for brewers, taken from the
// built program on a generated data folder, reached as a brewer reaches each
// window: through the mouse and the keys. One case per picture; each picture
// is the window inside the window manager's frame, taken once it holds
// still, saved as PNG into the folder that ZY_PICTURES_DIR names.
// scripts/dev.sh screenshots runs each case on a display of its own.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "VLib/gui/views/VPanelPreview.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/tools/ZYMashTools.h"
#include "gui/scenario/BrewersEvening.h"
#include "support/TestSandbox.h"
#include "support/gui/DisplayInput.h"
#include "support/gui/ScreenCapture.h"
#include "support/gui/ScreenPopups.h"

namespace {

// A window holds still once its pixels stay the same this long: a report's
// web page draws in steps, and the window manager may still move a window.
constexpr auto kStillFor = std::chrono::milliseconds(2000);

// Longer than the toolkit's double-click time: two clicks stay two.
constexpr auto kClicksApart = std::chrono::milliseconds(600);

// The month the calendar's picture shows: the generated recipes' brew days
// and notes reach up to it.
constexpr int kCalendarYear = 2024;
constexpr wxDateTime::Month kCalendarMonth = wxDateTime::Apr;

// The pixels at the edge of a report's page that are the windows' borders.
constexpr int kPageEdge = 8;

// More reports than a recipe has.
constexpr int kMostReports = 20;
constexpr const char* kOptionsTitle = "Options";

// GTK's settings for the program: a caret that does not blink, so that a
// window holds still and comes out the same at every run.
constexpr const char* kGtkSettings = "[Settings]\ngtk-cursor-blink = false\n";

wxString Key(int id) { return wxString::Format("#%d", id); }

wxString Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? wxString::FromUTF8(value) : wxString();
}

bool SameImage(const wxImage& a, const wxImage& b) {
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

}  // namespace

class DocumentationPicture : public BrewersEvening {
protected:
    void SetUp() override {
        // GTK reads settings.ini below each folder of XDG_CONFIG_DIRS.
        const wxString settings = TestSandboxDir() + "gtk-settings/";
        ASSERT_TRUE(wxFileName::Mkdir(settings + "gtk-3.0", 0700, wxPATH_MKDIR_FULL));
        wxFFile file(settings + "gtk-3.0/settings.ini", "w");
        ASSERT_TRUE(file.IsOpened() && file.Write(kGtkSettings) && file.Close());
        programEnvironment_ = {"XDG_CONFIG_DIRS=" + std::string(settings.fn_str())};
        ASSERT_FALSE(Environment("ZY_PICTURES_DIR").empty()) << "ZY_PICTURES_DIR names no folder";
        BrewersEvening::SetUp();
    }

    wxString GeneratedData() const override { return Environment("ZY_PICTURES_DATA"); }

    // Of the top-level recipes the Recipes list shows, the one with the most
    // ingredients (the first in the list of those): the fullest design page.
    wxString FullestShownRecipe() {
        SavedTables saved(DataFolder(), {TABLE_RECIPE});
        const std::vector<wxString> names = RowNames(kRecipeList);
        wxString chosen;
        size_t most = 0;
        for (const long row : ShownTopRecipeRows(saved)) {
            const wxString& name = names[static_cast<size_t>(row)];
            const size_t count = Ingredients(saved.Named(TABLE_RECIPE, name)).size();
            if (Typeable(name) && count > most) {
                chosen = name;
                most = count;
            }
        }
        return chosen;
    }

    // Selects the recipe's row with a click; its report shows below the list.
    bool SelectRecipe(const wxString& name) {
        const long row = Probe().FindRow(kRecipeList, name);
        return row >= 0 ? ClickRow("select " + name, kRecipeList, row)
                        : FailStep("select", "the Recipes list shows no row " + name);
    }

    // The report of the recipe below the list chosen as a brewer does with
    // the keys: the choice's list opened with a click and closed, then Down
    // from entry to entry until the choice shows the report.
    bool ChooseReport(const wxString& report) {
        const wxString step = "report " + report;
        const wxString choice = Key(VPanelPreview::kReportChoiceId);
        const int popups = ZyShownPopupCount();
        if (!ClickControl(step, choice) ||
            !WaitUntil(
                step, [&] { return ZyShownPopupCount() > popups; }, "the list of reports did not open"))
            return false;
        ZyPressKeyAnywhere(WXK_ESCAPE);
        if (!WaitUntil(
                step, [&] { return ZyShownPopupCount() == popups; }, "the list of reports stayed open"))
            return false;
        for (int entry = 0; entry < kMostReports; ++entry) {
            const wxString shown = Probe().Window(choice).text;
            if (shown == report)
                return true;
            ZyPressKeyAnywhere(WXK_DOWN);
            if (!WaitUntil(
                    step, [&] { return Probe().Window(choice).text != shown; }, "the choice passed no further"))
                return false;
        }
        return FailStep(step, "the choice offers no report " + report);
    }

    // The shown report's web page as the screen shows it; not ok when none
    // is shown.
    wxImage ShownPage(const wxImage& screen) {
        const ZyProgramProbe::Control page = Probe().Window(Key(VPanelPreview::kWebViewId));
        // Inside the frame the window manager and the sash draw around it.
        const wxRect rect = wxRect(page.rect).Deflate(kPageEdge).Intersect(wxRect(screen.GetSize()));
        return page.shown && !rect.IsEmpty() ? screen.GetSubImage(rect) : wxImage();
    }

    // Whether a new report's page has drawn: not the page shown before, nor
    // an empty page, all one colour, which the web view shows for a while
    // before the report comes.
    static bool NewPageDrawn(const wxImage& page, const wxImage& before) {
        return page.IsOk() && !SameImage(page, before) && ZyImageShowsInk(page);
    }

    // The report's page once it has drawn and holds still.
    bool SettledPage(const wxString& step, wxImage& page) {
        auto stillSince = std::chrono::steady_clock::now();
        return WaitUntil(
            step,
            [&] {
                const wxImage now = ShownPage(ZyScreenImage());
                if (!NewPageDrawn(now, wxImage()) || !SameImage(now, page)) {
                    page = now;
                    stillSince = std::chrono::steady_clock::now();
                    return false;
                }
                return std::chrono::steady_clock::now() - stillSince >= kStillFor;
            },
            "the report's page did not settle");
    }

    // Saves the window of that title as the picture `name` once it holds
    // still, with the pointer moved out of the way (no hover, no tooltip);
    // with a report to come, once its page has replaced the page shown
    // before and holds still.
    bool TakePicture(const wxString& name, const wxString& title,
                     const std::optional<wxImage>& pageBefore = std::nullopt) {
        const wxString step = "picture " + name;
        wxImage picture;
        wxRect screen;
        auto stillSince = std::chrono::steady_clock::now();
        bool pointerAside = false;
        if (!WaitUntil(
                step,
                [&] {
                    const wxImage whole = ZyScreenImage();
                    const std::optional<ZyProgramProbe::TopLevel> window = TopLevel(title);
                    if (!whole.IsOk() || !window)
                        return false;
                    screen = wxRect(whole.GetSize());
                    if (!pointerAside) {
                        ZyDisplayInput::MovePointer(wxPoint(screen.GetRight(), screen.GetBottom()));
                        pointerAside = true;
                        return false;
                    }
                    const wxRect inSight = window->rect.Intersect(screen);
                    if (inSight.IsEmpty())
                        return false;
                    const wxImage now = whole.GetSubImage(inSight);
                    if (!SameImage(now, picture) || (pageBefore && !NewPageDrawn(ShownPage(whole), *pageBefore))) {
                        picture = now;
                        stillSince = std::chrono::steady_clock::now();
                        return false;
                    }
                    return std::chrono::steady_clock::now() - stillSince >= kStillFor;
                },
                "the window " + title + " did not hold still"))
            return false;
        const wxString folder = Environment("ZY_PICTURES_DIR");
        const wxString path = wxFileName(folder, name + ".png").GetFullPath();
        if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) ||
            !picture.SaveFile(path, wxBITMAP_TYPE_PNG))
            return FailStep(step, "the picture could not be saved as " + path);
        return true;
    }

    // Clicks the calendar's button of the command and waits until the month
    // below the button changed (the button itself shows the pointer over it).
    // Clicks at one place are kept apart by more than the double-click time.
    bool ClickToAnotherMonth(const wxString& step, int commandId) {
        std::this_thread::sleep_until(lastClick_ + kClicksApart);
        ZyProgramProbe::Control button;
        const std::optional<ZyProgramProbe::TopLevel> window = TopLevel(kMainTitle);
        if (!window || !WaitForControl(step, Key(commandId), button))
            return FailStep(step, "the calendar's button is not shown");
        wxRect below = window->rect;
        below.SetTop(button.rect.GetBottom() + 1);
        const auto month = [&] {
            const wxImage whole = ZyScreenImage();
            return whole.IsOk() ? whole.GetSubImage(below.Intersect(wxRect(whole.GetSize()))) : wxImage();
        };
        const wxImage before = month();
        const ZyProgramProbe::Clicks clicks = Probe().ClicksTaken();
        ZyClickAt(wxPoint(button.rect.x + button.rect.width / 2, button.rect.y + button.rect.height / 2));
        lastClick_ = std::chrono::steady_clock::now();
        return WaitUntil(
            step,
            [&] {
                const wxImage now = month();
                return Probe().ClicksTaken().releases > clicks.releases && now.IsOk() && !SameImage(now, before);
            },
            "the calendar shows the same month");
    }

    std::chrono::steady_clock::time_point lastClick_;
};

TEST_F(DocumentationPicture, MainWindow) {
    const wxString name = FullestShownRecipe();
    ASSERT_FALSE(name.empty());
    // The list shows its first row's report first.
    wxImage firstPage;
    ASSERT_TRUE(SettledPage("first report", firstPage));
    ASSERT_TRUE(SelectRecipe(name));
    ASSERT_TRUE(TakePicture("main-window", kMainTitle, firstPage));
}

TEST_F(DocumentationPicture, RecipeDesign) {
    const wxString name = FullestShownRecipe();
    ASSERT_FALSE(name.empty());
    ASSERT_TRUE(OpenRecipeWithKeys(name));
    ASSERT_TRUE(TakePicture("recipe-design", kMainTitle));
}

TEST_F(DocumentationPicture, BrewSheetPreview) {
    const wxString name = FullestShownRecipe();
    ASSERT_FALSE(name.empty());
    ASSERT_TRUE(SelectRecipe(name));
    ASSERT_TRUE(ChooseReport("Brew Steps"));
    ASSERT_TRUE(ChooseMenuBarEntry("print preview", CMD_PRINT_PREVIEW));
    ASSERT_TRUE(WaitUntil(
        "print preview", [this] { return !Probe().Window(kRecipeList).shown; }, "the brew sheet was not shown"));
    ASSERT_TRUE(TakePicture("brew-sheet-preview", kMainTitle, wxImage()));
}

TEST_F(DocumentationPicture, Calendar) {
    ASSERT_TRUE(ChooseMenuBarEntry("calendar", CMD_VIEW_CALENDAR));
    // It opens at today's month; the brewer goes back to the month shown.
    const wxDateTime today = wxDateTime::Today();
    int months = (today.GetYear() - kCalendarYear) * 12 + (today.GetMonth() - kCalendarMonth);
    ASSERT_GE(months, 0) << "the calendar's month lies ahead";
    ZyProgramProbe::Control button;
    ASSERT_TRUE(WaitForControl("calendar", Key(CMD_CALENDAR_PREV_YEAR), button));
    for (; months >= 12; months -= 12)
        ASSERT_TRUE(ClickToAnotherMonth("year back", CMD_CALENDAR_PREV_YEAR));
    for (; months > 0; --months)
        ASSERT_TRUE(ClickToAnotherMonth("month back", CMD_CALENDAR_PREV_MONTH));
    ASSERT_TRUE(TakePicture("calendar", kMainTitle));
}

TEST_F(DocumentationPicture, MashInfusionTool) {
    ASSERT_TRUE(ChooseMenuBarEntry("tool", TOOL_INFUSION));
    ZyProgramProbe::Control temperature;
    ASSERT_TRUE(WaitForControl("tool", Key(KData::GetUnitsLabelId(INFUSION_GRAIN_TEMP)), temperature));
    ASSERT_TRUE(TakePicture("mash-infusion-tool", kMainTitle));
}

TEST_F(DocumentationPicture, UnitsOptions) {
    ASSERT_TRUE(ChooseMenuBarEntry("options", wxID_PREFERENCES));
    ASSERT_TRUE(WaitUntil(
        "options", [this] { return ModalShown() && HasTopLevel(kOptionsTitle); }, "the Options dialog did not open"));
    ASSERT_TRUE(ClickControl("options", Key(FORM_OPT_UNITS)));
    ASSERT_TRUE(WaitUntil(
        "options", [this] { return Probe().Window(Key(FO_UNIT_TEMPERATURE)).shown; }, "the Units page was not shown"));
    ASSERT_TRUE(TakePicture("options-units", kOptionsTitle));
}
