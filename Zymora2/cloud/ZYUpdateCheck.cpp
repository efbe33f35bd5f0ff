/*
 * Asks the update server for its version file and offers a newer version to the user. The work has
 * two halves: CheckForUpdates queues the download with a command attached, and when that command
 * comes back, ReadVersionFileReply reads its file and OfferUpdate asks the question. The command
 * carries the interactive flag from one half to the other, which decides whether failures are
 * told. Between checks only the key of the last version offered is kept, as an option.
 */
#include "Zymora2/cloud/ZYUpdateCheck.h"

#include <curl/curl.h>
#include <wx/ffile.h>
#include <wx/uri.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KCommand.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/KUtf8.h"
#include "VLib/core/text/VServerText.h"
#include "VLib/core/text/VText.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYVersion.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

enum UpdateText : int {
    kTextUpdateAvailable = 8334,
    kTextNoUpdate = 8335,
    // The same resource as kTextNoConnection in ZYCloudTexts.h; the two numbers must stay equal.
    kTextNoConnection = 8683,
    kTextUpdateNotConfigured = 9220,
    kTextVersionTooLarge = 9362,
};

bool IsInteractive(const KCommand& command) { return command.m_extra_id != 0; }

// A missing or unreadable file gives an empty string, which ZYReadVersionFile then treats as "no
// newer version".
std::string ReadBytes(const wxString& path) {
    std::string bytes;
    wxFFile file;
    if (path.empty() || !wxFileExists(path) || !file.Open(path, "rb"))
        return bytes;
    char buffer[4096];
    size_t count;
    while ((count = file.Read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, count);
    return bytes;
}

}  // namespace

wxString ZYProgramVersionKey() {
    // The zero padding lets keys be compared as text: unpadded, "2_10" would sort before "2_9".
    // The order holds for a one-digit major number, a minor up to 99 and a patch up to 999.
    return wxString::Format("%d_%02d_%03d", kZymoraVersionMajor, kZymoraVersionMinor, kZymoraVersionPatch);
}

// Fewer than two lines give an empty result with `newer` false.
ZYVersionFile ZYReadVersionFile(const std::string& bytes, const wxString& programKey) {
    ZYVersionFile file;
    wxArrayString lines;
    if (VSplitString(KUtf8::Decode(bytes.data(), bytes.size()), '\n', lines) < 2)
        return file;
    file.key = lines[0];
    if (!file.key.empty()) {
        // "2_03_001" followed by a CR becomes "2_03_001"; left on, the CR would make an equal
        // version sort after the program's.
        const wxUniChar last = file.key.Last();
        if (last < '0' || last > '9')
            file.key.RemoveLast();
    }
    file.downloadPage = lines[1];
    // A file with CR LF line ends: the address ends before the CR.
    if (file.downloadPage.EndsWith("\r"))
        file.downloadPage.RemoveLast();
    // "2_03_001" against "2_02_012" differs first at the fourth character, where 3 is greater than
    // 2, so it is newer. A page that is not https leaves `newer` false whatever the key says.
    file.newer = file.downloadPage.StartsWith("https://") && file.key.compare(programKey) > 0;
    return file;
}

bool CheckForUpdates(ZYCloud& cloud, VDocument& document, bool interactive) {
    const wxString base = ZYReadOnlineSettings().updateUrl;
    if (base.empty()) {
        if (interactive)
            VShowMessage(GetResText(kTextUpdateNotConfigured), wxOK, "Zymora");
        return false;
    }
    auto* command = new KCommand;
    command->m_id = CMD_UPDATE_VERSION_REPLY;
    command->m_document = &document;
    command->m_db = document.GetFirstDb();
    command->m_extra_id = interactive ? 1 : 0;
    VDebugLog("CheckForUpdates: Launching download of version check...");
    return cloud.PostGeneric(base, kVersionFilePath, command);
}

void StartUpdateCheck(ZYCloud& cloud, VDocument& document) { CheckForUpdates(cloud, document, false); }

// Parts that are numbers lose their leading zeros; others are kept as written. The key comes from
// the server, so the result goes through VServerLine before it is shown.
wxString ZYVersionText(const wxString& key) {
    wxArrayString parts;
    VSplitString(key, '_', parts);
    wxString text;
    for (const wxString& part : parts) {
        unsigned long number = 0;
        if (!text.empty())
            text += ".";
        text += part.ToULong(&number) ? wxString::Format("%lu", number) : part;
    }
    return VServerLine(text);
}

ZYVersionFile ReadVersionFileReply(const KCommand& command) {
    const bool interactive = IsInteractive(command);
    if (command.m_failed != 0) {
        // A file beyond the size limit gets its own message, since the server was reached in that
        // case.
        const int text = command.m_failed == CURLE_FILESIZE_EXCEEDED ? kTextVersionTooLarge : kTextNoConnection;
        if (interactive)
            VShowMessage(GetResText(text), wxOK, "Zymora");
        return ZYVersionFile();
    }
    const ZYVersionFile file = ZYReadVersionFile(ReadBytes(command.m_file_text), ZYProgramVersionKey());
    if (!file.newer && interactive)
        VShowMessage(GetResText(kTextNoUpdate), wxOK, "Zymora");
    return file;
}

bool OfferUpdate(const ZYVersionFile& file, bool interactive, wxWindow* parent, const ZYPageOpener& openPage) {
    // Only the silent check is held back by the stored key; a later version has another key and is
    // offered again.
    if (!file.newer || (!interactive && VOptionText(kOptionUpdateOffered) == file.key))
        return false;
    // Stored before the question, so a No counts as offered too, and a version shown by the user's
    // own check is not repeated by the silent one.
    VLib::GetOpts().SetText(kOptionUpdateOffered, file.key);
    VMessagePrompt question;
    question.text = wxString::Format(GetResText(kTextUpdateAvailable), ZYVersionText(file.key),
                                     VServerLine(wxURI(file.downloadPage).GetServer()));
    question.caption = "Zymora 2";
    question.buttons = wxYES_NO;
    question.parent = parent;
    if (VShowMessage(question) == wxYES && openPage)
        openPage(file.downloadPage);
    return true;
}

// The result tells whether a newer version exists, not whether the user was asked.
bool OnVersionFileReply(const KCommand& command, const ZYPageOpener& openPage) {
    const ZYVersionFile file = ReadVersionFileReply(command);
    OfferUpdate(file, IsInteractive(command), nullptr, openPage);
    return file.newer;
}
