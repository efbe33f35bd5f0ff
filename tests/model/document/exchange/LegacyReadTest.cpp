/*
 * Reads files of the legacy format whose bytes differ from what the writer produces, and checks
 * what the importer makes of them. Most tests follow one path: FileOf exports a small list,
 * FirstBlock finds the first record's block inside those bytes, the test changes a field there,
 * and ReadOne imports the result into a fresh list. The block refers to the vector's own bytes, so
 * a change made through it shows up in the next import without exporting again. Where a test also
 * removes bytes, it has to work out the range from block sizes and the length of the list name.
 */
#include <functional>

#include <gtest/gtest.h>

#include "Zymora2/records/ZYCarb.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYStyle.h"
#include "support/LegacyFiles.h"

namespace {

// The file name of the lists below: one byte.
constexpr size_t kNameLength = 1;

// The helpers use EXPECT rather than ASSERT where they return a value, because a fatal gtest
// assertion needs a function returning void.
class LegacyRead : public LegacyFixture {
protected:
    // A file of the table's records made by the writer, each record set up by
    // `setup`, and the block of its first record to change the file with.
    std::vector<uint8_t> FileOf(int table, int records, const std::function<void(KData&)>& setup = {}) {
        // The name "L" has to stay as long as kNameLength says, since FirstBlock computes the
        // block's place from that length and not from the file.
        KData list = NewList(table, "L");
        for (int i = 0; i < records; ++i) {
            KData record = NewRecord(table);
            record.SetText(record.GetTitleFieldId(), wxString::Format("Record %d", i + 1));
            // Runs after the title is set, so a setup may replace "Record 1" with a name of its
            // own, as the extract substitute test does.
            if (setup)
                setup(record);
            list.AddItem(record.GetId());
        }
        std::vector<uint8_t> file = Export(list, table);
        EXPECT_FALSE(file.empty());
        return file;
    }
    LegacyBlock FirstBlock(std::vector<uint8_t>& file, int table) {
        // The offset depends on both the type code and the name length, so this fits only files
        // from FileOf or from a list with a one-byte name.
        const int code = LegacyTypeCodeOfTable(table);
        return BlockAt(file, FirstBlockOffset(code, kNameLength), code);
    }
    // The only record read from the file.
    KData ReadOne(const std::vector<uint8_t>& file, int table) {
        KData list = NewList(table);
        EXPECT_TRUE(Import(list, file));
        EXPECT_EQ(list.GetItemCount(), 1);
        // An empty list gives an invalid record, so a failed import is reported by the checks
        // above instead of by reading an item that is not there.
        return list.GetItemCount() > 0 ? Item(list, 0) : KData();
    }
};

// The block holds a price and the quantity it was paid for, and the reader gives the price of one
// unit: 6 for 4 is 1.5. With both at 0 there is nothing to divide by, and the expected price is 1.
TEST_F(LegacyRead, HopPriceWithoutQuantityIsOne) {
    std::vector<uint8_t> file = FileOf(TABLE_HOPS, 1);
    LegacyBlock block = FirstBlock(file, TABLE_HOPS);
    importer.SetBlockDouble(block, HOP_PRICE, 0);
    importer.SetBlockDouble(block, LEGACY_HOP_PRICE_QUANTITY, 0);
    EXPECT_EQ(ReadOne(file, TABLE_HOPS).GetDouble(HOP_PRICE), 1);

    // The block still points into the same file, as ReadOne takes it const, so the second case
    // overwrites the first without a new export.
    importer.SetBlockDouble(block, HOP_PRICE, 6);
    importer.SetBlockDouble(block, LEGACY_HOP_PRICE_QUANTITY, 4);
    EXPECT_EQ(ReadOne(file, TABLE_HOPS).GetDouble(HOP_PRICE), 1.5);
}

// The marker decides whether the price of 2.5 is taken as it stands. It is kept for a grain with 1
// and for an extract with 65536. With 0 both extract types give 0.1875 and a grain gives 0.078125,
// and a sugar with the marker 7 gives the same price as that grain.
TEST_F(LegacyRead, FermentablePriceByItsMarker) {
    struct Case {
        int type;
        int marker;
        double price;
    };
    const Case cases[] = {
        {GRAINTYPE_GRAIN, 1, 2.5},          {GRAINTYPE_EXTRACT, 65536, 2.5}, {GRAINTYPE_EXTRACT, 0, 0.1875},
        {GRAINTYPE_DRY_EXTRACT, 0, 0.1875}, {GRAINTYPE_GRAIN, 0, 0.078125},  {GRAINTYPE_SUGAR, 7, 0.078125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", marker " << c.marker);
        std::vector<uint8_t> file = FileOf(TABLE_GRAIN, 1, [&](KData& grain) {
            grain.SetInt(GRAIN_TYPE, c.type);
            grain.SetDouble(GRAIN_PRICE, 2.5);
        });
        LegacyBlock block = FirstBlock(file, TABLE_GRAIN);
        // Set after the export, so that the value read is the case's marker and not the one the
        // writer chose.
        importer.SetBlockInt(block, LEGACY_GRAIN_PRICE_MARKER, c.marker);
        EXPECT_DOUBLE_EQ(ReadOne(file, TABLE_GRAIN).GetDouble(GRAIN_PRICE), c.price);
    }
}

// The first half checks that a sugar's bitterness of 12 survives writing and reading. The second
// gives a grain a name from the pair table and never sets a substitute, so the one found after
// reading has to come from that pair.
TEST_F(LegacyRead, SugarBitternessAndExtractSubstitute) {
    std::vector<uint8_t> file = FileOf(TABLE_GRAIN, 1, [](KData& grain) {
        grain.SetInt(GRAIN_TYPE, GRAINTYPE_SUGAR);
        grain.SetDouble(GRAIN_IBU_GAL_PER_LB, 12);
    });
    EXPECT_NEAR(ReadOne(file, TABLE_GRAIN).GetDouble(GRAIN_IBU_GAL_PER_LB), 12, 1e-6);

    const char* grainName = GrainExtractPairs[0].grain;
    file = FileOf(TABLE_GRAIN, 1, [&](KData& grain) {
        grain.SetText(GRAIN_NAME, wxString::FromUTF8(grainName));
        grain.SetInt(GRAIN_RECOMMEND_MASH, 1);
    });
    EXPECT_EQ(ReadOne(file, TABLE_GRAIN).GetText(GRAIN_EXTRACT_SUBSTITUTE),
              wxString::FromUTF8(GrainExtractPairs[0].extract));
}

// The viability follows from the form alone: each pass exports a plain yeast and changes nothing
// but the form. The form 5 is none of the four named ones and leaves the value a new record has,
// which is why that value is read from a record instead of being written here.
TEST_F(LegacyRead, YeastViabilityByForm) {
    const double viabilityDefault = NewRecord(TABLE_YEAST).GetDouble(YEAST_VIABILITY_FACTOR);
    const std::pair<int, double> cases[] = {
        {YEAST_DRY, 200}, {YEAST_SLANT, 0.1}, {YEAST_LIQUID, 100}, {YEAST_CULTURE, 100}, {5, viabilityDefault}};
    for (auto [form, viability] : cases) {
        std::vector<uint8_t> file = FileOf(TABLE_YEAST, 1);
        LegacyBlock block = FirstBlock(file, TABLE_YEAST);
        LegacyPutInt32(importer.FieldOffset(block, YEAST_FORM, 4), form);
        EXPECT_DOUBLE_EQ(ReadOne(file, TABLE_YEAST).GetDouble(YEAST_VIABILITY_FACTOR), viability) << form;
    }
}

// An empty guide and a guide that is just a whole number, negative ones included, become "BJCP
// 2008". "BJCP 2015" contains digits too but is kept, so the rule looks at the whole text.
TEST_F(LegacyRead, StyleGuideWithoutANameIsBjcp2008) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "BJCP 2008"}, {"12", "BJCP 2008"}, {"-3", "BJCP 2008"}, {"BJCP 2015", "BJCP 2015"}};
    for (auto [guide, expected] : cases) {
        std::vector<uint8_t> file = FileOf(TABLE_STYLE, 1, [&](KData& style) { style.SetText(STYLE_GUIDE, guide); });
        EXPECT_EQ(ReadOne(file, TABLE_STYLE).GetText(STYLE_GUIDE), expected) << guide;
    }
}

TEST_F(LegacyRead, RecipeCarbonationTypes) {
    // The file's int32 holds the type + 1; the reader's conversions see the type.
    struct Case {
        int inFile;
        int type;
        double rate;
    };
    // The values 2 and 1 in the file both end as CARBTYPE_PRIMING, but only 2 replaces the rate
    // and the sugar name. For 1 the rate 55 and "Honey" stay, so the replacement cannot be decided
    // from the final type.
    const Case cases[] = {{2, CARBTYPE_PRIMING, 0.714}, {4, CARBTYPE_KEG_PRIMING, 55}, {1, CARBTYPE_PRIMING, 55}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inFile);
        std::vector<uint8_t> file = FileOf(TABLE_RECIPE, 1, [](KData& recipe) {
            recipe.SetDouble(RECIPE_CARB_RATE, 55);
            recipe.SetText(RECIPE_PRIMING_SUGAR_NAME, "Honey");
        });
        LegacyBlock block = FirstBlock(file, TABLE_RECIPE);
        importer.SetBlockInt(block, RECIPE_CARBONATION_TYPE, c.inFile);
        const KData recipe = ReadOne(file, TABLE_RECIPE);
        EXPECT_EQ(recipe.GetInt(RECIPE_CARBONATION_TYPE), c.type);
        EXPECT_DOUBLE_EQ(recipe.GetDouble(RECIPE_CARB_RATE), c.rate);
        // The expected rate doubles as the sign of whether the case keeps the recipe's own values:
        // 55 goes with "Honey", 0.714 with the resource text.
        EXPECT_EQ(recipe.GetText(RECIPE_PRIMING_SUGAR_NAME), c.rate == 55 ? wxString("Honey") : GetResText(7616));
    }
}

// The first recipe's equipment is cut out of the file, and the reader has to go on with the second
// recipe right after it. The batch sizes 300 and 700 differ, so equipment taken from the wrong
// recipe would show.
TEST_F(LegacyRead, RecipeWithoutEquipmentIsFollowedByTheNextItem) {
    KData brews = NewList(TABLE_RECIPE, "L");
    KData first = NewRecipe();
    Linked(first, RECIPE_EQUIPMENT).SetDouble(EQUIP_BATCH_SIZE, 300);
    brews.AddItem(first.GetId());
    // Measured while the list holds one recipe. The second is appended behind it, so this size is
    // also where the first recipe ends in the longer file.
    const size_t firstEnd = Export(brews, TABLE_RECIPE).size();
    KData second = NewRecipe();
    second.SetText(RECIPE_NAME, "Second");
    Linked(second, RECIPE_EQUIPMENT).SetDouble(EQUIP_BATCH_SIZE, 700);
    brews.AddItem(second.GetId());
    std::vector<uint8_t> file = Export(brews, TABLE_RECIPE);

    // Without its flag, the first recipe's equipment record is not in the file.
    LegacyBlock block = FirstBlock(file, TABLE_RECIPE);
    importer.SetBlockInt(block, LEGACY_RECIPE_EQUIPMENT_FOLLOWS, 0);
    // The equipment is the last part of its recipe, so its bytes end at firstEnd: two four-byte
    // values, then the block.
    const size_t equipmentBytes = 4 + 4 + FindLegacyKind(LEGACY_EQUIPMENT)->blockSize;
    file.erase(file.begin() + static_cast<long>(firstEnd - equipmentBytes), file.begin() + static_cast<long>(firstEnd));

    KData back = NewList(TABLE_RECIPE);
    ASSERT_TRUE(Import(back, file));
    ASSERT_EQ(back.GetItemCount(), 2);
    // With no equipment in the file, the first recipe falls back to the batch size of a new
    // recipe, not to the 300 it was written with.
    EXPECT_EQ(Item(back, 0).GetDouble(RECIPE_BATCH_SIZE), NewRecipe().GetDouble(RECIPE_BATCH_SIZE));
    EXPECT_EQ(Item(back, 1).GetText(RECIPE_NAME), "Second");
    EXPECT_EQ(Item(back, 1).GetDouble(RECIPE_BATCH_SIZE), 700);
}

// The block size goes by the version of each item. The first item becomes version 1 and the second
// keeps the written version, so a reader using one size for both would start the second at the
// wrong byte.
TEST_F(LegacyRead, MiscVersionSetsItsBlockSize) {
    std::vector<uint8_t> file = FileOf(TABLE_MISC, 2);
    // The first item as version 1: its block is 548 bytes.
    const size_t blockStart = FirstBlockOffset(LEGACY_MISC, kNameLength);
    // The version is the int32 directly in front of the block.
    LegacyPutInt32(file.data() + blockStart - 4, 1);
    file.erase(file.begin() + static_cast<long>(blockStart + kLegacyMiscV1BlockSize),
               file.begin() + static_cast<long>(blockStart + FindLegacyKind(LEGACY_MISC)->blockSize));
    KData back = NewList(TABLE_MISC);
    ASSERT_TRUE(Import(back, file));
    ASSERT_EQ(back.GetItemCount(), 2);
    EXPECT_EQ(Item(back, 0).GetText(MISC_NAME), "Record 1");
    EXPECT_EQ(Item(back, 1).GetText(MISC_NAME), "Record 2");

    // A version-2 item cut to 548 bytes is damage.
    std::vector<uint8_t> cut = FileOf(TABLE_MISC, 1);
    cut.resize(cut.size() - 144);
    // Has to exist before the import, as it collects the error reported there.
    ExpectReports reports;
    KData none = NewList(TABLE_MISC);
    EXPECT_FALSE(Import(none, cut));
    EXPECT_EQ(reports.Errors(), 1);
}

// The modification time is an int64 four bytes into the block and comes back unchanged. A start
// date of -1 is no usable date and is read as kNow.
TEST_F(LegacyRead, ModificationTimeAndDatesOfTheBlock) {
    std::vector<uint8_t> file = FileOf(TABLE_NOTES, 1);
    LegacyBlock block = FirstBlock(file, TABLE_NOTES);
    LegacyPutInt64(block.data + 4, 1500000000);
    LegacyPutInt64(importer.FieldOffset(block, NOTE_START_DATE, 8), -1);
    const KData note = ReadOne(file, TABLE_NOTES);
    EXPECT_EQ(LegacyDateToFile(note, K_FIELD_MOD), 1500000000);
    EXPECT_EQ(LegacyDateToFile(note, NOTE_START_DATE), kNow);
}

}  // namespace
