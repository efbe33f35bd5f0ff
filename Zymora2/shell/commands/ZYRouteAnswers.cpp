// The router's rows that ask the user for a text: a record's new name, a new
// folder's name and a price.
#include "Zymora2/shell/commands/ZYRouteAnswers.h"
#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/gui/commands/VCommandSelection.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/ZYViewLists.h"
#include "Zymora2/shell/commands/ZYRouter.h"

namespace {

constexpr int kRenameQuestion = 8449;
constexpr int kRenameCaption = 8246;
constexpr int kPriceCaption = 8231;
constexpr int kFolderNameLabel = 7235;
constexpr int kNewFolderName = 6745;
constexpr int kListSchema = 3530;
constexpr double kDefaultPrice = 1.0;

// The answer, or false when the user cancelled.
bool Ask(const wxString& message, const wxString& caption, const wxString& offered, wxWindow* parent,
         wxString& answer) {
    // A cancelled prompt returns before the answer is copied out, so the caller's string keeps the
    // value it came in with.
    VTextPrompt prompt;
    prompt.message = message;
    prompt.caption = caption;
    prompt.offered = offered;
    prompt.parent = parent;
    if (!VAskText(prompt))
        return false;
    answer = prompt.answer;
    return true;
}

// Needs exactly one selected, valid record and returns false otherwise. A cancelled or empty
// answer still returns true with the command left as it came, so a record is not given an empty
// name here.
bool Rename(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    const KData record(router.CommandDb(*command), command->m_record_id);
    if (command->m_selected_count != 1 || !record.IsValid())
        return false;
    wxString title;
    record.GetTitle(title);
    wxString name;
    if (Ask(VResourceText(kRenameQuestion, K_RES_VALUE), VResourceText(kRenameCaption, K_RES_VALUE), title,
            command->m_top_window, name) &&
        !name.empty()) {
        // The command that asked for the name becomes the one that carries it: id and text are
        // both set before Submit hands it on.
        command->m_id = CMD_RENAME_ITEM;
        command->m_name_text = name;
        router.Submit(command);
    }
    return true;
}

// Makes the folder directly in the database instead of submitting the command, and returns true on
// every path, a cancelled or empty name included.
bool NewFolder(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    KDb* db = router.CommandDb(*command);
    wxString name;
    if (!Ask(VResourceText(kFolderNameLabel, K_RES_COLUMN_NAME), ZYRouter::ShortName(CMD_NEW_FOLDER),
             VResourceText(kNewFolderName, K_RES_VALUE), command->m_top_window, name) ||
        name.empty())
        return true;
    // A folder selected alone takes the new one in.
    const KData selected(db, command->m_record_id);
    // With nothing selected, several records selected or a single record that is no folder, the
    // new folder goes into the command's source list.
    int parent = command->m_source_list_id;
    if (command->m_selected_count == 1 && selected.IsValid() && selected.GetTableId() == kListSchema)
        parent = selected.GetId();
    // Making a folder is not undone.
    NewRecipeFolder(db, name, parent);
    // No command is submitted here, so the views are refreshed by this direct call.
    router.GetDocument().DataCommands().RefreshViews(nullptr);
    return true;
}

// The view kinds SetPrice works on; for others it returns false before a prompt opens.
bool PricedTable(int kindId) {
    switch (kindId) {
    case TABLE_HOPS:
    case TABLE_GRAIN:
    case TABLE_MISC:
    case TABLE_YEAST:
    case TABLE_SHOP:
    case TABLE_INVENTORY:
        return true;
    default:
        return false;
    }
}

// Returns false when the command cannot apply: no view with a table panel, no database, an
// unpriced table or no selection. Once the prompt has been shown it returns true, whether the
// answer was cancelled, unreadable or submitted.
bool SetPrice(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    VView* view = router.OpenView(*command);
    if (!view || !view->GetTablePanel() || !command->m_db || !PricedTable(view->GetKindId()))
        return false;
    if (!VHasSelection(*command)) {
        VTellNothingSelected(*command);
        return false;
    }
    // Only the record in m_record_id supplies the proposal, even when several are selected; the
    // one answer then goes out for the whole selection.
    const KData first(command->m_db, command->m_record_id);
    // Offered per the unit the list shows, in which the answer is read.
    const double proposed = first.HasField(COL_PRICE) ? first.GetDisplayDouble(COL_PRICE) : kDefaultPrice;
    wxString offered;
    VFormatNumber(offered, VGetCurrencyDecimals(), 0, proposed);
    wxString answer;
    if (!Ask(ZYRouter::ShortName(CMD_SET_PRICE), VResourceText(kPriceCaption, K_RES_VALUE), offered,
             command->m_top_window, answer) ||
        answer.empty())
        return true;
    double price = 0;
    if (!ParsePriceAnswer(answer, price)) {
        VShowMessage(wxString::Format(VTranslate("\"%s\" is not a price; nothing was changed."), answer), wxOK,
                     VResourceText(kPriceCaption, K_RES_VALUE));
        return true;
    }
    // The price travels in m_amount. The selection list is made only after the answer has parsed,
    // so cancelling or mistyping leaves none made here.
    command->m_amount = price;
    VMakeSelectionList(*command);
    router.Submit(command);
    return true;
}

}  // namespace

// Strips blanks and the currency symbol, checks each character, then converts. With "$" as symbol
// and "." as decimal point, " $ 4.50 " becomes "$ 4.50", then " 4.50", then "4.50" and is
// accepted. On false, price is left untouched.
bool ParsePriceAnswer(const wxString& text, double& price) {
    wxString number = text;
    number.Trim(true).Trim(false);
    number.Replace(VGetCurrencySymbol(), "");
    // Removing the symbol can expose a blank that stood between it and the number, hence the
    // second trim.
    number.Trim(true).Trim(false);
    const wxString point(VGetDecimalPoint(), 1);
    bool digit = false;
    bool pointSeen = false;
    // Accepts digits, one decimal point and a sign in first place. With "." as the point, "-.5"
    // passes, while "1.2.3" fails at its second point and "1,000" at the comma.
    for (size_t i = 0; i < number.length(); ++i) {
        const wxString c = number.Mid(i, 1);
        if (c >= "0" && c <= "9") {
            digit = true;
        } else if (c == point && !pointSeen) {
            pointSeen = true;
        } else if (!(i == 0 && (c == "-" || c == "+"))) {
            return false;
        }
    }
    // An empty text, a lone sign or a lone point gets through the loop, and is refused here for
    // want of a digit.
    if (!digit)
        return false;
    price = VParseNumberEx(number, 0);
    return true;
}

// The handlers are local to this file, so the router reaches them only through the ids registered
// here.
void ZYRouter::AddAnswerRows() {
    Add(CMD_RENAME, Rename);
    Add(CMD_NEW_FOLDER, NewFolder);
    Add(CMD_SET_PRICE, SetPrice);
}
