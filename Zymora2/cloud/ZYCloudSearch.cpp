// The search of other brewers' shared recipes, a page of 25 at a time.
#include "Zymora2/cloud/ZYCloudSearch.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/text/VServerText.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYCloudTables.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr size_t kResultsPerPage = 25;

enum SearchText : int {
    kTextMorePages = 8938,
    kTextNoneFound = 8943,
    kTextAllFound = 8944,
};

// Any non-zero value is sent as 1.
wxString Flag(const KData& form, int field) { return wxString::Format("%d", form.GetInt(field) != 0 ? 1 : 0); }

// A count line of the reply: a whole number of the service.
bool ReadNumber(CloudRequest& request, int& number) {
    wxString line;
    return request.ReadLine(line) && VParseServerInt(line, number);
}

}  // namespace

// A count below 1 picks the text for no results; the other two texts take the count as their only
// argument.
wxString CloudSearchStatus(int count, bool morePages) {
    if (count < 1)
        return GetResText(kTextNoneFound);
    return wxString::Format(GetResText(morePages ? kTextMorePages : kTextAllFound), count);
}

// One counter serves the whole program. SendSearch sends it as the page number and OnSearch reads
// it again to place the reply, so it must still stand at the page sent when that reply is handled.
// Page 0 is the first.
int& ZYCloud::SearchPageCounter() {
    static int page = 0;
    return page;
}

bool ZYCloud::SendSearch(const KData& form, ZYCloudSearchPage* page) {
    auto* request = new CloudRequest(CLOUD_SEARCH, CloudScriptPath(CLOUD_SEARCH));
    request->db = form.GetDb();
    // The form's id, not a result's: OnSearch finds the form again by it to write the status, and
    // checks that it is still valid.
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

// The request itself stays and its reply is still handled; OnSearch tests the pointer before each
// use, so results are listed without a page to tell.
void ZYCloud::ForgetSearchPage(ZYCloudSearchPage* page) {
    for (auto& request : requests_)
        if (request->searchPage == page)
            request->searchPage = nullptr;
}

bool ZYCloud::OnSearch(CloudRequest& request) {
    KDb* db = request.db ? request.db : db_;
    KData results = db ? KData(db, db->GetTableList(TABLE_SEARCH_CLOUD)) : KData();
    const int page = SearchPageCounter();
    if (request.searchPage)
        request.searchPage->SearchEnded();
    KData form(db, request.recordId);
    // A search that failed shows no count and offers no next page.
    const auto failed = [&] {
        if (form.IsValid())
            form.SetText(CLOUD_SEARCH_STATUS, wxString());
        if (request.searchPage && form.IsValid())
            request.searchPage->ShowSearchStatus(false);
        // Finishing erases the request from the client's list and so frees it. It comes last, and
        // callers must return at once after failed().
        FinishRequest(&request);
        return true;
    };
    int count = 0, more = 0;
    if (!CheckSuccess(request))
        return failed();
    // The count comes first, then the flag for more pages, and the records follow. Without a
    // database or a result list there is nowhere to put them, so that is refused too.
    if (!ReadNumber(request, count) || !ReadNumber(request, more) || !db || !results.IsList()) {
        RefuseMalformed(request);
        return failed();
    }
    // One page at most; the rows are read aside, so that a malformed reply
    // changes nothing.
    std::vector<int> rows;
    RecordRead read = RecordRead::Whole;
    while (rows.size() < kResultsPerPage) {
        KData record(db, db->NewRecord(TABLE_CLOUD));
        read = ReadRecord(request, record, true);
        // A page with fewer than 25 records ends here with Ended, which is no failure; the rows
        // read so far are kept.
        if (read != RecordRead::Whole) {
            // Cut short or past the last: not a result.
            record.Delete();
            break;
        }
        rows.push_back(record.GetId());
    }
    if (read == RecordRead::Malformed) {
        for (int id : rows)
            KData(db, id).Delete();
        RefuseMalformed(request);
        return failed();
    }
    // The first page replaces the earlier results; later pages are added below them.
    if (page == 0)
        results.ClearList(false);
    for (int id : rows)
        results.AddItem(id);
    // The service's count, held to the int range past earlier pages.
    count = static_cast<int>(std::min<int64_t>(INT_MAX, int64_t(count) + int64_t(kResultsPerPage) * page));
    // On page 1, a count of 26 with the flag set becomes 26 + 25 = 51 and is shown as 50.
    if (more != 0)
        --count;
    if (request.searchPage && form.IsValid()) {
        form.SetText(CLOUD_SEARCH_STATUS, CloudSearchStatus(count, more != 0));
        request.searchPage->ShowSearchStatus(more != 0);
    }
    if (auto* document = dynamic_cast<ZYDocument*>(Document()))
        document->DataCommands().RefreshViews(nullptr);
    FinishRequest(&request);
    return true;
}
