// A brewer switches the units to metric in the Options dialog with a recipe
// open in the editor and a tool page open, then back: the pages show the new
// units at once, and no stored value changes.
#include <array>
#include <map>
#include <optional>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/regex.h>

#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/tools/ZYMashTools.h"
#include "gui/scenario/BrewersEvening.h"
#include "support/UnitPresets.h"

namespace {

// The bytes of every table file of the data folder, by name; not of the
// backups beside them ("Recipe1.zymx"), which each save moves on, nor the
// lists' marks of whether they had unsaved changes when they were written.
std::map<wxString, wxString> TableBytes(const wxString& folder) {
    std::map<wxString, wxString> tables;
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*.zymx", wxDIR_FILES);
    for (const wxString& file : files) {
        if (wxIsdigit(wxFileName(file).GetName().Last()))
            continue;
        wxFFile read(file, "rb");
        wxString bytes;
        EXPECT_TRUE(read.IsOpened() && read.ReadAll(&bytes, wxConvISO8859_1)) << file;
        static const wxRegEx dirtyMark("<Dirty>[01]</Dirty>");
        dirtyMark.ReplaceAll(&bytes, "<Dirty/>");
        tables[wxFileName(file).GetFullName()] = bytes;
    }
    return tables;
}

// Where two versions of a file part first, a little of each from the line
// that holds the first difference, to show which value changed.
wxString FirstDifference(const wxString& ground, const wxString& left) {
    size_t at = 0;
    while (at < ground.length() && at < left.length() && ground[at] == left[at])
        ++at;
    const size_t line = ground.rfind('\n', at) == wxString::npos ? 0 : ground.rfind('\n', at) + 1;
    return "was \"" + ground.Mid(line, at - line + 80) + "\", is \"" + left.Mid(line, at - line + 80) + "\"";
}

wxString UnitsLabelOf(int fieldId) { return wxString::Format("#%d", KData::GetUnitsLabelId(fieldId)); }
wxString Key(int id) { return wxString::Format("#%d", id); }

class BrewersEveningUnits : public BrewersEvening {
protected:
    static constexpr const char* kOptionsTitle = "Options";

    // How the window manager's frame of a top-level window borders its
    // client area (left, top, right, bottom), as the program's own idea of
    // the frame and the X server's of the client area have it now; none
    // while either lacks the window.
    std::optional<std::array<int, 4>> FrameBorders(const wxString& title, bool dialog) {
        const std::optional<ZyProgramProbe::TopLevel> frame = TopLevel(title);
        if (!frame)
            return std::nullopt;
        for (const ZyOtherProgram::Window& window : Program().ShownWindows()) {
            const wxRect client = Program().ScreenRect(window);
            if (window.dialog != dialog || window.title != title || client.IsEmpty())
                continue;
            return std::array<int, 4>{client.x - frame->rect.x, client.y - frame->rect.y,
                                      frame->rect.GetRight() - client.GetRight(),
                                      frame->rect.GetBottom() - client.GetBottom()};
        }
        return std::nullopt;
    }

    // Whether the window manager shows the dialog where and as large as the
    // program made it last: framed left, above and right as the main window
    // is, and below as thin as at its sides (a dialog has no resize grip).
    // Before, a grown or moved dialog is still shown as it was, and its
    // controls are read where they will not stay.
    bool DialogPlaced(const wxString& title) {
        const auto dialog = FrameBorders(title, true);
        const auto main = FrameBorders(kMainTitle, false);
        return dialog && main && (*dialog)[0] == (*main)[0] && (*dialog)[1] == (*main)[1] &&
               (*dialog)[2] == (*main)[2] && (*dialog)[3] == (*dialog)[0];
    }

    // Options, Units, the preset's button, OK: waits until the dialog has
    // gone and the tool page shows the temperature unit of the preset.
    bool SwitchUnits(const wxString& step, int presetId, const wxString& temperature) {
        const wxString unitsChoice = Key(FO_UNIT_TEMPERATURE);
        return ChooseMenuBarEntry(step, wxID_PREFERENCES) &&
               WaitUntil(
                   step, [this] { return ModalShown() && DialogPlaced(kOptionsTitle); },
                   "the Options dialog did not open") &&
               ClickControl(step, Key(FORM_OPT_UNITS)) &&
               WaitUntil(
                   step, [&] { return Probe().Window(unitsChoice).shown && DialogPlaced(kOptionsTitle); },
                   "the Units page was not shown") &&
               ClickControl(step, Key(presetId)) &&
               WaitUntil(
                   step, [&] { return Probe().Window(unitsChoice).text == temperature; },
                   "the preset did not reach the page") &&
               ClickControl(step, Key(wxID_OK)) &&
               WaitUntil(
                   step,
                   [&] {
                       return !ModalShown() && Probe().Window(UnitsLabelOf(INFUSION_GRAIN_TEMP)).text == temperature;
                   },
                   "the tool page does not show " + temperature);
    }
};

}  // namespace

TEST_F(BrewersEveningUnits, UnitsSwitchedToMetricAndBackWithAnEditorAndAToolOpenChangeNoStoredValue) {
    SavedTables before(DataFolder(), {TABLE_RECIPE});
    ASSERT_TRUE(before.Loaded());
    const wxString name = SmallBatchRecipe(before);
    ASSERT_FALSE(name.empty());

    // A first evening: the recipe found and looked at (the program fills in
    // what its figures leave in the recipe, such as the hops' shares of the
    // bitterness, which a generated recipe lacks) and the tool opened (it
    // keeps a record of its own from then on). The tables as the program
    // saved them then are the ground.
    ASSERT_TRUE(FindRecipe(name));
    ASSERT_TRUE(ClickRow("first look", kRecipeList, Probe().FindRow(kRecipeList, name)));
    ASSERT_TRUE(ChooseMenuBarEntry("first tool page", TOOL_INFUSION));
    ZyProgramProbe::Control temperature;
    ASSERT_TRUE(WaitForControl("first tool page", UnitsLabelOf(INFUSION_GRAIN_TEMP), temperature));
    ASSERT_TRUE(ChooseMenuBarEntry("first exit", wxID_EXIT));
    ASSERT_EQ(WaitForExit("first exit"), 0);
    const std::map<wxString, wxString> ground = TableBytes(DataFolder());
    ASSERT_NE(ground.count("Tools.zymx"), 0u) << "the tool's record was not saved";
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(CloseStartPage());

    ASSERT_TRUE(FindRecipe(name));
    ASSERT_TRUE(OpenRecipeWithKeys(name));
    const wxString batchUnits = UnitsLabelOf(RECIPE_BATCH_SIZE);
    const wxString batchShown = Shown(RECIPE_BATCH_SIZE);
    ASSERT_EQ(Probe().Window(batchUnits).text, "gal");
    ASSERT_TRUE(ChooseMenuBarEntry("tool page", TOOL_INFUSION));
    ASSERT_TRUE(WaitForControl("tool page", UnitsLabelOf(INFUSION_GRAIN_TEMP), temperature));
    ASSERT_EQ(temperature.text, "F");
    const wxString grainTemperature = Shown(INFUSION_GRAIN_TEMP);

    ASSERT_TRUE(SwitchUnits("metric", kMetricPresetButton, "C"));
    EXPECT_NE(Shown(INFUSION_GRAIN_TEMP), grainTemperature) << "the tool page was not shown again in C";
    ASSERT_TRUE(WaitUntil(
        "editor in metric", [&] { return Probe().Window(batchUnits).text == "l"; },
        "the editor does not show its batch size in l"));
    EXPECT_NE(Shown(RECIPE_BATCH_SIZE), batchShown);

    ASSERT_TRUE(SwitchUnits("back to US units", kUsPresetButton, "F"));
    EXPECT_EQ(Shown(INFUSION_GRAIN_TEMP), grainTemperature);
    ASSERT_TRUE(WaitUntil(
        "editor in US units", [&] { return Probe().Window(batchUnits).text == "gal"; },
        "the editor does not show its batch size in gal"));
    EXPECT_EQ(Shown(RECIPE_BATCH_SIZE), batchShown);

    // The tool page took the editor's place in the tab: Back shows it again.
    // Its OK stores whatever it holds; the exit saves every table.
    ASSERT_TRUE(ClickCommand("back to the editor", CMD_BACK));
    ASSERT_TRUE(WaitUntil(
        "back to the editor", [&] { return Probe().Window(batchUnits).shown; }, "the editor was not shown again"));
    ASSERT_TRUE(CommitEditor());
    bool asked = false;
    ASSERT_TRUE(ExitFromFileMenu(asked));
    ASSERT_FALSE(asked) << "a question came at exit";
    ASSERT_EQ(WaitForExit("exit"), 0);
    const std::map<wxString, wxString> left = TableBytes(DataFolder());
    for (const auto& [file, bytes] : ground) {
        const auto found = left.find(file);
        ASSERT_NE(found, left.end()) << file;
        EXPECT_TRUE(found->second == bytes) << file << " changed: " << FirstDifference(bytes, found->second);
    }
}
