/*
 * Works out a recipe's IBU and alpha-acid units and declares them as computed fields.
 * CalcRecipeIbu and SumHopIbu both go through BoilWithShares, which reads the boil's figures once
 * into a HopBoil and, when shares are asked for, gathers them in a ShareWriting that is stored
 * only after the last step. SumHopIbu boils at the gravity it is given; CalcRecipeIbu takes the
 * pre-boil gravity or, with late extract, weighs one BoilHops pass per schedule step by its
 * length. In each pass CalcHopIbu applies the formula and HopUtilizationFactor corrects its
 * result.
 */
#include "Zymora2/recipe/ZYRecipeBitterness.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VError.h"
#include "Zymora2/brewing/ZymoraBitterness.h"
#include "Zymora2/brewing/ZymoraValidators.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/recipe/ZYRecipeGravity.h"
#include "Zymora2/recipe/ZYRecipeItems.h"
#include "Zymora2/recipe/ZYStyleChecks.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"

namespace {

constexpr double kFlOzPerGallon = 128;
constexpr double kOuncesPerPound = 16;
constexpr double kShortestBitteringBoil = 15;  // minutes: shorter boils add no alpha-acid units
constexpr double kNoHopWeight = 0.001;         // so that a weightless hop bill gives 0 %
// Floor for the divisor of a hopped extract's IBU, so that a recipe without volume does not divide
// by zero.
constexpr double kLeastHoppedExtractGallons = 0.0001;

// An option's percentage change as a factor: 0 leaves a value, -10 is 90 %.
double ChangeFactor(int optionId) { return (VOptionDouble(optionId) + 100) / 100; }

// A known method comes back unchanged, so resolving twice, as OpenHopBoil and CalcHopIbu do, is
// harmless. IBU_SELECTED (-1) and other values fall through to the option.
int ResolvedMethod(int method) {
    if (method == IBU_TINSETH || method == IBU_RAGER || method == IBU_GARETZ)
        return method;
    return VOptionInt(OPT_HOP_FORMULA);
}

// What every hop of one recipe boils in, read once per calculation.
struct HopBoil {
    KData list;
    double volume;       // batch and trub, fl oz
    double utilization;  // the equipment's, percent
    bool isExtract;
    int method;
};

// False means there is no ingredient list and the other members of `boil` are unset, so the caller
// must not go on with it.
bool OpenHopBoil(const KData& recipe, int method, HopBoil& boil) {
    if (!OpenIngredientList(recipe, boil.list))
        return false;
    boil.volume = recipe.GetDouble(RECIPE_BATCH_SIZE) + recipe.GetDouble(RECIPE_TRUB_LOSS);
    // Enters each hop's result as a plain factor of utilisation / 100: at 100 the formula's figure
    // stands, at 0 every hop gives 0.
    boil.utilization = GetLinkedNumber(recipe, RECIPE_EQUIPMENT, EQUIP_HOP_UTILIZATION);
    // True for an Extract recipe alone: a Partial Mash recipe still gets the first-wort and mash
    // options.
    boil.isExtract = recipe.GetInt(RECIPE_TYPE) == RECIPE_EXTRACT;
    boil.method = ResolvedMethod(method);
    return true;
}

// The hops' shares of one calculation: each hop's IBU summed over the boil's
// steps, each step's times its `weight`, written once all steps are boiled so
// that a hop whose share stays the same is left as it was.
struct ShareWriting {
    double weight = 1;
    double hopWeight = kNoHopWeight;
    // Keyed by item id, in no fixed order; the shares do not depend on each other, so the order of
    // writing them does not matter.
    std::unordered_map<int, double> ibuByHop;
};

ShareWriting SharesOf(KData& recipe) {
    ShareWriting writing;
    const double hopWeight = recipe.GetDouble(RECIPE_TOTAL_HOPS);
    writing.hopWeight = hopWeight > 0 ? hopWeight : kNoHopWeight;
    return writing;
}

// A recipe's file keeps a hop's shares to seven decimals, so a share worked
// out again at full precision never equals the one read back: within that
// rounding it is the same figure, and the hop stays as it was read, so that
// only looking at a recipe never marks it changed.
void WriteShare(KData& item, int fieldId, double share) {
    constexpr double kSameFigure = 1e-6;
    const double stored = item.GetDouble(fieldId);
    // The tolerance is relative above 1 and absolute below it: a stored 25 is left alone up to a
    // difference of 0.000025, a stored 0.2 up to 0.000001. Rounding to seven decimals is off by at
    // most 0.00000005, well inside both.
    if (std::fabs(share - stored) > kSameFigure * std::max({1.0, std::fabs(share), std::fabs(stored)}))
        item.SetDouble(fieldId, share);
}

void WriteShares(const HopBoil& boil, const ShareWriting& writing) {
    KDb* db = boil.list.GetDb();
    // Holds the hops alone, since BoilHops makes no entry for a hopped extract; that extract's IBU
    // is in the total but in no share.
    for (const auto& [itemId, ibu] : writing.ibuByHop) {
        KData item(db, itemId);
        WriteShare(item, HOP_IBU_CONTRIBUTION, ibu);
        // The share by weight, not by bitterness: 1 oz in a bill of 4 oz is 25 %.
        WriteShare(item, HOP_HOP_PERCENT, item.GetDouble(HOP_AMOUNT) * 100 / writing.hopWeight);
    }
}

// The hops and hopped extracts boiled at one gravity.
double BoilHops(const HopBoil& boil, double gravity, double& aau, ShareWriting* writing) {
    KDb* db = boil.list.GetDb();
    const double hoppedGallons = std::max(boil.volume / kFlOzPerGallon, kLeastHoppedExtractGallons);
    double ibu = 0;
    // Starts over on each pass. The units do not depend on gravity, so after several steps `aau`
    // holds the recipe's figure once rather than a multiple of it.
    aau = 0;
    for (int itemId : boil.list.GetItemIds()) {
        KData item(db, itemId);
        const int table = item.GetTableId();
        if (table == TABLE_HOPS) {
            const double hopIbu = CalcHopIbu(item, boil.isExtract, boil.method, gravity, boil.volume, boil.utilization);
            // Adds to the hop's entry because a late-extract boil comes through here once per
            // step. The weight applies to the share only; the returned IBU is unweighted and
            // BoilRecipe weighs it.
            if (writing)
                writing->ibuByHop[itemId] += writing->weight * hopIbu;
            ibu += hopIbu;
            aau += CalcHopBitteringUnits(item);
        } else if (table == TABLE_GRAIN && item.GetInt(GRAIN_TYPE) == GRAINTYPE_EXTRACT) {
            // A hopped extract brings its bitterness ready made, so neither gravity nor boil time
            // enters. With 50 IBU gallons per pound, 48 oz in 640 fl oz give 50 x 48 / 16 / 5 = 30
            // IBU.
            const double perPoundAndGallon = item.GetDouble(GRAIN_IBU_GAL_PER_LB);
            if (perPoundAndGallon > 0)
                ibu += perPoundAndGallon * item.GetDouble(GRAIN_AMOUNT) / kOuncesPerPound / hoppedGallons;
        }
    }
    return ibu;
}

// A late addition of the schedule, before it is put in order.
struct LateAddition {
    double minutes;
    wxString name;
    double points;
};

double RecipeIbu(KData& recipe) {
    double aau = 0;
    return CalcRecipeIbu(recipe, aau, IBU_SELECTED, HopShares::Write);
}

double RecipeIbuOfMethod(KData& recipe, int fieldId) {
    double aau = 0;
    // The method is the field's distance from RECIPE_IBU_TINSETH, so the three field ids must
    // follow each other in the order of IbuMethod: Tinseth 0, Rager 1, Garetz 2.
    return CalcRecipeIbu(recipe, aau, fieldId - RECIPE_IBU_TINSETH, HopShares::Leave);
}

double RecipeAau(KData& recipe) {
    double aau = 0;
    // The units come out of the full IBU calculation, so reading this field also stores the hops'
    // shares.
    CalcRecipeIbu(recipe, aau, IBU_SELECTED, HopShares::Write);
    return aau;
}

// IBU per gravity point; a gravity of 1.000 or less counts as 0.1 point.
double RecipeBitternessRatio(KData& recipe) {
    double aau = 0;
    // Leaves the hops' shares alone, as HopShares::Leave is the default. With 40 IBU and an
    // original gravity of 1.050 the ratio is 40 / 50 = 0.8.
    const double ibu = CalcRecipeIbu(recipe, aau);
    const double points = (CalcEstOg(recipe) - 1) * 1000;
    return ibu / (points > 0 ? points : 0.1);
}

void IbuMethodName(KData&, wxString& text) {
    switch (VOptionInt(OPT_HOP_FORMULA)) {
    case IBU_GARETZ:
        text = "Garetz";
        break;
    case IBU_RAGER:
        text = "Rager";
        break;
    // Any other option value reads as Tinseth, matching the default case in CalcHopIbu, so the
    // name shown is that of the formula used.
    default:
        text = "Tinseth";
        break;
    }
}

// The boil's IBU, each step of a late-extract boil weighed by its time; the
// hops' shares go into `writing` when given.
double BoilRecipe(KData& recipe, const HopBoil& boil, double& aau, ShareWriting* writing) {
    // Without late extract one pass at one gravity is enough, and the share weight stays at its
    // initial 1.
    if (!HasLateExtract(recipe))
        return BoilHops(boil, CalcPreBoilGravity(recipe, 0), aau, writing);
    const std::vector<BoilSegment> schedule = BuildLateExtractSchedule(recipe, recipe.GetDouble(RECIPE_BOIL_SIZE));
    // The schedule has at least its first step, so front() is valid even for an empty ingredient
    // list.
    const double boilTime = schedule.front().start;
    // Must come before the weights, which divide by the boil time.
    if (boilTime <= 0) {
        // No boil, no bitterness: the hops hold 0 too.
        double none = 0;
        if (writing) {
            // Weight 0 still makes an entry for every hop, so WriteShares overwrites older shares
            // with 0. The units go to `none`, and the caller's `aau` stays at the 0 BoilWithShares
            // gave it.
            writing->weight = 0;
            BoilHops(boil, 1, none, writing);
        }
        return 0;
    }
    double ibu = 0;
    for (size_t i = 0; i < schedule.size(); ++i) {
        // A step lasts until the next one starts, the last until the end of the boil. A 60-minute
        // boil with extract at 15 minutes has steps weighing 45 / 60 = 0.75 and 15 / 60 = 0.25, so
        // 30 and 26 IBU make 29.
        const double end = i + 1 < schedule.size() ? schedule[i + 1].start : 0;
        const double weight = (schedule[i].start - end) / boilTime;
        if (writing)
            writing->weight = weight;
        ibu += weight * BoilHops(boil, schedule[i].gravity, aau, writing);
    }
    return ibu;
}

// The IBU that `boilWith` boils the recipe's hops to, the hops' shares written when asked.
double BoilWithShares(KData& recipe, double& aau, int method, HopShares shares,
                      const std::function<double(const HopBoil&, ShareWriting*)>& boilWith) {
    // Set first, so that the units are 0 too when the list cannot be opened.
    aau = 0;
    HopBoil boil;
    if (!OpenHopBoil(recipe, method, boil))
        return 0;
    if (shares == HopShares::Leave)
        return boilWith(boil, nullptr);
    // The total hop weight is read here, once, so every hop's percentage has the same base.
    ShareWriting writing = SharesOf(recipe);
    const double ibu = boilWith(boil, &writing);
    // Stored only now, when the sums over all steps are complete; writing inside the loop would
    // leave part sums in the hops.
    WriteShares(boil, writing);
    return ibu;
}

}  // namespace

double CalcRecipeIbu(KData& recipe, double& aau, int method, HopShares shares) {
    return BoilWithShares(recipe, aau, method, shares, [&](const HopBoil& boil, ShareWriting* writing) {
        return BoilRecipe(recipe, boil, aau, writing);
    });
}

bool HasLateExtract(const KData& recipe) {
    KData list;
    // The list is opened quietly: OpenHopBoil is the one to report it missing in a bitterness
    // calculation.
    if (recipe.GetInt(RECIPE_TYPE) == RECIPE_ALL_GRAIN || !OpenIngredientList(recipe, list, MissingList::Quiet))
        return false;
    for (int itemId : list.GetItemIds()) {
        const KData item(recipe.GetDb(), itemId);
        if (item.GetTableId() != TABLE_GRAIN)
            continue;
        const int type = item.GetInt(GRAIN_TYPE);
        // Only the two extract types switch a recipe to the stepped boil. Once it is stepped,
        // BuildLateExtractSchedule also treats other unmashed items with a boil time as late.
        if ((type == GRAINTYPE_EXTRACT || type == GRAINTYPE_DRY_EXTRACT) && item.GetDouble(GRAIN_EXTRACT_BOIL_TIME) > 0)
            return true;
    }
    return false;
}

std::vector<BoilSegment> BuildLateExtractSchedule(const KData& recipe, double boilVolume) {
    const double efficiency = MashedGrainEfficiency(recipe);
    double points = 0;
    std::vector<LateAddition> late;
    KData list;
    if (OpenIngredientList(recipe, list, MissingList::Quiet))
        for (int itemId : list.GetItemIds()) {
            const KData item(recipe.GetDb(), itemId);
            // What goes in after the boil never raises the boil's gravity.
            if (item.GetTableId() != TABLE_GRAIN || item.GetInt(GRAIN_ADD_AFTER_BOIL))
                continue;
            const double minutes = item.GetDouble(GRAIN_EXTRACT_BOIL_TIME);
            // A mashed grain is in the wort from the start whatever its time says. Late items
            // dissolve whole, hence 100 in place of the mash efficiency.
            if (!IsMashedGrainType(item.GetInt(GRAIN_TYPE)) && minutes > 0)
                late.push_back({minutes, item.GetText(GRAIN_NAME), FermentablePoints(item, 100)});
            else
                points += FermentablePoints(item, efficiency);
        }
    // Longest boil first, so that the running points grow in the order of the additions. Equal
    // times go by name regardless of case, and equal names keep their list order.
    std::stable_sort(late.begin(), late.end(), [](const LateAddition& a, const LateAddition& b) {
        return a.minutes != b.minutes ? a.minutes > b.minutes : a.name.CmpNoCase(b.name) < 0;
    });
    const double boilTime = recipe.GetDouble(RECIPE_BOIL_TIME);
    std::vector<BoilSegment> schedule;
    schedule.reserve(late.size() + 1);
    schedule.push_back({boilTime, GravityOfPoints(points, boilVolume)});
    for (const LateAddition& addition : late) {
        points += addition.points;
        // Held to the boil time so that no step starts before the boil: an addition at 90 minutes
        // in a 60-minute boil starts at 60, which leaves the step before it a length and weight of
        // 0.
        schedule.push_back({std::min(addition.minutes, boilTime), GravityOfPoints(points, boilVolume)});
    }
    return schedule;
}

double SumHopIbu(KData& recipe, double& aau, double gravity, int method, HopShares shares) {
    return BoilWithShares(recipe, aau, method, shares, [&](const HopBoil& boil, ShareWriting* writing) {
        return BoilHops(boil, gravity, aau, writing);
    });
}

double CalcHopIbu(const KData& hop, bool isExtract, int method, double gravity, double volume, double utilization) {
    const double amount = hop.GetDouble(HOP_AMOUNT);
    const double minutes = hop.GetDouble(HOP_BOIL_TIME);
    const int use = hop.GetInt(HOP_USE);
    // Written as negated comparisons so that a value that is not a number gives 0 as well as zero
    // and negative ones.
    if (!(minutes > 0) || !(amount > 0) || use == HOPUSE_DRY_HOP || !(volume > 0))
        return 0;
    const double alpha = hop.GetDouble(HOP_ALPHA);
    const double gallons = volume / kFlOzPerGallon;
    double ibu = 0;
    if (use == HOPUSE_AROMA) {
        ibu = Zymora::AromaIBU(amount, alpha, minutes, gravity, gallons);
    } else {
        switch (ResolvedMethod(method)) {
        case IBU_GARETZ:
            ibu = Zymora::GaretzIBU(amount, alpha, minutes, gravity, gallons, gallons);
            break;
        case IBU_RAGER:
            ibu = Zymora::RagerIBU(amount, alpha, minutes, gravity, gallons);
            break;
        default:
            ibu = Zymora::TinsethIBU(amount, alpha, minutes, gravity, gallons);
            break;
        }
    }
    return ibu * HopUtilizationFactor(hop, isExtract, utilization);
}

double HopUtilizationFactor(const KData& hop, bool isExtract, double utilization) {
    const int use = hop.GetInt(HOP_USE);
    if (use == HOPUSE_DRY_HOP)
        return 0;
    // The corrections multiply. A pellet mash hop in an All Grain recipe with options of +10 and
    // -80 and a utilisation of 100 gets 1.1 x 0.2 = 0.22.
    double factor = 1;
    if (!isExtract && use == HOPUSE_FIRST_WORT)
        factor = ChangeFactor(OPT_FIRST_WORT_ADJUST);
    if (VOptionInt(OPT_HOP_FORM_ADJUST)) {
        switch (hop.GetInt(HOP_FORM)) {
        case HOPFORM_LEAF:
            factor *= ChangeFactor(OPT_LEAF_HOP_ADJUST);
            break;
        case HOPFORM_PLUG:
            factor *= ChangeFactor(OPT_PLUG_HOP_ADJUST);
            break;
        case HOPFORM_PELLET:
            factor *= ChangeFactor(OPT_PELLET_HOP_ADJUST);
            break;
        default:
            break;
        }
    }
    if (!isExtract && use == HOPUSE_MASH)
        factor *= ChangeFactor(OPT_MASH_HOP_ADJUST);
    return utilization / 100 * factor;
}

double CalcHopBitteringUnits(const KData& hop) {
    if (hop.GetTableId() != TABLE_HOPS) {
        VASSERT(false);
        return 0;
    }
    const int use = hop.GetInt(HOP_USE);
    // Exactly 15 minutes still counts. Alpha 5 and 2 oz give 10 units; aroma, mash and dry hops
    // give none.
    if ((use != HOPUSE_BOIL && use != HOPUSE_FIRST_WORT) || hop.GetDouble(HOP_BOIL_TIME) < kShortestBitteringBoil)
        return 0;
    return hop.GetDouble(HOP_ALPHA) * hop.GetDouble(HOP_AMOUNT);
}

void DeclareRecipeBitternessFields(KSchema* recipe) {
    // A computed field that writes: reading it may change the hops' shares, which the per-method
    // fields below do not.
    recipe->AddComputedDouble(RECIPE_IBU, "ibu", RecipeIbu, KF_UNITS);
    recipe->SetDecimals(RECIPE_IBU, 1);
    const struct {
        int id;
        const char* name;
    } methods[] = {
        {RECIPE_IBU_TINSETH, "ibu_tinseth"},
        {RECIPE_IBU_RAGER, "ibu_rager"},
        {RECIPE_IBU_GARETZ, "ibu_garetz"},
    };
    for (const auto& method : methods) {
        recipe->AddComputedDoubleEx(method.id, RecipeIbuOfMethod, KF_UNITS, method.name);
        recipe->SetDecimals(method.id, 1);
        recipe->SetIconCallback(method.id, Zymora::CheckStyleIbu);
    }
    recipe->AddComputedDouble(RECIPE_AAU, "aau", RecipeAau, 0);
    recipe->AddComputedDouble(RECIPE_BITTERNESS_RATIO, "bitterness_ratio", RecipeBitternessRatio, 0);
    recipe->SetDecimals(RECIPE_BITTERNESS_RATIO, 3);
    recipe->SetIconCallback(RECIPE_BITTERNESS_RATIO, Zymora::CheckBitternessRatio);
    recipe->AddComputedText(RECIPE_IBU_METHOD, "ibu_method", IbuMethodName, 0);
}
