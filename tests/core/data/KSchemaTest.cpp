/*
 * Checks how a schema lays out its fields, finds them again and refuses bad declarations. The
 * tests declare fields through the Add calls and then read them back by id, name or position.
 * Stored fields take their bytes one after another behind the system fields, while an alias or an
 * indirect field adds none of its own. ExpectReports counts the assertions that refused
 * declarations raise. A schema is made with new and not deleted by the test, because the database
 * it is given owns it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "support/AllTypesTable.h"
#include "support/RecordingErrorSink.h"

TEST(KSchema, SystemFieldsMakeAnEmptyRecordSixteenBytes) {
    KDb db;
    auto* schema = new KSchema(&db, 100, "Empty");
    EXPECT_EQ(schema->GetRecordSize(), 16);
    EXPECT_EQ(schema->FieldCount(), 3);
    // Positions 0 to 2 hold the system fields, so 3 is the first one past the end. The answer is a
    // real field, which a caller cannot tell from a hit by the result alone.
    EXPECT_EQ(schema->FieldAt(3).id, K_FIELD_SCHEMA) << "a position outside the array answers position 0";
    EXPECT_EQ(schema->FieldAt(1).id, K_FIELD_ID);
    EXPECT_EQ(schema->FieldAt(2).offset, 8);
    EXPECT_EQ(db.FindSchema(100), schema);
    EXPECT_EQ(db.FindSchemaByName("Empty"), schema);
}

TEST(KSchema, FieldsTakeTheirBytesInDeclarationOrder) {
    KDb db;
    auto* schema = new KSchema(&db, 100, "T");
    schema->AddText(1, "Short", 3, "abcdef");
    schema->AddInt(2, "Number", 0, 0);
    schema->AddText(3, "Long", 10, "fifteen chars!!");
    // A text of n places takes 4 * n bytes and keeps n - 1 characters of its default: 3 places
    // give 12 bytes and "ab", 10 places give 40 bytes and "fifteen c".
    EXPECT_EQ(schema->FindField(1).defaultText, "ab");
    EXPECT_EQ(schema->FindField(2).offset, 16 + 12);
    const KField& text = schema->FindField(3);
    EXPECT_EQ(text.defaultText, "fifteen c");
    EXPECT_EQ(text.size, 40);
    EXPECT_EQ(text.width, 40);
    // System fields, Short, Number and Long add up to 72 bytes with no gap between them.
    EXPECT_EQ(schema->GetRecordSize(), 16 + 12 + 4 + 40);
}

TEST(KSchema, ChoiceWidthFollowsTheLongestText) {
    KDb db;
    auto* schema = new KSchema(&db, 100, "T");
    wxArrayString mixed;
    mixed.Add("Ale");
    mixed.Add("Fourteen chars");
    wxArrayString shortOnes;
    shortOnes.Add("A");
    shortOnes.Add("B");
    schema->AddChoice(1, "Mixed", mixed, 0);
    schema->AddChoice(2, "Short", shortOnes, 0);
    // One long text is enough: "Fourteen chars" widens the field although "Ale" comes before it.
    // One-letter texts still get 96.
    EXPECT_EQ(schema->FindField(1).width, 128);
    EXPECT_EQ(schema->FindField(2).width, 96);
    EXPECT_TRUE(schema->FindField(1).Has(KF_CHOICE));
}

TEST(KSchema, AliasSharesItsSourceBytesAndAddsNoStorage) {
    KDb db;
    auto* schema = new KSchema(&db, 100, "T");
    schema->AddDouble(1, "Weight", 0, 3.0);
    const int size = schema->GetRecordSize();
    // The source has to be declared before its alias, since the alias takes over the source's
    // offset.
    schema->AddAlias(2, "Ghost", 99, 0, 7);
    EXPECT_FALSE(schema->HasField(2)) << "an undeclared source declares nothing";
    schema->AddAlias(2, "WeightKg", 1, 0, UNIT_KG);
    EXPECT_EQ(schema->GetRecordSize(), size);
    const KField& alias = schema->FindField(2);
    EXPECT_EQ(alias.offset, schema->FindField(1).offset);
    EXPECT_EQ(alias.fixedDisplayUnit, UNIT_KG);
    EXPECT_TRUE(alias.Has(KF_ALIAS));
    // The source is marked as well, so code that holds only the source can tell that another field
    // shows the same bytes.
    EXPECT_TRUE(schema->FindField(1).Has(KF_HAS_ALIAS));

    KData record(&db, schema);
    // A write through the alias must show under both ids, because there is only one stored value.
    record.SetDouble(2, 5.0);
    EXPECT_DOUBLE_EQ(record.GetDouble(1), 5.0);
    EXPECT_DOUBLE_EQ(record.GetDouble(2), 5.0);
}

TEST(KSchema, IndirectNeedsALinkWhoseSchemaHasTheTarget) {
    alltypes::Fixture f;
    ExpectReports reports;
    // Style is a link, but the linked schema has no field 12345. Count in the next call is no link
    // at all. Each call gives one assertion and declares nothing.
    f.schema->AddIndirect(9500, alltypes::Style, 12345);
    f.schema->AddIndirect(9501, alltypes::Count, alltypes::LinkedName);
    EXPECT_EQ(reports.Asserts(), 2);
    EXPECT_FALSE(f.schema->HasField(9500));
    EXPECT_FALSE(f.schema->HasField(9501));
    const KField& indirect = f.schema->FindField(alltypes::StyleName);
    // The value is read through the link, so the field needs no bytes in the record.
    EXPECT_EQ(indirect.size, 0);
    EXPECT_EQ(indirect.name, "LinkedName") << "no resource name: the target's name";
}

TEST(KSchema, StoredFieldsNeedANameThatCanBeAnXmlTag) {
    KDb db;
    auto* schema = new KSchema(&db, 100, "T");
    ExpectReports reports;
    // Five refusals with one assertion each: an empty name, a hyphen, an empty name again, a
    // missing resource name, and the id 0, whose name would do.
    schema->AddInt(1, "", 0, 0);
    schema->AddDouble(2, "boil-time", 0, 0);
    schema->AddText(3, "", 4);
    schema->AddIntRes(4, 0);  // no resource name
    schema->AddInt(0, "Zero", 0, 0);
    EXPECT_EQ(reports.Asserts(), 5);
    for (int id : {1, 2, 3, 4, 0})
        EXPECT_FALSE(schema->HasField(id)) << id;

    schema->AddComputedDouble(5, "", nullptr, 0);
    EXPECT_EQ(reports.Asserts(), 6);
    EXPECT_TRUE(schema->HasField(5)) << "a computed field is declared anyway";

    auto* transient = new KSchema(&db, 101, "Tool");
    // The name is checked as a field is declared, so this must be set before the first Add call.
    // "a-b" then passes and the count stays at 6.
    transient->storedInFiles = false;
    transient->AddDouble(6, "a-b", 0, 0);
    EXPECT_TRUE(transient->HasField(6));
    EXPECT_EQ(reports.Asserts(), 6);
}

TEST(KSchema, LookupsByIdNameAndExtraNames) {
    KDb db;
    auto* schema = new KSchema(&db, 100, "T");
    schema->AddInt(1, "Use", 0, 0);
    schema->AddInt(2, "Form", 0, 0);
    // An unknown id gets the system field at position 0 and not null. Ask HasField first, or use
    // FindFieldOrNull, where the id may be missing.
    EXPECT_EQ(schema->FindField(42).id, K_FIELD_SCHEMA);
    EXPECT_FALSE(schema->HasField(42));

    schema->AddFieldId(77, 1);
    EXPECT_TRUE(schema->HasField(77));
    // The addresses are compared because the second id must lead to the same field and not to a
    // copy.
    EXPECT_EQ(&schema->FindField(77), &schema->FindField(1));

    schema->AddFieldName("USE", 1);
    EXPECT_EQ(schema->FindFieldByName("USE"), &schema->FindField(1));
    EXPECT_EQ(schema->FindFieldByName("use"), nullptr) << "names are case-sensitive";
    ExpectReports reports;
    // Two refusals: "USE" already stands for field 1, and field 99 is not declared.
    schema->AddFieldName("USE", 2);
    schema->AddFieldName("OTHER", 99);
    EXPECT_EQ(reports.Asserts(), 2);
    EXPECT_EQ(schema->FindFieldByName("USE")->id, 1) << "the first mapping stays";

    schema->AddTagLink(1, "MASH");
    EXPECT_EQ(schema->FindTagLink("MASH"), 1);
    // 0 can mean "no such tag" because no field can be declared under the id 0.
    EXPECT_EQ(schema->FindTagLink("STYLE"), 0);
}

TEST(KSchema, FieldDeclaredTwiceKeepsBothButMapsTheLater) {
    KDb db;
    auto* schema = new KSchema(&db, 100, "T");
    schema->AddInt(1, "A", 1, 0);
    schema->AddInt(1, "A", 2, 0);
    // Three system fields plus both declarations. The earlier one keeps its position, but id and
    // name lead to the one whose default is 2.
    EXPECT_EQ(schema->FieldCount(), 5);
    EXPECT_EQ(schema->FindField(1).intDefault, 2);
    EXPECT_EQ(schema->FindFieldByName("A")->intDefault, 2);
}

TEST(KSchema, DefaultColumns) {
    alltypes::Fixture f;
    std::vector<int> columns;
    f.schema->GetDefaultColumns(columns);
    using namespace alltypes;
    EXPECT_EQ(columns, (std::vector<int>{Name, Count, Weight, Notes, Brewed, Kind, Done, Doubled, Label, Stamp, Shown,
                                         Calls, StyleName}))
        << "no blob, link, list or alias";
    // The 0 ends the list, so 7237 behind it is not taken.
    static const int chosen[] = {7235, 7236, 0, 7237};
    f.schema->SetColumns(chosen);
    // The vector still holds the columns of the first call, so this also shows that the call
    // replaces its content.
    f.schema->GetDefaultColumns(columns);
    EXPECT_EQ(columns, (std::vector<int>{7235, 7236}));
}

TEST(KSchema, UnitChoicesListTheNamesOfOneCategory) {
    KDb db;
    auto* schema = new KSchema(&db, 100, "T");
    FakeResources names({{{1, K_RES_NAME}, "TimeUnit"}, {{2, K_RES_NAME}, "WeightUnit"}});
    // Field 1 has a resource name, so it is the category that keeps it from being declared, not a
    // missing name.
    schema->SetUnitChoices(1, UNITCAT_TIME);
    EXPECT_FALSE(schema->HasField(1));
    schema->SetUnitChoices(2, UNITCAT_WEIGHT);
    ASSERT_TRUE(schema->HasField(2));
    const wxArrayString& texts = schema->FindField(2).choiceTexts;
    EXPECT_NE(texts.Index(VUnitName(UNIT_LB)), wxNOT_FOUND);
    EXPECT_NE(texts.Index(VUnitName(UNIT_OZ)), wxNOT_FOUND) << "ounces are weight and volume";
    EXPECT_EQ(texts.Index(VUnitName(UNIT_GAL)), wxNOT_FOUND);
    EXPECT_EQ(KSchema::GetUnitChoices(48), KSchema::GetUnitChoices(UNITCAT_WEIGHT));
}

TEST(KSchema, DefaultDates) {
    KDb db;
    auto* schema = new KSchema(&db, 100, "T");
    schema->AddDate(1, "When", 0, 0);
    schema->SetDefaultDate(1, wxDateTime(1, wxDateTime::Jan, 2100));
    // 2147483647 is the largest 32-bit count of seconds, reached in 2038. A default in 2100 needs
    // the 64-bit field.
    EXPECT_GT(schema->FindField(1).dateDefault, int64_t{2147483647}) << "no 2038 limit";
    schema->SetDefaultDate(1, wxDateTime(1, wxDateTime::Jan, 1960));
    // A date before 1970 is kept as -1 and not as its own negative count of seconds.
    EXPECT_EQ(schema->FindField(1).dateDefault, -1);
}

// Ids as a large schema declares them: runs of neighbours, ids far apart and
// ids that fall into one slot of the index, across its growth.
TEST(KSchema, EveryDeclaredIdFindsItsOwnFieldAndNoOtherIdFindsOne) {
    KDb db;
    auto* schema = new KSchema(&db, 100, "Wide");
    std::vector<int> ids;
    for (int id = 7000; id < 7300; ++id)
        ids.push_back(id);
    for (int id : {1, 2, 65536, 65536 * 2, 65536 * 3, 1 << 30, 9999999})
        ids.push_back(id);
    // Each default equals its id, so a lookup that lands on another field shows in the default
    // too.
    for (int id : ids)
        schema->AddInt(id, wxString::Format("F%d", id), id, 0);
    for (int id : ids) {
        ASSERT_TRUE(schema->HasField(id)) << id;
        EXPECT_EQ(schema->FindField(id).id, id);
        EXPECT_EQ(schema->FindField(id).intDefault, id);
    }
    // Ids right beside declared ones, such as 6999, 7300 and 65537, and negative ones must miss
    // rather than find a neighbour.
    for (int id : {0, 3, 6999, 7300, 65537, 1 << 29, -1, -7000})
        EXPECT_EQ(schema->FindFieldOrNull(id), nullptr) << id;
    EXPECT_EQ(schema->FindFieldOrNull(K_FIELD_MOD), &schema->FieldAt(2));
}
