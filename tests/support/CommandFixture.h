#pragma once

// The data commands' ground: the document started headless without shipped
// tables, with the archive options off and the recipes table holding folders
// "A" and "B"; a recording sharing service and view; commands built as the
// views build them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/document/VDocumentView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYCloudSeam.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/DocumentFixture.h"
#include "support/PinnedClock.h"

// The sharing service as the commands use it: every request is recorded.
class RecordingCloud : public ZYCloudClient {
public:
    int NewCloudRecordFromRecipe(KDb* db, int recipeId) override {
        KData shared(db, db->NewRecord(TABLE_CLOUD));
        shared.SetText(RECIPE_NAME, KData(db, recipeId).GetText(RECIPE_NAME));
        shared.SetInt(CLOUD_LINKED_RECIPE, recipeId);
        return shared.GetId();
    }
    void CloudAddRecipe(KDb*, int id) override { adds.push_back(id); }
    void CloudEditRecipe(KDb*, int id) override { edits.push_back(id); }
    void CloudDeleteRecipe(KDb*, int id) override { deletes.push_back(id); }
    void SetPrivate(KDb*, int, int, int count) override { privates += count; }
    void ReplaceRecipe(KDb*, int id) override { replaces.push_back(id); }
    int CapToQuota(int wanted) override { return std::min(wanted, quota); }
    void CloudCancelEdit(KDb*, int id) override { cancels.push_back(id); }

    std::vector<int> adds, edits, deletes, replaces, cancels;
    int privates = 0;
    int quota = 100;
};

class RecordingView : public VDocumentView {
public:
    void Refresh(KCommand*) override { ++refreshes; }
    void CloseWithoutCommit() override { ++closes; }
    void SelectRecord(int) override {}
    void SetSelection(const KData&) override {}
    void RefreshColumns() override {}
    int refreshes = 0;
    int closes = 0;
};

class CommandExecutor : public DocumentFixture {
public:
    CommandExecutor() {
        SetOption(OPT_ARCHIVE_FIRST_RUN, 1);
        for (int option :
             {OPT_ARCHIVE_ON_MOVE, OPT_ARCHIVE_ON_DELETE, OPT_ARCHIVE_ON_EDIT, OPT_ARCHIVE_ON_CLOUD_UPDATE})
            SetOption(option, 0);
        DefineCloudTable();
        recipes_ = List(document_, TABLE_RECIPE);
        folderA_ = Folder(recipes_, "A");
        folderB_ = Folder(recipes_, "B");
        recipes_.SetDirty(false);
    }
    ~CommandExecutor() override { SetCloudClient(nullptr); }

    // The sharing service's records, as far as the commands read them.
    void DefineCloudTable() {
        KDb& db = document_.m_db;
        if (db.HasSchema(TABLE_CLOUD))
            return;
        auto* schema = new KSchema(&db, TABLE_CLOUD, "CloudRecipe");
        schema->AddText(RECIPE_NAME, "Name", 80);
        for (int field : {CLOUD_ID, CLOUD_ENTRY, CLOUD_LINKED_RECIPE, CLOUD_STAMP, CLOUD_PRIVATE, CLOUD_IS_FOLDER,
                          CLOUD_DOWNLOADED, CLOUD_FOLDER_ID, CLOUD_DOWNLOAD_COUNT})
            schema->AddInt(field, wxString::Format("F%d", field), 0, 0);
    }

    KData Folder(KData parent, const wxString& name) {
        KDb& db = document_.m_db;
        KData folder(&db, db.CreateTable(TABLE_RECIPE, TABLE_RECIPE, name, true, 16));
        parent.AddItem(folder.GetId());
        return folder;
    }
    int Recipe(KData list, const wxString& name) {
        KDb& db = document_.m_db;
        KData recipe(&db, db.NewRecord(TABLE_RECIPE));
        recipe.SetText(RECIPE_NAME, name);
        list.AddItem(recipe.GetId());
        return recipe.GetId();
    }
    // Installs the cloud and shares a recipe "Pils" of the recipes list: its
    // cloud record, in the shared list.
    int SharePils(RecordingCloud& cloud, int& pils) {
        SetCloudClient(&cloud);
        pils = Recipe(recipes_, "Pils");
        const int record = cloud.NewCloudRecordFromRecipe(&document_.m_db, pils);
        List(document_, TABLE_CLOUD).AddItem(record);
        return record;
    }
    // A data command on the records of a list, as a view builds it.
    KCommand* Command(int id, int kind, const KData& list, const std::vector<int>& records) {
        auto* command = new KCommand;
        command->m_id = id;
        command->m_kind = kind;
        command->m_db = &document_.m_db;
        command->m_source_list_id = list.GetId();
        command->m_selected_count = static_cast<int>(records.size());
        command->m_record_id = records.empty() ? 0 : records[0];
        command->NewSelectionList();
        KData selection(&document_.m_db, command->m_selection_list_id);
        for (int record : records)
            selection.AddItem(record);
        return command;
    }
    KCommand* Drop(int kind, const KData& from, const KData& to, const std::vector<int>& records) {
        // A drop's own command id does not matter to the executor.
        KCommand* command = Command(kind == KIND_MOVE ? 7000 : 7001, kind, from, records);
        command->m_target_db = &document_.m_db;
        command->m_target_list_id = to.GetId();
        return command;
    }
    // Submits; a command that did not run is deleted here.
    bool Submit(KCommand* command) {
        const bool ran = document_.Submit(command);
        if (!ran)
            delete command;
        return ran;
    }
    KData Rec(int id) { return KData(&document_.m_db, id); }
    int ArchiveCount() { return List(document_, TABLE_ARCHIVE).GetItemCount(); }
    bool TopDirty(int table) { return IsListDirty(List(document_, table)); }
    void ClearDirty() {
        recipes_.SetDirty(false);
        folderA_.SetDirty(false);
        folderB_.SetDirty(false);
        List(document_, TABLE_CLOUD).SetDirty(false);
    }

    // The clock never moves unless a test moves it, and every table starts
    // empty: what a test looks at is what it built, before the document starts.
    PinnedClock clock_{1767225600};
    bool withoutShippedTables_ = (WithoutShippedFiles(), true);
    ZYDocument document_;
    KData recipes_, folderA_, folderB_;
};
