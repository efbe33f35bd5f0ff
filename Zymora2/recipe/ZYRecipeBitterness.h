#pragma once

// A recipe's bitterness (IBU) by the Tinseth, Rager or Garetz formula, each
// hop's share of it, and the alpha-acid units (AAU).
//
// Hops boil in the batch with its trub loss at the pre-boil gravity. An
// Extract or Partial Mash recipe whose extracts go in late boils in steps:
// the IBU is the time-weighted mean over a schedule of boil gravities.
//
// Each hop's ibu_contribution and hop_percent are written only when the
// caller asks (HopShares::Write): by the bitterness of the selected method,
// which the ibu and aau fields and the recipe's recalculation compute. The
// per-method fields pass their method and write nothing.

#include <vector>

class KData;

// The method of a bitterness calculation; any other value means the one
// option OPT_HOP_FORMULA selects.
enum IbuMethod : int {
    IBU_SELECTED = -1,
    IBU_TINSETH = 0,
    IBU_RAGER = 1,
    IBU_GARETZ = 2,
};

// Whether a calculation writes each hop's ibu_contribution and hop_percent.
enum class HopShares { Leave, Write };

// The recipe's IBU by the method; `aau` gets its alpha-acid units. A recipe
// without its ingredient list asserts and gives 0 and 0. With late extract
// the hops' shares are the time-weighted means too, so that they add up.
double CalcRecipeIbu(KData& recipe, double& aau, int method = IBU_SELECTED, HopShares shares = HopShares::Leave);

// True when a recipe that is not All Grain has an extract or dry extract with
// a late boil time (after the boil or not).
bool HasLateExtract(const KData& recipe);

// One step of the late-extract schedule: from `start` minutes before the end
// of the boil on, the wort boils at `gravity`.
struct BoilSegment {
    double start;
    double gravity;
};
// The boil from the recipe's boil time on at the gravity of everything but
// the late additions, then one step per late addition, latest last, each at
// the gravity with it added (its time held to the boil time). Extracts and
// sugars dissolve in `boilVolume` (fl oz). Every late addition counts.
std::vector<BoilSegment> BuildLateExtractSchedule(const KData& recipe, double boilVolume);

// The IBU of the recipe's hops and hopped extracts boiled at one gravity;
// `aau` gets the alpha-acid units. Asserts and gives 0 without a list.
double SumHopIbu(KData& recipe, double& aau, double gravity, int method = IBU_SELECTED,
                 HopShares shares = HopShares::Leave);

// One hop's IBU: `isExtract` when the recipe is an Extract recipe (no
// first-wort or mash factor), the method, the boil gravity, the volume it
// boils in (fl oz) and the equipment's hop utilisation (percent). Dry hops,
// hops without boil time or amount, and no volume give 0; an aroma hop takes
// the aroma formula whatever the method.
double CalcHopIbu(const KData& hop, bool isExtract, int method, double gravity, double volume, double utilization);

// What multiplies a hop's formula IBU: the utilisation percent, the
// first-wort and mash options (not in an Extract recipe) and, when the hop
// form option is on, the form's option. 0 for a dry hop.
double HopUtilizationFactor(const KData& hop, bool isExtract, double utilization);

// A hop's alpha-acid units: alpha x amount for a boil or first-wort hop boiled
// at least 15 minutes, else 0. Asserts and gives 0 for a record that is no hop.
double CalcHopBitteringUnits(const KData& hop);
