#pragma once

#include <wx/string.h>

// The search page of the cloud search view as the client reaches it: the
// page shows the outcome of the search it sent. The page tells the client
// when it goes (ZYCloud::ForgetSearchPage).
class ZYCloudSearchPage {
public:
    virtual ~ZYCloudSearchPage() = default;
    // The reply came: the busy animation stops.
    virtual void SearchEnded() = 0;
    // The form record's status was set; Next is offered when more pages wait.
    virtual void ShowSearchStatus(bool morePages) = 0;
};

// The status of a search page: how many recipes were found.
wxString CloudSearchStatus(int count, bool morePages);
