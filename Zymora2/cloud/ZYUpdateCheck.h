#pragma once

#include <functional>
#include <string>

#include <wx/string.h>

class KCommand;
class VDocument;
class ZYCloud;
class WXDLLIMPEXP_FWD_CORE wxWindow;

// The update check: the update server's version file names the newest
// version and the page it is downloaded from. A newer version is offered to
// the user, whose browser then opens that page; the program itself
// downloads and installs nothing.

// The option keeping the version the silent check offered last.
constexpr int kOptionUpdateOffered = 9769;

// The server's path of the version file.
inline const char* const kVersionFilePath = "/download/version_mac64new.txt";

// The program's version as the version file writes versions: 2.2.12 is
// "2_02_012".
wxString ZYProgramVersionKey();

// What a version file says. Line 1 is the newest version's key (one
// trailing character that is not a digit, such as a CR, dropped), line 2
// its https download page; further lines are ignored. `newer` only when the
// key sorts after the program's key as text and the page is https.
struct ZYVersionFile {
    bool newer = false;
    wxString key;
    wxString downloadPage;
};
ZYVersionFile ZYReadVersionFile(const std::string& bytes, const wxString& programKey);

// Queues the version file's GET on the client; its reply comes back to the
// document's router as CMD_UPDATE_VERSION_REPLY, the interactive flag in the
// command's m_extra_id. Without an update server nothing is sent, and
// an interactive check says so. True when the request went out.
bool CheckForUpdates(ZYCloud& cloud, VDocument& document, bool interactive);
// The silent check of the main window's first idle step.
void StartUpdateCheck(ZYCloud& cloud, VDocument& document);

// The version a key names, as people write it: "2_03_001" is "2.3.1".
wxString ZYVersionText(const wxString& key);

// What the reply to the version file says, read at once (its file goes with
// the command): a failed transfer, and no newer version, are told only to an
// interactive check. `offer.newer` when a newer version is to be offered.
ZYVersionFile ReadVersionFileReply(const KCommand& command);

// Opens an address in the user's browser; true when it was started.
using ZYPageOpener = std::function<bool(const wxString& url)>;
// Offers the newer version of the file, naming it and its page's host, over
// `parent`; on Yes its page goes to `openPage`. A silent check offers each
// version once (option 9769 keeps the last offered); the user's own check
// always asks. False when nothing was asked.
bool OfferUpdate(const ZYVersionFile& file, bool interactive, wxWindow* parent, const ZYPageOpener& openPage);

// The reply to the version file read and offered at once, without parent.
// False when no newer version was found.
bool OnVersionFileReply(const KCommand& command, const ZYPageOpener& openPage);
