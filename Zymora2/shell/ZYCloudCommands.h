#pragma once

#include <memory>

#include <wx/string.h>

class KCommand;
class KData;
class ZYRouter;

// The command router's rows of the recipe-sharing service, on the main
// window's client. Each answers whether the router took the command.

// CMD_CLOUD_LOGIN (8774): a command of the Cloud view logs the account
// out while logged in; otherwise asks for the login and logs in anew; taken
// either way.
bool RunCloudLoginCommand(KCommand& command);
// What that command's button and menu entry read now: "Log In" or "Log Out".
wxString CloudLoginLabel();
// CMD_LIST_CLOUD_REFRESH (3570) and CMD_CLOUD_REFRESH (8753): the list of
// shared recipes is fetched now; taken.
bool RunCloudRefreshCommand(KCommand& command);
// The Cloud view was just opened: its own fetch of the list.
void FetchForOpenedCloudView();

// CMD_COPY_TO_LOCAL (8955): copies the shared recipes of the command's view
// (a report, the search results, the Cloud view) into a folder the user
// picks; taken, whatever the answer.
bool RunCopyToLocalCommand(ZYRouter& router, std::unique_ptr<KCommand>& command);
// A shared record about to open from the command. A command of the Cloud
// view first takes the recipe's edit lock: refused, true (nothing opens);
// granted, `record` becomes the local recipe to edit and the answer false.
// A search result is downloaded and shown as a report: true.
bool TakeSharedRecord(std::unique_ptr<KCommand>& command, KData& record);
