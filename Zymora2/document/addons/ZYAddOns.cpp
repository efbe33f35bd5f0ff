/*
 * Fetches the update server's add-on list and single add-on files. The list's text goes through
 * ParseAddOnList, which hands complete entries to AppendEntry; the file name is checked there and
 * again in DownloadAddOn, because it becomes part of both a URL and a local path. Transfers run
 * through ZYFetch, where 0 means success.
 */
#include "Zymora2/document/addons/ZYAddOns.h"

#include <curl/curl.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/text/VServerText.h"
#include "VLib/core/text/VUrlEncode.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/addons/ZYFetch.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

const wxString kDownloadPath = "/download/";
constexpr int kTextDownloadCancelled = 9360;
constexpr int kTextAddOnTooLarge = 9359;
constexpr int kTextAddOnNotStored = 9620;

void AppendEntry(const wxString& name, const wxString& file, const wxString& id, wxArrayString& names,
                 wxArrayString& files, std::vector<int>& ids) {
    // A longer name than its field holds would name another file.
    if (!IsPlainAddOnName(file) || file.length() > kMaxAddOnFileChars)
        return;
    // From here on each array gains one element, so the same index means the same entry in all
    // three.
    names.Add(VServerLine(name));
    files.Add(file);
    long number = 0;
    // The whole text must be a number: "12" gives 12, "12x" gives 0.
    ids.push_back(id.ToLong(&number) ? static_cast<int>(number) : 0);
}

}  // namespace

bool IsPlainAddOnName(const wxString& name) {
    if (name.empty() || name[0] == '.')
        return false;
    // The ranges are plain ASCII, so accented letters, spaces and slashes are all refused.
    for (const wxUniChar c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

void ParseAddOnList(const wxString& text, wxArrayString& names, wxArrayString& files, std::vector<int>& ids) {
    wxString fields[3];
    int current = 0;
    for (const wxUniChar c : text) {
        if (c == '\r')
            continue;
        if (c == '|') {
            // Further bars stay in the third field and are dropped: "A|a.zymx|1|2" gives the id
            // text "12".
            current = current == 0 ? 1 : 2;
        } else if (c == '\n') {
            if (!fields[0].empty() && !fields[1].empty())
                AppendEntry(fields[0], fields[1], fields[2], names, files, ids);
            for (wxString& field : fields)
                field.clear();
            current = 0;
        } else {
            fields[current] += c;
        }
    }
    // No LF closed this line, so its id must be there too: a final "A|a.zymx" is dropped, though
    // with an LF it would be taken with id 0.
    if (!fields[0].empty() && !fields[1].empty() && !fields[2].empty())
        AppendEntry(fields[0], fields[1], fields[2], names, files, ids);
}

bool GetAddOnList(wxArrayString& names, wxArrayString& files, std::vector<int>& ids) {
    const wxString base = ZYReadOnlineSettings().updateUrl;
    if (base.empty())
        return false;
    wxString text;
    if (ZYFetch(base + kDownloadPath + "plugins.txt", wxString(), text, false, kShortReplyLimit) != 0 || text.empty())
        return false;
    ParseAddOnList(text, names, files, ids);
    // The arrays are appended to and not cleared, so names the caller left in them count here as
    // well.
    return !names.empty();
}

bool DownloadAddOn(const wxString& file, wxString& path, wxString& failure) {
    const wxString base = ZYReadOnlineSettings().updateUrl;
    if (base.empty() || !IsPlainAddOnName(file))
        return false;
    const wxString folder = ZYAddOnFolder();
    if (!VPaths::EnsureFolder(folder))
        return false;
    wxString encoded;
    UrlEncode(file, encoded);
    wxString reply;
    const int code = ZYFetch(base + kDownloadPath + encoded, wxString(), reply, true, kMaxAddOnBytes);
    // Only these two codes set a text; other failures leave `failure` as the caller passed it. The
    // size limit is told in whole megabytes, here 16.
    if (code == CURLE_ABORTED_BY_CALLBACK)
        failure = GetResText(kTextDownloadCancelled);
    else if (code == CURLE_FILESIZE_EXCEEDED)
        failure = wxString::Format(GetResText(kTextAddOnTooLarge), static_cast<int>(kMaxAddOnBytes / (1024 * 1024)));
    if (code != 0)
        return false;
    const wxString target = folder + file;
    // The toolkit's own report would name both files of the program's folders.
    wxLogNull quiet;
    // For this call `reply` holds the path of the fetched file, not its content. It is removed
    // when the rename fails, so no stray copy stays behind.
    if (!wxRenameFile(reply, target, true)) {
        wxRemoveFile(reply);
        failure = GetResText(kTextAddOnNotStored);
        return false;
    }
    path = target;
    return true;
}
