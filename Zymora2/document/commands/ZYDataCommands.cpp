/*
 * Carries out commands on records and lists and, for the reversible ones, rewrites the command
 * object into its own inverse, so that executing it again takes the change back. Execute tries the
 * inventory and cloud-only commands first, then moves and copies, the clipboard step of cut and
 * copy, and last the command's kind. An add becomes a remove and a remove an add, a move exchanges
 * its lists, and a replace exchanges contents. Along the way the handlers archive recipes as the
 * options ask, mark lists dirty for autosave, pass shared records to the cloud client and refresh
 * the views.
 */
#include "Zymora2/document/commands/ZYDataCommands.h"

#include <utility>
#include <vector>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KDropRules.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/document/VDocumentView.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VError.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYCloudSeam.h"
#include "Zymora2/document/commands/ZYItemPositions.h"
#include "Zymora2/document/commands/ZYShopping.h"
#include "Zymora2/document/exchange/ZYClipboard.h"
#include "Zymora2/document/storage/ZYArchive.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeItems.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// TEXT_QUOTA_SHORT and TEXT_DELETE_DOWNLOADED are used as format strings: the first receives the
// allowed number of uploads as an int, the second the record's name, so a changed text has to keep
// a matching placeholder.
enum ExecutorText : int {
    TEXT_NOT_A_RECIPE = 8776,
    TEXT_QUOTA_FULL = 8788,
    TEXT_QUOTA_SHORT = 8789,
    TEXT_DELETE_DOWNLOADED = 8793,
    TEXT_DROP_INTO_ITSELF = 9095,
    TEXT_CLOUD_NOT_AVAILABLE = 9096,
};

// The scratch list of the linked recipes of shared records put on the clipboard.
constexpr int kScratchListTid = 123;

// The bookkeeping of a shared record that a new upload of its recipe keeps.
const int kCloudBookkeeping[] = {CLOUD_ID,        CLOUD_STAMP,      CLOUD_PRIVATE, CLOUD_FOLDER_ID,
                                 CLOUD_IS_FOLDER, CLOUD_DOWNLOADED, CLOUD_ENTRY};

void Message(int textId) { VShowMessage(GetResText(textId)); }

bool IsRecipe(const KData& record) { return record.IsValid() && record.GetTableId() == TABLE_RECIPE; }

bool IsListRecord(const KData& record) { return record.IsValid() && record.IsList(); }

// The installed sharing-service client; without one the user is told and
// the caller changes nothing.
ZYCloudClient* CloudOrTell() {
    ZYCloudClient* client = GetCloudClient();
    if (!client)
        Message(TEXT_CLOUD_NOT_AVAILABLE);
    return client;
}

// A list (a table or a folder) marks itself and its table.
void MarkListDirty(KData& list) {
    list.SetDirty(true);
    MarkTableDirty(list.GetDb(), list.GetInt(K_LIST_TYPE));
}

// Archives the recipe under the comment text and path, when the option is on.
void ArchiveIf(int optionId, const KData& recipe, int commentId, const wxString& path, bool markDirty) {
    // Callers may hand in whatever record they hold: one that is invalid or belongs to another
    // table is passed over without a message.
    if (!IsRecipe(recipe) || VOptionInt(optionId) == 0)
        return;
    ArchiveRecipe(recipe, GetResText(commentId), path);
    if (markDirty)
        MarkRecipesDirty(recipe);
}

// The list the command names, or a failed assertion.
bool ValidList(KDb* db, int listId, KData& list) {
    list = KData(db, listId);
    const bool valid = db && listId != 0 && IsListRecord(list);
    VASSERT(valid);
    return valid;
}

// Turns an applied add into the remove that reverts it.
void RewriteAddToRemove(KCommand& command) {
    // CMD_COPY_TO_LOCAL keeps its id because Execute and Remove test for it to keep the command
    // away from the sharing service; under CMD_LIST_DELETE its reversal from the shared list's
    // view would count as a deletion on the service.
    if (command.m_id != CMD_COPY_TO_LOCAL)
        command.m_id = CMD_LIST_DELETE;
    command.m_kind = KIND_REMOVE;
}

// Records are new (stamped) only on the first execution of these commands;
// an add that reverts a remove puts records back unchanged.
bool AddsNewRecords(int commandId) {
    // The ids do the distinguishing. A paste starts as CMD_PASTE, RewriteAddToRemove makes it
    // CMD_LIST_DELETE, and Remove later turns only the kind back to KIND_ADD, so the repeated add
    // no longer matches here and stamps nothing.
    return commandId == CMD_PASTE || commandId == CMD_NEW_RECIPE || commandId == CMD_ADD_TO_BREW_LOG;
}

int AddComment(int commandId) {
    switch (commandId) {
    case CMD_PASTE:
        return ARCHIVE_COMMENT_PASTE;
    case CMD_NEW_RECIPE:
        return ARCHIVE_COMMENT_NEW_RECIPE;
    case CMD_ADD_TO_BREW_LOG:
        return ARCHIVE_COMMENT_BREW_LOG;
    // Repeated adds end up here as well, since a paste carries CMD_LIST_DELETE by then.
    default:
        return ARCHIVE_COMMENT_ADD;
    }
}

// Asks before removing a shared record other brewers downloaded; true to go on.
bool ConfirmCloudDelete(const KData& cloudRecord) {
    if (cloudRecord.GetInt(CLOUD_DOWNLOAD_COUNT) <= 0)
        return true;
    const wxString name = cloudRecord.GetText(RECIPE_NAME);
    VMessagePrompt prompt;
    prompt.text = wxString::Format(GetResText(TEXT_DELETE_DOWNLOADED), name);
    prompt.caption = name;
    prompt.buttons = wxYES_NO;
    return VShowMessage(prompt) == wxYES;
}

}  // namespace

// Autosave saves top-level lists only: a change anywhere marks the top-level
// list of the table it belongs to.
void MarkTableDirty(KDb* db, int tableId) {
    if (!db || tableId <= 0)
        return;
    KData top(db, db->GetTableList(tableId));
    if (IsListRecord(top))
        top.SetDirty(true);
}

void MarkRecipesDirty(const KData& record) {
    if (IsRecipe(record))
        MarkTableDirty(record.GetDb(), TABLE_RECIPE);
}

ZYDataCommands::ZYDataCommands(KDb& db, VDocument& views, ZYClipboard& clipboard)
    : db_(db), views_(views), clipboard_(clipboard) {}

// The handlers pass the command after rewriting it, so a view reading the hint after a removal
// finds KIND_ADD, and after a plain rename finds the old name.
void ZYDataCommands::RefreshViews(KCommand* hint) {
    views_.UpdateAllViews(hint);
    if (folderTreeReload_)
        folderTreeReload_();
}

namespace {

// Whether the view shows the record: its editor, its report, or for a
// folder the folder's list.
bool ShowsRecord(const VDocumentView& view, const KData& record) {
    const int id = record.GetId();
    switch (view.GetViewKind()) {
    case VVIEW_RECORD:
        return view.GetKindId() == record.GetTableId() && view.GetRecordId() == id;
    case VVIEW_PREVIEW:
        return (view.GetKindId() == CMD_VIEW_REPORT || view.GetKindId() == CMD_VIEW_CLOUD_RECIPE) &&
               view.GetRecordId() == id;
    case VVIEW_TABLE:
        return record.IsList() && view.GetKindId() == TABLE_RECIPE && view.GetListId() == id;
    default:
        return false;
    }
}

}  // namespace

// Works recursively: a shared record stands for its linked recipe, while a folder contributes its
// own list view and then the views of everything it holds, at any depth. An invalid id gives an
// empty result.
std::vector<VDocumentView*> ZYDataCommands::ItemViews(KDb* db, int recordId) const {
    const KData record(db, recordId);
    if (!record.IsValid())
        return {};
    std::vector<VDocumentView*> found;
    if (record.GetTableId() == TABLE_CLOUD) {
        // Until the shared recipe's content has been downloaded, views of the linked recipe do not
        // count as views of the shared record.
        if (record.GetInt(CLOUD_DOWNLOADED) != 0)
            found = ItemViews(db, record.GetInt(CLOUD_LINKED_RECIPE));
        return found;
    }
    for (VDocumentView* view : views_.GetViews())
        if (views_.IsWindowOpen(view) && ShowsRecord(*view, record))
            found.push_back(view);
    if (record.IsList())
        for (int id : record.GetItemIds())
            for (VDocumentView* view : ItemViews(db, id))
                found.push_back(view);
    return found;
}

// Changes still pending in these views are not committed; a caller that wants them kept has to run
// CommitItemViews beforehand.
void ZYDataCommands::CloseItemViews(KDb* db, int recordId) {
    // Closing one view may take others with it (a tab that empties): each
    // is asked for again before it is closed.
    for (VDocumentView* view : ItemViews(db, recordId))
        if (views_.IsWindowOpen(view))
            view->CloseWithoutCommit();
}

// The views are collected before the first commit, so each is checked again for still being open
// when its turn comes.
void ZYDataCommands::CommitItemViews(KDb* db, int recordId) {
    for (VDocumentView* view : ItemViews(db, recordId))
        if (views_.IsWindowOpen(view))
            view->CommitChanges();
}

namespace {

// The view that built the command, while it is still open.
VDocumentView* OpenView(const ZYDataCommands& commands, const KCommand& command) {
    // The pointer is checked against the open windows before anything is read through it, because
    // a command executed again later can outlive the view that built it.
    return command.m_view && commands.Views().IsWindowOpen(command.m_view) ? command.m_view : nullptr;
}

// The flag is set here but not cleared, so a command that came from the archive view still counts
// as an archive command when that view has closed.
bool FromArchive(ZYDataCommands& commands, KCommand& command) {
    VDocumentView* view = OpenView(commands, command);
    if (view && view->GetKindId() == TABLE_ARCHIVE)
        command.m_archive = true;
    return command.m_archive;
}

wxString PathOf(const ZYDataCommands& commands, const KCommand& command, const KData& list) {
    return GetFolderPath(&commands.Views(), command.m_view, list);
}

// A drop that would change nothing is refused: it never reaches the undo stack.
bool MoveOrCopy(ZYDataCommands& commands, KCommand& command) {
    const KDropOutcome outcome = KDropOutcomeOf(command);
    if (outcome == KDropOutcome::IntoItself)
        Message(TEXT_DROP_INTO_ITSELF);
    if (outcome != KDropOutcome::Changes)
        return false;
    KData selection;
    if (!ValidList(command.m_db, command.m_selection_list_id, selection))
        return false;
    KData source(command.m_db, command.m_source_list_id);
    KData target(command.m_target_db, command.m_target_list_id);
    const int sourceType = source.GetInt(K_LIST_TYPE);
    const int targetType = target.GetInt(K_LIST_TYPE);
    const std::vector<int> items = selection.GetItemIds();
    // Detaching and inserting work on ids within one database, so records bound for another one
    // are refused; an empty selection passes this check.
    if (!items.empty() && command.m_db != command.m_target_db)
        return false;
    const bool toCloud = targetType == TABLE_CLOUD;
    ZYCloudClient* cloud = nullptr;
    // The client is fetched before the loop, so that a missing one ends the command while both
    // lists are still untouched.
    if (toCloud && !items.empty() && !(cloud = CloudOrTell()))
        return false;
    const bool move = command.m_kind == KIND_MOVE;
    const wxString targetPath = PathOf(commands, command, target);
    // Where the moved records stood, for the move back.
    const std::vector<int> taken = move && !toCloud ? ItemPositions(source, items) : std::vector<int>();
    std::vector<int> placed(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        int id = items[i];
        // From the shared list it is the linked local recipe that gets moved or copied, while
        // items[i] keeps naming the entry to detach from the source.
        if (sourceType == TABLE_CLOUD)
            id = KData(command.m_db, id).GetInt(CLOUD_LINKED_RECIPE);
        const KData record(command.m_db, id);
        ArchiveIf(OPT_ARCHIVE_ON_MOVE, record, ARCHIVE_COMMENT_MOVE_OR_COPY, targetPath, true);
        placed[i] = id;
        if (toCloud) {
            // The local recipe stays where it is; the service gets a copy.
            placed[i] = cloud->NewCloudRecordFromRecipe(command.m_db, id);
            cloud->CloudAddRecipe(command.m_db, placed[i]);
        } else if (move) {
            source.DetachItemById(items[i]);
        } else {
            // The selection is rewritten to the duplicates so that the reversal removes them and
            // not the originals: if 5 and 8 are copied as 21 and 22, the selection becomes 21, 22
            // and the command turns into a removal of those two from the target list.
            placed[i] = record.Duplicate();
            selection.SetItem(static_cast<int>(i), placed[i]);
        }
    }
    if (!toCloud)
        InsertAtPositions(target, placed, command.m_saved_positions);
    // Replaced only after InsertAtPositions has used the old value. A move being taken back needs
    // the positions its previous run saved, and this run leaves its own for the next; a copy or an
    // upload leaves the list empty.
    command.m_saved_positions = taken;
    MarkListDirty(source);
    MarkListDirty(target);
    if (move) {
        // A move stays KIND_MOVE and is reversed by exchanging the two lists, whereas a copy
        // becomes a removal from the list that received the duplicates.
        std::swap(command.m_source_list_id, command.m_target_list_id);
    } else {
        command.m_id = CMD_LIST_DELETE;
        command.m_kind = KIND_REMOVE;
        command.m_source_list_id = command.m_target_list_id;
    }
    if (!items.empty())
        command.m_record_id = placed[0];
    command.m_shared_list = toCloud;
    commands.RefreshViews(&command);
    // With the shared list on either side the answer is false even though the change has been
    // carried out.
    return sourceType != TABLE_CLOUD && !toCloud;
}

// Puts the selection on the clipboard; false when nothing more may happen.
bool ClipboardStep(ZYDataCommands& commands, ZYClipboard& clipboard, KCommand& command) {
    KData selection;
    if (!ValidList(command.m_db, command.m_selection_list_id, selection))
        return false;
    // RestoreFromArchive writes the clipboard itself. The false ends the command in Execute, so a
    // cut in the archive view acts as a copy and does not go on to delete entries.
    if (FromArchive(commands, command)) {
        commands.RestoreFromArchive(command);
        return false;
    }
    if (command.m_shared_list) {
        KData scratch(command.m_db, command.m_db->CreateTable(kScratchListTid, TABLE_RECIPE, "Recipes", false, 16));
        CollectLinkedRecipes(selection, scratch);
        // The outcome is held in a local because the scratch list has to be deleted whether or not
        // the write succeeded.
        const bool written = clipboard.Write(scratch);
        scratch.Delete();
        return written;
    }
    // The selection names no table of its own: its records are those of their list.
    if (selection.GetInt(K_LIST_TYPE) == 0)
        selection.SetInt(K_LIST_TYPE, KData(command.m_db, command.m_source_list_id).GetInt(K_LIST_TYPE));
    return clipboard.Write(selection);
}

// Detaches one record from the list with its views closed and its snapshot taken.
void DetachRecord(ZYDataCommands& commands, KCommand& command, KData& list, int recordId) {
    commands.CloseItemViews(command.m_db, recordId);
    // Only the list entry goes. The record itself stays in the database, which is why it can still
    // be archived below and put back by a later add.
    list.DetachItemById(recordId);
    const KData record(command.m_db, recordId);
    ArchiveIf(OPT_ARCHIVE_ON_DELETE, record, ARCHIVE_COMMENT_DELETE, PathOf(commands, command, list), true);
}

bool Remove(ZYDataCommands& commands, KCommand& command) {
    if (command.m_selected_count < 1)
        return false;
    if (FromArchive(commands, command)) {
        // The answer is false whatever the user chose, and the command is not turned into an add:
        // archive entries deleted here are not put back.
        commands.DeleteArchiveEntries(command);
        commands.RefreshViews(&command);
        return false;
    }
    KData list;
    if (!ValidList(command.m_db, command.m_source_list_id, list))
        return false;
    // Required for a multiple selection too, although that branch reads its ids from the selection
    // list.
    if (command.m_record_id == 0) {
        VASSERT(false);
        return false;
    }
    const bool cloud = command.m_shared_list && command.m_id != CMD_COPY_TO_LOCAL;
    ZYCloudClient* client = nullptr;
    if (cloud && !(client = CloudOrTell()))
        return false;
    if (command.m_selected_count == 1) {
        const KData record(command.m_db, command.m_record_id);
        // Asked before anything changes: No leaves the record in its list.
        if (cloud && !ConfirmCloudDelete(record))
            return false;
        // Read before the detach, while the record still has a place in the list; Add later hands
        // the position to InsertAtPositions.
        command.m_saved_positions = ItemPositions(list, {command.m_record_id});
        DetachRecord(commands, command, list, command.m_record_id);
        if (cloud) {
            // ArchiveIf takes recipes only, so DetachRecord stored no snapshot for a shared
            // record; its linked recipe is archived here under the cloud path instead.
            ArchiveIf(OPT_ARCHIVE_ON_DELETE, KData(command.m_db, record.GetInt(CLOUD_LINKED_RECIPE)),
                      ARCHIVE_COMMENT_DELETE, GetResText(kArchiveCloudPathText), false);
            client->CloudDeleteRecipe(command.m_db, command.m_record_id);
        }
    } else {
        KData selection;
        if (!ValidList(command.m_db, command.m_selection_list_id, selection))
            return false;
        const std::vector<int> items = selection.GetItemIds();
        // Positions in the list as it was: records kept in it keep their order.
        const std::vector<int> positions = ItemPositions(list, items);
        command.m_saved_positions.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            // A record the user keeps on the service stays in the list too.
            if (cloud && !ConfirmCloudDelete(KData(command.m_db, items[i]))) {
                // Taken out of the selection so that records and saved positions stay paired. With
                // 11, 12 and 13 selected and 12 kept, the selection ends as 11, 13, the saved
                // positions are those of 11 and 13, and the count becomes 2. The loop runs over a
                // separate vector, so this detach does not shift it.
                selection.DetachItemById(items[i]);
                continue;
            }
            command.m_saved_positions.push_back(positions[i]);
            DetachRecord(commands, command, list, items[i]);
            if (cloud)
                client->CloudDeleteRecipe(command.m_db, items[i]);
        }
        // Nothing was removed, so the command is left without an inverse.
        if (selection.GetItemCount() == 0)
            return false;
        command.m_selected_count = selection.GetItemCount();
        command.m_record_id = selection.GetItem(0);
    }
    MarkListDirty(list);
    // Only the kind changes. A cut keeps CMD_CUT, and together with KIND_ADD that makes Execute
    // skip the clipboard step and go on to Add, so taking a cut back does not overwrite the
    // clipboard.
    command.m_kind = KIND_ADD;
    commands.RefreshViews(&command);
    return true;
}

bool Replace(ZYDataCommands& commands, KCommand& command) {
    KData record(command.m_db, command.m_record_id);
    if (command.m_record_id <= 0 || !record.IsValid()) {
        VASSERT(false);
        return false;
    }
    ZYCloudClient* client = nullptr;
    if (command.m_shared_list && !(client = CloudOrTell()))
        return false;
    const wxString cloudPath = GetResText(kArchiveCloudPathText);
    const KData working(command.m_db, command.m_extra_id);
    if (command.m_shared_list && IsRecipe(working)) {
        // A shared recipe edited in the recipe editor: its new contents become a new shared record.
        ArchiveIf(OPT_ARCHIVE_ON_EDIT, working, ARCHIVE_COMMENT_EDIT, cloudPath, false);
        KData fresh(command.m_db, client->NewCloudRecordFromRecipe(command.m_db, working.GetId()));
        // The fresh record replaces the contents of the existing one below, so without these
        // fields the service's id, stamp and folder of the shared record would be lost in the
        // exchange.
        for (int field : kCloudBookkeeping)
            fresh.CopyField(record, field);
        // From here on the extra record is a shared record and no longer a recipe, so executing
        // the command again skips this block and simply exchanges contents.
        command.m_extra_id = fresh.GetId();
    }
    // The contents are exchanged through a temporary duplicate. If record 40 holds A and extra
    // record 41 holds B, then afterwards 40 holds B and 41 holds A, both under their old ids. The
    // kind stays KIND_REPLACE, and a second run brings A back into 40.
    KData old(command.m_db, record.Duplicate());
    record.CopyFrom(command.m_extra_id);
    record.Touch();
    // The archive path when the command names no list and the record is not shared.
    wxString path = "/";
    if (command.m_source_list_id != 0) {
        KData list(command.m_db, command.m_source_list_id);
        path = PathOf(commands, command, list);
        if (IsListRecord(list))
            MarkListDirty(list);
    }
    if (command.m_shared_list) {
        path = cloudPath;
        MarkTableDirty(command.m_db, TABLE_CLOUD);
    }
    MarkTableDirty(command.m_db, record.GetTableId());
    ArchiveIf(OPT_ARCHIVE_ON_EDIT, record, ARCHIVE_COMMENT_EDIT, path, true);
    KData(command.m_db, command.m_extra_id).CopyFrom(old);
    old.Delete();
    // Sent after the exchange, because the client is given only the record's id and the new
    // contents have to be in place under it.
    if (command.m_shared_list)
        client->CloudEditRecipe(command.m_db, command.m_record_id);
    commands.RefreshViews(&command);
    return true;
}

// One record added to the sharing service: uploaded when the quota allows.
bool AddOneToCloud(KCommand& command, ZYCloudClient& cloud) {
    KData record(command.m_db, command.m_record_id);
    // A shared record is resolved to its local recipe first, so putting back a single deleted
    // entry uploads that recipe as a new shared record.
    if (record.GetTableId() == TABLE_CLOUD)
        record = KData(command.m_db, record.GetInt(CLOUD_LINKED_RECIPE));
    if (!IsRecipe(record)) {
        Message(TEXT_NOT_A_RECIPE);
        return true;
    }
    // No quota known caps below zero: nothing goes up then either.
    if (cloud.CapToQuota(1) <= 0) {
        Message(TEXT_QUOTA_FULL);
        return true;
    }
    ArchiveIf(OPT_ARCHIVE_ON_CLOUD_UPDATE, record, AddComment(command.m_id), GetResText(kArchiveCloudPathText), true);
    if (AddsNewRecords(command.m_id)) {
        record.Touch();
        ResetRecipeDate(record);
    }
    // The command now names the shared record, so its reversal acts on that and not on the local
    // recipe: if recipe 30 goes up as record 77, the later removal deletes 77 and leaves 30 alone.
    command.m_record_id = cloud.NewCloudRecordFromRecipe(command.m_db, record.GetId());
    cloud.CloudAddRecipe(command.m_db, command.m_record_id);
    RewriteAddToRemove(command);
    return true;
}

// A new record is stamped as new; a record put back is left as it was.
void StampNew(const KCommand& command, KData& record) {
    if (!AddsNewRecords(command.m_id))
        return;
    record.Touch();
    ResetRecipeDate(record);
}

bool Add(ZYDataCommands& commands, KCommand& command) {
    if (!command.m_db || command.m_source_list_id == 0)
        return false;
    // The records go into a local list even when the command came from the shared one; clearing
    // the flag sends everything below down the local branches.
    if (command.m_id == CMD_COPY_TO_LOCAL)
        command.m_shared_list = false;
    KData list;
    if (!ValidList(command.m_db, command.m_source_list_id, list))
        return false;
    ZYCloudClient* cloud = nullptr;
    if (command.m_shared_list && !(cloud = CloudOrTell()))
        return false;
    const int comment = AddComment(command.m_id);
    // The new records are selected in the view that lists where they went;
    // another view (the recipes a brew was logged from) keeps its selection.
    VDocumentView* view = OpenView(commands, command);
    if (view && view->GetListId() != list.GetId())
        view = nullptr;
    if (command.m_selected_count == 1 && cloud)
        return AddOneToCloud(command, *cloud);
    if (command.m_selected_count == 1) {
        KData record(command.m_db, command.m_record_id);
        if (!record.IsValid()) {
            VASSERT(false);
            return false;
        }
        StampNew(command, record);
        ArchiveIf(OPT_ARCHIVE_ON_CLOUD_UPDATE, record, comment, PathOf(commands, command, list), true);
        // When a removal is being taken back, the saved positions are the ones Remove recorded, so
        // the record returns to where it stood.
        InsertAtPositions(list, {record.GetId()}, command.m_saved_positions);
        list.Touch();
        if (view)
            view->SelectRecord(record.GetId());
    } else if (command.m_selection_list_id != 0) {
        KData selection;
        if (!ValidList(command.m_db, command.m_selection_list_id, selection))
            return false;
        const std::vector<int> items = selection.GetItemIds();
        if (cloud) {
            // The quota decides for the selection as a whole before any record is touched: with 5
            // selected and 3 allowed, the user is told the number 3 and none of the five goes up.
            // Zero or less gives the message for a full quota.
            const int allowed = cloud->CapToQuota(static_cast<int>(items.size()));
            if (allowed < static_cast<int>(items.size())) {
                if (allowed <= 0)
                    Message(TEXT_QUOTA_FULL);
                else
                    VShowMessage(wxString::Format(GetResText(TEXT_QUOTA_SHORT), allowed));
                return true;
            }
        }
        const wxString path = cloud ? GetResText(kArchiveCloudPathText) : PathOf(commands, command, list);
        for (size_t i = 0; i < items.size(); ++i) {
            KData record(command.m_db, items[i]);
            StampNew(command, record);
            ArchiveIf(OPT_ARCHIVE_ON_CLOUD_UPDATE, record, comment, path, !cloud);
            // The call above passes over a shared record, so its linked recipe is archived in its
            // place.
            if (record.GetTableId() == TABLE_CLOUD)
                ArchiveIf(OPT_ARCHIVE_ON_CLOUD_UPDATE, KData(command.m_db, record.GetInt(CLOUD_LINKED_RECIPE)), comment,
                          path, false);
            if (!cloud)
                continue;
            if (IsRecipe(record)) {
                const int shared = cloud->NewCloudRecordFromRecipe(command.m_db, items[i]);
                // The local recipe's id is replaced by that of its shared record, so the view
                // selects the uploaded records and the later removal works on them.
                selection.SetItem(static_cast<int>(i), shared);
                cloud->CloudAddRecipe(command.m_db, shared);
            } else if (record.GetTableId() == TABLE_CLOUD) {
                // An entry that is already a shared record is uploaded again under its own id,
                // with no new record built.
                cloud->CloudAddRecipe(command.m_db, items[i]);
            } else {
                Message(TEXT_NOT_A_RECIPE);
                return true;
            }
        }
        if (!cloud)
            InsertAtPositions(list, items, command.m_saved_positions);
        if (view)
            view->SetSelection(selection);
    }
    // Cleared once the insertion has used them, so that old positions cannot steer a later add;
    // Remove records new ones.
    command.m_saved_positions.clear();
    MarkListDirty(list);
    RewriteAddToRemove(command);
    commands.RefreshViews(&command);
    return true;
}

bool Rename(ZYDataCommands& commands, KCommand& command) {
    KData record(command.m_db, command.m_record_id);
    if (!record.IsValid()) {
        VASSERT(false);
        return false;
    }
    if (command.m_shared_list) {
        if (!CloudOrTell())
            return false;
        // The new name goes onto a duplicate, and Replace then exchanges it with the record. As
        // the duplicate is itself a shared record, Replace builds no fresh one from a recipe.
        KData renamed(command.m_db, record.Duplicate());
        renamed.SetText(RECIPE_NAME, command.m_name_text);
        KData(command.m_db, renamed.GetInt(CLOUD_LINKED_RECIPE)).SetText(RECIPE_NAME, command.m_name_text);
        command.m_extra_id = renamed.GetId();
        command.m_selected_count = 1;
        command.m_kind = KIND_REPLACE;
        command.m_id = CMD_EDIT_ITEM;
        // The kind is KIND_REPLACE by now, so this second pass through Execute does not lead back
        // here.
        return commands.Execute(&command);
    }
    wxString old;
    record.GetTitle(old);
    record.SetTitle(command.m_name_text);
    record.Touch();
    // The old title takes the new one's place in the command: after renaming Ale to Stout the
    // command carries Ale, and executing it again restores that name.
    command.m_name_text = old;
    MarkTableDirty(command.m_db, record.GetTableId());
    commands.RefreshViews(&command);
    return true;
}

// Commands that act on the sharing service alone; false when not one.
bool CloudOnly(KCommand& command, bool& result) {
    if (command.m_id == CMD_CLOUD_SET_PRIVATE) {
        // Two answers are given: the return value tells Execute that the command was recognised
        // and dispatch ends, while result is what Execute passes on. It becomes true only when a
        // request was handed to the client.
        result = false;
        if (command.m_shared_list && command.m_selected_count >= 1) {
            if (ZYCloudClient* cloud = CloudOrTell()) {
                cloud->SetPrivate(command.m_db, command.m_record_id, command.m_selection_list_id,
                                  command.m_selected_count);
                result = true;
            }
        }
        return true;
    }
    if (command.m_id == CMD_CLOUD_REPLACE) {
        if (command.m_shared_list && command.m_selected_count == 1)
            if (ZYCloudClient* cloud = CloudOrTell())
                cloud->ReplaceRecipe(command.m_db, command.m_record_id);
        // False even when the request was made, unlike the privacy command above.
        result = false;
        return true;
    }
    return false;
}

}  // namespace

bool ZYDataCommands::Execute(KCommand* command) {
    if (!command)
        return false;
    KCommand& c = *command;
    VDocumentView* view = OpenView(*this, c);
    // The handlers look at the flag and not at the view, so it is set before any of them runs. It
    // stays with the command, which is thus still treated as shared after the view has closed.
    if (view && view->GetKindId() == TABLE_CLOUD && c.m_id != CMD_COPY_TO_LOCAL)
        c.m_shared_list = true;
    bool result = false;
    if (ExecuteInventoryCommand(*this, c, result))
        return result;
    if (CloudOnly(c, result))
        return result;
    if (c.m_kind == KIND_MOVE || c.m_kind == KIND_COPY)
        return MoveOrCopy(*this, c);
    if ((c.m_id == CMD_CUT || c.m_id == CMD_COPY) && c.m_kind != KIND_ADD) {
        // A cut whose clipboard write failed removes nothing.
        if (!ClipboardStep(*this, clipboard_, c))
            return false;
        // A copy is complete once the clipboard is written; a cut goes on to the switch, where
        // KIND_REMOVE takes the records out of their list.
        if (c.m_id == CMD_COPY)
            return true;
    }
    switch (c.m_kind) {
    case KIND_REMOVE:
        return Remove(*this, c);
    case KIND_REPLACE:
        return Replace(*this, c);
    case KIND_ADD:
        return Add(*this, c);
    default:
        break;
    }
    if (c.m_id == CMD_RENAME_ITEM)
        return Rename(*this, c);
    return false;
}
