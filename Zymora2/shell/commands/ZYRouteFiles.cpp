// The router's rows of files, printing, help, the maker's site, saving and
// favourites, and the sharing service's rows that need no client of their own.
#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VHelp.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/commands/VCommandSelection.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/resources/VBrowser.h"
#include "VLib/gui/resources/VHelpTopic.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/shell/ZYCloudCommands.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/ZYSidebar.h"
#include "Zymora2/shell/ZYUpdateCommands.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "Zymora2/shell/commands/ZYViewOpeners.h"
#include "Zymora2/shell/options/ZYOptionOpeners.h"

namespace {

// Recipe editors ask for this help topic in place of the one their table id would give.
constexpr int kPageButtonsTopic = 7442;
constexpr int kReportSelector = 0;

// The tests run from left to right, so the panel and its record are read only once they are known
// to exist. A null view is a valid argument and gives false.
bool IsRecipeEditor(VView* view) {
    return view && view->GetRecordPanel() && view->GetRecordPanel()->m_work.IsValid() &&
           view->GetRecordPanel()->m_work.GetTableId() == TABLE_RECIPE;
}

// Returns false only when the command carries no view at all, which leaves the command with its
// creator. A view that has closed since the command was made counts as taken, and nothing is
// printed.
bool Print(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    if (!command->m_view)
        return false;
    VView* view = router.OpenView(*command);
    if (!view)
        return true;
    // A recipe prints as its report; a form's picture is printed only where
    // the form is all there is.
    const bool printing = command->m_id != CMD_PRINT_PREVIEW;
    // The recipe test comes before the two plain branches, because a recipe editor would otherwise
    // be printed as a picture of its form.
    if (IsRecipeEditor(view)) {
        // The report is made from m_work, so the controls are written into it first. Without this
        // step, values still sitting in the controls would be missing from the page. The name work
        // below is a reference to the panel's own record, not a copy.
        view->GetRecordPanel()->TransferData(true);
        const KData& work = view->GetRecordPanel()->m_work;
        if (printing)
            ShowRecordPreview(router.GetDocument(), work, kReportSelector);
        else
            PostViewReportCommand(router.GetDocument(), work, kReportSelector);
    } else if (printing) {
        view->Print();
    } else {
        // Only CMD_PRINT_PREVIEW reaches this branch; the other two ids that share this handler
        // count as printing.
        view->PrintPreview();
    }
    return true;
}

bool PrintReport(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    if (VView* view = router.OpenView(*command))
        view->PrintList();
    return true;
}

bool PageSetup(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    VView::PageSetup(router.FrameFor(*command));
    return true;
}

// The topic starts as the kind id of the open view. With no open view it stays 0, the same topic
// that HelpContents shows.
bool Help(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    int topic = 0;
    if (VView* view = router.OpenView(*command)) {
        topic = view->GetKindId();
        // Both conditions are needed: a view of the recipe table without a record panel keeps its
        // table id as the topic, and only one with a panel switches to 7442.
        if (topic == TABLE_RECIPE && view->GetRecordPanel())
            topic = kPageButtonsTopic;
    }
    // A kind id without a help topic of its own falls back to 0, so the command shows something
    // for every view.
    VShowHelpTopic(topic != 0 && VHasHelpTopic(topic) ? topic : 0);
    return true;
}

bool HelpContents(ZYRouter&, std::unique_ptr<KCommand>&) {
    VShowHelpTopic(0);
    return true;
}

bool MakersSite(ZYRouter&, std::unique_ptr<KCommand>& command) {
    // CMD_WEB_HOME has no case below and keeps this path, as would a further id added to the row
    // loop without a case here.
    const char* path = "/";
    switch (command->m_id) {
    case CMD_WEB_FORUM:
        path = "/forum";
        break;
    case CMD_WEB_VIDEO:
        path = "/video";
        break;
    case CMD_WEB_SUPPORT:
        path = "/support";
        break;
    default:
        break;
    }
    // Only the program's own https address opens.
    const wxString page = ZYMakerPageUrl(path);
    // An empty address means no page may be opened. The command still counts as taken.
    if (!page.empty())
        VOpenInBrowser(page);
    return true;
}

bool MoveDataFolder(ZYRouter& router, std::unique_ptr<KCommand>&) {
    router.GetDocument().MoveDataFolder();
    return true;
}

bool OpenFile(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    // Called for its side effect: it writes the document's first database into a command that has
    // none, before the file service receives that command.
    router.CommandDb(*command);
    router.GetDocument().Files().OpenFileDialog(*command);
    return true;
}

bool Export(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    router.CommandDb(*command);
    // Only the selection command needs a list of records. CMD_EXPORT_ITEM skips the call through
    // the short-circuit and goes straight to the export. When no list can be made, the command
    // ends here as taken.
    if (command->m_id == CMD_EXPORT_SELECTION && !VMakeSelectionListOrTell(*command))
        return true;
    router.GetDocument().Files().ExportSelection(*command);
    return true;
}

bool SaveListReport(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    router.GetDocument().Files().SaveListReport(*command);
    return true;
}

bool SaveNow(ZYRouter& router, std::unique_ptr<KCommand>&) {
    router.GetDocument().Storage().SaveNow();
    return true;
}

// Adding and removing share this handler. The sidebar gets the command's own id, the one thing
// that tells the two apart. A command from a frame that is not the main window, or that has no
// sidebar, is taken without effect.
bool Favourite(ZYRouter&, std::unique_ptr<KCommand>& command) {
    ZYFrame* frame = ZYRouter::GetCommandFrame(*command);
    if (frame && frame->IsMainWindow() && frame->GetSidebar())
        frame->GetSidebar()->ToggleFavourite(command->m_id);
    return true;
}

bool Nothing(ZYRouter&, std::unique_ptr<KCommand>&) { return true; }

// Both the Options and the Preferences command open the general category.
bool Options(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    constexpr int kGeneralCategory = 7876;
    // FrameFor tries the command's own frame, then the document's host frame. If neither is a
    // ZYFrame, no dialog opens and the command is still taken.
    if (ZYFrame* frame = router.FrameFor(*command))
        frame->ShowOptionsDialog(kGeneralCategory);
    return true;
}

bool About(ZYRouter& router, std::unique_ptr<KCommand>&) {
    ShowAboutPage(router.GetDocument().GetFirstDb());
    return true;
}

// Whatever the add-ons brought into the tables shows once the page closes.
bool AddOns(ZYRouter& router, std::unique_ptr<KCommand>&) {
    ShowAddOnsPage(router.GetDocument().GetFirstDb());
    router.GetDocument().DataCommands().RefreshViews(nullptr);
    return true;
}

bool CloudRefresh(ZYRouter&, std::unique_ptr<KCommand>& command) { return RunCloudRefreshCommand(*command); }

bool CloudLogin(ZYRouter&, std::unique_ptr<KCommand>& command) { return RunCloudLoginCommand(*command); }

// The result of the check is passed on, so a false from it leaves the command with its creator.
bool CheckUpdates(ZYRouter& router, std::unique_ptr<KCommand>&) {
    return RunCheckForUpdatesCommand(router.GetDocument());
}

bool VersionReply(ZYRouter&, std::unique_ptr<KCommand>& command) { return RunVersionReplyCommand(*command); }

// The result of Submit is not passed on. If the document refuses the command, the pointer still
// holds it, and ProcessCommand deletes it once this handler returns true.
bool SharedSelection(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    if (!VMakeSelectionListOrTell(*command))
        return true;
    router.Submit(command);
    return true;
}

bool Upload(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    // Without a selection this returns false, so the command goes back to its creator;
    // SharedSelection ends the same case as taken.
    if (!VMakeSelectionListOrTell(*command))
        return false;
    // An upload is a copy whose target is the TABLE_CLOUD list of the first database. Kind and
    // target must be set before Submit, because afterwards the document may own the command and
    // the pointer be empty.
    command->m_kind = KIND_COPY;
    command->m_target_db = router.GetDocument().GetFirstDb();
    // Without a first database the list id is 0, and the null pointer is not followed.
    command->m_target_list_id = command->m_target_db ? command->m_target_db->GetTableList(TABLE_CLOUD) : 0;
    router.Submit(command);
    return true;
}

}  // namespace

// Several ids may share one handler, which then reads m_id to tell them apart. Adding an id twice
// keeps the later handler, since Add assigns to the map entry.
void ZYRouter::AddFileRows() {
    Add(CMD_PRINT, Print);
    Add(CMD_PRINT_RECIPE, Print);
    Add(CMD_PRINT_PREVIEW, Print);
    Add(CMD_PRINT_REPORT, PrintReport);
    Add(CMD_PAGE_SETUP, PageSetup);
    Add(CMD_OPTIONS, Options);
    Add(CMD_PREFERENCES, Options);
    Add(CMD_ABOUT, About);
    Add(CMD_ADDONS, AddOns);
    // No installer is ever downloaded.
    Add(CMD_UPDATE_DOWNLOAD_DONE, nullptr);
    Add(CMD_CHECK_UPDATES, CheckUpdates);
    Add(CMD_UPDATE_VERSION_REPLY, VersionReply);
    Add(CMD_HELP, Help);
    Add(CMD_HELP_CONTENTS, HelpContents);
    // An id added to this loop also needs a case in MakersSite, or it opens the root page.
    for (int id : {CMD_WEB_HOME, CMD_WEB_FORUM, CMD_WEB_VIDEO, CMD_WEB_SUPPORT})
        Add(id, MakersSite);
    Add(CMD_MOVE_DATA_FOLDER, MoveDataFolder);
    Add(CMD_OPEN_FILE, OpenFile);
    Add(CMD_EXPORT_ITEM, Export);
    Add(CMD_EXPORT_SELECTION, Export);
    Add(CMD_SAVE_LIST_REPORT, SaveListReport);
    Add(CMD_AUTOSAVE_NOW, SaveNow);
    Add(CMD_FAVOURITE_ADD, Favourite);
    Add(CMD_FAVOURITE_REMOVE, Favourite);
    Add(CMD_NOTHING, Nothing);
    Add(CMD_LIST_CLOUD_REFRESH, CloudRefresh);
    Add(CMD_CLOUD_REFRESH, CloudRefresh);
    Add(CMD_CLOUD_LOGIN, CloudLogin);
    Add(CMD_CLOUD_SET_PRIVATE, SharedSelection);
    Add(CMD_CLOUD_REPLACE, SharedSelection);
    Add(CMD_CLOUD_UPLOAD, Upload);
    Add(CMD_COPY_TO_LOCAL, RunCopyToLocalCommand);
}
