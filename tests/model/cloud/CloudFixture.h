#pragma once

// The sharing client's ground: a headless document without shipped tables,
// the sharing service's stand-in with the account "brewer one", the client
// pointed at it, and ways to drive its idle steps.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "SharingStandIn.h"
#include "StandInServer.h"
#include "VLib/VLib.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/document/VDocumentView.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/commands/ZYCloudSeam.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/DocumentFixture.h"
#include "support/ScopedEnv.h"

// A view as the document registers it, counting its refreshes.
class CountingView : public VDocumentView {
public:
    CountingView(int kindId, VViewKind kind, int recordId = 0) {
        SetKindId(kindId);
        SetViewKind(kind);
        SetRecordId(recordId);
    }
    void Refresh(KCommand*) override { ++refreshes; }
    void CloseWithoutCommit() override {}
    void SelectRecord(int) override {}
    void SetSelection(const KData&) override {}
    void RefreshColumns() override {}
    int refreshes = 0;
};

class CloudFixture : public DocumentFixture {
public:
    static constexpr const char* kUser = "brewer one";
    static constexpr const char* kPassword = "p&ss";

    CloudFixture() {
        SetOption(OPT_ARCHIVE_FIRST_RUN, 1);
        SetOption(OPT_ARCHIVE_ON_CLOUD_UPDATE, 0);
        SetOption(OPT_CLOUD_POLL_MINUTES, 12);
        SetText(OPT_CLOUD_USER, kUser);
        SetText(OPT_CLOUD_PASSWORD, kPassword);
        for (int option : {OPT_PROXY, OPT_PROXY_USER, OPT_PROXY_PASSWORD, OPT_CLOUD_URL})
            SetText(option, wxString());
        sharing_.AddAccount(kUser, kPassword);
        NewClient();
    }
    // A client of its own, as a fresh start of the program has it.
    void NewClient() {
        cloud_.reset();
        cloud_ = std::make_unique<ZYCloud>();
        cloud_->SetDatabase(&document_.m_db);
        cloud_->SetViewHooks({[this](const wxString& caption) { captions_.push_back(caption); }, {}});
    }
    ~CloudFixture() override {
        cloud_.reset();
        ZYCloud::SetLoginOpener({});
    }

    static void SetText(int optionId, const wxString& text) { VLib::GetOpts().SetText(optionId, text); }
    static std::string Certificate(const std::string& name) {
        return std::string(ZY_STANDIN_CERTIFICATES) + "/" + name;
    }

    // Idle steps until the condition holds; false after the time-out.
    bool PollUntil(const std::function<bool()>& done, int seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done())
                return true;
            if (!cloud_->Poll())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Until every request posted has ended and the client has nothing left to do.
    bool Settle() {
        return PollUntil([this] { return cloud_->OutstandingRequests() == 0 && !cloud_->Poll(); });
    }
    // Until the transfers under way have all finished, without handling them.
    bool WaitForTransfers() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (cloud_->Queue().RunningWorkers() > 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return cloud_->Queue().RunningWorkers() == 0;
    }

    // The Cloud view's caption for this account on the stand-in.
    static wxString Caption(bool offline) {
        return wxString::Format(GetResText(offline ? 9351 : 9350), kUser, "127.0.0.1");
    }
    KData Table() { return List(document_, TABLE_CLOUD); }
    // A record of the Cloud table with its id, stamp and recipe name.
    int AddLocal(int cloudId, const wxString& stamp, const wxString& recipeName = wxString()) {
        KDb& db = document_.m_db;
        KData record(&db, db.NewRecord(TABLE_CLOUD));
        record.SetInt(CLOUD_ID, cloudId);
        record.SetText(CLOUD_STAMP, stamp);
        record.SetText(RECIPE_NAME, wxString::Format("Local %d", cloudId));
        KData(&db, record.GetInt(CLOUD_LINKED_RECIPE)).SetText(RECIPE_NAME, recipeName);
        record.SetInt(CLOUD_DOWNLOADED, recipeName.empty() ? 0 : 1);
        Table().AddItem(record.GetId());
        return record.GetId();
    }
    // Shares a recipe of that id and stamp on the stand-in.
    void Share(int cloudId, const std::string& stamp, const std::string& name) {
        SharingStandIn::Recipe recipe;
        recipe.id = cloudId;
        recipe.stamp = stamp;
        recipe.values = {{"name", name}, {"type", "2"}, {"ibu", "41.5"}};
        recipe.xml = SharingStandIn::RecipeXml(name);
        sharing_.Share(kUser, recipe);
    }
    std::vector<int> TableIds() {
        std::vector<int> ids;
        for (int id : Table().GetItemIds())
            ids.push_back(KData(&document_.m_db, id).GetInt(CLOUD_ID));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    KData RecordOf(int cloudId) { return KData(&document_.m_db, Table().FindItemByField(CLOUD_ID, cloudId)); }
    wxString RecipeNameOf(int cloudId) {
        return KData(&document_.m_db, RecordOf(cloudId).GetInt(CLOUD_LINKED_RECIPE)).GetText(RECIPE_NAME);
    }
    // The ids the GetRecipe requests asked for.
    std::vector<std::string> FetchedIds() const {
        std::vector<std::string> ids;
        for (const StandInRequest& request : server_.Requests())
            if (request.path == "/GetRecipe.php")
                ids.push_back(request.body.substr(request.body.rfind("id=") + 3));
        std::sort(ids.begin(), ids.end());
        return ids;
    }

protected:
    StandInServer server_{Certificate("server.pem"), Certificate("server.key")};
    SharingStandIn sharing_{server_};
    ScopedEnv url_{kCloudUrlEnv, wxString(server_.BaseUrl())};
    ScopedEnv ca_{kCaFileEnv, wxString(Certificate("ca.pem"))};
    bool withoutShippedTables_ = (WithoutShippedFiles(), true);
    ZYDocument document_;
    std::unique_ptr<ZYCloud> cloud_;
    std::vector<wxString> captions_;
};
