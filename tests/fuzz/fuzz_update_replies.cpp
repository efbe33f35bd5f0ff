// Fuzzes what the update server's replies are read by: the first input byte
// picks the version file or the add-on list, the rest is the reply. Every
// version key names a version of one short line; every add-on entry has a
// plain file name that the "Plugin" table holds whole and a one-line name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/arrstr.h>

#include "VLib/core/text/KUtf8.h"
#include "Zymora2/cloud/ZYUpdateCheck.h"
#include "Zymora2/document/addons/ZYAddOns.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = (StartTrappingAssertions(), true);
    (void)started;
    if (size == 0)
        return 0;
    const std::string reply(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        const ZYVersionFile file = ZYReadVersionFile(reply, ZYProgramVersionKey());
        Check(!file.newer || file.downloadPage.StartsWith("https://"));
        Check(ZYVersionText(file.key).length() <= 200);
        return 0;
    }
    wxArrayString names, files;
    std::vector<int> ids;
    ParseAddOnList(KUtf8::Decode(reply.data(), reply.size()), names, files, ids);
    Check(names.size() == files.size() && files.size() == ids.size());
    for (size_t i = 0; i < files.size(); ++i) {
        Check(IsPlainAddOnName(files[i]) && files[i].length() <= kMaxAddOnFileChars);
        Check(names[i].length() <= 200 && !names[i].Contains("\n"));
    }
    return 0;
}
