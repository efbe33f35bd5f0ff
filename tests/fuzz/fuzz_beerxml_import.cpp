// Fuzzes the BeerXML import with arbitrary bytes as the file. A file it
// refuses leaves the list empty; one it takes gives records of one table
// only, each of which deletes cleanly. No assertion may fire.
#include <unistd.h>
#include <cstddef>
#include <cstdint>

#include <wx/ffile.h>
#include <wx/filename.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/xml/KImportReport.h"
#include "Zymora2/document/exchange/ZYBeerXmlRead.h"
#include "tests/fuzz/FuzzModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzModel model;
    static const wxString path =
        wxFileName::GetTempDir() + "/zy-fuzz-beerxml-" + wxString::Format("%d", getpid()) + ".xml";
    wxFFile(path, "wb").Write(data, size);
    // As the document opens a file: a folder whose table the file decides.
    KData list(&model.db, model.db.CreateTable(100, 7362, "Import", true, 16));
    KImportReport report;
    const bool read = ImportBeerXml(list, path, nullptr, report);
    if (!read) {
        Check(list.GetItemCount() == 0);
    } else {
        const int table = list.GetInt(K_LIST_TYPE);
        for (int id : list.GetItemIds())
            Check(KData(&model.db, id).GetTableId() == table);
    }
    list.Delete();
    return 0;
}
