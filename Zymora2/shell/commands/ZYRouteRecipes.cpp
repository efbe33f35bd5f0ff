// The router's rows of the recipe commands: the editor's page buttons, brew,
// shop, the adjustments (ZYRecipeAdjust), the report view, the default recipe
// and printing a recipe. They act on the open editor's working copy, else on
// the one recipe selected.
#include <wx/window.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/commands/ZYRecipeAdjust.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "Zymora2/shell/commands/ZYViewOpeners.h"

namespace {

constexpr int kEditorBookId = 8029;
constexpr int kDefaultRecipeQuestion = 7966;
constexpr int kReportSelector = 1;

bool IsRecipe(const KData& record) { return record.IsValid() && record.GetTableId() == TABLE_RECIPE; }

VBook* EditorBook(VView* view) {
    VPanel* panel = view ? view->GetRecordPanel() : nullptr;
    return panel ? dynamic_cast<VBook*>(panel->FindWindow(kEditorBookId)) : nullptr;
}

// The open recipe editor of the command, with its controls saved into the
// working copy; null for any other view.
VView* RecipeEditor(ZYRouter& router, const KCommand& command) {
    VView* view = router.OpenView(command);
    VPanel* panel = view ? view->GetRecordPanel() : nullptr;
    if (!panel || !IsRecipe(panel->m_work))
        return nullptr;
    if (VBook* book = EditorBook(view))
        book->TransferData(true);
    else
        panel->TransferData(true);
    return view;
}

bool ShowRecipePage(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    if (!command->m_db || !command->m_view)
        return false;
    VView* view = RecipeEditor(router, *command);
    if (VBook* book = EditorBook(view))
        book->SelectPageById(command->m_id);
    return router.OpenView(*command) != nullptr;
}

// The recipe a command acts on: the open editor's working copy, else the one
// recipe selected; none otherwise.
KData CommandRecipe(ZYRouter& router, const KCommand& command) {
    if (VView* editor = command.m_db ? RecipeEditor(router, command) : nullptr)
        return editor->GetRecordPanel()->m_work;
    const KData selected(command.m_db, command.m_record_id);
    if (command.m_selected_count != 1 || command.m_record_id <= 0 || !IsRecipe(selected))
        return KData();
    return selected;
}

// Brew and shop act on the stored recipe at once; the report view shows it.
bool RecipeCommand(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    const KData recipe = CommandRecipe(router, *command);
    if (!recipe.IsValid())
        return false;
    if (command->m_id == CMD_RECIPE_REPORT_VIEW) {
        static bool opening = false;
        if (!opening) {
            opening = true;
            PostViewReportCommand(router.GetDocument(), recipe, kReportSelector);
            opening = false;
        }
        return true;
    }
    command->m_record_id = recipe.GetId();
    command->m_selected_count = 1;
    command->m_kind = KIND_REPLACE;
    // They change the stock and the shopping list, which outlive an editor.
    command->m_outlives_view = true;
    VView* view = router.OpenView(*command);
    router.Submit(command);
    if (view && view->GetRecordPanel())
        view->GetRecordPanel()->ReloadControls();
    return true;
}

bool AdjustRecipeCommand(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    const KData recipe = CommandRecipe(router, *command);
    return recipe.IsValid() && AdjustRecipe(router, command, recipe);
}

bool SetDefaultRecipe(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    VView* editor = RecipeEditor(router, *command);
    if (!editor)
        return true;
    VMessagePrompt prompt;
    prompt.text = VResourceText(kDefaultRecipeQuestion, K_RES_VALUE);
    prompt.caption = "Recipe";
    prompt.buttons = wxYES_NO;
    if (VShowMessage(prompt) != wxYES)
        return true;
    const KData& work = editor->GetRecordPanel()->m_work;
    KSchema* schema = work.GetSchema();
    // The template it replaces is no one's any more.
    if (schema->defaultRecord > 0)
        KData(work.GetDb(), schema->defaultRecord).Delete();
    schema->defaultRecord = work.Duplicate();
    return true;
}

}  // namespace

void ZYRouter::AddRecipeRows() {
    for (int id : {7443, 7475, 8054, 8168, 8222, 8359, 8811})
        Add(id, ShowRecipePage);
    AddRange(CMD_ADJUST_BITTERNESS, CMD_ADJUST_COLOR, AdjustRecipeCommand);
    Add(CMD_BREW_RECIPE, RecipeCommand);
    Add(CMD_ADD_RECIPE_TO_SHOPPING, RecipeCommand);
    Add(CMD_RECIPE_REPORT_VIEW, RecipeCommand);
    Add(CMD_SET_DEFAULT_RECIPE, SetDefaultRecipe);
}
