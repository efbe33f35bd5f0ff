// The tool tables side by side, as the document defines them: names, forms,
// the one record per tool in "Tools", and what survives a save.
#include <gtest/gtest.h>

#include <vector>

#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/tools/ZYConverterTools.h"
#include "Zymora2/tools/ZYMeasurementTools.h"
#include "support/PinnedClock.h"
#include "support/RecordChecks.h"
#include "support/RecordUnitFixture.h"

namespace {

// Checks the tool definitions against a hand-kept list of names, field counts and form orders,
// then the records made from them. kTools drives three of the four tests, and its order also
// becomes the record order in the save test. Records come from FindToolRecord, which makes one on
// first use and returns the same one afterwards. The loops cover a tool once it has a row in
// kTools.
struct ToolTable {
    int toolId;
    const char* name;
    // The three counts add up to the length of form in every row: volume has 1 + 0 + 14 = 15, the
    // water profile 29 + 24 + 0 = 53. A new field that also goes on the form changes both columns.
    FieldCounts fields;
    // Order counts in the comparison and need not be numeric: volume has 6919 between 6909 and
    // 6910.
    std::vector<int> form;
};

const ToolTable kTools[] = {
    {TOOL_TEMPERATURE, "Tool.Temperature", {1, 0, 2}, {CONV_TEMP_F, CONV_TEMP_C, CONV_TEMP_K}},
    {TOOL_SPECIFIC_GRAVITY, "Tool.SpecificGravity", {1, 0, 1}, {CONV_GRAVITY_SG, CONV_GRAVITY_PLATO}},
    {TOOL_PRESSURE,
     "Tool.Pressure",
     {1, 0, 3},
     {CONV_PRESSURE_PSI, CONV_PRESSURE_KPA, CONV_PRESSURE_BAR, CONV_PRESSURE_ATM}},
    {TOOL_WEIGHT, "Tool.Weight", {1, 0, 3}, {CONV_WEIGHT_OZ, CONV_WEIGHT_LB, CONV_WEIGHT_G, CONV_WEIGHT_KG}},
    {TOOL_VOLUME,
     "Tool.Volume",
     {1, 0, 14},
     {6906, 6907, 6908, 6909, 6919, 6910, 6911, 6912, 6913, 6914, 6915, 6920, 6916, 6917, 6918}},
    {TOOL_HYDROMETER, "Tool.Hydrometer", {3, 1, 0}, {6826, 6827, 6828, 6829}},
    {TOOL_WEIGHT_VOL, "Tool.WeightVol", {3, 1, 0}, {6830, 6831, 6832, 6833}},
    {TOOL_DILUTION, "Tool.Dilution", {5, 2, 0}, {6959, 6958, 6957, 6960, 6961, 6962, 6963}},
    {TOOL_REFRACTOMETER, "Tool.Refractometer", {3, 3, 0}, {6971, 6972, 6973, 6974, 7776, 7777}},
    {TOOL_GRAVITY_ADJ, "Tool.GravityAdj", {4, 2, 0}, {8867, 8868, 8869, 8870, 8871, 8872}},
    // the brew-day calculators
    {TOOL_WATER_NEEDED,
     "Tool.WaterNeeded",
     {11, 7, 0},
     {7744, 7747, 7748, 7751, 7752, 7755, 7756, 7757, 7745, 7743, 7754, 7746, 7749, 7750, 7753, 7758, 7759, 7761}},
    {TOOL_INFUSION, "Tool.Infusion", {8, 3, 0}, {6834, 6835, 6836, 6838, 6839, 6840, 6841, 6842, 6837, 6843, 6844}},
    {TOOL_MASH_ADJUST, "Tool.MashAdjust", {7, 2, 0}, {6930, 6931, 6932, 6933, 6934, 6935, 6936, 6937, 6938}},
    {TOOL_DECOCTION, "Tool.Decoction", {7, 2, 0}, {6921, 6922, 6923, 6924, 6925, 6929, 6926, 6927, 6928}},
    {TOOL_BOIL_OFF, "Tool.BoilOff", {5, 5, 0}, {6939, 6940, 6941, 6942, 6945, 6943, 6944, 6946, 6947, 6948}},
    {TOOL_ATTENUATION,
     "Tool.Attenuation",
     {2, 9, 0},
     {6949, 6950, 6951, 6952, 6953, 6954, 6955, 6956, 8225, 8226, 8227}},
    {TOOL_CARBONATION, "Tool.Carbonation", {3, 4, 0}, {6845, 6846, 6847, 6848, 6851, 6850, 6849}},
    // the water profile
    {TOOL_WATER_PROFILE,
     "Tool.WaterProfile",
     {29, 24, 0},
     {7792, 7793, 7791, 7846, 7801, 7795, 7796, 7797, 7798, 7799, 7800, 7785, 7786, 7787, 7788, 7789, 7790, 7840,
      7841, 7842, 7843, 7844, 7845, 7779, 7780, 7781, 7782, 7783, 7784, 7814, 7815, 7816, 7817, 7818, 7819, 7827,
      7828, 7829, 7830, 7831, 7832, 7802, 7803, 7804, 7805, 7806, 7807, 7808, 7809, 7810, 7811, 7812, 7813}},
};

// The choice keys keep the names the tools give them.
const wxString kChoiceKeys[] = {"Calculation", "Type", "Types", "Calc", "F_WN_BREW_TYPE"};

// Compares whole names, case included, so a stored field without the F_TOOL_ prefix passes only
// when kChoiceKeys lists it letter for letter.
bool IsChoiceKey(const wxString& name) {
    for (const wxString& key : kChoiceKeys)
        if (name == key)
            return true;
    return false;
}

class ToolTables : public RecordUnitFixture {
protected:
    // Any assertion while defining fails the test.
    ToolTables() {
        // The db member belongs to the base fixture, so it is ready here. Schemas are defined
        // before tables are created, and both steps precede any lookup in a test.
        DefineSchemas(&db, ApplicationSchemaDefiners());
        CreateTables(&db);
    }
    KData Tools() { return KData(&db, db.GetTableList(TABLE_TOOLS)); }
};

}  // namespace

TEST_F(ToolTables, EachToolIsDefinedWithItsFieldsAndForm) {
    for (const ToolTable& tool : kTools) {
        SCOPED_TRACE(tool.name);
        const KSchema* schema = db.FindSchema(tool.toolId);
        // A missing schema ends the test here, because the next lines read through the pointer. A
        // wrong name, count or form only marks a failure and lets the loop go on to the other
        // tools.
        ASSERT_NE(schema, nullptr);
        EXPECT_EQ(schema->GetName(), tool.name);
        EXPECT_EQ(CountFields(*schema), tool.fields);
        EXPECT_EQ(FormFields(*schema, tool.toolId), tool.form);
    }
}

TEST_F(ToolTables, StoredFieldsAreNamedForTheToolsFileAndEveryFieldHasALabel) {
    for (const ToolTable& tool : kTools) {
        SCOPED_TRACE(tool.name);
        const KSchema& schema = *db.FindSchema(tool.toolId);
        for (int pos = K_FIRST_FIELD_POS; pos < schema.FieldCount(); ++pos) {
            const KField& field = schema.FieldAt(pos);
            // Compares addresses, not contents. If two fields of a schema shared a name, the
            // lookup could return only one of them, and the other would fail here.
            EXPECT_EQ(schema.FindFieldByName(field.name), &field) << field.name << " is hidden";
            EXPECT_FALSE(VResourceText(field.id, K_RES_LABEL).empty()) << field.name;
            EXPECT_EQ(VResourceText(field.id, K_RES_NAME), field.name);
            if (!field.IsSystemOrDerived()) {
                EXPECT_TRUE(field.name.StartsWith("F_TOOL_") || IsChoiceKey(field.name)) << field.name;
            }
        }
    }
}

TEST_F(ToolTables, AToolKeepsOneRecordThatStartsWithItsDefaults) {
    const int first = FindToolRecord(&db, TOOL_DILUTION);
    ASSERT_NE(first, 0);
    EXPECT_EQ(FindToolRecord(&db, TOOL_DILUTION), first);
    ASSERT_EQ(Tools().GetItemCount(), 1);
    const KData dilution(&db, first);
    EXPECT_EQ(dilution.GetInt(DILUTE_BLEND), 0);
    // Volumes are stored in US fluid ounces, 128 to the gallon: 640 is 5 gallons and 256 is 2.
    EXPECT_DOUBLE_EQ(dilution.GetDouble(DILUTE_FIRST_VOLUME), 640);
    EXPECT_DOUBLE_EQ(dilution.GetDouble(DILUTE_FIRST_GRAVITY), 1.012);
    EXPECT_DOUBLE_EQ(dilution.GetDouble(DILUTE_SECOND_VOLUME), 256);
    EXPECT_DOUBLE_EQ(dilution.GetDouble(DILUTE_SECOND_GRAVITY), 1.008);
    EXPECT_NE(FindToolRecord(&db, TOOL_REFRACTOMETER), first);
    EXPECT_EQ(Tools().GetItemCount(), 2);
}

TEST_F(ToolTables, NativeSaveAndReloadKeepsEveryStoredFieldOfEveryTool) {
    // A whole number of days since the epoch, 19675 x 86400, so it is midnight in UTC.
    constexpr int64_t kMidnight = 1699920000;
    PinnedClock clock(kMidnight);
    std::vector<int> records;
    for (const ToolTable& tool : kTools) {
        KData record(&db, FindToolRecord(&db, tool.toolId));
        FillEveryStoredField(record, kMidnight);
        // The handle ends with each turn, so the id is kept. The ids follow the order of kTools,
        // which the comparison by index below relies on.
        records.push_back(record.GetId());
    }
    KData tools = Tools();
    KData reloaded = SaveAndReload(tools);
    ASSERT_EQ(reloaded.GetItemCount(), static_cast<int>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(kTools[i].name);
        const KData item = Item(reloaded, static_cast<int>(i));
        EXPECT_EQ(item.GetTableId(), kTools[i].toolId);
        // The original is reopened by id from the live database and compared with the reloaded
        // item, so no table of filled values has to be kept.
        ExpectSameStoredFields(KData(&db, records[i]), item);
    }
}
