/*
 * Changes ingredient amounts so that a recipe meets a target gravity, colour or bitterness.
 * Fermentables drive all three figures, so each step that moves them rescales the hops afterwards,
 * and a colour pass also brings the gravity back. Colour has no direct solution: passes are
 * repeated on copies of the recipe until the target is near or a pass hardly moves it. The amounts
 * are written to the item records, and the figures are read from the recipe again after each
 * change, so a value to be kept must be read before the amounts move.
 */
#include "Zymora2/recipe/ZYRecipeScaling.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/KScopedRecord.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/ZymoraBitterness.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeBitterness.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/recipe/ZYRecipeItems.h"
#include "Zymora2/recipe/ZYRecipeSubLists.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextTargetOgTooLow = 8539;
constexpr int kTextNoBatchSize = 9150;
constexpr double kFlOzPerGallon = 128;
constexpr double kPoundsPerOunce = 0.0625;
constexpr double kLeastHoppedExtractGallons = 0.0001;
constexpr double kSteepedGrainEfficiency = 15;  // percent, of grains steeped in an Extract recipe
constexpr int kMaxColorIterations = 40;
constexpr double kColorStall = 0.005;    // SRM: a pass that moves less has converged
constexpr double kColorReached = 0.049;  // SRM
constexpr double kLightestTarget = 1;    // SRM targets of the reachable range
constexpr double kDarkestTarget = 150;

// Gravity points: 1.050 gives 50.
double Points(double gravity) { return (gravity - 1) * 1000; }

bool IsGrain(const KData& item) { return item.GetTableId() == TABLE_GRAIN; }

// The types that skip the mash and so give their extract whole. Every other type is taken at an
// efficiency by ExtractOf.
bool IsUnmashed(int grainType) {
    return grainType == GRAINTYPE_EXTRACT || grainType == GRAINTYPE_SUGAR || grainType == GRAINTYPE_DRY_EXTRACT;
}

// Morey's formula, colour units (SRM x pounds) per gallon to SRM, and back.
double MoreySrm(double unitsPerGallon) { return 1.4922 * std::pow(std::max(unitsPerGallon, 0.0), 0.6859); }
// The constants are the inverse of those above: 0.67015 is 1 / 1.4922 and 1.45794 is 1 / 0.6859. A
// change to one line needs the matching change in the other. Negative input is raised to 0 because
// a negative base with a fractional exponent gives no number.
double MoreyUnitsPerGallon(double srm) { return std::pow(0.67015 * std::max(srm, 0.0), 1.45794); }

// What the recipe's grains are worked with during one colour pass.
struct ColorBill {
    int recipeType;
    double efficiency;  // percent
    double weight;      // of every fermentable at the start of the pass, oz
};

// The gravity points per gallon (as pounds x percent / 100) that `ounces` of a
// fermentable add: extracts and sugars whole, grains at the mash efficiency,
// or steeped in an Extract recipe.
double ExtractOf(const KData& grain, double ounces, const ColorBill& bill) {
    const double yield = grain.GetDouble(GRAIN_YIELD);
    if (IsUnmashed(grain.GetInt(GRAIN_TYPE)))
        return ounces * yield / 100 * kPoundsPerOunce;
    const double efficiency = bill.recipeType == RECIPE_EXTRACT ? kSteepedGrainEfficiency : bill.efficiency;
    // The 1600 joins 16 oz to the pound with the 100 of the percent efficiency. For 16 oz at a
    // yield of 80 and an efficiency of 75 the result is 0.6, where an extract of the same weight
    // and yield gives 0.8. Negative ounces give negative extract, which the colour pass uses for
    // grain taken away.
    return efficiency * ounces * yield / 100 / 1600;
}

// How far a colour pass may raise a grain: its max_in_batch with a margin,
// and in a Partial Mash recipe a grain at least a quarter of the bill.
double ColorCap(const KData& grain, const ColorBill& bill) {
    // For a max_in_batch of 5 in a bill of 160 oz the cap is (5 + 15) * 160 / 100 = 32 oz; in a
    // Partial Mash recipe a grain may go to 40 oz instead.
    double cap = (grain.GetDouble(GRAIN_MAX_IN_BATCH) + 15) * bill.weight / 100;
    if (bill.recipeType == RECIPE_PARTIAL_MASH && grain.GetInt(GRAIN_TYPE) == GRAINTYPE_GRAIN)
        cap = std::max(cap, 0.25 * bill.weight);
    return cap;
}

// A new amount within 0 and the cap; one that is no number keeps the old.
double Clamp(double amount, double cap, double old) {
    // The test comes first because std::min and std::max do not reliably filter a value that is no
    // number. A cap below the old amount does pull the amount down.
    if (!std::isfinite(amount) || !std::isfinite(cap))
        return old;
    return std::min(std::max(amount, 0.0), cap);
}

// The amount of one hop that gives `ibu` by the formula the recipe's
// bitterness uses; an aroma hop always by the aroma formula.
double HopAmountFor(const KData& hop, double ibu, double gravity, double gallons) {
    const double alpha = hop.GetDouble(HOP_ALPHA);
    const double minutes = hop.GetDouble(HOP_BOIL_TIME);
    if (hop.GetInt(HOP_USE) == HOPUSE_AROMA)
        return Zymora::AromaHopAmount(ibu, alpha, minutes, gravity, gallons);
    // Any option value other than Rager or Garetz is worked by Tinseth, so a formula added to the
    // option also needs a case here.
    switch (VOptionInt(OPT_HOP_FORMULA)) {
    case IBU_RAGER:
        return Zymora::RagerHopAmount(ibu, alpha, minutes, gravity, gallons);
    case IBU_GARETZ:
        return Zymora::GaretzHopAmount(ibu, alpha, minutes, gravity, gallons);
    default:
        return Zymora::TinsethHopAmount(ibu, alpha, minutes, gravity, gallons);
    }
}

wxString ColorText(double srm) {
    const int unit = VOptionInt(OPT_UNIT_COLOR);
    wxString text;
    VFormatNumber(text, VOptionInt(OPT_DECIMALS_COLOR), 0, VConvertColor(UNIT_SRM, unit, srm));
    text << " " << VUnitName(unit);
    return text;
}

}  // namespace

bool HasBatchSizeToScale(const KData& recipe) { return recipe.GetDouble(RECIPE_BATCH_SIZE) > 0; }

// The variant for commands started by the user: it explains the refusal in a message, where
// HasBatchSizeToScale just answers.
bool ConfirmBatchSizeToScale(const KData& recipe) {
    if (HasBatchSizeToScale(recipe))
        return true;
    VShowMessage(GetResText(kTextNoBatchSize), wxOK, "Message");
    return false;
}

// Multiplies every fermentable by the same factor, so their shares of the bill stay as they are.
// Going from 1.040 to 1.050 gives 50 / 40 = 1.25, and 80 oz become 100 oz.
void ScaleToTargetGravity(KData& recipe, double targetOg) {
    if (!HasBatchSizeToScale(recipe))
        return;
    // Read before the amounts change, since bitterness depends on gravity; the last step scales
    // the hops back to this value.
    const double ibu = recipe.GetDouble(RECIPE_IBU);
    const double currentPoints = Points(recipe.GetDouble(RECIPE_EST_OG));
    // Written as a negated comparison so that a gravity that is no number is turned away along
    // with 0, before it can become a divisor.
    if (!(currentPoints > 0))
        return;
    const double targetPoints = Points(targetOg);
    if (!(targetPoints > 0)) {
        VShowMessage(GetResText(kTextTargetOgTooLow), wxOK, "Message");
        return;
    }
    KData list;
    if (!OpenIngredientList(recipe, list))
        return;
    const double ratio = targetPoints / currentPoints;
    for (int itemId : list.GetItemIds()) {
        KData item(recipe.GetDb(), itemId);
        if (IsGrain(item))
            item.SetDouble(GRAIN_AMOUNT, item.GetDouble(GRAIN_AMOUNT) * ratio);
    }
    ScaleHopsToTargetIbu(recipe, ibu);
}

// Scales the bittering hops by one common ratio and solves each hop's formula for the new amount.
// Answers true without a change when the target is already met, and false when there is nothing to
// scale from.
bool ScaleHopsToTargetIbu(KData& recipe, double targetIbu) {
    if (!HasBatchSizeToScale(recipe))
        return false;
    const double current = recipe.GetDouble(RECIPE_IBU);
    if (VIsZero(targetIbu - current))
        return true;
    // With no bitterness now there is no ratio to form. A target of zero is refused as well: hops
    // brought to zero bitterness are skipped below and could not be scaled up again.
    if (VIsZero(current) || VIsZero(targetIbu))
        return false;
    KData list;
    if (!OpenIngredientList(recipe, list))
        return false;

    const double gravity = recipe.GetDouble(RECIPE_PRE_BOIL_OG);
    // In fluid ounces, as CalcHopIbu is given it; the amount formulas are given gallons instead.
    const double volume = recipe.GetDouble(RECIPE_BATCH_SIZE) + recipe.GetDouble(RECIPE_TRUB_LOSS);
    const double utilization = GetLinkedNumber(recipe, RECIPE_EQUIPMENT, EQUIP_HOP_UTILIZATION);
    const bool isExtract = recipe.GetInt(RECIPE_TYPE) == RECIPE_EXTRACT;
    const double gallons = volume / kFlOzPerGallon;
    const double hoppedGallons = std::max(gallons, kLeastHoppedExtractGallons);

    // Each hop that may bitter, with its present bitterness; every hop counts.
    std::vector<std::pair<KData, double>> hops;
    double extractIbu = 0;
    for (int itemId : list.GetItemIds()) {
        KData item(recipe.GetDb(), itemId);
        if (item.GetTableId() == TABLE_HOPS) {
            if (item.GetInt(HOP_USE) == HOPUSE_DRY_HOP)
                continue;
            const double ibu = CalcHopIbu(item, isExtract, IBU_SELECTED, gravity, volume, utilization);
            // A negative result or one that is no number is stored as 0, which makes the loop
            // below leave that hop's amount alone.
            hops.emplace_back(item, ibu > 0 && !VIsZero(ibu) ? ibu : 0);
        } else if (IsGrain(item) && item.GetInt(GRAIN_TYPE) == GRAINTYPE_EXTRACT) {
            const double perPoundAndGallon = item.GetDouble(GRAIN_IBU_GAL_PER_LB);
            // An extract rated 10 at 64 oz in 5 gallons adds 10 * 64 * 0.0625 / 5 = 8 IBU.
            if (perPoundAndGallon > 0)
                extractIbu += perPoundAndGallon * item.GetDouble(GRAIN_AMOUNT) * kPoundsPerOunce / hoppedGallons;
        }
    }

    // Hopped extract keeps its amount: its bitterness comes off both sides.
    double hopIbu = current > extractIbu ? current - extractIbu : current;
    const double neededIbu = targetIbu > extractIbu ? targetIbu - extractIbu : 0;
    if (hopIbu == 0)
        hopIbu = 0.01;
    const double ratio = neededIbu / hopIbu;

    for (auto& [hop, ibu] : hops) {
        if (VIsZero(ibu))
            continue;
        // The amount formulas know nothing of the utilization factor, so it is divided out first:
        // 20 IBU at a factor of 0.8 and a ratio of 0.5 ask the formula for 12.5. A factor of 0 is
        // replaced by 1 to keep the division finite.
        double factor = HopUtilizationFactor(hop, isExtract, utilization);
        if (factor == 0)
            factor = 1;
        hop.SetDouble(HOP_AMOUNT, HopAmountFor(hop, ibu / factor * ratio, gravity, gallons));
    }
    return true;
}

// Estimates how far the colour can move by doubling each grain's share in turn, without changing
// the recipe. Without weight, batch size or list both ends are the present colour and the answer
// is false.
bool CalcColorAdjustRange(KData& recipe, double& low, double& high, double targetColor) {
    const double color = recipe.GetDouble(RECIPE_EST_COLOR);
    const double weight = recipe.GetDouble(RECIPE_GRAIN_WEIGHT);
    const double batchSize = recipe.GetDouble(RECIPE_BATCH_SIZE);
    low = high = color;
    KData list;
    if (!(weight > 0) || !(batchSize > 0) || !OpenIngredientList(recipe, list))
        return false;
    const double batchGallons = batchSize / kFlOzPerGallon;
    const bool darkening = targetColor > color;
    // A start value meant to lie above any estimate, so the first grain tried replaces it. The
    // upper end starts at the present colour instead.
    low = 1000;
    for (int itemId : list.GetItemIds()) {
        const KData item(recipe.GetDb(), itemId);
        if (!IsGrain(item))
            continue;
        const double amount = item.GetDouble(GRAIN_AMOUNT);
        const double itemColor = item.GetDouble(GRAIN_COLOR);
        // A dark grain already past its cap cannot darken further, and an
        // absent one cannot be taken out to lighten.
        if (darkening && itemColor >= targetColor && amount / weight >= (item.GetDouble(GRAIN_MAX_IN_BATCH) + 5) / 100)
            continue;
        if (amount <= 0 && color > targetColor && itemColor > targetColor)
            continue;
        // Doubled but at most the whole bill. The rest is taken at the recipe's present colour: 16
        // oz of a 60 grain in 160 oz at colour 10 has a share of 0.2 and gives (0.8 * 10 * 160 +
        // 60 * 0.2 * 160) * 0.0625 = 200 units.
        const double share = std::min(2 * amount / weight, 1.0);
        const double units = ((1 - share) * color * weight + itemColor * share * weight) * kPoundsPerOunce;
        const double reached = MoreySrm(units / batchGallons);
        high = std::max(high, reached);
        low = std::min(low, reached);
    }
    // The lower end still holds its start value when every grain was passed over, so there is no
    // range to report.
    if (low > high) {
        low = high = 0;
        return false;
    }
    return low != high;
}

// Counts every record of the grain table, so extracts and sugars are included.
double SumGrainAmounts(const KData& list) {
    double sum = 0;
    for (int itemId : list.GetItemIds()) {
        const KData item(list.GetDb(), itemId);
        if (IsGrain(item))
            sum += item.GetDouble(GRAIN_AMOUNT);
    }
    return sum;
}

// One step towards the target colour: moves the colouring grains, lets the others make up the
// extract, then restores the gravity. Works directly on the items of the recipe it is given and
// answers the colour reached, or the present colour when there are no grains.
double AdjustColorPass(KData& recipe, double targetColor) {
    const double og = recipe.GetDouble(RECIPE_EST_OG);
    const double color = recipe.GetDouble(RECIPE_EST_COLOR);
    double low = 0;
    double high = 0;
    CalcColorAdjustRange(recipe, low, high, targetColor);

    KData list;
    if (!OpenIngredientList(recipe, list))
        return color;
    KDb* db = recipe.GetDb();
    // A list of the fermentables alone. It holds the ids of the recipe's own items, so the amounts
    // set through it change the recipe.
    KScopedRecord grains(db, CreateTemporaryList(db, TABLE_GRAIN, TABLE_GRAIN, "GrainsSort"));
    for (int itemId : list.GetItemIds()) {
        if (IsGrain(KData(db, itemId)))
            grains->AddItem(itemId);
    }
    if (grains->GetItemCount() == 0)
        return color;

    const double gallons = (recipe.GetDouble(RECIPE_BATCH_SIZE) + recipe.GetDouble(RECIPE_TRUB_LOSS)) / kFlOzPerGallon;
    double unitsNow = MoreyUnitsPerGallon(color) * gallons;
    if (unitsNow == 0)
        unitsNow = 0.1;
    // Both totals use the same volume. The difference is negative when the recipe is to become
    // lighter, which makes the colouring grains shrink.
    const double unitsNeeded = MoreyUnitsPerGallon(targetColor) * gallons - unitsNow;
    const ColorBill bill{recipe.GetInt(RECIPE_TYPE), recipe.GetDouble(RECIPE_EFFICIENCY), SumGrainAmounts(*grains)};

    // The grains that carry the colour move by their share of the colour
    // needed; the extract they add or take away is counted.
    double extractMoved = 0;
    double fixedWeight = 0;
    for (int itemId : grains->GetItemIds()) {
        KData grain(db, itemId);
        const double itemColor = grain.GetDouble(GRAIN_COLOR);
        const double before = grain.GetDouble(GRAIN_AMOUNT);
        // Grains paler than the target, or no darker than the low end, stay fixed in this loop,
        // unless they reach the high end of the range. Their weight is summed for the second loop.
        if ((targetColor > itemColor || itemColor <= low) && itemColor < high) {
            fixedWeight += before;
            continue;
        }
        double amount = before;
        if (itemColor > 0) {
            const double units = itemColor * before * kPoundsPerOunce;
            // Each grain takes on the needed units in proportion to those it gives now. With 200
            // units now and 100 needed, 16 oz of a 60 grain give 60 units, should give 90 and
            // become 90 * 16 / 60 = 24 oz. A grain without colour is left out because its colour
            // is the divisor.
            amount = (units / unitsNow * unitsNeeded + units) * 16 / itemColor;
        }
        amount = Clamp(amount, ColorCap(grain, bill), before);
        const double change = amount - before;
        if (change != 0)
            extractMoved += ExtractOf(grain, change, bill);
        grain.SetDouble(GRAIN_AMOUNT, amount);
    }

    // The fixed grains give up (or take back) that extract by weight share.
    if (fixedWeight > 0 && extractMoved != 0) {
        for (int itemId : grains->GetItemIds()) {
            KData grain(db, itemId);
            const double itemColor = grain.GetDouble(GRAIN_COLOR);
            if (!(itemColor < high && (itemColor <= targetColor || itemColor <= low)) ||
                grain.GetDouble(GRAIN_YIELD) == 0)
                continue;
            const double amount = grain.GetDouble(GRAIN_AMOUNT);
            const double extract = ExtractOf(grain, amount, bill);
            // A fermentable that gives no extract has none to give up.
            if (!(extract > 0))
                continue;
            // Of 160 oz fixed weight, a grain of 80 oz with an extract of 4 facing 0.4 moved
            // becomes 80 * (1 - 80 * 0.1 / 160) = 76 oz. When extract was taken away the sign
            // turns and it grows to 84 oz. A grain with no more extract than was moved goes to 0.
            const double adjusted =
                extract > extractMoved ? amount * (1 - amount * (extractMoved / extract) / fixedWeight) : 0;
            grain.SetDouble(GRAIN_AMOUNT, Clamp(adjusted, ColorCap(grain, bill), amount));
        }
    }

    // The exchange of extract is approximate, because caps and skipped grains leave a remainder;
    // scaling to the gravity read at the start removes it.
    ScaleToTargetGravity(recipe, og);
    return recipe.GetDouble(RECIPE_EST_COLOR);
}

bool AdjustColorToTarget(KData& recipe, double targetColor) {
    double low = 0;
    double high = 0;
    if (!CalcColorAdjustRange(recipe, low, high, targetColor))
        return false;
    // Kept from before the first pass, because a pass reads the bitterness only after its grains
    // have moved and so holds a shifted value. The hops are set back to this one at the end.
    const double ibu = recipe.GetDouble(RECIPE_IBU);
    KDb* db = recipe.GetDb();
    KScopedRecord current(db, recipe.Duplicate());
    KScopedRecord trial(db, recipe.Duplicate());
    for (int i = 0; i < kMaxColorIterations; ++i) {
        // The range is worked out again for each pass, as the amounts have changed. When nothing
        // can move any more, the state reached so far is taken over.
        if (!CalcColorAdjustRange(*current, low, high, targetColor)) {
            recipe.CopyFrom(*current);
            break;
        }
        const double before = current->GetDouble(RECIPE_EST_COLOR);
        trial->CopyFrom(*current);
        const double reached = AdjustColorPass(*trial, targetColor);
        // Ends when a pass gained less than 0.005 or the colour is close enough: for a target of
        // 12, 11.96 is off by 0.04 and will do.
        if (std::fabs(reached - before) < kColorStall || std::fabs(reached - targetColor) < kColorReached) {
            recipe.CopyFrom(*trial);
            break;
        }
        current->CopyFrom(*trial);
    }
    ScaleHopsToTargetIbu(recipe, ibu);
    // False does not mean unchanged: the recipe may have taken the nearest colour the passes could
    // reach.
    return std::fabs(recipe.GetDouble(RECIPE_EST_COLOR) - targetColor) < kColorReached;
}

// The order matters. Scaling to the gravity alters the amounts and with them the colour, so the
// colour is set a second time; the bitterness comes last because it changes hop amounts alone. The
// answer speaks for the bitterness step, not for colour or gravity.
bool RestoreRecipeTargets(KData& recipe, double og, double color, double ibu) {
    AdjustColorToTarget(recipe, color);
    ScaleToTargetGravity(recipe, og);
    AdjustColorToTarget(recipe, color);
    return ScaleHopsToTargetIbu(recipe, ibu);
}

bool CalcTargetColorRange(KData& recipe, double& low, double& high) {
    KScopedRecord copy(recipe.GetDb(), recipe.Duplicate());
    AdjustColorToTarget(*copy, kLightestTarget);
    low = copy->GetDouble(RECIPE_EST_COLOR);
    // The second search must start from the recipe as it stands, not from the lightened copy.
    copy->CopyFrom(recipe);
    AdjustColorToTarget(*copy, kDarkestTarget);
    high = copy->GetDouble(RECIPE_EST_COLOR);
    return low != high;
}

// Working out the range means two full searches, up to 80 passes, so the text is kept in the
// message field and reused while that is not empty. After a change to the grains the field has to
// be emptied for a new range to appear.
void ColorAdjustRangeText(KData& recipe, wxString& text) {
    text = recipe.GetText(RECIPE_COLOR_ADJUST_MESSAGE);
    if (!text.empty())
        return;
    double low = 0;
    double high = 0;
    CalcTargetColorRange(recipe, low, high);
    text = ColorText(low) + " - " + ColorText(high);
    recipe.SetText(RECIPE_COLOR_ADJUST_MESSAGE, text);
}

void DeclareRecipeScalingFields(KSchema* recipe) {
    recipe->AddComputedText(RECIPE_COLOR_ADJ_RANGE, "color_adj_range", ColorAdjustRangeText, 0);
    // Wide enough for both ends of the range with their units.
    recipe->SetControlSize(RECIPE_COLOR_ADJ_RANGE, 200, -1);
}
