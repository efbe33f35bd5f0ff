// Fuzzes report-template expansion. The input is split at its first zero
// byte: the part before is the template, expanded into every stream type with
// and without tables; the part after, decoded as UTF-8, is a record's name,
// which an HTML report must show as text and never as markup.
#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/init.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/text/KUtf8.h"
#include "VLib/core/xml/KStream.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

enum : int { kRecord = 7372, kItem = 7403, kName = 1, kAmount = 2, kItems = 3, kStyle = 7185 };

// A record with a title, a number, a list of items and a link to another record.
struct Report {
    Report() {
        auto* item = new KSchema(&db, kItem, "Item");
        item->AddText(kName, "name", 40);
        item->AddDouble(kAmount, "amount", 0, 1.5);
        auto* schema = new KSchema(&db, kRecord, "Record");
        schema->AddText(kName, "name", 40);
        schema->AddDouble(kAmount, "amount", 0, 2.5);
        schema->AddList(kItems, "items", kItem);
        // Never written to a file: the link needs no name, only its id.
        schema->storedInFiles = false;
        schema->AddLink(kStyle, item, 0);
        record = KData(&db, schema);
        columns.AddColumn(kName, 10);
        columns.AddColumn(kAmount, 0);
        db.SetColumns(kItem, &columns);
    }
    KDb db;
    VListColumns columns;
    KData record;
};

wxString Expand(const KData& record, const wxString& text, int type, bool withTables) {
    KStream in;
    in.OpenString(KS_READ, KS_TEXT, text);
    KStream out;
    out.OpenString(KS_WRITE, type);
    Check(record.ExpandTemplate(in, out, withTables));
    return out.GetString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wxInitializer toolkit;
    static Report report;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    const std::string templateBytes = bytes.substr(0, split);
    const std::string name = split == std::string::npos ? std::string() : bytes.substr(split + 1);

    wxString templateText;
    for (const char byte : templateBytes)
        templateText += wxUniChar(static_cast<unsigned>(static_cast<unsigned char>(byte)));
    const wxString value = KUtf8::Decode(name.data(), name.size());

    KData& record = report.record;
    record.SetText(kName, value);
    KData item(&report.db, report.db.FindSchema(kItem));
    item.SetText(kName, value);
    KData(&report.db, record.GetInt(kItems)).AddItem(item.GetId());

    for (const int type : {KS_TEXT, KS_HTML, KS_XML}) {
        Expand(record, templateText, type, true);
        Expand(record, templateText, type, false);
    }

    wxString shown = Expand(record, "$name", KS_HTML, false);
    shown.Replace("<br>", "");
    Check(shown.find_first_of("<>\"'") == wxString::npos);

    KData(&report.db, record.GetInt(kItems)).ClearList(false);
    return 0;
}
