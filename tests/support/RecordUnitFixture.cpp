/*
 * Gives a test its database and options, and the steps to create, list, import, save and format
 * records there. The constructor sets the options and the list schema, but table schemas come from
 * Define, which must run before records of those tables are made. Lists hold record ids, and a
 * KData built from the database and an id reaches the record behind it. The XML helpers pass
 * through KStream or a file, and report trouble as test failures while still returning a list.
 */
#include "support/RecordUnitFixture.h"

#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VException.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "support/TestSandbox.h"

namespace {

constexpr int kListGrowth = 16;

// What a user of US units has set: F, lb and oz, gallons and quarts, SRM,
// and the options dialog's defaults for everything else the units read. Set
// through the options record, whatever its defaults say.
void UseUsOptions(StoreOptions& options) {
    options.SetInt(OPT_UNIT_GRAVITY, UNIT_SG);
    options.SetInt(OPT_UNIT_TEMPERATURE, UNIT_F);
    options.SetInt(OPT_UNIT_WEIGHT, UNIT_LB);
    options.SetInt(OPT_UNIT_HOP_WEIGHT, UNIT_OZ);
    options.SetInt(OPT_UNIT_VOLUME, UNIT_GAL);
    options.SetInt(OPT_UNIT_MASH_VOLUME, UNIT_QT);
    options.SetInt(OPT_UNIT_SMALL_VOLUME, UNIT_FL_OZ);
    options.SetInt(OPT_UNIT_PRESSURE, UNIT_PSI);
    options.SetInt(OPT_UNIT_COLOR, UNIT_SRM);
    options.SetInt(OPT_UNIT_REFRACTOMETER, UNIT_BRIX);
    options.SetInt(OPT_UNIT_SALT_WEIGHT, UNIT_G);
    options.SetInt(OPT_UNIT_HOP_PRICE_ALT, UNIT_LB);
    // The loop counts through option ids, so the decimals options must stay numbered in one run
    // from volume to refractometer; an option given an id inside that run is set to 2 as well.
    for (int decimals = OPT_DECIMALS_VOLUME; decimals <= OPT_DECIMALS_REFRACTOMETER; ++decimals)
        options.SetInt(decimals, 2);
    options.SetInt(OPT_WATER_GRAIN_DECIMALS, 3);
    options.SetInt(OPT_POUNDS_OUNCES, 0);
    options.SetInt(OPT_HOP_PRICE_ALT, 0);
    options.SetInt(OPT_BACKUP_COUNT, 5);
    options.SetDouble(OPT_GRAIN_DISPLACEMENT, 0.652);
    options.SetDouble(OPT_GRAIN_SPECIFIC_HEAT, 0.38);
    options.SetText(OPT_STYLE_GUIDE, "");
    options.SetDouble(OPT_DRY_YEAST_VIABILITY, 90);
    options.SetDouble(OPT_DRY_YEAST_LOSS, 1.66);
    options.SetDouble(OPT_LIQUID_YEAST_VIABILITY, 96);
    options.SetDouble(OPT_LIQUID_YEAST_LOSS, 21);
    options.SetDouble(OPT_CULTURE_YEAST_VIABILITY, 94);
    options.SetDouble(OPT_CULTURE_YEAST_LOSS, 50);
}

}  // namespace

RecordUnitFixture::RecordUnitFixture() {
    UseUsOptions(options);
    // NewList, and with it each helper that builds a list, needs this schema, so it is there
    // before a test defines its first table.
    db.EnsureListSchema();
}

void RecordUnitFixture::Define(std::initializer_list<Definer> definers) {
    for (Definer define : definers)
        define(&db);
}

KData RecordUnitFixture::NewRecord(int tableId) {
    KSchema* schema = db.FindSchema(tableId);
    // When Define was not run for the table, the failure names its id.
    EXPECT_NE(schema, nullptr) << "table " << tableId << " is not defined";
    return KData(&db, schema);
}

KData RecordUnitFixture::NewList(int tableId, const wxString& name) {
    return KData(&db, db.CreateTable(tableId, tableId, name, true, kListGrowth));
}

KData RecordUnitFixture::TableList(int tableId) {
    // An id of 0 means that no list is registered for the table yet.
    const int listId = db.GetTableList(tableId);
    if (listId != 0)
        return KData(&db, listId);
    const KSchema* schema = db.FindSchema(tableId);
    // A table without a schema gets its number as the list's name, "7" for table 7.
    KData list = NewList(tableId, schema ? schema->GetName() : wxString::Format("%d", tableId));
    // Without this registration the next call would find 0 again and make a second list, and the
    // records of AddToTable would be spread over several lists.
    db.RegisterList(list.GetId());
    return list;
}

KData RecordUnitFixture::AddToTable(int tableId) {
    KData record = NewRecord(tableId);
    // The list takes the id and the caller gets the record itself, so fields can still be set
    // after it was added, as AddFermentable does.
    TableList(tableId).AddItem(record.GetId());
    return record;
}

// The database comes from the list and not from the fixture, so this works for a list of another
// database too.
KData RecordUnitFixture::Item(const KData& list, int index) { return KData(list.GetDb(), list.GetItem(index)); }

std::vector<KData> RecordUnitFixture::Items(const KData& list) {
    std::vector<KData> items;
    for (int index = 0; index < list.GetItemCount(); ++index)
        items.push_back(Item(list, index));
    return items;
}

KData RecordUnitFixture::ImportBeerXml(const wxString& fixtureName, int tableId) {
    // Created before the file is opened, so that every way out has a list to return, an empty one
    // if the file cannot be opened.
    KData list = NewList(tableId, "Import");
    KStream stream;
    if (!stream.Open(SourcePath("tests/fixtures/beerxml/" + fixtureName), KS_READ, KS_XML)) {
        ADD_FAILURE() << "cannot open " << fixtureName;
        return list;
    }
    // Set before the first token is read, so the mode holds for the whole file.
    stream.SetForeignXml(true);
    wxString group, text;
    int attributeMode = 0;
    int token = 0;
    // Skips whatever stands before the first start tag and leaves that tag's name in `group`.
    // ReadXML then continues inside this element. A file that ends first fails the test here
    // instead of keeping the loop running.
    while ((token = stream.ReadToken(group, text, attributeMode)) != KTOKEN_START_TAG)
        if (token == KTOKEN_END) {
            ADD_FAILURE() << fixtureName << " has no element";
            return list;
        }
    try {
        EXPECT_TRUE(list.ReadXML(stream, group)) << fixtureName;
    } catch (const VException& error) {
        // The exception stops here as a failure that shows where it was raised, and the test goes
        // on with the list as it stands.
        ADD_FAILURE() << fixtureName << ": " << error.message << " " << error.sourceFile << ":" << error.line;
    }
    return list;
}

bool RecordUnitFixture::ImportElement(KData& record, const wxString& tag, const wxString& text) {
    const KSchema* schema = record.GetSchema();
    if (!schema || !schema->tagHandler) {
        ADD_FAILURE() << "no BeerXML tag handler for " << tag;
        return false;
    }
    // The handler works on a copy of the name, so the caller's tag stays as it was.
    wxString name = tag;
    return schema->tagHandler(record, name, text);
}

void RecordUnitFixture::ImportElements(KData& record, std::initializer_list<BeerXmlElement> elements) {
    // The loop goes on after a refused element, so one run names every tag the handler does not
    // consume.
    for (const BeerXmlElement& element : elements)
        EXPECT_TRUE(ImportElement(record, element.tag, element.text)) << element.tag << " was not consumed";
}

KData RecordUnitFixture::SaveAndReload(KData& list) {
    // Each call writes to the same path, replacing the file of an earlier call; that is harmless
    // to the earlier copy, which was loaded before its call returned. The directory is joined
    // without a separator, so it must end with one.
    const wxString path = TestSandboxDir() + "reload.xml";
    EXPECT_TRUE(list.SaveFile(path, "Table"));
    // The new list takes its table from the saved list's own type, so the caller need not name it.
    KData copy = NewList(list.GetInt(K_LIST_TYPE), "Reloaded");
    EXPECT_TRUE(copy.LoadFile(path, "Table"));
    return copy;
}

wxString RecordUnitFixture::WriteItems(const KData& list) {
    KStream stream;
    stream.OpenString(KS_WRITE, KS_XML);
    // `list` is const, and the temporary KData gives a handle that WriteItemsXML can be called on.
    EXPECT_TRUE(KData(list).WriteItemsXML(stream, false));
    return stream.GetString();
}

KData RecordUnitFixture::ReadItems(const wxString& xml, int tableId) {
    KData list = NewList(tableId, "Read");
    KStream stream;
    stream.OpenString(KS_READ, KS_XML, xml);
    EXPECT_TRUE(list.ReadItemsXML(stream));
    return list;
}

wxString RecordUnitFixture::FieldText(const KData& record, int fieldId, int flags) {
    wxString text;
    record.FormatField(fieldId, text, flags);
    return text;
}

wxString RecordUnitFixture::ExportText(const KData& record, const wxString& token) {
    wxString text;
    // A token that does not resolve fails the test by name, so an empty result without a failure
    // is a real empty text.
    EXPECT_TRUE(record.ResolveTemplateToken(token, text, KFMT_ALT_CHOICE)) << token;
    return text;
}
