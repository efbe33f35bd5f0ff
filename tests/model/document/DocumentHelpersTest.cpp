#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/ZYStyleGuideFilter.h"
#include "Zymora2/records/ZYInventory.h"
#include "support/RecordUnitFixture.h"

namespace {

// Minimal ingredient tables: a name first (the title), an inventory in oz
// mapped onto the shared id, and for fermentables the type mapped onto the
// shared type column.
constexpr int kName = 9601, kInventory = 9602, kGrainType = 9603, kStyleGuide = 7053;

// Returns the schema so that a caller can add to it, as DefineGrain does with its type. Amounts
// are stored in ounces, while the weight option decides the unit they are shown in.
KSchema* DefineIngredient(KDb* db, int tableId, const char* name) {
    auto* schema = new KSchema(db, tableId, name);
    schema->AddMemo(kName, "name");
    schema->AddDouble(kInventory, "inventory", 0, 0);
    schema->SetUnits(kInventory, UNITCAT_WEIGHT, UNIT_OZ, OPT_UNIT_WEIGHT, 0);
    schema->AddFieldId(COL_INVENTORY_AMOUNT, kInventory);
    return schema;
}

void DefineGrain(KDb* db) {
    KSchema* schema = DefineIngredient(db, TABLE_GRAIN, "Grain");
    schema->AddInt(kGrainType, "type", 0, 0);
    schema->AddFieldId(COL_TYPE, kGrainType);
}
void DefineHops(KDb* db) { DefineIngredient(db, TABLE_HOPS, "Hops"); }
void DefineYeast(KDb* db) { DefineIngredient(db, TABLE_YEAST, "Yeast"); }
void DefineMisc(KDb* db) { DefineIngredient(db, TABLE_MISC, "Misc"); }
void DefineEquipment(KDb* db) { DefineIngredient(db, TABLE_EQUIPMENT, "Equipment"); }
void DefineWater(KDb* db) { DefineIngredient(db, TABLE_WATER, "Water"); }
void DefineStyle(KDb* db) {
    auto* schema = new KSchema(db, TABLE_STYLE, "Style");
    schema->AddMemo(kName, "name");
    schema->AddText(kStyleGuide, "style_guide", 40);
}

using DocumentHelpers = RecordUnitFixture;

// Definers that record the order in which they run.
std::vector<int>& Calls() {
    // Shared by all the Note definers, which are handed nothing but the database and so have no
    // other place to report to. It outlives a test, hence the Clear calls.
    static std::vector<int> calls;
    return calls;
}
// The template argument gives each slot a function of its own with its expected position built in.
template <int N>
void Note(KDb* db) {
    EXPECT_TRUE(db->HasSchema(3530));  // the list schema comes first
    Calls().push_back(N);
}
// The recipe's definer is handed the forms of the editor.
void RecipeForms(KSchema&) {}
// The recipe slot takes a second argument. This checks that the function set in recipeForms is the
// one handed on, then records the call like the others.
void NoteRecipe(KDb* db, RecipeFormRegistrar forms) {
    Note<16>(db);
    EXPECT_EQ(forms, &RecipeForms);
}

}  // namespace

TEST(DefineSchemas, RunsEveryDefinerOnceInTheFixedOrderAndSkipsEmptySlots) {
    Calls().clear();
    SchemaDefiners definers;
    // Filled out of order on purpose.
    definers.cloud = Note<19>;
    definers.archive = Note<18>;
    definers.shop = Note<17>;
    definers.recipe = NoteRecipe;
    definers.recipeForms = RecipeForms;
    definers.age = Note<15>;
    definers.mash = Note<14>;
    definers.mashStep = Note<13>;
    definers.equipment = Note<12>;
    definers.carbonation = Note<11>;
    definers.style = Note<10>;
    definers.yeast = Note<9>;
    definers.misc = Note<8>;
    definers.grain = Note<7>;
    definers.water = Note<6>;
    definers.notes = Note<5>;
    definers.hops = Note<4>;
    definers.tools = {Note<2>, Note<3>};
    definers.search = Note<1>;
    definers.addOns = Note<0>;
    KDb db;
    DefineSchemas(&db, definers);
    EXPECT_EQ(Calls(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    Calls().clear();
    // Emptying the single slot drops 1 and clearing the tools drops 2 and 3, so the second run
    // goes from 0 straight to 4.
    definers.search = nullptr;
    definers.tools.clear();
    KDb other;
    DefineSchemas(&other, definers);
    EXPECT_EQ(Calls(), (std::vector<int>{0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}))
        << "empty slots are skipped";
}

TEST_F(DocumentHelpers, ShoppingTypeByTableAndFermentableType) {
    Define({DefineGrain, DefineHops, DefineYeast, DefineMisc, DefineEquipment, DefineWater});
    // For fermentables the type decides: 1 and 4 both count as extract, while 5 and the
    // out-of-range -1 fall to other. For the remaining records the table decides, and a table
    // without a shopping type of its own, or an empty record, gives other.
    const struct {
        int grainType;
        int shopType;
    } grains[] = {{0, SHOP_GRAIN},   {1, SHOP_EXTRACT}, {2, SHOP_SUGAR}, {3, SHOP_ADJUNCT},
                  {4, SHOP_EXTRACT}, {5, SHOP_OTHER},   {-1, SHOP_OTHER}};
    KData grain = NewRecord(TABLE_GRAIN);
    for (const auto& c : grains) {
        grain.SetInt(kGrainType, c.grainType);
        EXPECT_EQ(ShoppingTypeOfGrain(grain), c.shopType) << c.grainType;
    }
    EXPECT_EQ(ShoppingTypeOfGrain(NewRecord(TABLE_HOPS)), SHOP_HOP);
    EXPECT_EQ(ShoppingTypeOfGrain(NewRecord(TABLE_YEAST)), SHOP_YEAST);
    EXPECT_EQ(ShoppingTypeOfGrain(NewRecord(TABLE_MISC)), SHOP_MISC);
    EXPECT_EQ(ShoppingTypeOfGrain(NewRecord(TABLE_EQUIPMENT)), SHOP_EQUIPMENT);
    EXPECT_EQ(ShoppingTypeOfGrain(NewRecord(TABLE_WATER)), SHOP_OTHER);
    EXPECT_EQ(ShoppingTypeOfGrain(KData()), SHOP_OTHER);
}

TEST_F(DocumentHelpers, InventoryAmountTextFindsTheFirstItemOfExactlyThatTitle) {
    Define({DefineGrain});
    wxString text = "untouched";
    // A failed lookup still writes the text, replacing what the caller had in it with "0.0".
    EXPECT_FALSE(InventoryAmountText(&db, TABLE_GRAIN, "Pale Malt", text));  // no list yet
    EXPECT_EQ(text, "0.0");

    KData folder = NewList(TABLE_GRAIN, "Pale Malt");
    TableList(TABLE_GRAIN).AddItem(folder.GetId());  // a folder of that title holds no stock
    // The stocks differ so that the text tells which item was taken: at 16 oz to the pound, 80
    // would read 5.00, 24 reads 1.50 and 160 would read 10.00. The item in lower case comes
    // earlier and must be passed over, so the title is compared with case.
    KData other = AddToTable(TABLE_GRAIN);
    other.SetText(kName, "pale malt");
    other.SetDouble(kInventory, 80);
    KData first = AddToTable(TABLE_GRAIN);
    first.SetText(kName, "Pale Malt");
    first.SetDouble(kInventory, 24);  // 1.5 lb
    KData second = AddToTable(TABLE_GRAIN);
    second.SetText(kName, "Pale Malt");
    second.SetDouble(kInventory, 160);

    EXPECT_TRUE(InventoryAmountText(&db, TABLE_GRAIN, "Pale Malt", text));
    EXPECT_EQ(text, "1.50");  // display unit lb, no units label
    // The beginning of a title is not a match.
    EXPECT_FALSE(InventoryAmountText(&db, TABLE_GRAIN, "Pale", text));
    EXPECT_EQ(text, "0.0");
    EXPECT_FALSE(InventoryAmountText(&db, TABLE_HOPS, "Pale Malt", text));
}

TEST_F(DocumentHelpers, InventoryAmountIsTheStockOfTheBestMatch) {
    Define({DefineGrain});
    KData wanted = NewRecord(TABLE_GRAIN);
    wanted.SetText(kName, "Pilsner");
    wanted.SetInt(kGrainType, 0);
    EXPECT_EQ(InventoryAmount(&db, TABLE_GRAIN, wanted), 0);  // no list

    // The threshold is the sum of both weights, 256000 + 128000 = 384000, so name and type must
    // both agree. The first item agrees in name alone and reaches 256000, so its stock of 5 is not
    // reported.
    SetMatchKey(db.FindSchema(TABLE_GRAIN), {{kName, 256000}, {kGrainType, 128000}}, 384000);
    KData sameName = AddToTable(TABLE_GRAIN);
    sameName.SetText(kName, "Pilsner");
    sameName.SetInt(kGrainType, 1);
    sameName.SetDouble(kInventory, 5);
    EXPECT_EQ(InventoryAmount(&db, TABLE_GRAIN, wanted), 0);  // below the threshold
    // The type is not set here and has to read as the wanted 0; the score then just reaches the
    // threshold, which is enough.
    KData match = AddToTable(TABLE_GRAIN);
    match.SetText(kName, "Pilsner");
    match.SetDouble(kInventory, 176);
    EXPECT_DOUBLE_EQ(InventoryAmount(&db, TABLE_GRAIN, wanted), 176);
    EXPECT_EQ(InventoryAmount(&db, TABLE_HOPS, wanted), 0);
}

TEST_F(DocumentHelpers, StyleGuideFilterPassesTheChosenGuideOnly) {
    Define({DefineStyle, DefineHops});
    KData style = NewRecord(TABLE_STYLE);
    style.SetText(kStyleGuide, "BJCP 2015");
    KData hop = NewRecord(TABLE_HOPS);
    KData folder = NewList(TABLE_STYLE, "Folder");
    const struct {
        const char* guide;
        bool passes;
    } cases[] = {{"", true},     {"All", true},        {"bjcp 2015", true}, {"BJCP 2015", true},
                 {"all", false}, {"BJCP 2008", false}, {"BJCP", false}};
    for (const auto& c : cases) {
        options.SetText(OPT_STYLE_GUIDE, c.guide);
        EXPECT_EQ(StyleGuideFilter(style, nullptr), c.passes) << c.guide;
        // Records of another table and folders are refused whatever the choice, even when no guide
        // is chosen.
        EXPECT_FALSE(StyleGuideFilter(hop, nullptr)) << c.guide;
        EXPECT_FALSE(StyleGuideFilter(folder, nullptr)) << c.guide;
    }
}
