// Fuzzes the sharing client's reply readers: the first input byte picks the
// request (login, list of the user's recipes, a recipe, a search, a status
// reply, a shared download, the check of an edit's version), the rest is the
// service's reply. No assertion may fire, whatever the reply; a search never
// lists more than a page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "VLib/core/data/KData.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/cloud/ZYCloudMessages.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYCloudSeam.h"
#include "tests/fuzz/FuzzModel.h"

namespace {

constexpr CloudRequestType kTypes[] = {CLOUD_LOGIN,           CLOUD_GET_RECIPES,   CLOUD_GET_RECIPE,
                                       CLOUD_SEARCH,          CLOUD_DELETE_RECIPE, CLOUD_SET_PRIVATE,
                                       CLOUD_DOWNLOAD_SHARED, CLOUD_CHECK_VERSION};
constexpr int kPage = 25;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzModel model;
    static ZYCloud cloud{VTransferSettings()};
    static bool started = [] {
        cloud.SetDatabase(&model.db);
        return true;
    }();
    (void)started;
    if (size == 0)
        return 0;
    const CloudRequestType type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
    const std::string reply(reinterpret_cast<const char*>(data + 1), size - 1);
    KData results(&model.db, model.db.GetTableList(TABLE_SEARCH_CLOUD));
    results.ClearList(false);
    auto* request = new CloudRequest(type, CloudScriptPath(type));
    request->db = &model.db;
    if (type == CLOUD_GET_RECIPE) {
        request->recordId = model.db.NewRecord(TABLE_CLOUD);
        request->ownsRecord = true;
        request->secondId = 13;
    }
    // The record whose edit waits for the check, as the list holds it.
    KData edited;
    if (type == CLOUD_CHECK_VERSION) {
        edited.Attach(&model.db, model.db.NewRecord(TABLE_CLOUD));
        edited.SetInt(CLOUD_ID, 11);
        edited.SetText(CLOUD_STAMP, "S11");
        request->recordId = edited.GetId();
    }
    request->SetReply(reply);
    cloud.HandleReply(request);
    if (edited.IsValid())
        edited.Delete();
    Check(results.GetItemCount() <= kPage);
    // The lock's reply is read by the refusal text alone.
    Check(CloudRefusalText(wxString::FromUTF8(reply.data(), reply.size())).length() < 1000);
    return 0;
}
