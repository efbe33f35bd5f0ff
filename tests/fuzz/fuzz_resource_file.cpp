// Fuzzes the reading of resource files ("Res.xml" and its language overlay
// are files outside the program): arbitrary bytes read as a whole-database
// file into a resource database. Reading may fail, never with an assertion or
// a crash (damage the user must hear of is reported); after the ids are assigned, every id of every table must lead
// back to a record holding that id, and the database must write as a file that reads back to the same ids.
#include <cstddef>
#include <cstdint>

#include "VLib/core/resources/KResource.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/xml/KStream.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

const int kTables[] = {K_RES_STRINGS, K_RES_FIELDS, K_RES_MENUS, K_RES_OPTIONS};

bool SetUp() {
    StartTrappingAssertions();
    VClock::SetNowSource([] { return int64_t{1709596800}; });
    return true;
}

std::vector<int> AllIds(const KResource& resources) {
    std::vector<int> ids;
    for (int table : kTables)
        for (int id : resources.GetResourceIds(table))
            ids.push_back(id);
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    [[maybe_unused]] static const bool ready = SetUp();
    wxString text;
    for (size_t i = 0; i < size; ++i)
        text += wxUniChar(static_cast<unsigned>(data[i]));

    KResource resources;
    KStream in;
    in.OpenString(KS_READ, KS_XML, text);
    resources.ReadDatabaseXML(in);
    resources.AssignAllIds();
    const std::vector<int> ids = AllIds(resources);
    for (int id : ids) {
        KData record(&resources, resources.FindRecord(id));
        Check(record.IsValid() && record.GetInt(K_RES_RID) == id);
    }

    KStream out;
    out.OpenString(KS_WRITE, KS_XML);
    Check(resources.WriteDatabaseXML(out));
    KResource again;
    KStream back;
    back.OpenString(KS_READ, KS_XML, out.GetString());
    Check(again.ReadDatabaseXML(back));
    Check(!again.AssignAllIds());
    Check(AllIds(again) == ids);
    return 0;
}
