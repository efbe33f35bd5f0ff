// Reading replies: the status line, records, the login, a downloaded recipe
// and the end of every request.
#include <iterator>
#include <vector>

#include <wx/mstream.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/text/KUtf8.h"
#include "VLib/core/xml/KStream.h"
#include "VLib/net/VTransferRequest.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/cloud/ZYCloudTexts.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYCloudSeam.h"
#include "Zymora2/document/ZYCloudTables.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// The temporary list a downloaded recipe is read into.
constexpr int kDownloadListId = 4533;
constexpr int kListGrowth = 16;

bool IsSuccess(const wxString& line) { return line.StartsWith("Success"); }

int ParseId(const wxString& text) {
    long value = 0;
    return text.ToLong(&value) ? static_cast<int>(value) : 0;
}

}  // namespace

bool ZYCloud::CheckSuccess(CloudRequest& request) {
    wxString line;
    request.ReadLine(line);
    if (IsSuccess(line))
        return true;
    request.errorText = line;
    while (request.ReadLine(line))
        request.errorText += "\n" + line;
    request.result = -1;
    if (request.errorText.Contains("Login Failed"))
        GoOffline();
    return false;
}

bool ZYCloud::ReadRecord(CloudRequest& request, KData& record, bool searchMode) {
    wxString line;
    if (!request.ReadLine(line))
        return false;
    const int id = ParseId(line);
    if (id == 0)
        return true;
    record.SetInt(CLOUD_ID, id);
    record.SetInt(CLOUD_SEEN, 1);
    std::vector<int> fields(std::begin(kCloudListFields), std::end(kCloudListFields));
    if (searchMode)
        fields.insert(fields.end(), std::begin(kCloudSearchExtraFields), std::end(kCloudSearchExtraFields));
    for (int field : fields) {
        if (!request.ReadLine(line))
            return false;
        record.ParseField(field, line, KFMT_XML);
    }
    return true;
}

void ZYCloud::FinishRequest(CloudRequest* request) {
    const TransferRequest* transfer = request->transfer;
    const bool transferFailed = transfer && transfer->Result() != 0;
    wxString error;
    if (request->type != CLOUD_GENERIC) {
        if (transferFailed)
            error = transfer->ErrorText().empty() ? GetResText(kTextNoConnection) : transfer->ErrorText();
        else if (request->result == -1)
            error = request->errorText.empty() ? GetResText(kTextNoConnection) : request->errorText;
    }
    if (!error.empty())
        VShowMessage(error, wxOK, "Message");
    else
        statusText_.clear();
    if (transfer) {
        lastTransferCode_ = transfer->Result();
        lastTransferError_ = transfer->ErrorText();
    }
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

bool ZYCloud::OnLogin(CloudRequest& request) {
    wxString line, reply;
    for (bool first = true; request.ReadLine(line); first = false)
        reply += (first ? wxString() : wxString("\n")) + line;
    VDocument* document = Document();
    const bool viewOpen = document && document->FindView(TABLE_CLOUD, 0, VFIND_KIND);
    if (IsSuccess(reply)) {
        // The lines after the status line; ReadLine took the CRs already.
        quotaText_ = reply.Contains("\n") ? reply.AfterFirst('\n') : wxString();
        quotaText_.Replace("\n", "");
        loggedIn_ = true;
        UpdateStatusLine();
        if (viewOpen && hooks_.setCaption)
            hooks_.setCaption("Cloud-" + VOptionText(OPT_CLOUD_USER));
        FinishRequest(&request);
        return true;
    }
    statusLine_.clear();
    if (viewOpen && hooks_.setCaption)
        hooks_.setCaption(GetResText(kTextNotLoggedIn));
    GoOffline();
    VShowMessage(GetResText(kTextLoginFailed), wxOK, "Message");
    // Only a refusal of the account makes the next login ask again; a
    // service that answered nothing leaves the user name alone.
    if (reply.Contains("Login Failed"))
        VLib::GetOpts().SetText(OPT_CLOUD_USER, wxString());
    FinishRequest(&request);
    ClearQueues();
    return true;
}

bool ZYCloud::OnGetRecipe(CloudRequest& request) {
    KDb* db = request.db;
    if (db && CheckSuccess(request)) {
        KData downloaded(db, db->NewRecord(TABLE_CLOUD));
        KData recipes(db, db->CreateTable(kDownloadListId, TABLE_RECIPE, "Recipe", true, kListGrowth));
        bool whole = ReadRecord(request, downloaded, false);
        if (whole) {
            const std::string xml = request.RestOfReply();
            wxMemoryInputStream input(xml.data(), xml.size());
            KStream stream;
            stream.OpenInput(input, KS_XML);
            wxString root;
            whole = recipes.ReadListXML(stream, root) && recipes.GetItemCount() > 0 &&
                    KData(db, recipes.GetItem(0)).GetTableId() == TABLE_RECIPE;
        }
        KData listed(db, request.recordId);
        // A record opened meanwhile keeps what the user sees.
        if (whole && listed.IsValid() && (request.ownsRecord || !IsRecordOpen(listed))) {
            TakeDownloadedRecord(listed, downloaded, KData(db, recipes.GetItem(0)));
            if (request.ownsRecord) {
                newIds_.push_back(listed.GetId());
                request.ownsRecord = false;
            } else {
                CloudTable().SetDirty(true);
                RefreshCloudView();
            }
        }
        recipes.Delete();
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
        const TransferRequest* transfer = request.result == 0 ? request.transfer : nullptr;
        command->m_failed = transfer ? transfer->Result() : request.result;
        command->m_file_text = transfer && transfer->Result() == 0 ? transfer->ReplyFile() : wxString();
        VDocument* document = command->m_document;
        // The router owns what it takes; nobody else would free the rest.
        if (!document || !document->ProcessCommand(command))
            delete command;
    }
    FinishRequest(&request);
    return true;
}
