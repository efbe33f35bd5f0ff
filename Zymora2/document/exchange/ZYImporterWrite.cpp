// Writing a legacy file: every record a zeroed block of its kind filled
// through the layout, with the values the format keeps in its own form, and
// the kind's extras after it. The file is built in memory and written whole.
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/exchange/ZYImporter.h"
#include "Zymora2/document/exchange/ZYLegacyBytes.h"
#include "Zymora2/document/exchange/ZYLegacyConvert.h"
#include "Zymora2/document/exchange/ZYLegacyValues.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYNotes.h"
#include "Zymora2/records/ZYStyle.h"
#include "Zymora2/records/ZYYeast.h"

namespace {

// The value the format keeps in the notes and equipment flags of a recipe.
constexpr int kPresent = 837;

// Builds the body of the file in out_, which only grows, so one writer serves one export.
// ExportLegacyRecord writes a folder and WriteLegacyItem one record, each calling the other for
// sub-folders and recipe ingredients. The sequence of writes has to mirror the reads of
// LegacyParser. When a method returns false, out_ holds an unfinished body that the caller must
// drop.
class LegacyWriter {
public:
    explicit LegacyWriter(const ZYImporter& importer) : importer_(importer) {}

    bool ExportLegacyRecord(const KData& list, int code, bool topForm) {
        std::vector<KData> items;
        // The items are gathered before anything is written, because their count stands in front
        // of them and skipped or flattened entries must not be counted.
        if (!CollectItems(list, code, items, 0))
            return false;
        if (topForm) {
            // The two numbers LegacyParser reads past in a folder of the top form. Sub-folders go
            // without them.
            out_.Int32(LEGACY_FOLDER);
            out_.Int32(1);
        }
        out_.WriteLegacyString(list.TGetName());
        // The flag goes out as 1 or 0 whatever other number the list holds.
        out_.Int32(list.GetInt(K_LIST_EXPANDED) == 1 ? 1 : 0);
        out_.Int32(code);
        out_.Zeros(128);
        out_.Int32(static_cast<int32_t>(items.size()));
        // Saved and put back because folders nest: a recipe folder runs with false, the ingredient
        // folder of a recipe in it with true, and the next recipe must find false again.
        const bool outerRecipeItems = recipeItems_;
        recipeItems_ = code == LEGACY_INGREDIENTS;
        bool written = true;
        for (const KData& item : items) {
            const int itemCode = LegacyTypeCodeOfTable(item.GetTableId());
            out_.Int32(itemCode);
            // After one failure the remaining items are no longer written, though their codes
            // still are. That does no harm, as the whole body is then discarded.
            written = written && WriteLegacyItem(item, itemCode, itemCode != LEGACY_RECIPE);
        }
        recipeItems_ = outerRecipeItems;
        return written;
    }

    const std::vector<uint8_t>& Bytes() const { return out_.Data(); }

private:
    // The records a folder writes: sub-folders of a recipe list stay folders,
    // those of any other list give their records; an id that names no record
    // is no item. An item the folder cannot hold fails.
    bool CollectItems(const KData& list, int code, std::vector<KData>& items, int depth) {
        // The starting list is depth 0 and each list flattened into it adds one. A flattened list
        // that contains itself thus ends in a failed export instead of endless recursion.
        if (depth > 32)
            return false;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            KData item(list.GetDb(), list.GetItem(i));
            if (!item.IsValid())
                continue;
            const int itemCode = LegacyTypeCodeOfTable(item.GetTableId());
            if (itemCode == LEGACY_FOLDER && code != LEGACY_RECIPE) {
                if (!CollectItems(item, code, items, depth + 1))
                    return false;
                continue;
            }
            // One misplaced item fails the whole export instead of being left out silently: a
            // grain in a list of hops gives no file.
            if (!LegacyFolderAdmits(code, itemCode))
                return false;
            items.push_back(item);
        }
        return true;
    }

    // The caller has already written the item's code where the format wants one in front.
    // `withCode` adds the repeated code that ParseRecord compares, which notes do not have.
    bool WriteLegacyItem(const KData& record, int code, bool withCode) {
        if (withCode && code != LEGACY_NOTES)
            out_.Int32(code);
        // Miscellaneous items must say 2, since the block below has the version 2 size; with 1 the
        // reader would take 548 bytes and lose its place.
        out_.Int32(code == LEGACY_MISC ? 2 : 1);
        if (code == LEGACY_FOLDER)
            return ExportLegacyRecord(record, LEGACY_RECIPE, false);
        const LegacyKind* kind = FindLegacyKind(code);
        if (!kind)
            return false;
        std::vector<uint8_t> bytes(kind->blockSize, 0);
        LegacyBlock block{bytes.data(), bytes.size()};
        // Has to run before the switch: the handlers below replace some of the values the layout
        // has just placed. Bytes that neither touches stay 0.
        importer_.FillLayoutBlock(kind->layoutList, record, block);
        switch (code) {
        case LEGACY_HOPS:
            FillHops(record, block);
            break;
        case LEGACY_GRAIN:
            FillGrain(record, block);
            break;
        case LEGACY_STYLE:
            FillStyle(record, block);
            break;
        case LEGACY_YEAST:
            importer_.SetBlockDouble(block, LEGACY_YEAST_ONE, 1);
            // The place of the minimum takes the middle of the range: 70 and 76 are written as 73.
            importer_.SetBlockDouble(
                block, YEAST_MIN_ATTENUATION,
                (record.GetDouble(YEAST_MIN_ATTENUATION) + record.GetDouble(YEAST_MAX_ATTENUATION)) * 0.5);
            break;
        case LEGACY_MISC:
            importer_.SetBlockInt(block, LEGACY_MISC_PRICE_PER_ITEM, 1);
            importer_.SetBlockInt(block, LEGACY_MISC_IS_WEIGHT, IsWeightUnit(record) ? 1 : 0);
            break;
        case LEGACY_EQUIPMENT:
            // The file keeps the evaporation rate; the record keeps its own.
            importer_.SetBlockDouble(block, EQUIP_EVAP_PCT, record.GetDouble(EQUIP_EVAP_RATE));
            importer_.SetBlockByte(block, LEGACY_EQUIP_HAS_COOLING_LOSS, 1);
            break;
        case LEGACY_RECIPE:
            FillRecipe(record, block);
            break;
        default:
            break;
        }
        // The block is complete from here on. What follows it for notes, mashes and recipes is
        // written straight to out_, in the order the reader expects.
        out_.Bytes(bytes.data(), bytes.size());
        switch (code) {
        case LEGACY_NOTES:
            out_.WriteLegacyString(record.GetText(NOTE_NOTES));
            return true;
        case LEGACY_MASH:
            return WriteSteps(record);
        case LEGACY_RECIPE:
            return WriteRecipeExtras(record);
        default:
            return true;
        }
    }

    void FillHops(const KData& hop, LegacyBlock& block) {
        importer_.SetBlockDouble(block, LEGACY_HOP_PRICE_QUANTITY, 1);
        // Either sign is enough to treat the hop as part of a recipe: the folder being written or
        // the record's own flag.
        if (recipeItems_ || hop.GetInt(HOP_IN_RECIPE)) {
            // A boil time of -1 is what the other branch writes for a hop outside a recipe, so a
            // negative time inside one is written as 0 to keep the two apart.
            if (hop.GetDouble(HOP_BOIL_TIME) < 0)
                importer_.SetBlockDouble(block, HOP_BOIL_TIME, 0);
            importer_.SetBlockDouble(block, HOP_AMOUNT, hop.GetDouble(HOP_AMOUNT));
        } else {
            importer_.SetBlockDouble(block, HOP_BOIL_TIME, -1);
            importer_.SetBlockDouble(block, HOP_AMOUNT, hop.GetDouble(HOP_INVENTORY));
        }
        const int use = hop.GetInt(HOP_USE);
        // The use becomes four separate bytes, at most one of them 1. A use that is none of these
        // four leaves them all 0.
        importer_.SetBlockByte(block, LEGACY_HOP_AROMA, use == HOPUSE_AROMA);
        importer_.SetBlockByte(block, LEGACY_HOP_DRY_HOP, use == HOPUSE_DRY_HOP);
        importer_.SetBlockByte(block, LEGACY_HOP_MASH, use == HOPUSE_MASH);
        importer_.SetBlockByte(block, LEGACY_HOP_FIRST_WORT, use == HOPUSE_FIRST_WORT);
    }

    void FillGrain(const KData& grain, LegacyBlock& block) {
        importer_.SetBlockDouble(block, LEGACY_GRAIN_SIXTEEN, 16);
        // The stored price, as the reader takes it back.
        importer_.SetBlockDouble(block, GRAIN_PRICE, grain.GetDouble(GRAIN_PRICE));
        importer_.SetBlockInt(block, LEGACY_GRAIN_PRICE_MARKER, 1);
        importer_.SetBlockInt(block, LEGACY_GRAIN_EXTRACT_BOIL,
                              LegacyTruncate(grain.GetDouble(GRAIN_EXTRACT_BOIL_TIME)));
        // The stock byte and the choice of amount below both follow from this one value and must
        // agree, because the byte tells what the amount field holds.
        const bool inRecipe = recipeItems_ || grain.GetInt(GRAIN_IN_RECIPE) != 0;
        importer_.SetBlockByte(block, LEGACY_GRAIN_IN_STOCK, !inRecipe);
        importer_.SetBlockDouble(block, GRAIN_AMOUNT, grain.GetDouble(inRecipe ? GRAIN_AMOUNT : GRAIN_INVENTORY));
        const double ibu = grain.GetDouble(GRAIN_IBU_GAL_PER_LB);
        // A bitterness closer to zero than 0.001, such as 0.0004, counts as none and leaves the
        // hop fields below unwritten.
        if (ibu >= 0.001 || ibu <= -0.001) {
            importer_.SetBlockDouble(block, LEGACY_GRAIN_HOP_TIME, 60);
            importer_.SetBlockDouble(block, LEGACY_GRAIN_HOP_SIXTEEN, 16);
            importer_.SetBlockDouble(block, LEGACY_GRAIN_HOP_ALPHA, 8);
            importer_.SetBlockInt(block, LEGACY_GRAIN_HOP_MARKER, 60);
            // The bitterness is expressed as an amount of hops beside the fixed time of 60 and
            // alpha of 8 written above. Before changing either number, check what HopAmountForIbu
            // works with.
            importer_.SetBlockDouble(block, LEGACY_GRAIN_HOP_AMOUNT, HopAmountForIbu(ibu));
        }
    }

    void FillStyle(const KData& style, LegacyBlock& block) {
        wxString letter;
        style.FormatField(STYLE_LETTER, letter, 0);
        // A single space stands for no letter and is written as an empty text.
        if (letter == " ")
            letter.clear();
        const size_t letterBytes = importer_.TextLength(LEGACY_STYLE_LETTER);
        // Null when the layout does not place the letter or it does not fit; the style is then
        // written without one.
        if (uint8_t* at = importer_.FieldOffset(block, LEGACY_STYLE_LETTER, letterBytes)) {
            const std::string bytes = EncodeLegacyText(letter, letterBytes);
            // Clearing the whole width first leaves zeros behind a letter shorter than its place.
            // The copy after it relies on EncodeLegacyText giving no more than letterBytes bytes.
            std::fill(at, at + letterBytes, 0);
            std::copy(bytes.begin(), bytes.end(), at);
        }
        wxString number;
        style.FormatField(STYLE_CATEGORY_NUMBER, number, 0);
        importer_.SetBlockInt(block, LEGACY_STYLE_NUMBER, LeadingNumber(number));
    }

    // Reads the digits at the start, after any spaces: " 18B" gives 18, and "B2" or an empty text
    // gives 0. The bound on `value` lets in nine digits at most after leading zeros, so
    // "1234567890" stops at 123456789 and the result always fits an int.
    static int LeadingNumber(const wxString& text) {
        long value = 0;
        size_t i = 0;
        while (i < text.length() && text[i] == ' ')
            ++i;
        for (; i < text.length() && text[i] >= '0' && text[i] <= '9' && value < 100000000; ++i)
            value = value * 10 + (text[i] - '0');
        return static_cast<int>(value);
    }

    static bool IsWeightUnit(const KData& misc) {
        wxString unit;
        misc.FormatField(MISC_AMOUNT_UNIT, unit, 0);
        return VUnitCategory(VParseUnitName(unit)) == UNITCAT_WEIGHT;
    }

    void FillRecipe(const KData& recipe, LegacyBlock& block) {
        importer_.SetBlockDouble(block, LEGACY_RECIPE_COLOR, recipe.GetDouble(RECIPE_EST_COLOR));
        // Both flags are set for every recipe because WriteRecipeExtras always writes the notes,
        // even empty ones, and fails without equipment. The reader tests them just for not being
        // 0.
        importer_.SetBlockInt(block, LEGACY_RECIPE_NOTES_FOLLOW, kPresent);
        importer_.SetBlockInt(block, LEGACY_RECIPE_EQUIPMENT_FOLLOWS, kPresent);
        const int carbonation = recipe.GetInt(RECIPE_CARBONATION_TYPE);
        // A positive type goes through LegacyIntPlusOne twice and replaces what the layout placed.
        // Zero or less keeps the layout's own value.
        if (carbonation > 0)
            importer_.SetBlockInt(block, RECIPE_CARBONATION_TYPE, LegacyIntPlusOne(LegacyIntPlusOne(carbonation)));
        // Dividing as a double keeps part weeks: 28 days become 4 and 10 days about 1.43.
        importer_.SetBlockDouble(block, RECIPE_AGE, recipe.GetDouble(RECIPE_AGE) / 7);  // the file holds weeks
    }

    // Steps are filtered before the count is written, so a dead id or a record of another table is
    // left out and the count still matches what follows.
    bool WriteSteps(const KData& mash) {
        const KData steps(mash.GetDb(), mash.GetInt(MASH_STEPS));
        std::vector<KData> found;
        for (int i = 0; i < steps.GetItemCount(); ++i) {
            KData step(mash.GetDb(), steps.GetItem(i));
            if (step.IsValid() && step.GetTableId() == TABLE_MASH_STEP)
                found.push_back(step);
        }
        out_.Int32(static_cast<int32_t>(found.size()));
        for (const KData& step : found)
            if (!WriteLegacyItem(step, LEGACY_MASH_STEP, true))
                return false;
        return true;
    }

    // A link that names no record, or one of another kind, fails the export. The format has no
    // mark for a missing part, so leaving it out would make the reader take the next bytes for it.
    bool WriteLinked(const KData& recipe, int linkFieldId, int code) {
        const KData linked(recipe.GetDb(), recipe.GetInt(linkFieldId));
        if (!linked.IsValid() || LegacyTypeCodeOfTable(linked.GetTableId()) != code)
            return false;
        return WriteLegacyItem(linked, code, true);
    }

    // The order must stay that of ParseRecipeExtras. A recipe lacking its ingredient folder,
    // style, mash or equipment cannot be written, and with it the whole file fails.
    bool WriteRecipeExtras(const KData& recipe) {
        const KData ingredients(recipe.GetDb(), recipe.GetInt(RECIPE_INGREDIENTS));
        if (!ingredients.IsValid() || !ExportLegacyRecord(ingredients, LEGACY_INGREDIENTS, true))
            return false;
        if (!WriteLinked(recipe, RECIPE_STYLE, LEGACY_STYLE) || !WriteLinked(recipe, RECIPE_MASH, LEGACY_MASH))
            return false;
        // A brew date not set is today.
        const int64_t date = LegacyDateToFile(recipe, RECIPE_DATE);
        // -1 is the answer for a date that is not set; the current time goes to the file and the
        // record keeps its empty date.
        out_.Int64(date == -1 ? VClock::NowSeconds() : date);
        out_.WriteLegacyString(recipe.GetText(RECIPE_NOTES));
        return WriteLinked(recipe, RECIPE_EQUIPMENT, LEGACY_EQUIPMENT);
    }

    const ZYImporter& importer_;
    LegacyBytesOut out_;
    // Items of a recipe's ingredient folder are being written: their amount
    // is the recipe's, whether or not the recipe has set their in_recipe flag.
    bool recipeItems_ = false;
};

}  // namespace

bool ZYImporter::ExportLegacyRecords(KData& list, KStream& stream, int tableId) {
    if (!list.IsValid() || !list.IsList())
        return false;
    if (!layout_)
        LoadImportLayout();
    const int code = LegacyTypeCodeOfTable(tableId);
    // Without the layout every block would be empty: no file is better than that.
    if (!layoutLoaded_ || !IsLegacyFileCode(code))
        return false;
    LegacyWriter writer(*this);
    LegacyBytesOut fileCode;
    fileCode.Int32(code);
    // The body is finished in memory before the stream is touched, so an item that cannot be
    // written leaves the stream as it was.
    if (!writer.ExportLegacyRecord(list, code, true))
        return false;
    const std::vector<uint8_t>& head = fileCode.Data();
    const std::vector<uint8_t>& body = writer.Bytes();
    // WriteBytes takes its length as an int, so a body over 2147483647 bytes is refused before the
    // cast below could change its size.
    if (body.size() > static_cast<size_t>(INT32_MAX))
        return false;
    // The file's code goes first, then the body. Each write must report its full length, and the
    // stream is asked for an error at the end. A false from here, unlike the earlier ones, can
    // leave part of the file in the stream.
    return stream.WriteBytes(head.data(), static_cast<int>(head.size())) == static_cast<int>(head.size()) &&
           stream.WriteBytes(body.data(), static_cast<int>(body.size())) == static_cast<int>(body.size()) &&
           !stream.HadWriteError();
}
