#pragma once

class KCommand;

// The command router's rows of the recipe-sharing service, on the main
// window's client. Each answers whether the router took the command.

// CMD_CLOUD_LOGIN (8774): a command of the Cloud view asks for the login
// and logs in anew; taken either way.
bool RunCloudLoginCommand(KCommand& command);
// CMD_LIST_CLOUD_REFRESH (3570) and CMD_CLOUD_REFRESH (8753): the list of
// shared recipes is fetched now; taken.
bool RunCloudRefreshCommand(KCommand& command);
// The Cloud view was just opened: its own fetch of the list.
void FetchForOpenedCloudView();
