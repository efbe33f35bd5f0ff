#pragma once

class KCommand;
class VDocument;

// The command router's rows of the update check, on the main window's
// client. Each answers whether the router took the command.

// CMD_CHECK_UPDATES (8336): the check the user asked for, with messages.
bool RunCheckForUpdatesCommand(VDocument& document);
// CMD_UPDATE_VERSION_REPLY (8960): the version file's reply; a newer
// version's download page opens in the browser when the user wants it. The
// question shows over the active window; a silent check's waits while a
// dialog is up.
bool RunVersionReplyCommand(KCommand& command);
// At idle: the silent check's question that waited, once no dialog is up.
void OfferPostponedUpdate();
