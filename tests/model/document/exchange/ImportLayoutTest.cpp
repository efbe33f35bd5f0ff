/*
 * Checks the layout that tells the importer where each field lies in the fixed-size block of a
 * legacy record. The first test walks the layout list of each kind and compares every entry with
 * the block size, the other entries and the database schema, then fills a recipe block to see one
 * converted number. The others ask for fields that a tiny block cannot hold, and import and export
 * with an importer that finds no layout. That last test writes its file with the fixture's
 * importer, which does have one.
 */
#include <map>
#include <set>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "support/LegacyFiles.h"
#include "support/ScopedEnv.h"
#include "support/TestSandbox.h"

namespace {

// The ids the reader and writer address themselves, by kind: each must be
// placed in its kind's layout, and in no other kind's.
const std::map<int, std::vector<int>> kExplicitIds = {
    {LEGACY_HOPS, {HOP_PRICE, HOP_AMOUNT, HOP_BOIL_TIME, 7570, 7571, 7572, 7573, 7575}},
    {LEGACY_GRAIN, {GRAIN_TYPE, GRAIN_AMOUNT, GRAIN_PRICE, 7584, 7585, 7586, 7587, 7588, 7590, 7591, 7620, 7621}},
    {LEGACY_YEAST, {YEAST_ADD_TO_SECONDARY, YEAST_CULTURE_DATE, YEAST_MIN_ATTENUATION, 7594}},
    {LEGACY_MISC, {MISC_AMOUNT, MISC_AMOUNT_UNIT, 7601, 7602, 7603}},
    {LEGACY_STYLE, {7606, 7607}},
    {LEGACY_RECIPE, {RECIPE_CARBONATION_TYPE, RECIPE_AGE, 7611, 7612, 7613, 7615}},
    {LEGACY_EQUIPMENT, {EQUIP_EVAP_PCT, 7600}},
};

// The layout types a field of each record type may have.
bool TypeFits(int layoutType, int fieldType) {
    // Bytes and both integer forms end up in integer fields, and one text type serves short texts
    // and memos. A type not named here fits no field, so a new layout type has to be added to this
    // switch.
    switch (layoutType) {
    case LAYOUT_INT:
    case LAYOUT_INT_PLUS_ONE:
    case LAYOUT_BYTE:
        return fieldType == KT_INT;
    case LAYOUT_DOUBLE:
        return fieldType == KT_DOUBLE;
    case LAYOUT_TEXT:
        return fieldType == KT_TEXT || fieldType == KT_MEMO;
    case LAYOUT_DATE:
        return fieldType == KT_DATE;
    default:
        return false;
    }
}

// Gives the bytes an entry takes up in the block. Only a text uses its stated length; doubles and
// dates take 8.
size_t Width(int type, int length) {
    switch (type) {
    case LAYOUT_BYTE:
        return 1;
    case LAYOUT_INT:
    case LAYOUT_INT_PLUS_ONE:
        return 4;
    case LAYOUT_TEXT:
        return static_cast<size_t>(length);
    default:
        return 8;
    }
}

class ImportLayout : public LegacyFixture {};

TEST_F(ImportLayout, EveryEntryFitsItsKindAndField) {
    KDb* layout = importer.LoadImportLayout();
    ASSERT_TRUE(importer.HasLayout());
    std::map<int, int> kindOfExplicitId;
    size_t count = 0;
    const LegacyKind* kinds = LegacyKinds(count);
    for (size_t k = 0; k < count; ++k) {
        const LegacyKind& kind = kinds[k];
        SCOPED_TRACE(kind.layoutName);
        const KData list(layout, layout->GetTableList(kind.layoutList));
        // More than one entry is needed, since the modification date alone would place no data.
        ASSERT_GT(list.GetItemCount(), 1);
        const KSchema* schema = db.FindSchema(kind.tableId);
        // One flag for each byte of the block. A double at offset 8 claims bytes 8 to 15, so an
        // integer at offset 12 would be reported as an overlap at each of the bytes 12 to 15.
        std::vector<bool> used(kind.blockSize, false);
        std::set<int> ids;
        bool modified = false;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const KData entry(layout, list.GetItem(i));
            const int id = entry.GetInt(I_ID), offset = entry.GetInt(I_OFF), type = entry.GetInt(I_TYPE);
            SCOPED_TRACE(testing::Message() << "field " << id);
            const size_t width = Width(type, entry.GetInt(I_LEN));
            ASSERT_TRUE(type == 1 || type == 2 || type == 3 || type == 4 || type == 10 || type == 11);
            ASSERT_GT(width, 0u);
            ASSERT_GE(offset, 0);
            // Has to stop the test, because the loop below indexes the flags with these numbers.
            // An entry may end exactly at the end of the block.
            ASSERT_LE(offset + width, kind.blockSize) << "beyond the block";
            for (size_t b = offset; b < offset + width; ++b) {
                EXPECT_FALSE(used[b]) << "overlaps at byte " << b;
                used[b] = true;
            }
            EXPECT_TRUE(ids.insert(id).second) << "listed twice";
            // The modification date is held to a fixed place instead of the schema: 8 bytes from
            // offset 4, that is bytes 4 to 11. The flag stays false if the entry is absent, so the
            // check after the loop catches that too.
            if (id == K_FIELD_MOD) {
                modified = offset == 4 && type == LAYOUT_DATE;
                continue;
            }
            // An id unknown to the schema is accepted here; its place in the block has been
            // checked above all the same.
            if (schema->HasField(id)) {
                const KField& field = schema->FindField(id);
                EXPECT_TRUE(TypeFits(type, field.type)) << "field type " << field.type;
                EXPECT_EQ(field.flags & (KF_COMPUTED | KF_ALIAS), 0) << "not a stored field";
            }
        }
        EXPECT_TRUE(modified) << "_MOD_ must be at offset 4 with type 4";
        auto explicitIds = kExplicitIds.find(kind.code);
        // A kind without an entry in kExplicitIds skips this check.
        if (explicitIds != kExplicitIds.end())
            for (int id : explicitIds->second) {
                EXPECT_TRUE(ids.count(id)) << "the layout must place " << id;
                kindOfExplicitId[id] = kind.code;
            }
        for (int id : ids)
            if (kindOfExplicitId.count(id) && kindOfExplicitId[id] != kind.code)
                ADD_FAILURE() << id << " is addressed in kind " << kindOfExplicitId[id] << " and placed here too";
    }
    // The numbering of the carbonation type reaches the file + 1.
    KData recipeBlockOwner = NewRecipe();
    // Starts as zeros, so the 1 read back at the end can only come from filling the block.
    std::vector<uint8_t> bytes(FindLegacyKind(LEGACY_RECIPE)->blockSize, 0);
    // The block only points into the vector, which must stay alive and keep its size while the
    // block is in use.
    LegacyBlock block{bytes.data(), bytes.size()};
    // The lowest choice, 0 in the record, must arrive as 1 in the file.
    recipeBlockOwner.SetInt(RECIPE_CARBONATION_TYPE, 0);
    importer.FillLayoutBlock(LAYOUT_RECIPE, recipeBlockOwner, block);
    EXPECT_EQ(importer.BlockInt(block, RECIPE_CARBONATION_TYPE), 1);
}

TEST_F(ImportLayout, ExplicitAccessOutsideTheBlockPlacesNothing) {
    // Too small for a price: in a layout that passes the test above, bytes 4 to 11 belong to the
    // modification date, so no 8-byte price fits into the first 8 bytes. The refusal shows as a
    // null pointer, or as 0 when a value is read.
    uint8_t small[8] = {};
    const LegacyBlock block{small, sizeof(small)};
    EXPECT_EQ(importer.FieldOffset(block, HOP_PRICE, 8), nullptr);
    EXPECT_EQ(importer.FieldOffset(block, 123456, 1), nullptr);
    EXPECT_EQ(importer.BlockDouble(block, HOP_PRICE), 0);
}

TEST_F(ImportLayout, WithoutTheFileTheImportStillMakesRecords) {
    KData hops = NewList(TABLE_HOPS, "Hops");
    for (const char* name : {"Cascade", "Saaz"}) {
        KData hop = NewRecord(TABLE_HOPS);
        hop.SetText(HOP_NAME, name);
        hop.SetDouble(HOP_ALPHA, 12);
        hops.AddItem(hop.GetId());
    }
    // Written with the layout at hand, so the file is complete and only the reading side lacks
    // something.
    const std::vector<uint8_t> file = Export(hops, TABLE_HOPS);
    ASSERT_FALSE(file.empty());

    const wxString empty = TestSandboxDir() + "/no-layout/";
    ASSERT_TRUE(wxFileName::Mkdir(empty, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // Set before the importer below is made, so it finds the empty folder whenever it looks for
    // its layout. The variable gets its former value back at the end of the test.
    ScopedEnv resources("ZYMORA_RESOURCES_DIR", empty);
    ZYImporter bare;
    KData back = NewList(TABLE_HOPS);
    {
        ExpectReports reports;
        EXPECT_TRUE(ImportWith(bare, back, file));
        // The import succeeds and still reports one error: the missing layout costs the field
        // values, not the records.
        ASSERT_EQ(reports.Errors(), 1);
        EXPECT_EQ(reports.ErrorTexts()[0], GetResText(7617));
    }
    ASSERT_EQ(back.GetItemCount(), 2);
    // An untouched record supplies the defaults, since the names and the alpha of 12 set above
    // cannot be placed without a layout.
    const KData fresh = NewRecord(TABLE_HOPS);
    for (const KData& hop : Items(back)) {
        EXPECT_EQ(hop.GetText(HOP_NAME), fresh.GetText(HOP_NAME));
        EXPECT_EQ(hop.GetDouble(HOP_ALPHA), fresh.GetDouble(HOP_ALPHA));
        // The explicit conversion of a price without a quantity.
        EXPECT_EQ(hop.GetDouble(HOP_PRICE), 1);
    }
    // The error is shown once per importer; an export without the layout writes nothing.
    KData again = NewList(TABLE_HOPS);
    EXPECT_TRUE(ImportWith(bare, again, file));
    KStream stream;
    stream.OpenString(KS_WRITE, KS_RAW);
    // Export is stricter than import: it returns false and leaves the stream empty instead of
    // writing records without their fields.
    EXPECT_FALSE(bare.ExportLegacyRecords(hops, stream, TABLE_HOPS));
    EXPECT_TRUE(stream.GetString().empty());
}

}  // namespace
