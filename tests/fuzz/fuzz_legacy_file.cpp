// Fuzzes the reader of legacy binary recipe and ingredient files with
// arbitrary bytes, in the application's database with the build's resources
// and its "Import.xml". A file the reader refuses must leave the target list
// empty and make no record; one it takes must give records that delete
// cleanly. No assertion may fire, and the sanitizers watch every read.
#include <cstddef>
#include <cstdint>

#include <wx/mstream.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/exchange/ZYImporter.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr int64_t kNow = 1709596800;

struct Ground {
    Ground() {
        StartTrappingAssertions();
        setenv("ZYMORA_RESOURCES_DIR", ZY_RESOURCES_DIR, 1);
        setenv("TZ", "UTC", 1);
        VClock::SetNowSource([] { return kNow; });
        resources.Load(ZY_RESOURCES_DIR "/");
        VSetResourceProvider(resources.TextProvider());
        DefineSchemas(&db, ApplicationSchemaDefiners());
        importer.LoadImportLayout();
        Check(importer.HasLayout());
    }
    KResource resources;
    KDb db;
    ZYImporter importer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Ground ground;
    KData list(&ground.db, ground.db.CreateTable(TABLE_RECIPE, TABLE_RECIPE, "Fuzz", true, 16));
    const int records = ground.db.RecordCounter();
    wxMemoryInputStream input(data, size);
    KStream stream;
    stream.OpenInput(input, KS_RAW);
    if (!ground.importer.ImportLegacyFile(list, stream)) {
        Check(list.GetItemCount() == 0);
        Check(ground.db.RecordCounter() == records);
    }
    list.Delete();
    return 0;
}
