// Fuzzes the install and removal of an add-on file with arbitrary bytes in
// "Updates/", into the Hops table. A file refused leaves the table as it was; one taken
// leaves only hops in the table, and its removal takes out again exactly
// what its install added.
#include <cstddef>
#include <cstdint>

#include <wx/ffile.h>
#include <wx/filename.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/store/KOpts.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/addons/ZYAddOns.h"
#include "tests/fuzz/FuzzModel.h"

namespace {

bool OnlyHops(const KData& list, int depth) {
    if (depth > 64)
        return false;
    for (int id : list.GetItemIds()) {
        const KData item(list.GetDb(), id);
        if (item.IsList() ? !OnlyHops(item, depth + 1) : item.GetTableId() != TABLE_HOPS)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzModel model;
    static const wxString path = [] {
        wxFileName::Mkdir(ZYAddOnFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        return ZYAddOnFolder() + "fuzz.zymx";
    }();
    wxFFile(path, "wb").Write(data, size);
    KData hops(&model.db, model.db.GetTableList(TABLE_HOPS));
    const int before = hops.GetItemCount();
    ZYAddOnChange change;
    if (!InstallAddOn(&model.db, path, TABLE_HOPS, change)) {
        Check(hops.GetItemCount() == before);
        return 0;
    }
    Check(OnlyHops(hops, 0));
    Check(UninstallAddOn(&model.db, path, TABLE_HOPS, change.added));
    Check(hops.GetItemCount() == before);
    return 0;
}
