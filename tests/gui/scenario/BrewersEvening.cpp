#include "gui/scenario/BrewersEvening.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include <wx/filename.h>

#include "VLib/gui/views/VPanelDb.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYHops.h"
#include "support/gui/DisplayInput.h"

namespace {

// The getting-started page's own Close entry.
constexpr int kStartPageClose = 9055;
constexpr const char* kStartPageTitle = "Getting Started";
constexpr int kSaveAllChanges = 9103;

constexpr int kSearchBoxId = 3558;
const wxString kPickerList = "#3540";
const wxString kFolderTree = "_VTreeCtrl";
constexpr int kPickHops = 7445;
// GTK's file dialog: its chooser, its name or location field and its list of file types.
const wxString kFileChooser = "GtkFileChooserWidget";
const wxString kFileNameField = "GtkFileChooserEntry";
const wxString kFileTypes = "GtkComboBoxText";
constexpr int kAmountUp = 7453;
// More menus than the program's menu bar has.
constexpr int kMostMenus = 12;
// Longer than the toolkit's double-click time: two clicks stay two.
constexpr auto kClicksApart = std::chrono::milliseconds(600);

const wxString kFermentableTypes[] = {"Grain", "Sugar", "Extract", "Dry Extract", "Adjunct"};

}  // namespace

bool Typeable(const wxString& text) {
    for (const wxUniChar c : text)
        if (!c.IsAscii())
            return false;
    return true;
}

namespace {

// When the file was last written, to the nanosecond: two saves within a
// second differ.
std::optional<timespec> ModifiedAt(const wxString& file) {
    struct stat status {};
    if (stat(file.fn_str(), &status) != 0)
        return std::nullopt;
    return status.st_mtim;
}

wxPoint Centre(const wxRect& rect) { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); }

}  // namespace

const wxString BrewersEvening::kRecipeList = wxString::Format("#%d", VPanelDb::kListId);
const wxString BrewersEvening::kIngredientList = wxString::Format("#%d", RECIPE_INGREDIENTS);

void BrewersEvening::SetUp() {
    ZyScenario::SetUp();
    if (!IsSkipped() && !HasFatalFailure()) {
        ASSERT_TRUE(CloseStartPage());
    }
}

wxString BrewersEvening::SmallBatchRecipe(SavedTables& saved) {
    wxString chosen;
    double smallest = 0;
    for (const KData& recipe : saved.Records(TABLE_RECIPE)) {
        bool fermentable = false;
        for (const KData& item : Ingredients(recipe))
            fermentable = fermentable || item.GetTableId() == TABLE_GRAIN;
        const double batch = recipe.GetDouble(RECIPE_BATCH_SIZE);
        if (fermentable && Typeable(Title(recipe)) && recipe.GetDouble(RECIPE_IBU) > 5 &&
            saved.FolderOf(TABLE_RECIPE, Title(recipe)).empty() && (chosen.empty() || batch < smallest)) {
            chosen = Title(recipe);
            smallest = batch;
        }
    }
    return chosen;
}

bool BrewersEvening::ClickControl(const wxString& step, const wxString& key) {
    ZyProgramProbe::Control control;
    if (!WaitForControl(step, key, control))
        return false;
    ZyClickAt(Centre(control.rect));
    return true;
}

bool BrewersEvening::DoubleClickAt(const wxString& step, wxPoint at) {
    const ZyProgramProbe::Clicks before = Probe().ClicksTaken();
    if (before.releases < 0)
        return FailStep(step, "the program does not answer");
    ZyClickAt(at);
    if (!WaitUntil(
            step, [&] { return Probe().ClicksTaken().releases > before.releases; }, "the program took no click"))
        return false;
    ZyClickAt(at);
    return WaitUntil(
        step, [&] { return Probe().ClicksTaken().doubleClicks > before.doubleClicks; },
        "the program took no double click");
}

bool BrewersEvening::TypeInto(const wxString& step, int id, const wxString& text) {
    // Keys typed before the focus moved would go to the control before.
    if (!ClickControl(step, wxString::Format("#%d", id)) ||
        !WaitUntil(
            step, [&] { return Probe().FocusedId() == id; }, wxString::Format("the control %d took no focus", id)))
        return false;
    ZyPressKeyAnywhere('A', wxMOD_CONTROL);
    ZyTypeAnywhere(text);
    return WaitUntil(
        step, [&] { return Shown(id) == text; }, "the control does not show the typed \"" + text + "\"");
}

bool BrewersEvening::ClickCommand(const wxString& step, int commandId) {
    return ClickControl(step, wxString::Format("#%d", commandId));
}

bool BrewersEvening::ChooseMenuBarEntry(const wxString& step, int commandId) {
    return OpenMenuBarMenuHolding(step, commandId) && ChooseOpenMenuEntry(step, commandId);
}

bool BrewersEvening::MenuBarEntryEnabled(const wxString& step, int commandId, bool& enabled) {
    if (!OpenMenuBarMenuHolding(step, commandId))
        return false;
    std::vector<ZyProgramProbe::MenuEntry> entries;
    if (!WaitForOpenMenu(step, entries))
        return false;
    for (const ZyProgramProbe::MenuEntry& entry : entries)
        if (entry.id == commandId)
            enabled = entry.enabled;
    ZyPressKeyAnywhere(WXK_ESCAPE);
    return WaitUntil(
        step, [this] { return Probe().OpenMenu().empty(); }, "the menu stayed open");
}

bool BrewersEvening::OpenMenuBarMenuHolding(const wxString& step, int commandId) {
    ZyProgramProbe::Control bar;
    if (!WaitForControl(step, "menubar", bar))
        return false;
    ZyClickAt(wxPoint(bar.rect.x + 15, bar.rect.y + bar.rect.height / 2));
    for (int menu = 0; menu < kMostMenus; ++menu) {
        std::vector<ZyProgramProbe::MenuEntry> entries;
        if (!WaitForOpenMenu(step, entries))
            return false;
        for (const ZyProgramProbe::MenuEntry& entry : entries)
            if (entry.id == commandId)
                return true;
        const int firstShown = entries.front().id;
        ZyPressKeyAnywhere(WXK_RIGHT);
        if (!WaitUntil(
                step,
                [&] {
                    const std::vector<ZyProgramProbe::MenuEntry> now = Probe().OpenMenu();
                    return !now.empty() && now.front().id != firstShown;
                },
                "the next menu did not open"))
            return false;
    }
    ZyPressKeyAnywhere(WXK_ESCAPE);
    return FailStep(step, wxString::Format("no menu of the bar holds the entry %d", commandId));
}

bool BrewersEvening::ExitFromFileMenu(bool& asked) {
    asked = false;
    if (!ChooseMenuBarEntry("exit", wxID_EXIT))
        return false;
    return WaitUntil(
        "exit",
        [&] {
            asked = asked || DialogShown();
            return asked || Program().Ended();
        },
        "the program did not end");
}

bool BrewersEvening::WaitForOpenMenu(const wxString& step, std::vector<ZyProgramProbe::MenuEntry>& entries) {
    return WaitUntil(
        step,
        [&] {
            entries = Probe().OpenMenu();
            return !entries.empty();
        },
        "no menu opened");
}

bool BrewersEvening::ChooseOpenMenuEntry(const wxString& step, int commandId) {
    std::vector<ZyProgramProbe::MenuEntry> entries;
    if (!WaitForOpenMenu(step, entries))
        return false;
    // The keys pass over disabled entries.
    int downs = 0;
    for (const ZyProgramProbe::MenuEntry& entry : entries) {
        if (entry.enabled)
            ++downs;
        if (entry.id == commandId) {
            if (!entry.enabled)
                return FailStep(step, "the menu's entry " + entry.label + " is disabled");
            for (int i = 0; i < downs; ++i)
                ZyPressKeyAnywhere(WXK_DOWN);
            ZyPressKeyAnywhere(WXK_RETURN);
            return WaitUntil(
                step, [this] { return Probe().OpenMenu().empty(); }, "the menu stayed open");
        }
    }
    ZyPressKeyAnywhere(WXK_ESCAPE);
    wxString listed;
    for (const ZyProgramProbe::MenuEntry& entry : entries)
        listed << wxString::Format(" %d \"%s\"", entry.id, entry.label);
    return FailStep(step, wxString::Format("the menu has no entry %d, only", commandId) + listed);
}

bool BrewersEvening::CloseStartPage() {
    if (!WaitUntil(
            "start page", [this] { return HasTopLevel(kStartPageTitle); }, "the getting-started page was not shown"))
        return false;
    return ClickCommand("start page", kStartPageClose) &&
           WaitUntil(
               "start page", [this] { return !HasTopLevel(kStartPageTitle); }, "the getting-started page stayed open");
}

bool BrewersEvening::FindRecipe(const wxString& name) {
    // Each key filters the list anew: its rows hold still once the box
    // shows every key.
    return TypeInto("find recipe", kSearchBoxId, name) &&
           WaitUntil(
               "find recipe", [&] { return Probe().FindRow(kRecipeList, name) >= 0; },
               "the Recipes list shows no row " + name);
}

bool BrewersEvening::OpenRecipe(const wxString& name) {
    ZyProgramProbe::Row row;
    if (!WaitUntil(
            "open recipe",
            [&] {
                const long index = Probe().FindRow(kRecipeList, name);
                row = index >= 0 ? Probe().ListRow(kRecipeList, index) : ZyProgramProbe::Row();
                return row.found;
            },
            "no row " + name))
        return false;
    // Selected first, as a brewer's eye follows the pointer: a double-click
    // landing while the preview pane loads the row's report was lost.
    const long index = Probe().FindRow(kRecipeList, name);
    if (!ClickRow("open recipe", kRecipeList, index))
        return false;
    // Where the row is now: selecting a row out of sight scrolls the list.
    row = Probe().ListRow(kRecipeList, index);
    std::this_thread::sleep_for(kClicksApart);
    return DoubleClickAt("open recipe", Centre(row.rect)) &&
           WaitUntil(
               "open recipe",
               [&] {
                   const ZyProgramProbe::Control list = Probe().Window(kIngredientList);
                   return list.found && list.shown && Shown(RECIPE_NAME) == name;
               },
               "the editor of " + name + " was not shown");
}

bool BrewersEvening::OpenRecipeWithKeys(const wxString& name) {
    // Right after an editor closed, the list it went back to may not be filled yet.
    long index = -1;
    return WaitUntil(
               "open recipe", [&] { return (index = Probe().FindRow(kRecipeList, name)) >= 0; }, "no row " + name) &&
           OpenRowWithKeys(index, name);
}

bool BrewersEvening::OpenRowWithKeys(long index, const wxString& name) {
    if (!ClickRow("open recipe", kRecipeList, index))
        return false;
    ZyPressKeyAnywhere(WXK_RETURN);
    return WaitUntil(
        "open recipe",
        [&] {
            const ZyProgramProbe::Control list = Probe().Window(kIngredientList);
            return list.found && list.shown && Shown(RECIPE_NAME) == name;
        },
        "the editor of " + name + " was not shown");
}

bool BrewersEvening::PickHop(const wxString& hop, const wxString& boilTime) {
    const long rows = Probe().RowCount(kIngredientList);
    if (!ClickCommand("pick hop", kPickHops) || !WaitUntil(
                                                    "pick hop", [this] { return ModalShown(); }, "no picker opened"))
        return false;
    // The picker is the newest window: its search box and list come first.
    long index = -1;
    if (!TypeInto("pick hop", kSearchBoxId, hop) ||
        !WaitUntil(
            "pick hop", [&] { return (index = Probe().FindRow(kPickerList, hop)) >= 0; },
            "the picker's search did not find " + hop) ||
        !ClickRow("pick hop", kPickerList, index) || !TypeInto("pick hop", HOP_BOIL_TIME, boilTime) ||
        !ClickControl("pick hop", wxString::Format("#%d", wxID_OK)))
        return false;
    return WaitUntil(
        "pick hop", [&] { return !ModalShown() && Probe().RowCount(kIngredientList) == rows + 1; },
        "the hop was not added");
}

bool BrewersEvening::CommitEditor() {
    return ClickControl("commit editor", wxString::Format("#%d", wxID_OK)) &&
           WaitUntil(
               "commit editor",
               [this] {
                   const ZyProgramProbe::Control list = Probe().Window(kIngredientList);
                   return !list.found || !list.shown;
               },
               "the editor stayed open");
}

bool BrewersEvening::SaveAllChanges(const wxString& table) {
    const wxString file = TableFile(table);
    const std::optional<timespec> before = ModifiedAt(file);
    return ChooseMenuBarEntry("save all", kSaveAllChanges) &&
           WaitUntil(
               "save all",
               [&] {
                   const std::optional<timespec> now = ModifiedAt(file);
                   return now && (!before || now->tv_sec != before->tv_sec || now->tv_nsec != before->tv_nsec);
               },
               "the table " + table + " was not written");
}

bool BrewersEvening::ClickRow(const wxString& step, const wxString& list, long index) {
    // The list may still be filling, as after an editor closed.
    ZyProgramProbe::Row row;
    if (!WaitUntil(
            step, [&] { return (row = Probe().ListRow(list, index)).found; },
            wxString::Format("no row %ld in %s", index, list)))
        return false;
    // A row may be selected before the click (a search selects what it
    // found): the keys that follow wait until the program took the click,
    // which gives the list the keyboard.
    const ZyProgramProbe::Clicks before = Probe().ClicksTaken();
    const bool inSight = Probe().Window(list).rect.Contains(row.rect);
    // Below the list's end: the first row, then down with the keys.
    ZyClickAt(Centre(inSight ? row.rect : Probe().ListRow(list, 0).rect));
    if (!WaitUntil(
            step, [&] { return Probe().ClicksTaken().releases > before.releases; }, "the program took no click"))
        return false;
    if (!inSight) {
        if (!WaitUntil(
                step, [&] { return Probe().ListRow(list, 0).selected; }, "the first row was not selected"))
            return false;
        for (long down = 0; down < index; ++down)
            ZyPressKeyAnywhere(WXK_DOWN);
    }
    return WaitUntil(
        step, [&] { return Probe().ListRow(list, index).selected; },
        wxString::Format("row %ld of %s was not selected", index, list));
}

bool BrewersEvening::RaiseAmount(long row) {
    const wxString before = Probe().ListRow(kIngredientList, row).columns[0];
    return ClickRow("raise amount", kIngredientList, row) && ClickCommand("raise amount", kAmountUp) &&
           WaitUntil(
               "raise amount",
               [&] {
                   const ZyProgramProbe::Row shown = Probe().ListRow(kIngredientList, row);
                   return shown.found && shown.columns[0] != before;
               },
               "the amount was not raised");
}

bool BrewersEvening::TypeIntoNativeField(const wxString& step, const wxString& gtkType, const wxString& text) {
    ZyProgramProbe::Control field;
    if (!WaitUntil(
            step,
            [&] {
                field = Probe().NativeWidget(gtkType);
                return field.found && field.enabled && !field.rect.IsEmpty() && field.windowActive;
            },
            "the dialog shows no " + gtkType + " or never has the keyboard"))
        return false;
    // A click is needed only to move the focus, and the keys wait until it
    // has: the window manager may hold a click while typed keys pass, and a
    // click landing after them would put the cursor in the typed text.
    if (!field.focused) {
        ZyClickAt(Centre(field.rect));
        if (!WaitUntil(
                step, [&] { return Probe().NativeWidget(gtkType).focused; },
                "the dialog's " + gtkType + " did not take the focus"))
            return false;
    }
    ZyPressKeyAnywhere('A', wxMOD_CONTROL);
    ZyTypeAnywhere(text);
    return WaitUntil(
        step, [&] { return Probe().NativeWidget(gtkType).text == text; },
        "the dialog's " + gtkType + " does not show \"" + text + "\"");
}

bool BrewersEvening::SaveInFileDialog(const wxString& step, const wxString& path, const wxString& type) {
    // The window manager may still move the dialog after its list shows: a
    // click at a place read before the move lands on the file list, which
    // then puts the first file's name into the name field. So the place must
    // read the same twice in a row.
    ZyProgramProbe::Control types;
    wxRect lastPlace;
    if (!WaitUntil(
            step,
            [&] {
                types = Probe().NativeWidget(kFileTypes);
                const bool settled = types.rect == lastPlace;
                lastPlace = types.rect;
                return types.found && types.enabled && !types.rect.IsEmpty() && settled;
            },
            "no file dialog with a list of file types was shown"))
        return false;
    if (!types.text.StartsWith(type)) {
        // The list opens as a menu; its entries come in the program's order,
        // the type looked for last.
        ZyClickAt(Centre(types.rect));
        // Keys before the menu holds the keyboard go to the name field.
        if (!WaitUntil(
                step, [this] { return Probe().NativeWidget("GtkMenu").found; }, "the list of file types did not open"))
            return false;
        ZyPressKeyAnywhere(WXK_END);
        ZyPressKeyAnywhere(WXK_RETURN);
        if (!WaitUntil(
                step, [&] { return Probe().NativeWidget(kFileTypes).text.StartsWith(type); },
                "the file type " + type + " was not chosen"))
            return false;
    }
    if (!TypeIntoNativeField(step, kFileNameField, path) || !ClickNativeButton(step, "Save"))
        return false;
    // A path typed into another folder than the dialog's own brings up GTK's
    // completion list once that folder is read; a click while it is open only
    // closes it, as it does under a brewer's hand, who then clicks Save again.
    const auto closed = [this] { return !DialogShown(); };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!closed() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // A busy program may close the dialog only now: Save is clicked again
    // only while the dialog still offers it.
    ZyProgramProbe::Control save;
    const auto saveOffered = [&] {
        save = Probe().NativeWidget("GtkButton", "Save");
        return save.found && save.enabled && !save.rect.IsEmpty();
    };
    if (!WaitUntil(
            step, [&] { return closed() || saveOffered(); }, "the file dialog stayed open without a button Save"))
        return false;
    if (!closed())
        ZyClickAt(Centre(save.rect));
    return WaitUntil(step, closed, "the file dialog stayed open");
}

bool BrewersEvening::OpenInFileDialog(const wxString& step, const wxString& path) {
    if (!WaitUntil(
            step, [this] { return Probe().NativeWidget(kFileChooser).focused; },
            "no file dialog with the keyboard was shown"))
        return false;
    ZyPressKeyAnywhere('L', wxMOD_CONTROL);
    return TypeIntoNativeField(step, kFileNameField, path) && ClickNativeButton(step, "Open") &&
           WaitUntil(
               step, [this] { return !DialogShown(); }, "the file dialog stayed open");
}

bool BrewersEvening::ClickNativeButton(const wxString& step, const wxString& label) {
    ZyProgramProbe::Control button;
    if (!WaitUntil(
            step,
            [&] {
                button = Probe().NativeWidget("GtkButton", label);
                return button.found && button.enabled && !button.rect.IsEmpty();
            },
            "the dialog shows no button " + label))
        return false;
    ZyClickAt(Centre(button.rect));
    return true;
}

std::vector<wxString> BrewersEvening::RowNames(const wxString& list) {
    std::vector<wxString> names;
    const long count = Probe().RowCount(list);
    for (long index = 0; index < count; ++index) {
        const ZyProgramProbe::Row row = Probe().ListRow(list, index);
        names.push_back(row.found ? row.columns[0] : wxString());
    }
    return names;
}

bool BrewersEvening::RightClickRowAndChoose(const wxString& step, const wxString& list, long index, int commandId) {
    const ZyProgramProbe::Row row = Probe().ListRow(list, index);
    if (!row.found)
        return FailStep(step, wxString::Format("no row %ld in %s", index, list));
    ZyRightClickAt(Centre(row.rect));
    return ChooseOpenMenuEntry(step, commandId);
}

bool BrewersEvening::DragRowToFolder(const wxString& step, long index, const wxString& folder) {
    const ZyProgramProbe::Row row = Probe().ListRow(kRecipeList, index);
    const wxRect item = Probe().TreeItem(kFolderTree, folder);
    if (!row.found || item.IsEmpty())
        return FailStep(step, wxString::Format("no row %ld or no folder %s shown", index, folder));
    if (!ClickRow(step, kRecipeList, index))
        return false;
    std::this_thread::sleep_for(kClicksApart);
    // The press and the first moves, then the rest once the program took
    // them as a drag: a busy program that saw the release first began none.
    const long begun = Probe().DragsBegun();
    const wxPoint from = Centre(row.rect);
    ZyDisplayInput::MovePointer(from);
    ZyDisplayInput::Button(1, true);
    // A list begins a drag after a few moves of its own: one move a
    // question, so that none is merged with the next.
    int moves = 0;
    if (!WaitUntil(
            step,
            [&] {
                ZyDisplayInput::MovePointer(from + wxPoint(0, 4 + ++moves % 6));
                return Probe().DragsBegun() > begun;
            },
            "the program began no drag")) {
        ZyDisplayInput::Button(1, false);
        return false;
    }
    const wxPoint to = Centre(item);
    constexpr int kMoves = 10;
    for (int move = 1; move <= kMoves; ++move)
        ZyDisplayInput::MovePointer(from + (to - from) * move / kMoves);
    // Let go once the folder shows the drop: a busy program that had not
    // taken the drag over it yet dropped nowhere.
    int overs = 0;
    const bool over = WaitUntil(
        step,
        [&] {
            ZyDisplayInput::MovePointer(to + wxPoint(++overs % 3, 0));
            return Probe().TreeItemDropHighlighted(kFolderTree, folder);
        },
        "the folder " + folder + " did not show the drop");
    ZyDisplayInput::Button(1, false);
    return over;
}

wxString BrewersEvening::ShownFolder(SavedTables& saved) {
    for (const wxString& folder : saved.RecipeFolders())
        if (!Probe().TreeItem(kFolderTree, folder).IsEmpty())
            return folder;
    return wxString();
}

bool BrewersEvening::UndoOffered() { return Probe().WindowWithId(CMD_UNDO).enabled; }

bool BrewersEvening::Undo(const wxString& step) {
    return ClickCommand(step, CMD_UNDO) &&
           WaitUntil(
               step, [this] { return Probe().WindowWithId(CMD_REDO).enabled; }, "nothing was undone");
}

bool BrewersEvening::DialogShown() {
    for (const ZyOtherProgram::Window& window : Program().ShownWindows())
        if (window.dialog)
            return true;
    return false;
}

bool BrewersEvening::AnswerMessage(const wxString& step) {
    if (!WaitUntil(
            step, [this] { return DialogShown(); }, "no message box was shown"))
        return false;
    ZyPressKeyAnywhere(WXK_RETURN);
    return WaitUntil(
        step, [this] { return !DialogShown(); }, "the message box stayed open");
}

bool BrewersEvening::ResizeMainWindow(wxSize grownBy) {
    const std::optional<ZyOtherProgram::Window> main = MainWindow();
    if (!main)
        return FailStep("resize window", "no main window");
    wxRect client;
    if (!WaitUntil(
            "resize window", [&] { return !(client = Program().ScreenRect(*main)).IsEmpty(); },
            "the main window has no place on screen"))
        return false;
    // The window manager's grip lies just below the client area's bottom
    // right corner.
    const wxPoint corner(client.GetRight() - 2, client.GetBottom() + 4);
    return ZyDragAt(corner, corner + wxPoint(grownBy.x, grownBy.y), ZyDragEnd::Drop) &&
           WaitUntil(
               "resize window",
               [&] {
                   // The manager resizes as the pointer moves: the whole
                   // way, or the size is read halfway.
                   const wxSize now = Program().ScreenRect(*main).GetSize();
                   return now.x >= client.width + grownBy.x && now.y >= client.height + grownBy.y;
               },
               "the window did not grow");
}

wxPoint BrewersEvening::TitleBarPoint() {
    const std::optional<ZyOtherProgram::Window> main = MainWindow();
    if (!main)
        return wxDefaultPosition;
    const wxRect client = Program().ScreenRect(*main);
    // Inside the title's label, clear of the window's icon and buttons.
    return wxPoint(client.x + std::min(200, client.width / 3), client.y - 8);
}

bool BrewersEvening::MoveMainWindow(wxPoint by) {
    const std::optional<ZyOtherProgram::Window> main = MainWindow();
    if (!main)
        return FailStep("move window", "no main window");
    wxRect client;
    if (!WaitUntil(
            "move window", [&] { return !(client = Program().ScreenRect(*main)).IsEmpty(); },
            "the main window has no place on screen"))
        return false;
    const wxPoint grip = TitleBarPoint();
    return ZyDragAt(grip, grip + by, ZyDragEnd::Drop) &&
           WaitUntil(
               "move window", [&] { return Program().ScreenRect(*main).GetPosition() == client.GetPosition() + by; },
               "the window did not move");
}

std::optional<ZyOtherProgram::Window> BrewersEvening::MainWindow() {
    for (const ZyOtherProgram::Window& window : Program().ShownWindows())
        if (!window.dialog && window.title == kMainTitle)
            return window;
    return std::nullopt;
}

std::vector<long> BrewersEvening::TopRecipeRows(SavedTables& saved) {
    std::vector<long> rows;
    const std::vector<wxString> names = RowNames(kRecipeList);
    for (size_t row = 0; row < names.size(); ++row)
        if (saved.Named(TABLE_RECIPE, names[row]).IsValid() && saved.FolderOf(TABLE_RECIPE, names[row]).empty())
            rows.push_back(static_cast<long>(row));
    return rows;
}

std::vector<long> BrewersEvening::ShownTopRecipeRows(SavedTables& saved) {
    const std::vector<wxString> names = RowNames(kRecipeList);
    const wxRect list = Probe().Window(kRecipeList).rect;
    std::vector<long> rows;
    for (const long row : TopRecipeRows(saved))
        if (std::count(names.begin(), names.end(), names[static_cast<size_t>(row)]) == 1 &&
            list.Contains(Probe().ListRow(kRecipeList, row).rect))
            rows.push_back(row);
    return rows;
}

long BrewersEvening::FirstFermentableRow() {
    const long count = Probe().RowCount(kIngredientList);
    for (long index = 0; index < count; ++index) {
        const ZyProgramProbe::Row row = Probe().ListRow(kIngredientList, index);
        for (const wxString& type : kFermentableTypes)
            if (row.columns.size() > 2 && row.columns[2] == type)
                return index;
    }
    return -1;
}

wxString BrewersEvening::Shown(int id) { return Probe().WindowWithId(id).text; }

BrewersEvening::ShownFigures BrewersEvening::ReadFigures() {
    return ShownFigures{Shown(RECIPE_EST_OG), Shown(RECIPE_IBU), Shown(RECIPE_EST_COLOR), Shown(RECIPE_EST_ABV)};
}
