/*
 * Writes records to the legacy format, reads the bytes into a new list and compares the two sides.
 * The records get values through FillLayoutFields, so a field lost or swapped on the way shows
 * when ExpectLayoutFieldsKept compares them. Fields that the format stores differently are passed
 * to that check as exceptions, and most of them are then tested by a rule of their own. The last
 * two tests look at the export itself: which records it counts, and when it gives no file.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "Zymora2/records/ZYCarb.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYNotes.h"
#include "Zymora2/records/ZYStyle.h"
#include "Zymora2/records/ZYWater.h"
#include "support/LegacyFiles.h"

namespace {

// Above 2147483647, the largest signed 32-bit number, so a date that passes through an int32 on
// the way would not come back.
constexpr int64_t kBrewDay2040 = 2240000000;

class LegacyRoundTrip : public LegacyFixture {
protected:
    // A recipe with a value of its own in every field the layout covers, one
    // ingredient of each kind, its style, a mash of two steps and equipment.
    KData FullRecipe(const wxString& name) {
        KData recipe = NewRecipe();
        // Comes first, because it writes to many fields at once. The values set below replace some
        // of what it filled in and have to stay after it.
        FillLayoutFields(LEGACY_RECIPE, recipe);
        recipe.SetText(RECIPE_NAME, name);
        recipe.SetInt(RECIPE_TYPE, RECIPE_ALL_GRAIN);
        recipe.SetInt(RECIPE_CARBONATION_TYPE, CARBTYPE_KEG_PRIMING);
        recipe.SetDouble(RECIPE_AGE, 17.5);
        SetLegacyDate(recipe, RECIPE_DATE, kBrewDay2040);
        // The accented letters take two bytes each in UTF-8, so a count of characters and a count
        // of bytes differ for this text. The 400 further characters make it long as well.
        recipe.SetText(RECIPE_NOTES,
                       wxString::FromUTF8("Mashed thick; \xC3\xA9t\xC3\xA9 batch.\n") + wxString('x', 400));
        for (int table : {TABLE_HOPS, TABLE_GRAIN, TABLE_MISC, TABLE_YEAST, TABLE_WATER})
            FillLayoutFields(LegacyTypeCodeOfTable(table), AddIngredient(recipe, table));
        KData style = Linked(recipe, RECIPE_STYLE);
        FillLayoutFields(LEGACY_STYLE, style);
        style.SetText(STYLE_CATEGORY_NUMBER, "14");
        // Set through its text form and compared through FieldText in ExpectRecipeKept, so the
        // test does not depend on how the field stores the letter.
        style.ParseField(STYLE_LETTER, "B", 0);
        FillLayoutFields(LEGACY_MASH, Linked(recipe, RECIPE_MASH));
        FillLayoutFields(LEGACY_MASH_STEP, AddMashStep(recipe, MASHSTEP_INFUSION, 152));
        FillLayoutFields(LEGACY_MASH_STEP, AddMashStep(recipe, MASHSTEP_TEMPERATURE, 168));
        KData equipment = Linked(recipe, RECIPE_EQUIPMENT);
        FillLayoutFields(LEGACY_EQUIPMENT, equipment);
        // The boil-off of 104 is an eighth of the boil size 832, or 12.5 percent, while the
        // evaporation field is set to 3. The two disagree on purpose: the check after reading
        // leaves out the evaporation field and expects the boil-off of 104 back.
        equipment.SetDouble(EQUIP_BOIL_SIZE, 832);
        equipment.SetDouble(EQUIP_BOIL_OFF_PER_HOUR, 104);
        equipment.SetDouble(EQUIP_EVAP_PCT, 3);
        // The result is dropped, as the read is made for the recalculation it sets off. It comes
        // last, when the ingredients, mash and equipment are in place, so that the original holds
        // its final values before it is exported and compared.
        recipe.GetDouble(RECIPE_RECALC);
        return recipe;
    }

    // Compares a recipe made by FullRecipe, and no other, because the date, carbonation type,
    // style number and boil-off are checked against the constants set there. A failed ASSERT
    // leaves this helper but not the test that called it, and the trace names the recipe
    // concerned.
    void ExpectRecipeKept(const KData& original, const KData& back) {
        SCOPED_TRACE(original.GetText(RECIPE_NAME));
        ExpectLayoutFieldsKept(LEGACY_RECIPE, original, back);
        EXPECT_EQ(back.GetText(RECIPE_NOTES), original.GetText(RECIPE_NOTES));
        EXPECT_EQ(LegacyDateToFile(back, RECIPE_DATE), kBrewDay2040);
        EXPECT_EQ(back.GetInt(RECIPE_CARBONATION_TYPE), CARBTYPE_KEG_PRIMING);

        const std::vector<KData> items = Items(Ingredients(original));
        const std::vector<KData> itemsBack = Items(Ingredients(back));
        // Has to hold before the loop, which uses one index for both lists. The ingredients are
        // expected in their original order.
        ASSERT_EQ(itemsBack.size(), items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            ASSERT_EQ(itemsBack[i].GetTableId(), items[i].GetTableId());
            const int code = LegacyTypeCodeOfTable(items[i].GetTableId());
            // Yeast: one attenuation in the file; viability by the yeast's form.
            ExpectLayoutFieldsKept(code, items[i], itemsBack[i], {YEAST_MIN_ATTENUATION, YEAST_VIABILITY_FACTOR});
        }
        const KData yeast = ItemsOf(original, TABLE_YEAST), yeastBack = ItemsOf(back, TABLE_YEAST);
        // The file has room for one attenuation, the middle of the range, and the reader opens it
        // to 2 on either side. A yeast of 70 to 76 has the middle 73 and comes back as 71 to 75.
        const double middle = (yeast.GetDouble(YEAST_MIN_ATTENUATION) + yeast.GetDouble(YEAST_MAX_ATTENUATION)) / 2;
        EXPECT_DOUBLE_EQ(yeastBack.GetDouble(YEAST_MIN_ATTENUATION), middle - 2);
        EXPECT_DOUBLE_EQ(yeastBack.GetDouble(YEAST_MAX_ATTENUATION), middle + 2);

        const KData style = Linked(original, RECIPE_STYLE), styleBack = Linked(back, RECIPE_STYLE);
        ExpectLayoutFieldsKept(LEGACY_STYLE, style, styleBack);
        EXPECT_EQ(styleBack.GetText(STYLE_CATEGORY_NUMBER), "14");
        EXPECT_EQ(FieldText(styleBack, STYLE_LETTER), "B");

        const KData mash = Linked(original, RECIPE_MASH), mashBack = Linked(back, RECIPE_MASH);
        ExpectLayoutFieldsKept(LEGACY_MASH, mash, mashBack);
        // MASH_STEPS holds the id of a list record, so the steps are reached by opening that list
        // in the database.
        const std::vector<KData> steps = Items(KData(&db, mash.GetInt(MASH_STEPS)));
        const std::vector<KData> stepsBack = Items(KData(&db, mashBack.GetInt(MASH_STEPS)));
        ASSERT_EQ(stepsBack.size(), 2u);
        for (size_t i = 0; i < steps.size(); ++i)
            ExpectLayoutFieldsKept(LEGACY_MASH_STEP, steps[i], stepsBack[i]);

        // The file keeps the evaporation rate in the evaporation field.
        const KData equipment = Linked(original, RECIPE_EQUIPMENT), equipmentBack = Linked(back, RECIPE_EQUIPMENT);
        ExpectLayoutFieldsKept(LEGACY_EQUIPMENT, equipment, equipmentBack, {EQUIP_EVAP_PCT});
        EXPECT_NEAR(equipmentBack.GetDouble(EQUIP_BOIL_OFF_PER_HOUR), 104, 1e-9);
    }
    // Gives the first ingredient of the table, which is enough because FullRecipe adds one of
    // each, or an invalid record when there is none.
    KData ItemsOf(const KData& recipe, int table) {
        for (const KData& item : Items(Ingredients(recipe)))
            if (item.GetTableId() == table)
                return item;
        return KData();
    }
};

// A recipe list keeps its sub-folders in the file: the folder "Older" comes back as a list in
// second place, with its own recipe inside. The name and the expanded flag come from the file too,
// so the target stops being called "Imported".
TEST_F(LegacyRoundTrip, RecipeFolderWithEverythingComesBack) {
    KData brews = NewList(TABLE_RECIPE, "Brews");
    brews.SetInt(K_LIST_EXPANDED, 1);
    KData first = FullRecipe("First");
    brews.AddItem(first.GetId());
    KData older = NewList(TABLE_RECIPE, "Older");
    KData second = FullRecipe("Second");
    older.AddItem(second.GetId());
    brews.AddItem(older.GetId());

    KData equipment = Linked(first, RECIPE_EQUIPMENT);
    const int size = equipment.GetSchema()->GetRecordSize();
    // A copy of the record's raw bytes, since a pointer would show the state after the export. The
    // equipment's evaporation field is written with another value than the record holds, and this
    // proves that the record itself is not altered for it.
    const std::vector<uint8_t> before(db.Find(equipment.GetId()), db.Find(equipment.GetId()) + size);

    const std::vector<uint8_t> file = Export(brews, TABLE_RECIPE);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(std::memcmp(before.data(), db.Find(equipment.GetId()), size), 0) << "the export changed the equipment";

    KData back = NewList(TABLE_RECIPE, "Imported");
    ASSERT_TRUE(Import(back, file));
    EXPECT_EQ(back.TGetName(), "Brews");
    EXPECT_EQ(back.GetInt(K_LIST_EXPANDED), 1);
    ASSERT_EQ(back.GetItemCount(), 2);
    ExpectRecipeKept(first, Item(back, 0));
    KData olderBack = Item(back, 1);
    ASSERT_TRUE(olderBack.IsList());
    EXPECT_EQ(olderBack.TGetName(), "Older");
    ASSERT_EQ(olderBack.GetItemCount(), 1);
    ExpectRecipeKept(second, Item(olderBack, 0));
}

// An item that stands in a table and not in a recipe has a stock, and that is what the file has to
// carry. The amount is left out of the comparison and the inventory of 80 is checked instead.
TEST_F(LegacyRoundTrip, TableItemsKeepTheirStockAndPrice) {
    KData hops = NewList(TABLE_HOPS, "Hops");
    KData hop = NewRecord(TABLE_HOPS);
    FillLayoutFields(LEGACY_HOPS, hop);
    // Set after the fill, which may have given the flag and the stock other values.
    hop.SetInt(HOP_IN_RECIPE, 0);
    hop.SetDouble(HOP_INVENTORY, 80);
    hops.AddItem(hop.GetId());
    KData hopsBack = NewList(TABLE_HOPS);
    ASSERT_TRUE(Import(hopsBack, Export(hops, TABLE_HOPS)));
    ASSERT_EQ(hopsBack.GetItemCount(), 1);
    // The format marks a hop of the table by a boil time of -1.
    ExpectLayoutFieldsKept(LEGACY_HOPS, hop, Item(hopsBack, 0), {HOP_AMOUNT, HOP_BOIL_TIME});
    EXPECT_EQ(Item(hopsBack, 0).GetDouble(HOP_INVENTORY), 80);

    KData grains = NewList(TABLE_GRAIN, "Grains");
    KData grain = NewRecord(TABLE_GRAIN);
    FillLayoutFields(LEGACY_GRAIN, grain);
    grain.SetInt(GRAIN_IN_RECIPE, 0);
    grain.SetDouble(GRAIN_PRICE, 0.15);
    grain.SetDouble(GRAIN_INVENTORY, 80);
    grains.AddItem(grain.GetId());
    KData grainsBack = NewList(TABLE_GRAIN);
    ASSERT_TRUE(Import(grainsBack, Export(grains, TABLE_GRAIN)));
    ASSERT_EQ(grainsBack.GetItemCount(), 1);
    ExpectLayoutFieldsKept(LEGACY_GRAIN, grain, Item(grainsBack, 0), {GRAIN_AMOUNT});
    EXPECT_DOUBLE_EQ(Item(grainsBack, 0).GetDouble(GRAIN_PRICE), 0.15);
    EXPECT_DOUBLE_EQ(Item(grainsBack, 0).GetDouble(GRAIN_INVENTORY), 80);
}

// Membership of a recipe decides what is written, not the item's flag. Both flags are 0 here, as
// for items of a table, yet the hop has to return with its amount 2 and boil time 30 and not with
// its stock of 9.
TEST_F(LegacyRoundTrip, ItemsOfARecipeKeepTheirAmounts) {
    // Never recalculated: the items' in_recipe flags are not set yet.
    KData brews = NewList(TABLE_RECIPE, "Brews");
    KData recipe = NewRecipe();
    KData hop = AddHop(recipe, "Saaz", 3.5, 2, HOPUSE_BOIL, 30);
    hop.SetInt(HOP_IN_RECIPE, 0);
    hop.SetDouble(HOP_INVENTORY, 9);
    KData grain = AddGrain(recipe, "Pale Malt", GRAINTYPE_GRAIN, 160, 75, 3);
    grain.SetInt(GRAIN_IN_RECIPE, 0);
    brews.AddItem(recipe.GetId());
    const std::vector<uint8_t> file = Export(brews, TABLE_RECIPE);
    KData back = NewList(TABLE_RECIPE);
    ASSERT_TRUE(Import(back, file));
    ASSERT_EQ(back.GetItemCount(), 1);
    EXPECT_EQ(ItemNamed(Item(back, 0), "Saaz").GetDouble(HOP_AMOUNT), 2);
    EXPECT_EQ(ItemNamed(Item(back, 0), "Saaz").GetDouble(HOP_BOIL_TIME), 30);
    EXPECT_EQ(ItemNamed(Item(back, 0), "Pale Malt").GetDouble(GRAIN_AMOUNT), 160);
}

TEST_F(LegacyRoundTrip, NotesAndWaterFilesComeBack) {
    KData notes = NewList(TABLE_NOTES, "Notes");
    KData note = NewRecord(TABLE_NOTES);
    FillLayoutFields(LEGACY_NOTES, note);
    // Longer than the format allows: of the 40000 characters, the first 32767 come back, the
    // largest number a signed 16-bit integer holds.
    note.SetText(NOTE_NOTES, wxString('n', 40000));
    notes.AddItem(note.GetId());
    KData notesBack = NewList(TABLE_NOTES);
    ASSERT_TRUE(Import(notesBack, Export(notes, TABLE_NOTES)));
    ASSERT_EQ(notesBack.GetItemCount(), 1);
    ExpectLayoutFieldsKept(LEGACY_NOTES, note, Item(notesBack, 0));
    EXPECT_EQ(Item(notesBack, 0).GetText(NOTE_NOTES), wxString('n', 32767));

    KData waters = NewList(TABLE_WATER, "Water");
    KData water = NewRecord(TABLE_WATER);
    FillLayoutFields(LEGACY_WATER, water);
    waters.AddItem(water.GetId());
    KData watersBack = NewList(TABLE_WATER);
    ASSERT_TRUE(Import(watersBack, Export(waters, TABLE_WATER)));
    ExpectLayoutFieldsKept(LEGACY_WATER, water, Item(watersBack, 0));
}

// One hop in the list and two in the folder make 3. Unlike recipe folders, the folder is
// dissolved, so the items read are plain hops with no list among them.
TEST_F(LegacyRoundTrip, CountIsTheRecordsWritten) {
    // Sub-folders of a list of hops give their hops; an id without a record is no item.
    KData hops = NewList(TABLE_HOPS, "Hops");
    hops.AddItem(NewRecord(TABLE_HOPS).GetId());
    KData folder = NewList(TABLE_HOPS, "Folder");
    folder.AddItem(NewRecord(TABLE_HOPS).GetId());
    folder.AddItem(NewRecord(TABLE_HOPS).GetId());
    hops.AddItem(folder.GetId());
    hops.AddItem(999999);
    KData back = NewList(TABLE_HOPS);
    ASSERT_TRUE(Import(back, Export(hops, TABLE_HOPS)));
    EXPECT_EQ(back.GetItemCount(), 3);
    for (const KData& hop : Items(back))
        EXPECT_EQ(hop.GetTableId(), TABLE_HOPS);
}

// One record of a foreign table makes the whole export fail. The hop in front of it could be
// written, but the result is empty and not a file with part of the list.
TEST_F(LegacyRoundTrip, WhatCannotBeWrittenFailsTheExport) {
    KData hops = NewList(TABLE_HOPS, "Hops");
    hops.AddItem(NewRecord(TABLE_HOPS).GetId());
    hops.AddItem(NewRecord(TABLE_STYLE).GetId());
    EXPECT_TRUE(Export(hops, TABLE_HOPS).empty());
    // A table the format has no kind for.
    KData shop = NewList(TABLE_SHOP, "Shop");
    // This list has no items, so the failure comes from its table and not from a record in it.
    EXPECT_TRUE(Export(shop, TABLE_SHOP).empty());
}

}  // namespace
