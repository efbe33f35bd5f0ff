#pragma once

#include <optional>
#include <vector>

#include <wx/string.h>

#include "gui/scenario/SavedTables.h"
#include "gui/scenario/ScenarioFixture.h"

// Whether the keys of the test's keyboard type the text (the display's
// keyboard map has no letters beyond ASCII).
bool Typeable(const wxString& text);

// A brewer's evening with the program: each function is one thing a brewer
// does, through the mouse and keys only, and waits until the program shows
// that it was done. Each answers false after a failed step (with its
// screenshot), so a test ends at its first failed step with ASSERT_TRUE.
class BrewersEvening : public ZyScenario {
protected:
    void SetUp() override;

    // The Recipes view's list, and the recipe editor's ingredient list.
    static const wxString kRecipeList;
    static const wxString kIngredientList;

    // Clicks the centre of a control of the program once it is shown and enabled.
    bool ClickControl(const wxString& step, const wxString& key);
    // Clicks into the text control, waits until it has the keyboard focus,
    // selects what it holds and types the text over it; waits until it
    // shows the text.
    bool TypeInto(const wxString& step, int id, const wxString& text);
    // Double-clicks there: the second click once the program took the first
    // one's release (the window manager holds the pointer on each press
    // until it has handled it, and a busy program sees the clicks late);
    // waits until the program took the double click.
    bool DoubleClickAt(const wxString& step, wxPoint at);
    // Clicks the ribbon or quick-access button of the command.
    bool ClickCommand(const wxString& step, int commandId);
    // Opens the menu bar's first menu with a click, walks right with the
    // keys until the open menu holds the entry and chooses it with the keys,
    // as a brewer who reads the menus does.
    bool ChooseMenuBarEntry(const wxString& step, int commandId);
    // Opens the menu of the bar that holds the entry, as above, tells whether
    // the entry is enabled and closes the menu with Escape.
    bool MenuBarEntryEnabled(const wxString& step, int commandId, bool& enabled);
    // Opens the menu of the bar that holds the entry, as above.
    bool OpenMenuBarMenuHolding(const wxString& step, int commandId);
    // Moves down the open pop-up or drop-down menu to the entry and takes it.
    bool ChooseOpenMenuEntry(const wxString& step, int commandId);
    // Waits until a menu is open and gives its entries.
    bool WaitForOpenMenu(const wxString& step, std::vector<ZyProgramProbe::MenuEntry>& entries);

    // Closes the getting-started page with its Close button when it is shown.
    bool CloseStartPage();
    // Types the text into the Recipes view's search box; waits until the
    // list shows a row with the recipe's name.
    bool FindRecipe(const wxString& name);
    // Double-clicks the recipe's row; waits until its editor is shown.
    bool OpenRecipe(const wxString& name);
    // Selects the recipe's row with a click and opens it with Return.
    bool OpenRecipeWithKeys(const wxString& name);
    // Selects the row with a click and opens it with Return; waits until the
    // editor of the recipe of that name is shown.
    bool OpenRowWithKeys(long row, const wxString& name);
    // Pick Hops, the hop found by typing its name into the picker's search
    // box, its boil time typed in, Ok; waits until the ingredient list
    // holds one row more.
    bool PickHop(const wxString& hop, const wxString& boilTime);
    // The editor's OK: its edits go to the tables and the editor closes.
    bool CommitEditor();
    // File, Save All Changes Now; waits until the table's file is written.
    bool SaveAllChanges(const wxString& table = "Recipe");

    // The program's GTK file dialogs, answered as a brewer does. A save:
    // the file type whose entry begins with `type` chosen from the dialog's
    // list of types, the path typed as the name, Save. An open: the
    // location field opened with Ctrl+L, the path typed there, Open. Both
    // wait until the dialog is gone.
    bool SaveInFileDialog(const wxString& step, const wxString& path, const wxString& type);
    bool OpenInFileDialog(const wxString& step, const wxString& path);
    // Clicks the GTK dialog's first field of that type, selects what it holds
    // and types the text over it; waits until it shows the text.
    bool TypeIntoNativeField(const wxString& step, const wxString& gtkType, const wxString& text);
    // Clicks the GTK dialog's button that reads `label` once it is enabled.
    bool ClickNativeButton(const wxString& step, const wxString& label);

    // The names in the first column of every row of a list.
    std::vector<wxString> RowNames(const wxString& list);
    // Right-clicks the row and chooses the entry of the menu that opens.
    bool RightClickRowAndChoose(const wxString& step, const wxString& list, long row, int commandId);
    // Drags the row of the Recipes list onto the folder of the sidebar's tree
    // (the row selected first, then the press kept apart from the click) and
    // drops it there once the folder shows the drop.
    bool DragRowToFolder(const wxString& step, long row, const wxString& folder);
    // A folder of the recipes table that the sidebar's tree shows; empty when none.
    wxString ShownFolder(SavedTables& saved);
    // Whether the Undo button is enabled.
    bool UndoOffered();
    // Clicks the Undo button; waits until Redo is offered.
    bool Undo(const wxString& step);
    // Whether the program shows a dialog or message box (seen through the
    // X server: a native message box is no window of the toolkit's).
    bool DialogShown();
    // Answers the shown message box with its default button (Return);
    // waits until it is gone.
    bool AnswerMessage(const wxString& step);
    // File, Exit; waits until the program ended or asked something, and
    // tells which in `asked`.
    bool ExitFromFileMenu(bool& asked);
    // Resizes the main window by its frame's bottom right corner, as a
    // brewer does; waits until it took the new size.
    bool ResizeMainWindow(wxSize grownBy);
    // Drags the main window by its title bar, as a brewer does; waits until
    // it stands there.
    bool MoveMainWindow(wxPoint by);
    // A point of the main window's title bar, which the window manager draws
    // above its client area.
    wxPoint TitleBarPoint();
    // The main window as the X server shows it.
    std::optional<ZyOtherProgram::Window> MainWindow();
    // The top-level recipes of the Recipes list (the root folder shown), by row.
    std::vector<long> TopRecipeRows(SavedTables& saved);
    // Those of them whose row lies inside the list's window and whose name
    // no other row shows: the pointer can reach them, and a name tells them apart.
    std::vector<long> ShownTopRecipeRows(SavedTables& saved);

    // A recipe at the top of the table (the Recipes view's search box looks
    // through the list it shows), with a fermentable and bitterness, in the
    // smallest batch of those, where one raise of an amount shows in every
    // figure.
    static wxString SmallBatchRecipe(SavedTables& saved);
    // Selects the row of the ingredient list and raises its amount with
    // the Amount + button; waits until the row shows the new amount.
    bool RaiseAmount(long row);
    // A row of a list, clicked, or reached with the Down key from the first
    // row when it lies beyond the list's end; waits until it is selected.
    bool ClickRow(const wxString& step, const wxString& list, long row);
    // The first row of the ingredient list whose type is a fermentable's; -1 when none.
    long FirstFermentableRow();
    // The shown text of a control; empty when there is none.
    wxString Shown(int id);

    // The design page's OG, IBU, colour and ABV as shown.
    struct ShownFigures {
        wxString og, ibu, color, abv;
    };
    ShownFigures ReadFigures();
};
