/*
 * Converts a recipe between All Grain, Partial Mash and Extract while holding its gravity, colour
 * and bitterness. ConvertRecipeType picks the direction, then scales the result to the new
 * equipment and corrects the colour. Each direction notes the target figures with BeginConversion
 * before it touches the ingredients, swaps malts for extract or extract for malts, and ends in
 * FinishConversion, which sets the type, merges duplicates and restores the figures. Amounts are
 * swapped by equal extract, yield times weight, with the mash efficiency applied to what is
 * mashed.
 */
#include "Zymora2/recipe/ZYRecipeConversion.h"

#include <algorithm>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KScopedRecord.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VError.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeEquipmentScaling.h"
#include "Zymora2/recipe/ZYRecipeItems.h"
#include "Zymora2/recipe/ZYRecipeScaling.h"
#include "Zymora2/recipe/ZYRecipeSubLists.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYGrainExtractPairs.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextMustBeMashed = 6756;
constexpr int kTextNoCompanionGrain = 8413;
constexpr int kTemporaryListId = 7222;
constexpr double kBaseMaltMaxColor = 10;         // SRM: darker malts are specialty malts
constexpr double kPartialMashGrainShare = 0.25;  // of a base malt kept as grain
constexpr double kPartialMashNewGrain = 0.11;    // of the bill, added as grain to an extract recipe
constexpr double kTinyGrainPercent = 0.2;
constexpr double kUnknownExtractYield = 75;
constexpr double kLeastGrainYield = 0.01;
constexpr double kLeastMashedYield = 0.0001;
constexpr double kWheatMaltShare = 0.4;  // of a wheat extract, brewed with wheat malt
constexpr const char* kWheatExtract = "Wheat Liquid Extract";
constexpr const char* kWheatMalt = "Wheat Malt, Ger";
constexpr const char* kDefaultMash = "Single Infusion, Medium Body";
constexpr const char* kPaleMalt = "Pale Malt";
constexpr const char* kCrystalMalt = "Caramel/Crystal";

// The ingredient list also holds items of other tables, so this is tested before grain fields are
// relied on.
bool IsGrainItem(const KData& item) { return item.GetTableId() == TABLE_GRAIN; }

bool IsMashedType(int grainType) { return grainType == GRAINTYPE_GRAIN || grainType == GRAINTYPE_ADJUNCT; }

// Matches the word anywhere in the name and in any case, for malts and extracts alike.
bool IsWheat(const KData& grain) { return grain.GetText(GRAIN_NAME).Lower().Contains("wheat"); }

// A base malt: a pale grain of more than a quarter of the bill `grainWeight`.
bool IsBaseMalt(const KData& item, double grainWeight) {
    // Multiplied rather than divided, so an empty bill needs no special case. Of 160 oz, a pale
    // grain of 40 oz is not yet a base malt (160 is not above 160), one of 41 oz is.
    return IsGrainItem(item) && item.GetInt(GRAIN_TYPE) == GRAINTYPE_GRAIN &&
           item.GetDouble(GRAIN_AMOUNT) * 4 > grainWeight && item.GetDouble(GRAIN_COLOR) < kBaseMaltMaxColor;
}

// Appends a copy of `source` to the list as one of the recipe's items.
void AppendCopy(KData& list, const KData& source, double amount) {
    // A duplicate, so that the source, often a record of the fermentables table, keeps its own
    // amount.
    KData copy(list.GetDb(), source.Duplicate());
    copy.SetInt(GRAIN_IN_RECIPE, 1);
    copy.SetDouble(GRAIN_AMOUNT, amount);
    list.AddItem(copy.GetId());
}

// The first record of a table's top-level list with exactly this name.
int FindInTable(KDb* db, int tableId, int nameFieldId, const wxString& name) {
    // 0 is the id for nothing found, also when the table has no list.
    const int tableList = db->GetTableList(tableId);
    if (tableList == 0)
        return 0;
    for (int id : KData(db, tableList).GetItemIds()) {
        const KData record(db, id);
        // The whole name must match, case included.
        if (record.GetTableId() == tableId && record.GetText(nameFieldId) == name)
            return id;
    }
    return 0;
}

// A grain of the recipe's yield at the mash efficiency, never zero.
double MashedYield(const KData& grain, double efficiency) {
    // A yield of 80 at 75 % efficiency counts as 60. The result is used as a divisor, hence the
    // floor.
    const double yield = grain.GetDouble(GRAIN_YIELD) * efficiency / 100;
    return yield > 0 ? yield : kLeastMashedYield;
}

int NewGrain(KDb* db, const wxString& name, double color, double diastaticPower, double maxInBatch, double protein,
             bool recommendMash, double yield) {
    KData grain(db, db->NewRecord(TABLE_GRAIN));
    grain.SetText(GRAIN_NAME, name);
    grain.SetInt(GRAIN_TYPE, GRAINTYPE_GRAIN);
    grain.SetDouble(GRAIN_COLOR, color);
    grain.SetDouble(GRAIN_DIASTATIC_POWER, diastaticPower);
    grain.SetDouble(GRAIN_COARSE_FINE_DIFF, 1.5);
    grain.SetDouble(GRAIN_MAX_IN_BATCH, maxInBatch);
    grain.SetDouble(GRAIN_MOISTURE, 4);
    grain.SetDouble(GRAIN_PROTEIN, protein);
    grain.SetInt(GRAIN_RECOMMEND_MASH, recommendMash ? 1 : 0);
    grain.SetInt(GRAIN_IN_RECIPE, 1);
    // A placeholder: AppendCopy sets the real amount on the copy that enters the recipe.
    grain.SetDouble(GRAIN_AMOUNT, 0);
    grain.SetDouble(GRAIN_YIELD, yield);
    return grain.GetId();
}

// The figures a conversion brings back at its end.
struct Targets {
    double og;
    double color;
    double ibu;
};

// What a conversion reads before it changes anything.
struct ConversionStart {
    KData list;
    double grainWeight;
    Targets targets;
};

bool BeginConversion(KData& recipe, ConversionStart& start) {
    if (!OpenIngredientList(recipe, start.list))
        return false;
    start.grainWeight = recipe.GetDouble(RECIPE_GRAIN_WEIGHT);
    // These are computed fields, so they must be read before the first change to the ingredients;
    // later they would describe the half-converted recipe.
    start.targets = {recipe.GetDouble(RECIPE_EST_OG), recipe.GetDouble(RECIPE_EST_COLOR), recipe.GetDouble(RECIPE_IBU)};
    return true;
}

// The new type, the grains tidied and the figures brought back; crumbs left
// by the restoring are dropped and the figures restored once more.
void FinishConversion(KData& recipe, int targetType, const Targets& targets, bool dropTinyGrains) {
    // The type comes first because calculations read afterwards depend on it, such as the hop
    // factors and the late-extract test.
    recipe.SetInt(RECIPE_TYPE, targetType);
    // Read for its effect, the recalculation; the value itself is not needed.
    recipe.GetDouble(RECIPE_RECALC);
    // Merged before the figures are restored, so that the restoring works on one item per grain.
    MergeDuplicateGrains(recipe);
    RestoreRecipeTargets(recipe, targets.og, targets.color, targets.ibu);
    if (dropTinyGrains) {
        DropTinyGrains(recipe);
        RestoreRecipeTargets(recipe, targets.og, targets.color, targets.ibu);
    }
}

}  // namespace

// Gives false with nothing changed when there is nothing to convert. Otherwise `equipment` gets
// the efficiency and is copied over the recipe's own equipment record.
bool ConvertRecipeType(KData& recipe, int targetType, KData& equipment, const KData& conversionGrain,
                       double efficiency) {
    const int type = recipe.GetInt(RECIPE_TYPE);
    // The same type has nothing to convert, a recipe without a batch size
    // nothing to scale by.
    if (type == targetType || !HasBatchSizeToScale(recipe))
        return false;
    // A conversion to Extract ignores the efficiency passed in and keeps the recipe's own.
    if (targetType == RECIPE_EXTRACT)
        efficiency = recipe.GetDouble(RECIPE_EFFICIENCY);
    // Noted before the conversion. Each branch adjusts to it again after scaling to the equipment,
    // which comes after the conversion has restored its own targets.
    const double color = recipe.GetDouble(RECIPE_EST_COLOR);
    KData ownEquipment(recipe.GetDb(), recipe.GetInt(RECIPE_EQUIPMENT));
    // All Grain to either other type, or Partial Mash to Extract. What remains for the other
    // branch is Extract to Partial Mash or All Grain, and Partial Mash to All Grain.
    if (type == RECIPE_ALL_GRAIN || targetType == RECIPE_EXTRACT) {
        ConvertAllGrainToExtract(recipe, targetType, conversionGrain);
        // Set before the scaling, which is handed this record.
        equipment.SetDouble(EQUIP_BREWHOUSE_EFFICIENCY, efficiency);
        ScaleRecipeToEquipment(recipe, equipment, false);
        AdjustColorToTarget(recipe, color);
        ownEquipment.CopyFrom(equipment);
    } else {
        ConvertExtractToAllGrain(recipe, targetType, conversionGrain);
        equipment.SetDouble(EQUIP_BREWHOUSE_EFFICIENCY, efficiency);
        ScaleRecipeToEquipment(recipe, equipment, false);
        ownEquipment.CopyFrom(equipment);
        AdjustColorToTarget(recipe, color);
    }
    return true;
}

void ConvertAllGrainToExtract(KData& recipe, int targetType, const KData& extract) {
    ConversionStart start;
    if (!BeginConversion(recipe, start))
        return;
    KDb* db = recipe.GetDb();
    KData& list = start.list;
    // Base malts are judged against the bill as it was before any is taken out.
    const double grainWeight = start.grainWeight;
    // The weight of grains that are not base malts, summed before the loop below changes any
    // amount.
    double specialtyWeight = 0;
    // A copy of the ids, because the loop detaches items from the list and appends extracts to it
    // while it runs.
    const std::vector<int> ids = list.GetItemIds();
    for (int id : ids) {
        const KData item(db, id);
        if (IsGrainItem(item) && item.GetInt(GRAIN_TYPE) == GRAINTYPE_GRAIN && !IsBaseMalt(item, grainWeight))
            specialtyWeight += item.GetDouble(GRAIN_AMOUNT);
    }
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        KData item(db, *it);
        if (!IsBaseMalt(item, grainWeight))
            continue;
        const double amount = item.GetDouble(GRAIN_AMOUNT);
        if (targetType == RECIPE_PARTIAL_MASH) {
            // Three quarters become extract and one quarter stays to be mashed: 160 oz leave 40 oz
            // of grain and turn 120 oz into extract. The duplicate carries the 120 oz, so the item
            // itself can simply be cut down.
            KScopedRecord mashedShare(db, item.Duplicate());
            mashedShare->SetDouble(GRAIN_AMOUNT, amount * (1 - kPartialMashGrainShare));
            AddExtractForGrain(recipe, *mashedShare, extract, grainWeight, specialtyWeight);
            item.SetDouble(GRAIN_AMOUNT, amount * kPartialMashGrainShare);
        } else {
            // Out of the list first, but still readable, as its yield and amount are needed to
            // size the extract.
            list.DetachItemById(*it);
            KScopedRecord detached(db, *it);
            AddExtractForGrain(recipe, *detached, extract, grainWeight, specialtyWeight);
        }
    }
    // Full Extract has no mash, so the remaining grains that need one are substituted; a Partial
    // Mash keeps them.
    if (targetType == RECIPE_EXTRACT)
        ConvertMashGrainsToExtract(recipe);
    FinishConversion(recipe, targetType, start.targets, true);
}

// The amount is the grain's extract at the recipe's efficiency, raised by the specialty share and
// divided by the extract's yield. Grain of 120 oz with yield 80 at 75 % gives 7200; 40 oz of
// specialty malt in a 160 oz bill raises it by 1.25 to 9000; at yield 75 that is 120 oz.
void AddExtractForGrain(KData& recipe, const KData& grain, const KData& extract, double grainWeight,
                        double specialtyWeight) {
    KData list;
    if (!OpenIngredientList(recipe, list))
        return;
    KDb* db = recipe.GetDb();
    // Wheat becomes wheat extract when there is one; the chosen extract stays
    // the one for every other malt.
    KData source = extract;
    if (IsWheat(grain)) {
        if (const int wheatExtract = FindFermentableByName(recipe, kWheatExtract))
            source = KData(db, wheatExtract);
    }
    const double grainExtract =
        grain.GetDouble(GRAIN_YIELD) * grain.GetDouble(GRAIN_AMOUNT) * recipe.GetDouble(RECIPE_EFFICIENCY) / 100;
    // An empty bill gives no ratio, so the amount is then not raised.
    const double factor = grainWeight > 0 ? 1 + specialtyWeight / grainWeight : 1;
    double yield = source.GetDouble(GRAIN_YIELD);
    // An extract without a yield is taken at 75, which also avoids dividing by zero.
    if (yield == 0)
        yield = kUnknownExtractYield;
    AppendCopy(list, source, grainExtract * factor / yield);
}

bool ConvertMashGrainsToExtract(KData& recipe) {
    KData list;
    if (!OpenIngredientList(recipe, list))
        return true;
    KDb* db = recipe.GetDb();
    // The heading of one message that lists every grain left unconverted; it is shown only if
    // there is at least one.
    wxString text = GetResText(kTextMustBeMashed) + "\n";
    int unconverted = 0;
    for (int id : list.GetItemIds()) {
        KData item(db, id);
        if (!IsGrainItem(item) || item.GetInt(GRAIN_TYPE) != GRAINTYPE_GRAIN || !item.GetInt(GRAIN_RECOMMEND_MASH))
            continue;
        // With the option off no substitute is tried, and every grain that must be mashed ends up
        // in the message.
        if (VOptionInt(OPT_CONVERT_SUBSTITUTES)) {
            if (const int substitute = MakeExtractSubstitute(recipe, item)) {
                KScopedRecord made(db, substitute);
                // The grain's record is overwritten in place, so the list keeps the same item at
                // the same position.
                item.CopyFrom(*made);
                continue;
            }
        }
        text << item.GetText(GRAIN_NAME) << "\n";
        ++unconverted;
    }
    if (unconverted > 0)
        VShowMessage(text, wxOK, "Message");
    return true;
}

// Looks first for the substitute named in the grain, then for the one paired with the grain's
// name. Returns a new record the caller has to take charge of, or 0 when neither is in the
// fermentables table.
int MakeExtractSubstitute(const KData& recipe, const KData& grain) {
    if (grain.GetInt(GRAIN_TYPE) != GRAINTYPE_GRAIN || !grain.GetInt(GRAIN_RECOMMEND_MASH))
        return 0;
    int found = 0;
    const wxString ownSubstitute = grain.GetText(GRAIN_EXTRACT_SUBSTITUTE);
    if (!ownSubstitute.empty())
        found = FindFermentableByName(recipe, ownSubstitute);
    // Also reached when the grain names a substitute that the table does not hold.
    if (found == 0) {
        const char* paired = FindExtractForGrain(grain.GetText(GRAIN_NAME));
        if (!paired)
            return 0;
        found = FindFermentableByName(recipe, paired);
    }
    if (found == 0)
        return 0;
    KDb* db = recipe.GetDb();
    // A duplicate, so that setting the amount does not alter the table's own record.
    KData substitute(db, KData(db, found).Duplicate());
    substitute.SetInt(GRAIN_IN_RECIPE, 0);
    SetSubstituteAmount(substitute, grain, recipe.GetDouble(RECIPE_EFFICIENCY));
    return substitute.GetId();
}

// Gives the substitute the same extract as the grain. Mashed types are cut by the efficiency,
// others count in full: 100 oz of grain with yield 80 at 75 % hold 6000, which is 80 oz of an
// extract with yield 75.
void SetSubstituteAmount(KData& substitute, const KData& grain, double efficiency) {
    const double amount = grain.GetDouble(GRAIN_AMOUNT);
    double grainExtract = amount * grain.GetDouble(GRAIN_YIELD);
    if (IsMashedType(grain.GetInt(GRAIN_TYPE)))
        grainExtract *= efficiency / 100;
    double yield = substitute.GetDouble(GRAIN_YIELD);
    if (IsMashedType(substitute.GetInt(GRAIN_TYPE)))
        yield *= efficiency / 100;
    // Without a yield (or an efficiency) to divide by, the amount stays.
    substitute.SetDouble(GRAIN_AMOUNT, yield > 0 ? grainExtract / yield : amount);
}

int FindFermentableByName(const KData& recipe, const wxString& name) {
    return FindInTable(recipe.GetDb(), TABLE_GRAIN, GRAIN_NAME, name);
}

void ConvertExtractToAllGrain(KData& recipe, int targetType, const KData& defaultGrain) {
    ConversionStart start;
    if (!BeginConversion(recipe, start))
        return;
    KDb* db = recipe.GetDb();
    KData& list = start.list;
    double low = 0;
    double high = 0;
    // `high` is needed below: an extract whose colour equals it is treated as the darkest.
    CalcColorAdjustRange(recipe, low, high, start.targets.color);

    // A Partial Mash keeps its extracts and mashes some of the default grain.
    if (targetType == RECIPE_PARTIAL_MASH) {
        // The new grain is 11 % of the bill as it was: 17.6 oz for 160 oz.
        AppendCopy(list, defaultGrain, start.grainWeight * kPartialMashNewGrain);
        SetDefaultMash(recipe);
        FinishConversion(recipe, targetType, start.targets, true);
        return;
    }

    // The extracts leave the list, last first, and are replaced in that order.
    KScopedRecord extracts(db, CreateTemporaryList(db, kTemporaryListId, TABLE_GRAIN, "Temp_Late_Items"));
    // A copy of the ids, as detaching changes the list during the loop.
    const std::vector<int> ids = list.GetItemIds();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        const KData item(db, *it);
        const int type = item.GetInt(GRAIN_TYPE);
        if (IsGrainItem(item) && (type == GRAINTYPE_EXTRACT || type == GRAINTYPE_DRY_EXTRACT)) {
            // All extracts are taken out before the first is replaced, so the list then holds only
            // what stays and the new grains.
            list.DetachItemById(*it);
            extracts->AddItem(*it);
        }
    }
    for (int id : extracts->GetItemIds()) {
        KData extract(db, id);
        // Deleted only after a successful replacement. On false the extract has gone back into the
        // recipe's list and must live on.
        if (ReplaceExtractWithGrains(recipe, extract, defaultGrain, list, extract.GetDouble(GRAIN_COLOR) == high))
            extract.Delete();
    }
    SetDefaultMash(recipe);
    FinishConversion(recipe, targetType, start.targets, false);
}

// True means grains for the extract were appended and the caller may delete it; false means it was
// put back into the list unchanged. The caller must have detached it first, or it would be listed
// twice.
bool ReplaceExtractWithGrains(KData& recipe, const KData& extract, const KData& defaultGrain, KData& list,
                              bool darkest) {
    KDb* db = recipe.GetDb();
    // Looked up before the cases are told apart, so a missing companion stops the replacement even
    // where only the default grain would be used.
    const int companionId = FindCompanionGrain(recipe, extract, defaultGrain);
    if (companionId == 0) {
        VShowMessage(GetResText(kTextNoCompanionGrain), wxOK, "Message");
        list.AddItem(extract.GetId());
        return false;
    }
    KScopedRecord companion(db, companionId);
    const double efficiency = recipe.GetDouble(RECIPE_EFFICIENCY);
    // Yield times amount, the extract's total to be matched by the grains.
    const double points = extract.GetDouble(GRAIN_YIELD) * extract.GetDouble(GRAIN_AMOUNT);
    const bool wheat = IsWheat(extract);

    if (wheat) {
        // With 6000 points and both malts at a mashed yield of 60, the default grain gets 3600 /
        // 60 = 60 oz and the wheat malt 2400 / 60 = 40 oz. Without wheat malt in the table the
        // extract goes on to the colour mix below.
        if (const int wheatMalt = FindFermentableByName(recipe, kWheatMalt)) {
            const KData malt(db, wheatMalt);
            AppendCopy(list, defaultGrain, points * (1 - kWheatMaltShare) / MashedYield(defaultGrain, efficiency));
            AppendCopy(list, malt, points * kWheatMaltShare / MashedYield(malt, efficiency));
            return true;
        }
    }
    // Only the darkest extract, and wheat without its malt, is mixed to colour.
    if (!wheat && !darkest) {
        AppendCopy(list, defaultGrain, points / std::max(defaultGrain.GetDouble(GRAIN_YIELD), kLeastGrainYield));
        return true;
    }

    // The default grain and the companion mixed to the extract's colour; a
    // companion of the default grain's colour cannot shift it.
    const double defaultColor = defaultGrain.GetDouble(GRAIN_COLOR);
    const double companionColor = companion->GetDouble(GRAIN_COLOR);
    double share = 0;
    // Linear between the two colours: an extract of 12 SRM with grains of 2 and 42 gives (12 - 2)
    // / (42 - 2) = 0.25. Of 6000 points at mashed yields of 60, the companion then gets 25 oz and
    // the default grain 75 oz.
    if (companionColor != defaultColor)
        share = (extract.GetDouble(GRAIN_COLOR) - defaultColor) / (companionColor - defaultColor);
    // A colour outside the two grains' range would make one of the amounts negative; it takes one
    // grain alone instead.
    share = std::min(std::max(share, 0.0), 1.0);
    const double companionAmount = points * share / MashedYield(*companion, efficiency);
    const double defaultAmount = points * (1 - share) / MashedYield(defaultGrain, efficiency);
    if (companionAmount > 0)
        AppendCopy(list, *companion, companionAmount);
    if (defaultAmount > 0)
        AppendCopy(list, defaultGrain, defaultAmount);
    return true;
}

// Picks a crystal malt when the extract is darker than the default grain, else a pale malt. The
// result is a duplicate or a newly made grain, so the caller can hold it as a scoped record
// without touching the table's entry. 0 comes back only without a fermentables list.
int FindCompanionGrain(const KData& recipe, const KData& extract, const KData& defaultGrain) {
    KDb* db = recipe.GetDb();
    const int tableList = db->GetTableList(TABLE_GRAIN);
    if (tableList == 0) {
        VASSERT(false);
        return 0;
    }
    // Gathered in a list of their own, so that the sorting leaves the table's order alone.
    KScopedRecord candidates(db, CreateTemporaryList(db, kTemporaryListId, TABLE_GRAIN, "Temp"));
    for (int id : KData(db, tableList).GetItemIds()) {
        const KData record(db, id);
        const wxString name = record.GetText(GRAIN_NAME);
        if (IsGrainItem(record) && (name.Contains(kPaleMalt) || name.Contains(kCrystalMalt)))
            candidates->AddItem(id);
    }
    // The loops below take the first match, so this order decides which malt is chosen; equal
    // colours go by name.
    candidates->SortList({GRAIN_COLOR, GRAIN_NAME});

    const double extractColor = extract.GetDouble(GRAIN_COLOR);
    if (extractColor > defaultGrain.GetDouble(GRAIN_COLOR)) {
        // Three times the extract's colour, so that a minor share of the malt is enough to reach
        // it.
        const double target = 3 * extractColor;
        for (int id : candidates->GetItemIds()) {
            const KData record(db, id);
            if (record.GetText(GRAIN_NAME).Contains(kCrystalMalt) && record.GetDouble(GRAIN_COLOR) > target)
                return record.Duplicate();
        }
        // The next step of 20 above the target: 36 gives 40, and exactly 40 gives 60. Targets
        // below 10 give 10.
        const int lovibond = target < 10 ? 10 : (static_cast<int>(target / 20) + 1) * 20;
        return NewGrain(db, wxString::Format("Caramel/Crystal - %dL", lovibond), lovibond, 0, 20, 13, false, 75);
    }
    for (int id : candidates->GetItemIds()) {
        const KData record(db, id);
        if (record.GetText(GRAIN_NAME).Contains(kPaleMalt))
            return record.Duplicate();
    }
    return NewGrain(db, kPaleMalt, 3, 140, 100, 12.3, true, 79);
}

void SetDefaultMash(KData& recipe) {
    KDb* db = recipe.GetDb();
    KData mash(db, recipe.GetInt(RECIPE_MASH));
    // Fills in only a mash without steps; one that has steps is kept as it is. If the default
    // profile is not in the table the mash stays empty.
    if (!mash.IsValid() || mash.GetInt(MASH_NUM_STEPS) != 0)
        return;
    if (const int found = FindInTable(db, TABLE_MASH, MASH_NAME, kDefaultMash))
        mash.CopyFrom(KData(db, found));
}

// Grains count as the same when name, colour and type all match. The first one stays, with its
// other fields, and takes the summed amount: 10, 5 and 3 oz become 18 oz.
void MergeDuplicateGrains(KData& recipe) {
    KData list;
    if (!OpenIngredientList(recipe, list))
        return;
    KDb* db = recipe.GetDb();
    for (int i = 0; i < list.GetItemCount(); ++i) {
        KData kept(db, list.GetItem(i));
        if (!IsGrainItem(kept))
            continue;
        // Runs backwards because removing an item moves those behind it forward; going up would
        // skip the next one.
        for (int j = list.GetItemCount() - 1; j > i; --j) {
            const KData other(db, list.GetItem(j));
            if (IsGrainItem(other) && other.GetText(GRAIN_NAME) == kept.GetText(GRAIN_NAME) &&
                other.GetDouble(GRAIN_COLOR) == kept.GetDouble(GRAIN_COLOR) &&
                other.GetInt(GRAIN_TYPE) == kept.GetInt(GRAIN_TYPE)) {
                // Added before the removal, while the other item can still be read.
                kept.SetDouble(GRAIN_AMOUNT, kept.GetDouble(GRAIN_AMOUNT) + other.GetDouble(GRAIN_AMOUNT));
                list.RemoveItem(j);
            }
        }
    }
}

void DropTinyGrains(KData& recipe) {
    // Taken once, so each item is measured against the same bill even as others are removed. In
    // 160 oz, less than 0.32 oz is dropped.
    const double grainWeight = recipe.GetDouble(RECIPE_GRAIN_WEIGHT);
    KData list;
    // Without a positive weight there is nothing to divide by, and nothing is removed.
    if (!(grainWeight > 0) || !OpenIngredientList(recipe, list))
        return;
    // Backwards, so that a removal does not shift the positions still to be visited.
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
        const KData item(recipe.GetDb(), list.GetItem(i));
        if (IsGrainItem(item) && item.GetDouble(GRAIN_AMOUNT) / grainWeight * 100 < kTinyGrainPercent)
            list.RemoveItem(i);
    }
}
