// Fuzzes the XML record reader with arbitrary bytes read as a file would be.
// The first input byte steers the run: bit 0 sets the foreign-XML flag, bit 1
// reads into a list record instead of a record with a field of every kind,
// bit 2 reads bare item elements (ReadItemsXML) into the list; otherwise the
// first element is read as the record. A read may fail
// only with the data error (reported to the user where it says what is
// damaged), never with an assertion; whatever it read must
// write as native XML that reads back and writes again unchanged.
#include <cstddef>
#include <cstdint>

#include <wx/init.h>
#include <wx/mstream.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VException.h"
#include "VLib/core/xml/KStream.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr int kBrew = 1000;
constexpr int kHop = 1100;
constexpr int kStyle = 1200;
constexpr int kStyleLink = 1010;
constexpr int kStyleName = 1015;
constexpr int64_t kNow = 1709596800;

int Count(KData& record) { return record.GetInt(1002) * 2; }
void Bracket(KData& record, wxString& text, int mode) {
    if (mode == 1)
        text = "[" + record.GetText(1001) + "]";
    else
        record.SetText(1001, text.Mid(1));
}

// Foreign tags are upper case; the handler folds them and takes one itself.
bool FoldTag(KData& record, wxString& tag, const wxString& value) {
    if (tag == "TAKEN") {
        record.SetText(1004, value);
        return true;
    }
    tag.MakeLower();
    return false;
}

void AfterLoad(KData& record) { record.SetInt(1002, record.GetInt(1002) + 1); }

KSchema* DefineSchemas(KDb& db) {
    db.EnsureListSchema();
    auto* style = new KSchema(&db, kStyle, "STYLE");
    style->AddText(1201, "name", 30);
    style->AddFieldName("NAME", 1201);

    auto* hop = new KSchema(&db, kHop, "HOP");
    hop->AddText(1101, "name", 30);
    hop->AddDouble(1102, "alpha", 0, 0.0);
    hop->tagHandler = FoldTag;
    hop->afterLoad = AfterLoad;

    auto* brew = new KSchema(&db, kBrew, "Brew");
    brew->AddText(1001, "name", 20, "new");
    brew->AddFieldName("NAME", 1001);
    brew->AddInt(1002, "count", 3, 0);
    brew->AddDouble(1003, "amount", 0, 1.0);
    brew->AddMemo(1004, "notes");
    brew->AddDate(1005, "brewed", 0, 0);
    brew->AddDate(1006, "stamp", 0, KF_DATETIME);
    brew->AddBlob(1007, "picture", 0, nullptr);
    wxArrayString kinds;
    kinds.Add("Ale");
    kinds.Add("Lager");
    brew->AddChoice(1008, "kind", kinds, 0);
    brew->AddInt(1009, "done", 0, KF_BOOL);
    brew->AddLink(kStyleLink, style, 0);
    brew->AddTagLink(kStyleLink, "profile");
    brew->AddList(1011, "hops", kHop);
    brew->AddComputedInt(1012, "twice", Count, 0);
    brew->AddAlias(1013, "amount in lb", 1003, 0, 0);
    brew->AddFormattedText(1014, "shown", Bracket, 0);
    brew->AddIndirect(kStyleName, kStyleLink, 1201);
    brew->tagHandler = FoldTag;
    return brew;
}

void SetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    StartTrappingAssertions();
    VClock::SetNowSource([] { return kNow; });
    VSetResourceProvider(
        {[](int resId, int column) {
             if (column != K_RES_NAME)
                 return wxString();
             return resId == kStyleLink ? wxString("style") : resId == kStyleName ? wxString("style name") : wxString();
         },
         [](int) { return -1; }});
}

KData NewTarget(KDb& db, KSchema* brew, bool list) {
    if (list)
        return KData(&db, db.CreateTable(kHop, kHop, "Hops", true, 16));
    return KData(&db, brew);
}

wxString WriteNative(KData& record) {
    KStream stream;
    stream.OpenString(KS_WRITE, KS_XML);
    Check(record.WriteXML(stream, true, false));
    stream.Close();
    return stream.GetString();
}

// Bare items, or the first element as the record, as the file readers take them.
bool Read(KStream& stream, KData& target, bool items) {
    if (items) {
        Check(target.ReadItemsXML(stream));
        return true;
    }
    wxString tag, text;
    int attributeMode = 0;
    for (;;) {
        const int token = stream.ReadToken(tag, text, attributeMode);
        if (token == KTOKEN_END)
            return false;
        if (token == KTOKEN_START_TAG)
            break;
    }
    Check(target.ReadXML(stream, tag));
    return true;
}

// Native XML read into a fresh record of the same kind.
KData ReadNative(KDb& db, KSchema* brew, bool list, const wxString& xml) {
    KData record = NewTarget(db, brew, list);
    KStream stream;
    stream.OpenString(KS_READ, KS_XML, xml);
    try {
        Check(Read(stream, record, false));
    } catch (const VException&) {
        Check(false);
    }
    return record;
}

// What was read writes as native XML that reads back; from then on the text
// no longer changes. (The first pass may: the reader does not take a list's
// TID, and foreign data is mapped.)
void CheckRewrite(KDb& db, KSchema* brew, KData& record) {
    KData once = ReadNative(db, brew, record.IsList(), WriteNative(record));
    const wxString written = WriteNative(once);
    KData twice = ReadNative(db, brew, record.IsList(), written);
    Check(WriteNative(twice) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    if (size == 0)
        return 0;
    const unsigned control = data[0];
    const bool foreign = (control & 1) != 0;
    const bool items = (control & 4) != 0;
    const bool list = items || (control & 2) != 0;

    KDb db;
    KSchema* brew = DefineSchemas(db);
    KData target = NewTarget(db, brew, list);
    wxMemoryInputStream input(data + 1, size - 1);
    KStream stream;
    stream.OpenInput(input, KS_XML);
    stream.SetForeignXml(foreign);
    try {
        if (!Read(stream, target, items))
            return 0;
    } catch (const VException& error) {
        Check(error.message == VEXC_DATA_MESSAGE);
        return 0;
    }
    CheckRewrite(db, brew, target);
    return 0;
}
