#include <gtest/gtest.h>

#include "Zymora2/document/exchange/ZYLegacyBytes.h"
#include "support/LegacyFiles.h"

namespace {

class LegacyHostile : public LegacyFixture {
protected:
    // A recipe file with a sub-folder, ingredients, mash steps and notes.
    std::vector<uint8_t> RecipeFile() {
        KData brews = NewList(TABLE_RECIPE, "Brews");
        KData recipe = BuildR1();
        recipe.SetText(RECIPE_NOTES, "Notes");
        brews.AddItem(recipe.GetId());
        KData folder = NewList(TABLE_RECIPE, "Older");
        folder.AddItem(BuildR1().GetId());
        brews.AddItem(folder.GetId());
        return Export(brews, TABLE_RECIPE);
    }

    // The file fails with one error, and the database and the list are as they were.
    void ExpectRefused(const std::vector<uint8_t>& file) {
        KData list = NewList(TABLE_RECIPE, "Target");
        const int records = db.RecordCounter();
        ExpectReports reports;
        EXPECT_FALSE(Import(list, file));
        EXPECT_EQ(reports.Errors(), 1);
        EXPECT_EQ(db.RecordCounter(), records) << "records were made";
        EXPECT_EQ(list.GetItemCount(), 0);
        EXPECT_EQ(list.TGetName(), "Target");
    }

    // A sub-folder item of a recipe folder, holding `count` items.
    static void AppendSubFolder(LegacyBytesOut& out, int32_t count) {
        out.Int32(LEGACY_FOLDER);
        out.Int32(LEGACY_FOLDER);
        out.Int32(1);
        out.WriteLegacyString("F");
        out.Int32(0);
        out.Int32(LEGACY_RECIPE);
        out.Zeros(128);
        out.Int32(count);
    }

    // The start of a recipe file whose top folder claims `count` items.
    static LegacyBytesOut RecipeFolderHead(int32_t count) {
        LegacyBytesOut out;
        out.Int32(LEGACY_RECIPE);
        out.Int32(LEGACY_FOLDER);
        out.Int32(1);
        out.WriteLegacyString("Brews");
        out.Int32(0);
        out.Int32(LEGACY_RECIPE);
        out.Zeros(128);
        out.Int32(count);
        return out;
    }
};

TEST_F(LegacyHostile, FileCutAtEveryOffsetIsRefused) {
    const std::vector<uint8_t> file = RecipeFile();
    ASSERT_FALSE(file.empty());
    for (size_t length = 0; length < file.size(); ++length) {
        SCOPED_TRACE(length);
        ExpectRefused(std::vector<uint8_t>(file.begin(), file.begin() + static_cast<long>(length)));
        if (HasFailure())
            break;
    }
    KData whole = NewList(TABLE_RECIPE);
    EXPECT_TRUE(Import(whole, file));
}

TEST_F(LegacyHostile, HugeCountsAndLengthsAreRefused) {
    ExpectRefused(RecipeFolderHead(INT32_MAX).Data());
    ExpectRefused(RecipeFolderHead(-1).Data());

    // A folder name of 4 GB.
    LegacyBytesOut longName;
    longName.Int32(LEGACY_HOPS);
    longName.Int32(LEGACY_FOLDER);
    longName.Int32(1);
    const uint8_t prefix[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    longName.Bytes(prefix, sizeof(prefix));
    longName.Zeros(200);
    ExpectRefused(longName.Data());

    // A mash claiming 2^31 - 1 steps.
    KData mashes = NewList(TABLE_MASH, "M");
    mashes.AddItem(NewRecord(TABLE_MASH).GetId());
    std::vector<uint8_t> mashFile = Export(mashes, TABLE_MASH);
    LegacyPutInt32(mashFile.data() + mashFile.size() - 4, INT32_MAX);
    ExpectRefused(mashFile);
}

TEST_F(LegacyHostile, DeepFoldersAreRefused) {
    // 100,000 sub-folders, each the only item of the one before.
    LegacyBytesOut out = RecipeFolderHead(1);
    for (int i = 0; i < 100000; ++i)
        AppendSubFolder(out, 1);
    ExpectRefused(out.Data());

    // 31 levels below the top are fine.
    LegacyBytesOut fine = RecipeFolderHead(1);
    for (int i = 0; i < 31; ++i)
        AppendSubFolder(fine, i == 30 ? 0 : 1);
    KData list = NewList(TABLE_RECIPE);
    EXPECT_TRUE(Import(list, fine.Data()));
}

TEST_F(LegacyHostile, ItemsAFolderCannotHoldAreRefused) {
    // A style in a recipe folder; a recipe in a hops folder.
    LegacyBytesOut styleInRecipes = RecipeFolderHead(1);
    styleInRecipes.Int32(LEGACY_STYLE);
    styleInRecipes.Zeros(3000);
    ExpectRefused(styleInRecipes.Data());

    std::vector<uint8_t> hops;
    {
        KData list = NewList(TABLE_HOPS, "H");
        list.AddItem(NewRecord(TABLE_HOPS).GetId());
        hops = Export(list, TABLE_HOPS);
    }
    const size_t itemCode = FirstBlockOffset(LEGACY_HOPS, 1) - 12;
    LegacyPutInt32(hops.data() + itemCode, LEGACY_RECIPE);
    ExpectRefused(hops);
}

TEST_F(LegacyHostile, UnknownFileKindIsNamed) {
    LegacyBytesOut out;
    out.Int32(LEGACY_MASH_STEP);
    out.Zeros(400);
    KData list = NewList(TABLE_HOPS, "Target");
    ExpectReports reports;
    EXPECT_FALSE(Import(list, out.Data()));
    ASSERT_EQ(reports.Errors(), 1);
    EXPECT_EQ(reports.ErrorTexts()[0], GetResText(7624));
}

}  // namespace
