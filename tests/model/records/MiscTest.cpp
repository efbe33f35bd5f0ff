/*
 * Checks how records of TABLE_MISC turn an amount, its unit, a time and a use into displayed text,
 * exchange values, phases and recipe amounts. The fixture defines that one table, and its helpers
 * build a record from chosen fields or feed it element by element like an importer. Import has two
 * stages: the tags fill the record and two helper fields, then MiscAfterLoad settles the final
 * unit and resets those helpers. The later tests follow whole paths: token export, picking into a
 * recipe, and a BeerXML file that is imported, saved and read again.
 */
#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYValidation.h"
#include "Zymora2/records/ZYMisc.h"
#include "support/RecordUnitFixture.h"

namespace {

using Element = std::pair<const char*, const char*>;

class MiscTest : public RecordUnitFixture {
protected:
    MiscTest() { Define({DefineMiscTable}); }

    // Fields that are not passed in keep the defaults of a new record, so a test that also needs
    // an amount has to set it itself.
    KData Misc(int type, int use, double time, int timeUnit = MISCTIME_MINS) {
        KData misc = NewRecord(TABLE_MISC);
        misc.SetInt(MISC_TYPE, type);
        misc.SetInt(MISC_USE, use);
        misc.SetDouble(MISC_TIME, time);
        misc.SetInt(MISC_TIME_UNIT, timeUnit);
        return misc;
    }

    // The unit is stored beside the number and converts nothing: WithAmount(2, MISCUNIT_TSP) reads
    // as 2.00 tsp. Type, use and time stay at their defaults.
    KData WithAmount(double amount, int amountUnit) {
        KData misc = NewRecord(TABLE_MISC);
        misc.SetDouble(MISC_AMOUNT, amount);
        misc.SetInt(MISC_AMOUNT_UNIT, amountUnit);
        return misc;
    }

    // The elements through the tag handler, then the after-load hook, as the
    // foreign-XML reader calls them.
    KData Imported(std::initializer_list<Element> elements) {
        KData misc = NewRecord(TABLE_MISC);
        for (const Element& element : elements)
            ImportElement(misc, element.first, element.second);
        // The hook has to come after the last element, because AMOUNT_IS_WEIGHT and DISPLAY_AMOUNT
        // may stand before or after the AMOUNT they describe, and the unit can be settled only
        // when all of them are known.
        MiscAfterLoad(misc);
        return misc;
    }
};

}  // namespace

TEST_F(MiscTest, NewItemIsOneMilligramForFiveGallons) {
    KData misc = NewRecord(TABLE_MISC);
    EXPECT_EQ(misc.GetText(MISC_NAME), "New Item");
    EXPECT_EQ(FieldText(misc, MISC_AMOUNT, KFMT_UNITS), "1.00 mg");
    EXPECT_EQ(FieldText(misc, MISC_BATCH_SIZE, KFMT_UNITS), "5.00 gal");
    EXPECT_EQ(FieldText(misc, MISC_RECIPE_BATCH_SIZE, KFMT_UNITS), "5.00 gal");
    // The price has no unit field of its own. It is shown per amount unit, which is mg on a new
    // record.
    EXPECT_EQ(FieldText(misc, MISC_PRICE, KFMT_UNITS), "$1.00/mg");
    EXPECT_EQ(FieldText(misc, MISC_TIME, KFMT_UNITS), "0.0 mins");
    EXPECT_EQ(FieldText(misc, MISC_TYPE), "Spice");
    EXPECT_EQ(FieldText(misc, MISC_USE), "Boil");
    EXPECT_EQ(misc.GetInt(MISC_IMPORT_AMOUNT_IS_WEIGHT), MISC_AMOUNT_AS_STORED);
}

TEST_F(MiscTest, UnitChoicesAreTheUnitTableNames) {
    const KSchema* schema = NewRecord(TABLE_MISC).GetSchema();
    const wxArrayString& amountUnits = schema->FindField(MISC_AMOUNT_UNIT).choiceTexts;
    ASSERT_EQ(amountUnits.size(), 14u);
    // Joining the texts checks their order as well as their wording, so a unit inserted in the
    // middle of the list fails here even if the count above is adjusted.
    EXPECT_EQ(wxJoin(amountUnits, ','), "mg,g,oz,lb,kg,ml,tsp,tbsp,Cup,pt,qt,l,gal,Items");
    EXPECT_EQ(wxJoin(schema->FindField(MISC_TIME_UNIT).choiceTexts, ','), "mins,hours,days,weeks");
}

TEST_F(MiscTest, InventoryStockAndPriceFollowTheAmountUnit) {
    KData misc = WithAmount(2, MISCUNIT_TSP);
    misc.SetDouble(MISC_INVENTORY, 10);
    misc.SetDouble(MISC_PRICE, 0.25);
    EXPECT_EQ(FieldText(misc, MISC_AMOUNT, KFMT_UNITS), "2.00 tsp");
    EXPECT_EQ(FieldText(misc, MISC_INVENTORY, KFMT_UNITS), "10.00 tsp");
    EXPECT_EQ(FieldText(misc, MISC_PRICE, KFMT_UNITS), "$0.25/tsp");
    EXPECT_EQ(FieldText(misc, MISC_INV_AMT, KFMT_UNITS), "10.00 tsp");
    // The ids come from different enums, and a braced list in a range-for needs a single type, so
    // each is turned into an int.
    for (int id : {int{MISC_INVENTORY}, int{MISC_INV_AMT}, int{COL_STOCK_AMOUNT}, int{MISC_PRICE}})
        EXPECT_TRUE(misc.GetFieldFlags(id) & KF_UNITS_FROM_FIELD) << id;
    // Amount, inventory and price share one unit, so the products need no conversion: 2 tsp at
    // 0.25 cost 0.5, and 10 tsp in stock are worth 2.5.
    EXPECT_DOUBLE_EQ(misc.GetDouble(COL_COST), 0.5);
    EXPECT_DOUBLE_EQ(misc.GetDouble(COL_INVENTORY_VALUE), 2.5);

    KData stored = AddToTable(TABLE_MISC);
    stored.SetDouble(MISC_INVENTORY, 12);
    // Neither record was given a name, so the new one matches the stored one on its defaults and
    // reports the stored inventory of 12 instead of its own.
    EXPECT_DOUBLE_EQ(NewRecord(TABLE_MISC).GetDouble(COL_STOCK_AMOUNT), 12);
}

TEST_F(MiscTest, PhaseByUseAndTimeInItsOwnUnit) {
    // A timed phase is the start of its thousand plus 999 minus the time, so longer times sort
    // earlier: a boil of 15 gives 5000 + 999 - 15 = 5984. The number is taken in whatever unit it
    // has, which is why 15 days gives the same phase as 15 minutes. The offset stays between 1 and
    // 999, so 1000 hours in the secondary ends at 8001. Mash and bottling ignore the time. A water
    // agent has a mash phase of its own, 2000 instead of 3000, but is timed like the rest in the
    // boil.
    const struct {
        int type;
        int use;
        double time;
        int timeUnit;
        int phase;
    } cases[] = {
        {MISCTYPE_FINING, MISCUSE_BOIL, 15, MISCTIME_MINS, 5984},
        {MISCTYPE_FINING, MISCUSE_BOIL, 15, MISCTIME_DAYS, 5984},
        {MISCTYPE_SPICE, MISCUSE_PRIMARY, 7, MISCTIME_DAYS, 7992},
        {MISCTYPE_HERB, MISCUSE_SECONDARY, 1000, MISCTIME_HOURS, 8001},
        {MISCTYPE_FLAVOR, MISCUSE_BOTTLING, 3, MISCTIME_DAYS, 10000},
        {MISCTYPE_WATER_AGENT, MISCUSE_MASH, 60, MISCTIME_MINS, 2000},
        {MISCTYPE_SPICE, MISCUSE_MASH, 60, MISCTIME_MINS, 3000},
        {MISCTYPE_WATER_AGENT, MISCUSE_BOIL, 60, MISCTIME_MINS, 5939},
        {MISCTYPE_OTHER, 9, -4, MISCTIME_MINS, 5999},
    };
    // The last case has a use outside the list and a negative time: it is treated as a boil and
    // the time is raised to 0, which gives 5999.
    for (const auto& c : cases)
        EXPECT_EQ(Misc(c.type, c.use, c.time, c.timeUnit).GetInt(COL_PHASE), c.phase)
            << c.type << " " << c.use << " " << c.time;
}

TEST_F(MiscTest, LongNameTipAndSharedColumns) {
    KData misc = Misc(MISCTYPE_FINING, MISCUSE_BOIL, 15);
    misc.SetText(MISC_NAME, "Irish Moss");
    EXPECT_EQ(misc.GetText(COL_LONG_NAME), "Irish Moss (Boil 15.0 mins)");
    EXPECT_EQ(misc.GetText(COL_TIP_TEXT), "Irish Moss (Fining)\n");
    EXPECT_EQ(FieldText(misc, COL_ING_TYPE), "Fining");
    EXPECT_EQ(FieldText(misc, COL_TYPE), "Fining");
    // These columns are shared with other ingredient tables and have no meaning for this one, so
    // they show a dash, not an empty text.
    for (int column : {COL_PERCENT, COL_IBU, COL_COLOR, COL_ALPHA, COL_ORIGIN})
        EXPECT_EQ(misc.GetText(column), "-") << column;
    misc.SetInt(MISC_TIME_UNIT, MISCTIME_DAYS);
    misc.SetDouble(MISC_TIME, 2);
    EXPECT_EQ(FieldText(misc, COL_BOIL_TIME, KFMT_UNITS), "2 mins");  // the time as it stands
}

TEST_F(MiscTest, AmountIsAWeightOnlyInAWeightOnlyUnit) {
    // Ounces can be a weight or a volume, and here MISCUNIT_OZ does not count as a weight. Only a
    // unit that cannot be a volume makes the flag 1, and items count as neither.
    const struct {
        int amountUnit;
        int isWeight;
        const char* boolText;
    } cases[] = {{MISCUNIT_OZ, 0, "FALSE"},
                 {MISCUNIT_G, 1, "TRUE"},
                 {MISCUNIT_KG, 1, "TRUE"},
                 {MISCUNIT_TSP, 0, "FALSE"},
                 {MISCUNIT_ITEMS, 0, "FALSE"}};
    for (const auto& c : cases) {
        KData misc = WithAmount(1, c.amountUnit);
        EXPECT_EQ(misc.GetInt(MISC_AMOUNT_IS_WEIGHT), c.isWeight) << c.amountUnit;
        EXPECT_EQ(FieldText(misc, MISC_AMOUNT_IS_WEIGHT), c.boolText) << c.amountUnit;
    }
}

TEST_F(MiscTest, ExchangeAmountIsKilogramsForAWeightElseLitres) {
    // The unit decides the conversion: 1 oz is taken as a fluid ounce and gives 0.029574 l, while
    // 1 lb gives 0.453592 kg. Items pass through with their number unchanged. Six decimals would
    // turn 1.4 mg into 0.000001, so so small a value is written with more places.
    const struct {
        double amount;
        int amountUnit;
        const char* exchange;
    } cases[] = {
        {1, MISCUNIT_OZ, "0.029574"},    {10, MISCUNIT_G, "0.010000"},
        {2, MISCUNIT_TSP, "0.009858"},   {1, MISCUNIT_LB, "0.453592"},
        {3, MISCUNIT_ITEMS, "3.000000"}, {1.4, MISCUNIT_MG, "0.000001400"}};  // a small amount keeps its digits
    for (const auto& c : cases) {
        KData misc = WithAmount(c.amount, c.amountUnit);
        EXPECT_EQ(FieldText(misc, MISC_EXPORT_AMOUNT), c.exchange) << c.amountUnit;
        // Parsing the text back into the same record converts it to the unit the record already
        // has. The text is rounded, so the amount returns only nearly: 0.009858 l is about 2.00003
        // tsp, hence the tolerance of 1e-4.
        EXPECT_TRUE(misc.ParseField(MISC_EXPORT_AMOUNT, c.exchange, KFMT_XML));
        EXPECT_NEAR(misc.GetDouble(MISC_AMOUNT), c.amount, 1e-4) << c.amountUnit;
    }
}

TEST_F(MiscTest, ExchangeTimeIsInMinutes) {
    KData misc = Misc(MISCTYPE_SPICE, MISCUSE_SECONDARY, 2, MISCTIME_DAYS);
    // 2 days are 2 * 24 * 60 = 2880 minutes.
    EXPECT_EQ(FieldText(misc, MISC_EXPORT_TIME), "2880.00");
    misc.SetInt(MISC_TIME_UNIT, MISCTIME_HOURS);
    // Parsing keeps the unit of the record and converts the number to it, so 90 minutes become 1.5
    // hours.
    EXPECT_TRUE(misc.ParseField(MISC_EXPORT_TIME, "90", KFMT_XML));
    EXPECT_DOUBLE_EQ(misc.GetDouble(MISC_TIME), 1.5);
}

TEST_F(MiscTest, ImportedVolumeWithADisplayAmountEndsInItsUnit) {
    KData misc = Imported(
        {{"NAME", "Gypsum"}, {"AMOUNT", "0.0098578"}, {"AMOUNT_IS_WEIGHT", "FALSE"}, {"DISPLAY_AMOUNT", "2.00 tsp"}});
    // The number comes from AMOUNT and only the unit from DISPLAY_AMOUNT: 0.0098578 l divided by
    // 4.92892 ml per teaspoon is 2.0.
    EXPECT_NEAR(misc.GetDouble(MISC_AMOUNT), 2.0, 1e-4);
    EXPECT_EQ(misc.GetInt(MISC_AMOUNT_UNIT), MISCUNIT_TSP);
    // Both helper fields must be back at their neutral values after the hook. They are what tells
    // a freshly imported amount from a stored one, so a value left behind would have the amount
    // converted again on the next load.
    EXPECT_EQ(misc.GetInt(MISC_IMPORT_AMOUNT_IS_WEIGHT), MISC_AMOUNT_AS_STORED);
    EXPECT_EQ(misc.GetInt(MISC_IMPORT_DISPLAY_UNIT), UNIT_NONE);
    MiscAfterLoad(misc);  // a later read of the stored record changes nothing
    EXPECT_NEAR(misc.GetDouble(MISC_AMOUNT), 2.0, 1e-4);
    EXPECT_EQ(misc.GetInt(MISC_AMOUNT_UNIT), MISCUNIT_TSP);
}

TEST_F(MiscTest, ImportedAmountIsLitresUnlessStatedToBeAWeight) {
    // The 1.1 lb row shows that the displayed number is not used: 0.5 kg gives 1.10231. Two rows
    // differ only in the order of their elements and must agree. An amount labelled oz can come
    // from either kind of measure: 0.01 l is 0.33814 fluid ounces, 0.01 kg is 0.35274 ounces of
    // weight.
    const struct {
        std::initializer_list<Element> elements;
        double amount;
        int amountUnit;
    } cases[] = {
        // Without AMOUNT_IS_WEIGHT BeerXML means litres: 0.01 l in fl oz, labelled oz.
        {{{"AMOUNT", "0.01"}}, 0.33814, MISCUNIT_OZ},
        {{{"AMOUNT", "0.01"}, {"AMOUNT_IS_WEIGHT", "false"}}, 0.33814, MISCUNIT_OZ},
        // A stated weight stays a weight, in grams without a display unit.
        {{{"AMOUNT", "0.01"}, {"AMOUNT_IS_WEIGHT", "TRUE"}}, 10, MISCUNIT_G},
        {{{"AMOUNT_IS_WEIGHT", "True"}, {"AMOUNT", "0.01"}}, 10, MISCUNIT_G},
        {{{"AMOUNT", "0.5"}, {"AMOUNT_IS_WEIGHT", "TRUE"}, {"DISPLAY_AMOUNT", "1.1 lb"}}, 1.10231, MISCUNIT_LB},
        {{{"AMOUNT", "0.25"}, {"DISPLAY_AMOUNT", "1 Cup"}}, 1.05669, MISCUNIT_CUP},
        // A display unit outside the list, or none that is known, keeps the ounces.
        {{{"AMOUNT", "0.01"}, {"AMOUNT_IS_WEIGHT", "TRUE"}, {"DISPLAY_AMOUNT", "0.35 oz"}}, 0.35274, MISCUNIT_OZ},
        {{{"AMOUNT", "0.01"}, {"DISPLAY_AMOUNT", "a pinch"}}, 0.33814, MISCUNIT_OZ},
    };
    for (const auto& c : cases) {
        KData misc = Imported(c.elements);
        // The value of the first element labels a failure, so rows that share it cannot be told
        // apart by the message alone.
        EXPECT_NEAR(misc.GetDouble(MISC_AMOUNT), c.amount, 1e-4) << c.elements.begin()->second;
        EXPECT_EQ(misc.GetInt(MISC_AMOUNT_UNIT), c.amountUnit) << c.elements.begin()->second;
        EXPECT_EQ(misc.GetInt(MISC_IMPORT_AMOUNT_IS_WEIGHT), MISC_AMOUNT_AS_STORED);
    }
}

TEST_F(MiscTest, ImportReadsTimeTypeAndUse) {
    // The time arrives in minutes and takes a larger unit where that fits, so 2880 becomes 2 days.
    // The word for the use is matched without regard to case.
    KData misc = Imported({{"TIME", "2880"}, {"TYPE", "Water Agent"}, {"USE", "MASH"}});
    EXPECT_DOUBLE_EQ(misc.GetDouble(MISC_TIME), 2);
    EXPECT_EQ(misc.GetInt(MISC_TIME_UNIT), MISCTIME_DAYS);
    EXPECT_EQ(misc.GetInt(MISC_TYPE), MISCTYPE_WATER_AGENT);
    EXPECT_EQ(misc.GetInt(MISC_USE), MISCUSE_MASH);
    EXPECT_EQ(misc.GetInt(COL_PHASE), 2000);

    // Words that are not in the choice lists are no error: the type falls back to spice and the
    // use to boil, the defaults of a new record. The 15 minutes stay in minutes.
    misc = Imported({{"TIME", "15"}, {"TYPE", "Enzyme"}, {"USE", "Whirlpool"}});
    EXPECT_DOUBLE_EQ(misc.GetDouble(MISC_TIME), 15);
    EXPECT_EQ(misc.GetInt(MISC_TIME_UNIT), MISCTIME_MINS);
    EXPECT_EQ(misc.GetInt(MISC_TYPE), MISCTYPE_SPICE);
    EXPECT_EQ(misc.GetInt(MISC_USE), MISCUSE_BOIL);
}

TEST_F(MiscTest, ImportLeavesDisplayAmountAndPlainTagsToTheReader) {
    KData misc = NewRecord(TABLE_MISC);
    wxString tag = "DISPLAY_AMOUNT";
    // A false result leaves the value to the caller, to be stored under the name now in the tag,
    // which the handler may have rewritten. A true result means that nothing is left to do. For
    // DISPLAY_AMOUNT the handler only notes the unit and points the tag at an alias field.
    EXPECT_FALSE(ImportMiscXmlField(misc, tag, "3 g"));
    EXPECT_EQ(tag, "display_amount");
    EXPECT_EQ(misc.GetInt(MISC_IMPORT_DISPLAY_UNIT), UNIT_G);
    EXPECT_TRUE(misc.GetFieldFlags(misc.GetSchema()->FindFieldByName(tag)->id) & KF_ALIAS);
    for (const char* plain : {"USE_FOR", "NOTES"}) {
        tag = plain;
        EXPECT_FALSE(ImportMiscXmlField(misc, tag, "x"));
        EXPECT_NE(misc.GetSchema()->FindFieldByName(tag), nullptr) << plain;
    }
    // VERSION is reported as handled, so the reader does not go looking for a field of that name.
    tag = "VERSION";
    EXPECT_TRUE(ImportMiscXmlField(misc, tag, "1"));
}

TEST_F(MiscTest, ExportTokensWriteExchangeUnitsAndChoiceWords) {
    KData misc = Misc(MISCTYPE_WATER_AGENT, MISCUSE_MASH, 1, MISCTIME_HOURS);
    misc.SetDouble(MISC_AMOUNT, 2);
    misc.SetInt(MISC_AMOUNT_UNIT, MISCUNIT_TSP);
    // Plain tokens give exchange values, litres and minutes, while the display_ tokens keep the
    // unit of the record: 1 hour is written as 60.00 for time but as 1.0 hours for display_time.
    const struct {
        const char* token;
        const char* text;
    } cases[] = {
        {"amount", "0.009858"}, {"amount_is_weight", "FALSE"}, {"display_amount", "2.00 tsp"},
        {"time", "60.00"},      {"display_time", "1.0 hours"}, {"type", "Water Agent"},
        {"use", "Mash"},        {"batch_size", "5.00 gal"},    {"inventory", "0.00 tsp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportText(misc, c.token), c.text) << c.token;
}

TEST_F(MiscTest, BatchSizeMayNotBeNegative) {
    KData misc = NewRecord(TABLE_MISC);
    misc.SetDouble(MISC_BATCH_SIZE, -1);
    int message = 0;
    // The status is the return value, and the reason comes back through the reference argument.
    EXPECT_EQ(misc.GetFieldIcon(MISC_BATCH_SIZE, message), VALIDATION_ERROR);
    EXPECT_EQ(message, MSG_NEGATIVE_VOLUME);
}

TEST_F(MiscTest, PickingIntoARecipeScalesTheAmountToItsBatch) {
    KData stored = AddToTable(TABLE_MISC);
    stored.SetText(MISC_NAME, "Irish Moss");
    stored.SetDouble(MISC_AMOUNT, 1);
    stored.SetInt(MISC_AMOUNT_UNIT, MISCUNIT_TSP);
    stored.SetDouble(MISC_BATCH_SIZE, 640);
    // This differs from every recipe batch used below, so a pick that merely copied the stored
    // field would be noticed.
    stored.SetDouble(MISC_RECIPE_BATCH_SIZE, 100);
    // The amount is multiplied by the recipe batch over the stored batch: 320 / 640 halves it and
    // 1280 / 640 doubles it. Scaling needs both sizes above zero, otherwise the factor would be a
    // division by zero or a negative or zero amount.
    const struct {
        double storedBatch;
        double recipeBatch;
        double amount;
    } cases[] = {
        {640, 320, 0.5}, {640, 1280, 2}, {0, 320, 1},  // meant for no batch: as stored
        {-5, 320, 1},    {640, 0, 1},                  // nothing to scale to
    };
    for (const auto& c : cases) {
        stored.SetDouble(MISC_BATCH_SIZE, c.storedBatch);
        KData item = NewRecord(TABLE_MISC);
        PickMiscIntoRecipe(item, stored, c.recipeBatch);
        EXPECT_EQ(item.GetText(MISC_NAME), "Irish Moss");
        EXPECT_EQ(item.GetInt(MISC_AMOUNT_UNIT), MISCUNIT_TSP);
        EXPECT_NEAR(item.GetDouble(MISC_AMOUNT), c.amount, 1e-9) << c.storedBatch << " to " << c.recipeBatch;
        // The recipe batch is recorded even if it is 0 and no scaling took place.
        EXPECT_DOUBLE_EQ(item.GetDouble(MISC_RECIPE_BATCH_SIZE), c.recipeBatch);
        EXPECT_DOUBLE_EQ(stored.GetDouble(MISC_AMOUNT), 1) << "the stored item keeps its amount";
    }
}

TEST_F(MiscTest, BeerXmlFileOfItemsImportsAndReloadsUnchanged) {
    KData list = ImportBeerXml("miscs.xml", TABLE_MISC);
    // This has to be an ASSERT, since the loop below reads four items by index.
    ASSERT_EQ(list.GetItemCount(), 4);
    const struct {
        const char* name;
        double amount;
        int amountUnit;
        double time;
        int timeUnit;
        int type;
        int use;
    } items[] = {
        {"Gypsum (Calcium Sulfate)", 2.0, MISCUNIT_TSP, 60, MISCTIME_MINS, MISCTYPE_WATER_AGENT, MISCUSE_MASH},
        {"Irish Moss", 10, MISCUNIT_G, 15, MISCTIME_MINS, MISCTYPE_FINING, MISCUSE_BOIL},
        {"Coriander Seed", 14, MISCUNIT_G, 2, MISCTIME_DAYS, MISCTYPE_SPICE, MISCUSE_SECONDARY},
        {"Vanilla Extract \u2014 Madagascar", 1.01442, MISCUNIT_TBSP, 0, MISCTIME_MINS, MISCTYPE_SPICE, MISCUSE_BOIL},
    };
    KData reloaded = SaveAndReload(list);
    ASSERT_EQ(reloaded.GetItemCount(), 4);
    // The same expectations apply before and after the round trip, so a conversion that ran again
    // on reload would show up as a changed amount or time.
    for (const KData& read : {list, reloaded})
        for (int index = 0; index < 4; ++index) {
            const auto& expected = items[index];
            KData misc = Item(read, index);
            // The names hold characters beyond ASCII, so they are decoded explicitly as UTF-8 and
            // not by the current locale.
            EXPECT_EQ(misc.GetText(MISC_NAME), wxString::FromUTF8(expected.name));
            EXPECT_NEAR(misc.GetDouble(MISC_AMOUNT), expected.amount, 1e-4) << expected.name;
            EXPECT_EQ(misc.GetInt(MISC_AMOUNT_UNIT), expected.amountUnit) << expected.name;
            EXPECT_DOUBLE_EQ(misc.GetDouble(MISC_TIME), expected.time) << expected.name;
            EXPECT_EQ(misc.GetInt(MISC_TIME_UNIT), expected.timeUnit) << expected.name;
            EXPECT_EQ(misc.GetInt(MISC_TYPE), expected.type) << expected.name;
            EXPECT_EQ(misc.GetInt(MISC_USE), expected.use) << expected.name;
            EXPECT_EQ(misc.GetInt(MISC_IMPORT_AMOUNT_IS_WEIGHT), MISC_AMOUNT_AS_STORED) << expected.name;
            EXPECT_EQ(misc.GetInt(MISC_IMPORT_DISPLAY_UNIT), UNIT_NONE) << expected.name;
        }
    KData gypsum = Item(reloaded, 0);
    EXPECT_EQ(gypsum.GetText(MISC_USE_FOR), "Hard water");
    EXPECT_EQ(gypsum.GetText(MISC_NOTES), "Adds calcium and sulfate.");
    EXPECT_EQ(gypsum.GetDouble(MISC_INVENTORY), 0);
}
