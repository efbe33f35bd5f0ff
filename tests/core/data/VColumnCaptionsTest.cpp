/*
 * Checks how column captions are told apart when several fields share one column name. The fixture
 * declares fields that clash in different ways, names them through FakeResources and sets the
 * shown units through TestOptions. Captions() asks for all of them in one call and gives a map
 * from field id to caption. Fields that clash are told apart by their unit or their kind, and
 * where the units agree too, by their longer labels.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VColumnCaptions.h"
#include "VLib/core/text/VUnits.h"
#include "support/FakeResources.h"
#include "support/TestOptions.h"

namespace {

// Ids of the options that hold the user's units. SetUnits ties a field to one of them, so changing
// the option changes the caption without touching the schema.
constexpr int kGravityUnit = 7001;
constexpr int kVolumeUnit = 7002;

enum Field : int {
    // Ids start at 1 because a schema refuses a field with the id 0.
    kOg = 1,
    kOgPlato,
    kSecondaryDays,
    kSecondaryDate,
    kTotalMashWater,
    kMashWaterAvailable,
    kStagesChoice,
    kStagesCount,
    kName,
    kNoColumnName,
    kOtherNoColumnName,
    // Left undeclared on purpose: it must still get an entry in the map, with an empty caption.
    kUnknown = 99,
};

// A recipe-like table whose column names stand for several fields, as the
// recipe table's do: a gravity in the user's unit and always in Plato, a
// stage's days and date, two volumes, a choice and a count.
class ColumnCaptions : public testing::Test {
protected:
    ColumnCaptions() : schema_(new KSchema(&db_, 100, "T")) {
        schema_->AddDouble(kOg, "og", 0, 1.05);
        schema_->SetUnits(kOg, UNITCAT_GRAVITY, UNIT_SG, kGravityUnit, 0);
        // Shares the bytes of kOg but is held to Plato, so it ignores the gravity option that kOg
        // follows.
        schema_->AddAlias(kOgPlato, "og_plato", kOg, KF_UNITS, UNIT_PLATO);
        schema_->AddDouble(kSecondaryDays, "secondary_age", 0, 7);
        schema_->AddDate(kSecondaryDate, "secondary_date", 0, 0);
        // Both volumes follow the same option and so show the same unit, which leaves only their
        // labels to tell them apart.
        for (int id : {kTotalMashWater, kMashWaterAvailable}) {
            schema_->AddDouble(id, wxString::Format("water_%d", id), 0, 5);
            schema_->SetUnits(id, UNITCAT_VOLUME, UNIT_GAL, kVolumeUnit, 0);
        }
        wxArrayString stages;
        for (const char* stage : {"1", "2", "3"})
            stages.Add(stage);
        schema_->AddChoice(kStagesChoice, "fermentation_type", stages, 0);
        schema_->AddInt(kStagesCount, "fermentation_stages", 1, 0);
        schema_->AddText(kName, "name", 40);
        // This field and the next get no column name below. Their empty names must not count as a
        // shared one.
        schema_->AddText(kNoColumnName, "a", 10);
        schema_->AddText(kOtherNoColumnName, "b", 10);
        resources_.Set(kOg, K_RES_COLUMN_NAME, "OG");
        resources_.Set(kOgPlato, K_RES_COLUMN_NAME, "OG");
        resources_.Set(kSecondaryDays, K_RES_COLUMN_NAME, "Secondary");
        // This field has no unit category, so its caption takes the unit from this text.
        resources_.Set(kSecondaryDays, K_RES_UNITS, "days");
        // Lower case on purpose: it must clash with "Secondary" and still be shown as written
        // here.
        resources_.Set(kSecondaryDate, K_RES_COLUMN_NAME, "secondary");
        resources_.Set(kTotalMashWater, K_RES_COLUMN_NAME, "Mash Water");
        resources_.Set(kTotalMashWater, K_RES_LABEL, "Total Mash Water");
        resources_.Set(kMashWaterAvailable, K_RES_COLUMN_NAME, "Mash Water");
        resources_.Set(kMashWaterAvailable, K_RES_LABEL, "Mash Water Available");
        resources_.Set(kStagesChoice, K_RES_COLUMN_NAME, "Stages");
        resources_.Set(kStagesCount, K_RES_COLUMN_NAME, "Stages");
        resources_.Set(kName, K_RES_COLUMN_NAME, "Name");
        options_.SetInt(kGravityUnit, UNIT_SG);
        options_.SetInt(kVolumeUnit, UNIT_GAL);
    }

    std::map<int, wxString> Captions() const {
        return VColumnCaptions(*schema_,
                               {kOg, kOgPlato, kSecondaryDays, kSecondaryDate, kTotalMashWater, kMashWaterAvailable,
                                kStagesChoice, kStagesCount, kName, kNoColumnName, kOtherNoColumnName, kUnknown});
    }

    // Stays ahead of schema_: members are initialised in the order they are declared, and the
    // schema is given the address of the database.
    KDb db_;
    KSchema* schema_;  // the database's
    FakeResources resources_;
    TestOptions options_;
};

}  // namespace

TEST_F(ColumnCaptions, FieldsSharingAColumnNameShowTheirUnitOrKindAndOthersOnlyTheirName) {
    const std::map<int, wxString> expected = {
        {kOg, "OG (SG)"},
        {kOgPlato, "OG (Plato)"},
        {kSecondaryDays, "Secondary (days)"},
        {kSecondaryDate, "secondary (date)"},  // names match whatever their case
        // One unit: the labels, which say more, tell them apart.
        {kTotalMashWater, "Total Mash Water (gal)"},
        {kMashWaterAvailable, "Mash Water Available (gal)"},
        {kStagesChoice, "Stages (choice)"},
        {kStagesCount, "Stages (number)"},
        {kName, "Name"},
        // Without a column name a field shows none, however many do so.
        {kNoColumnName, ""},
        {kOtherNoColumnName, ""},
        {kUnknown, ""},
    };
    EXPECT_EQ(Captions(), expected);
}

TEST_F(ColumnCaptions, UnitsAreTheOnesTheOptionsShowWhenAsked) {
    // The schema is left as the fixture built it, so the new units can only come from reading the
    // options at the call.
    options_.SetInt(kVolumeUnit, UNIT_L);
    options_.SetInt(kGravityUnit, UNIT_PLATO);
    const std::map<int, wxString> captions = Captions();
    EXPECT_EQ(captions.at(kTotalMashWater), "Total Mash Water (l)");
    EXPECT_EQ(captions.at(kMashWaterAvailable), "Mash Water Available (l)");
    // Both gravities show Plato now: the one held to it says so.
    EXPECT_EQ(captions.at(kOg), "OG (Plato)");
    EXPECT_EQ(captions.at(kOgPlato), "OG (always Plato)");
}
