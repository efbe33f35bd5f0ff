// The search of other brewers' shared recipes, a page of 25 at a time.
#include "Zymora2/cloud/ZYCloudSearch.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYCloudTables.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kResultsPerPage = 25;

enum SearchText : int {
    kTextMorePages = 8938,
    kTextNoneFound = 8943,
    kTextAllFound = 8944,
};

wxString Flag(const KData& form, int field) { return wxString::Format("%d", form.GetInt(field) != 0 ? 1 : 0); }

bool ReadNumber(CloudRequest& request, int& number) {
    wxString line;
    long value = 0;
    if (!request.ReadLine(line))
        return false;
    number = line.ToLong(&value) ? static_cast<int>(value) : 0;
    return true;
}

}  // namespace

wxString CloudSearchStatus(int count, bool morePages) {
    if (count < 1)
        return GetResText(kTextNoneFound);
    return wxString::Format(GetResText(morePages ? kTextMorePages : kTextAllFound), count);
}

int& ZYCloud::SearchPageCounter() {
    static int page = 0;
    return page;
}

bool ZYCloud::SendSearch(const KData& form, ZYCloudSearchPage* page) {
    auto* request = new CloudRequest(CLOUD_SEARCH, CloudScriptPath(CLOUD_SEARCH));
    request->db = form.GetDb();
    request->recordId = form.GetId();
    request->searchPage = page;
    request->SetForm(
        {"term", "allgrain", "partial", "extract", "pageno", "sort", "rated"},
        {form.GetText(CLOUD_SEARCH_TERM), Flag(form, CLOUD_SEARCH_ALL_GRAIN), Flag(form, CLOUD_SEARCH_PARTIAL_MASH),
         Flag(form, CLOUD_SEARCH_EXTRACT), wxString::Format("%d", SearchPageCounter()),
         wxString::Format("%d", form.GetInt(CLOUD_SEARCH_SORT)), "0"});
    Post(request);
    return true;
}

void ZYCloud::ForgetSearchPage(ZYCloudSearchPage* page) {
    for (auto& request : requests_)
        if (request->searchPage == page)
            request->searchPage = nullptr;
}

bool ZYCloud::OnSearch(CloudRequest& request) {
    KDb* db = request.db ? request.db : db_;
    KData results = db ? KData(db, db->GetTableList(TABLE_SEARCH_CLOUD)) : KData();
    const int page = SearchPageCounter();
    if (page == 0 && results.IsList())
        results.ClearList(false);
    if (request.searchPage)
        request.searchPage->SearchEnded();
    int count = 0, more = 0;
    if (!CheckSuccess(request) || !ReadNumber(request, count) || !ReadNumber(request, more)) {
        FinishRequest(&request);
        return true;
    }
    count += kResultsPerPage * page;
    if (more != 0)
        --count;
    KData form(db, request.recordId);
    if (request.searchPage && form.IsValid()) {
        form.SetText(CLOUD_SEARCH_STATUS, CloudSearchStatus(count, more != 0));
        request.searchPage->ShowSearchStatus(more != 0);
    }
    while (db && results.IsList()) {
        KData record(db, db->NewRecord(TABLE_CLOUD));
        if (!ReadRecord(request, record, true)) {
            // Cut short or past the last: not a result.
            record.Delete();
            break;
        }
        results.AddItem(record.GetId());
    }
    if (auto* document = dynamic_cast<ZYDocument*>(Document()))
        document->RefreshViews(nullptr);
    FinishRequest(&request);
    return true;
}
