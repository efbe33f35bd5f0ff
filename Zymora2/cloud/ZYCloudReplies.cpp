// Reading replies: the status line, records, the login, a downloaded recipe
// and the end of every request.
#include <iterator>
#include <vector>

#include <wx/filefn.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/text/KUtf8.h"
#include "VLib/core/text/VServerText.h"
#include "VLib/core/xml/KStream.h"
#include "VLib/net/VTransferRequest.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/cloud/ZYCloudDownload.h"
#include "Zymora2/cloud/ZYCloudMessages.h"
#include "Zymora2/cloud/ZYCloudTexts.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYCloudTables.h"
#include "Zymora2/document/commands/ZYCloudSeam.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYServerValues.h"

namespace {

bool IsSuccess(const wxString& line) { return line.StartsWith("Success"); }

}  // namespace

bool ZYCloud::CheckSuccess(CloudRequest& request) {
    wxString line;
    request.ReadLine(line);
    if (IsSuccess(line))
        return true;
    const std::string rest = request.RestOfReply();
    const wxString reply = line + "\n" + KUtf8::Decode(rest.data(), rest.size());
    // The whole reply for whoever looks into a failure; the user reads its head.
    VDebugLog("Sharing service refused %s: %s", request.scriptPath, reply);
    request.errorText = CloudRefusalText(reply);
    request.result = -1;
    // Only the status line speaks for the account: a recipe's name or text may read anything.
    if (line.Contains("Login Failed"))
        GoOffline();
    return false;
}

void ZYCloud::RefuseMalformed(CloudRequest& request) {
    VDebugLog("Sharing service: a malformed reply to %s was refused", request.scriptPath);
    request.result = -1;
    request.errorText = GetResText(kTextUnreadableReply);
}

ZYCloud::RecordRead ZYCloud::ReadRecord(CloudRequest& request, KData& record, bool searchMode) {
    wxString line;
    if (!request.ReadLine(line))
        return RecordRead::Ended;
    int id = 0;
    if (!VParseServerInt(line, id) || id <= 0)
        return RecordRead::Malformed;
    record.SetInt(CLOUD_ID, id);
    record.SetInt(CLOUD_SEEN, 1);
    std::vector<int> fields(std::begin(kCloudListFields), std::end(kCloudListFields));
    if (searchMode)
        fields.insert(fields.end(), std::begin(kCloudSearchExtraFields), std::end(kCloudSearchExtraFields));
    for (int field : fields) {
        if (!request.ReadLine(line))
            return RecordRead::Ended;
        if (!StoreServerField(record, field, line))
            return RecordRead::Malformed;
    }
    return RecordRead::Whole;
}

wxString ZYCloud::FailureText(const CloudRequest& request) {
    const TransferRequest* transfer = request.transfer;
    if (transfer && transfer->Result() != 0)
        return CloudTransferFailureText(transfer->Result());
    if (request.result == -1)
        return request.errorText.empty() ? GetResText(kTextNoConnection) : request.errorText;
    return wxString();
}

void ZYCloud::FinishRequest(CloudRequest* request) {
    const TransferRequest* transfer = request->transfer;
    if (transfer && transfer->Result() != 0)
        VDebugLog("Sharing service %s failed: %s", request->scriptPath, transfer->ErrorText());
    const wxString error = request->type == CLOUD_GENERIC || request->failureTold ? wxString() : FailureText(*request);
    // Whatever the outcome, the client no longer says it is receiving.
    if (!offline_)
        statusText_.clear();
    if (!error.empty())
        ShowMessage(error);
    if (request->ownsRecord && request->db)
        KData(request->db, request->recordId).Delete();
    for (auto it = requests_.begin(); it != requests_.end(); ++it) {
        if (it->get() == request) {
            requests_.erase(it);
            break;
        }
    }
    UpdateStatusLine();
}

void ZYCloud::TakeQuota(const wxString& line) {
    int quota = 0;
    // Anything but a number leaves the quota unknown, and uploads capped to none.
    quotaText_ = VParseServerInt(line, quota) ? line : wxString();
}

bool ZYCloud::OnLogin(CloudRequest& request) {
    wxString status, quota;
    request.ReadLine(status);
    loginPending_ = false;
    if (IsSuccess(status)) {
        request.ReadLine(quota);
        TakeQuota(quota);
        loggedIn_ = true;
        UpdateStatusLine();
        ShowViewCaption();
        FinishRequest(&request);
        SendWaitingRequests();
        return true;
    }
    statusLine_.clear();
    GoOffline();
    const std::string rest = request.RestOfReply();
    const wxString reply = status + "\n" + KUtf8::Decode(rest.data(), rest.size());
    VDebugLog("Sharing service login refused: %s", reply);
    const bool transferFailed = request.transfer && request.transfer->Result() != 0;
    // The account refused: the next login asks for the password again, the
    // user name stays as typed. A transfer that failed is told by its cause
    // alone; any other answer by what the service said.
    if (reply.Contains("Login Failed")) {
        VLib::GetOpts().SetText(OPT_CLOUD_PASSWORD, wxString());
        ShowMessage(GetResText(kTextLoginFailed));
    } else if (!transferFailed) {
        ShowMessage(CloudRefusalText(reply));
    }
    FinishRequest(&request);
    ClearQueues();
    return true;
}

bool ZYCloud::OnGetRecipe(CloudRequest& request) {
    KDb* db = request.db;
    if (db && CheckSuccess(request)) {
        KData downloaded(db, db->NewRecord(TABLE_CLOUD));
        KData recipe;
        // The record must be the one asked for: another id would list it twice.
        if (ReadRecord(request, downloaded, false) == RecordRead::Whole &&
            downloaded.GetInt(CLOUD_ID) == request.secondId)
            recipe.Attach(db, ReadFirstDownloadedRecipe(db, request.RestOfReply()));
        KData listed(db, request.recordId);
        // A record opened meanwhile keeps what the user sees.
        if (recipe.IsValid() && listed.IsValid() && (request.ownsRecord || !IsRecordOpen(listed))) {
            TakeDownloadedRecord(listed, downloaded, recipe);
            if (request.ownsRecord) {
                newIds_.push_back(listed.GetId());
                request.ownsRecord = false;
            } else {
                CloudTable().SetDirty(true);
                RefreshCloudView();
            }
        }
        if (recipe.IsValid()) {
            recipe.Delete();
        } else {
            request.result = -1;
            request.errorText = GetResText(kTextUnreadableRecipe);
        }
        downloaded.Delete();
    }
    FinishRequest(&request);
    return true;
}

bool ZYCloud::OnGenericReply(CloudRequest& request) {
    KCommand* command = request.ownerCommand;
    request.ownerCommand = nullptr;
    if (command) {
        // A request dropped before its transfer ended carries its own code.
        TransferRequest* transfer = request.result == 0 ? request.transfer : nullptr;
        command->m_failed = transfer ? transfer->Result() : request.result;
        const bool hasReply = transfer && transfer->Result() == 0;
        command->m_file_text = hasReply ? transfer->ReplyFile() : wxString();
        // The command may ask the user: it runs after the idle step, and the
        // reply file waits for it.
        if (hasReply)
            transfer->SetKeepReply(true);
        const wxString replyFile = command->m_file_text;
        RunAfterPoll([command, replyFile] {
            VDocument* document = command->m_document;
            // The router owns what it takes; nobody else would free the rest.
            if (!document || !document->ProcessCommand(command))
                delete command;
            if (!replyFile.empty())
                wxRemoveFile(replyFile);
        });
    }
    FinishRequest(&request);
    return true;
}
