/*
 * Converts amounts between unit codes. VConvertUnit compares the categories of the two units and
 * hands the value to the converter of the shared one; units that share none leave the value as it
 * is. Inside a category the value mostly passes through a pivot: US gallons for volumes, kPa for
 * pressures, hours for longer times. Weights have a function for each source unit instead, since
 * their factors are not exact inverses of one another. Nothing is stored between calls.
 */
#include <algorithm>
#include <cmath>

#include "VLib/core/text/VUnits.h"

// The constants and the order of the operations are those the stored data
// were computed with; keep them, so that values convert back exactly as before.
namespace {

constexpr double kKgPerPound = 0.453592;
// Not the exact inverse of kKgPerPound: the product of the two is about 0.9999994, so a weight
// sent to kg and back shrinks by less than one part in a million.
constexpr double kPoundsPerKg = 2.204623;
constexpr double kPoundsPerOunce = 0.0625;
constexpr double kGramsPerOunce = 28.349523125;
constexpr double kMlPerFluidOunce = 29.5737;
constexpr double kGallonsPerFluidOunce = 0.0078125;  // 1/128
constexpr double kUsGallonsPerImpGallon = 1.20095;
constexpr double kBottlesPerGallon = 10.666666666666666;  // 12 oz bottles
constexpr double kKpaPerPsiDirect = 6.8947624;            // only PSI straight to kPa
constexpr double kKpaPerPsi = 6.8947625;
constexpr double kKpaPerBar = 100;
constexpr double kKpaPerAtm = 101.325;
constexpr double kEbcPerSrm = 1.97;
constexpr double kKelvinOffset = 273;  // the data were made with 273, not 273.15

// Both ounce codes mean fluid ounces once a volume conversion has been chosen.
bool IsOunces(int unit) { return unit == UNIT_OZ || unit == UNIT_FL_OZ; }

bool IsTemperature(int unit) { return unit == UNIT_C || unit == UNIT_F || unit == UNIT_K; }

// A volume in US gallons; false for a unit that is not converted by way of gallons.
bool ToGallons(int from, double value, double& gallons) {
    // Ounces, ml and l have no case here because VConvertVolume turns them into gallons first. On
    // false `gallons` stays unset and must not be read.
    switch (from) {
    case UNIT_GAL:
        gallons = value;
        return true;
    case UNIT_CUP:
        gallons = value * 0.0625;
        return true;
    case UNIT_PT:
        gallons = value * 0.125;
        return true;
    case UNIT_QT:
        gallons = value * 0.25;
        return true;
    case UNIT_BOTTLE_12OZ:
        gallons = value / kBottlesPerGallon;
        return true;
    case UNIT_IMP_OZ:
        gallons = value * kUsGallonsPerImpGallon / 160;
        // An imperial gallon holds 160 imperial ounces, where the US gallon holds 128 US ones.
        return true;
    case UNIT_IMP_PT:
        gallons = value * kUsGallonsPerImpGallon * 0.125;
        return true;
    case UNIT_IMP_QT:
        gallons = value * kUsGallonsPerImpGallon * 0.25;
        return true;
    case UNIT_IMP_GAL:
        gallons = value * kUsGallonsPerImpGallon;
        return true;
    case UNIT_IMP_BARREL:
        gallons = value * 36 * kUsGallonsPerImpGallon;
        return true;
    case UNIT_BARREL:
        gallons = value * 31;
        return true;
    case UNIT_TSP:
        gallons = value / 768;
        return true;
    case UNIT_TBSP:
        gallons = value * 0.00390625;
        return true;  // 1/256
    case UNIT_BOTTLE_22OZ:
        gallons = value * 22 * kGallonsPerFluidOunce;
        return true;
    default:
        return false;
    }
}

// US gallons into a volume; gallons and a target that is no volume keep the gallons.
double GallonsTo(int to, double gallons) {
    switch (to) {
    case UNIT_OZ:
    case UNIT_FL_OZ:
        return gallons * 128;
    case UNIT_CUP:
        return gallons * 16;
    case UNIT_PT:
        return gallons * 8;
    case UNIT_QT:
        return gallons * 4;
    case UNIT_ML:
        return gallons * 128 * kMlPerFluidOunce;
    case UNIT_L:
        return gallons * 128 * kMlPerFluidOunce / 1000;
    case UNIT_BOTTLE_12OZ:
        return gallons * kBottlesPerGallon;
    case UNIT_IMP_OZ:
        return gallons * 160 / kUsGallonsPerImpGallon;
    case UNIT_IMP_PT:
        return gallons * 8 / kUsGallonsPerImpGallon;
    case UNIT_IMP_QT:
        return gallons * 4 / kUsGallonsPerImpGallon;
    case UNIT_IMP_GAL:
        return gallons / kUsGallonsPerImpGallon;
    case UNIT_IMP_BARREL:
        // 43.2342 is 36 * 1.20095, the factor ToGallons applies for this barrel.
        return gallons / 43.2342;
    case UNIT_BARREL:
        return gallons / 31;
    case UNIT_TSP:
        return gallons * 6 * 128;
    case UNIT_TBSP:
        return gallons * 2 * 128;
    case UNIT_BOTTLE_22OZ:
        return gallons * 128 / 22;
    default:
        return gallons;
    }
}

double HoursTo(int to, double hours) {
    switch (to) {
    case UNIT_MINS:
        return hours * 60;
    case UNIT_DAYS:
        return hours / 24;
    case UNIT_WEEKS:
        return hours / 168;
    case UNIT_MONTHS:
        // A month counts as 30 days, 720 hours, here and in VConvertTime.
        return hours / 720;
    default:
        return hours;
    }
}

double FromKg(int to, double kg) {
    switch (to) {
    case UNIT_LB:
        return kg * kPoundsPerKg;
    case UNIT_OZ:
        return kg * kPoundsPerKg * 16;
    case UNIT_G:
        return kg * 1000;
    case UNIT_MG:
        return kg * 1000000;
    case UNIT_HG:
        return kg * 10;
    default:
        return kg;
    }
}

double FromPounds(int to, double pounds) {
    switch (to) {
    case UNIT_KG:
        return pounds * kKgPerPound;
    case UNIT_OZ:
    case UNIT_FL_OZ:
        return pounds * 16;
    case UNIT_G:
        return pounds * kKgPerPound * 1000;
    case UNIT_MG:
        return pounds * kKgPerPound * 1000000;
    case UNIT_HG:
        return pounds * kKgPerPound * 10;
    default:
        return pounds;
    }
}

double FromOunces(int to, double ounces) {
    switch (to) {
    case UNIT_KG:
        return ounces * kPoundsPerOunce * kKgPerPound;
    case UNIT_LB:
        return ounces * kPoundsPerOunce;
    case UNIT_G:
        // Grams and hectograms use the direct factor, kg and mg go by way of pounds. So 16 oz are
        // 453.59237 g but 0.453592 kg.
        return ounces * kGramsPerOunce;
    case UNIT_MG:
        return ounces * kPoundsPerOunce * kKgPerPound * 1000000;
    case UNIT_HG:
        return ounces * kGramsPerOunce / 100;
    default:
        return ounces;
    }
}

double FromGrams(int to, double grams) {
    switch (to) {
    case UNIT_KG:
        return grams / 1000;
    case UNIT_LB:
        return grams / 1000 * kPoundsPerKg;
    case UNIT_OZ:
    case UNIT_FL_OZ:
        return grams / kGramsPerOunce;
    case UNIT_MG:
        return grams * 1000;
    case UNIT_HG:
        return grams / 100;
    default:
        return grams;
    }
}

double FromMilligrams(int to, double mg) {
    switch (to) {
    case UNIT_KG:
        return mg / 1000000;
    case UNIT_LB:
        return mg / 1000000 * kPoundsPerKg;
    case UNIT_OZ:
    case UNIT_FL_OZ:
        return mg / 1000 / kGramsPerOunce;
    case UNIT_G:
        return mg / 1000;
    case UNIT_HG:
        return mg / 100000;
    default:
        return mg;
    }
}

// Any source but Fahrenheit is taken as Celsius already, so Kelvin must be dealt with before the
// call. 212 F gives 100.
double CelsiusFrom(int from, double value) { return from == UNIT_F ? (value - 32) * 0.5555555555555556 : value; }

}  // namespace

double VConvertUnit(int from, int to, double value) {
    // A gravity written without its point is scaled down: 1048 becomes 1.048. This stands before
    // the test for equal units so that SG to SG is scaled too. The limits 990 and 1300 themselves
    // are left alone.
    if (to == UNIT_SG && value > 990 && value < 1300)
        value /= 1000;
    if (from == to)
        return value;
    const int fromCategory = VUnitCategory(from);
    const int toCategory = VUnitCategory(to);
    // A unit without a category, such as UNIT_NONE, stands for a percentage when the other side is
    // a gravity. This must come before the category test below, which would return the value
    // unchanged because 0 shares no bit with anything.
    if ((fromCategory == 0 && toCategory == UNITCAT_GRAVITY) || (fromCategory == UNITCAT_GRAVITY && toCategory == 0))
        return VConvertPotential(from, to, value);
    // Categories are bits, so ounces, which carry two of them, pass with a weight as well as with
    // a volume. Pounds to gallons share no bit and stay as they are.
    if ((fromCategory & toCategory) == 0)
        return value;
    switch (fromCategory) {
    case UNITCAT_TEMPERATURE:
        return VConvertTemperature(from, to, value);
    case UNITCAT_PRESSURE:
        return VConvertPressure(from, to, value);
    case UNITCAT_GRAVITY:
        return VConvertGravity(from, to, value);
    case UNITCAT_COLOR:
        return VConvertColor(from, to, value);
    case UNITCAT_WEIGHT:
        return VConvertWeight(from, to, value);
    case UNITCAT_VOLUME:
        return VConvertVolume(from, to, value);
    // The source is the ounce of both categories, and the target decides its meaning: 8 oz to
    // pounds is 0.5, 8 oz to gallons is 0.0625.
    case UNITCAT_WEIGHT | UNITCAT_VOLUME:
        return toCategory == UNITCAT_WEIGHT ? VConvertWeight(from, to, value) : VConvertVolume(from, to, value);
    case UNITCAT_TIME:
        return VConvertTime(from, to, value);
    case UNITCAT_REFRACTION:
        return VConvertRefraction(from, to, value);
    default:
        return value;
    }
}

double VConvertTemperature(int from, int to, double value) {
    if (from == to || !IsTemperature(from) || !IsTemperature(to))
        return value;
    // Kelvin becomes Celsius and the function calls itself once: 300 K is 27 C, then 80.6 F.
    if (from == UNIT_K)
        return VConvertTemperature(UNIT_C, to, value - kKelvinOffset);
    if (to == UNIT_K)
        return CelsiusFrom(from, value) + kKelvinOffset;
    if (to == UNIT_C)
        return CelsiusFrom(from, value);
    // Equal units, Kelvin on either side and Celsius as the target have all returned by now, which
    // leaves this one pair.
    return value * 9 / 5 + 32;  // C to F
}

double VConvertPressure(int from, int to, double value) {
    if (from == to)
        return value;
    // Must stay ahead of the general route, whose PSI factor differs in the last digit.
    if (from == UNIT_PSI && to == UNIT_KPA)
        return value * kKpaPerPsiDirect;
    double kpa;
    switch (from) {
    case UNIT_PSI:
        kpa = value * kKpaPerPsi;
        break;
    case UNIT_KPA:
        kpa = value;
        break;
    case UNIT_BAR:
        kpa = value * kKpaPerBar;
        break;
    case UNIT_ATM:
        kpa = value * kKpaPerAtm;
        break;
    default:
        return value;
    }
    // From the pivot to the target: 1 bar is 100 kPa and so about 14.504 PSI. A target that is no
    // pressure gets the kPa figure.
    switch (to) {
    case UNIT_PSI:
        return kpa / kKpaPerPsi;
    case UNIT_BAR:
        return kpa / kKpaPerBar;
    case UNIT_ATM:
        return kpa / kKpaPerAtm;
    default:
        return kpa;
    }
}

double VConvertGravity(int from, int to, double value) {
    if (from == UNIT_SG && to == UNIT_PLATO)
        return VSgToPlato(value);
    if (from == UNIT_PLATO && to == UNIT_SG)
        return VPlatoToSg(value);
    return value;
}

double VConvertColor(int from, int to, double value) {
    if (from == UNIT_SRM && to == UNIT_EBC)
        return value * kEbcPerSrm;
    if (from == UNIT_EBC && to == UNIT_SRM)
        return value / kEbcPerSrm;
    return value;
}

double VConvertWeight(int from, int to, double value) {
    if (from == to)
        return value;
    switch (from) {
    case UNIT_KG:
        return FromKg(to, value);
    case UNIT_LB:
        return FromPounds(to, value);
    case UNIT_OZ:
    case UNIT_FL_OZ:
        return FromOunces(to, value);
    case UNIT_G:
        return FromGrams(to, value);
    case UNIT_MG:
        return FromMilligrams(to, value);
    // Hectograms share the grams' factors: 2 hg go in as 200 g.
    case UNIT_HG:
        return FromGrams(to, value * 100);
    // A weight unit without a factor, like the table's pkg, keeps its number: 2 stay 2.
    default:
        return value;
    }
}

double VConvertVolume(int from, int to, double value) {
    // Step by step until the target is reached: ounces, ml and l take their
    // own short routes, everything else goes through US gallons.
    while (from != to) {
        // Each pass returns or moves `from` one step nearer to gallons, so three passes are the
        // most. 1000 ml to cups: 33.814 oz, then 0.26417 gal, then about 4.227 cups. With UNIT_OZ
        // as the target, ml and l stop after the first step because `from` then equals `to`.
        if (IsOunces(from)) {
            if (to == UNIT_ML)
                return value * kMlPerFluidOunce;
            value *= kGallonsPerFluidOunce;
            from = UNIT_GAL;
        } else if (from == UNIT_ML) {
            if (to == UNIT_L)
                return value / 1000;
            value /= kMlPerFluidOunce;
            from = UNIT_OZ;
        } else if (from == UNIT_L) {
            if (to == UNIT_ML)
                return value * 1000;
            value = value * 1000 / kMlPerFluidOunce;
            from = UNIT_OZ;
        } else {
            double gallons;
            // Fails only on the first pass, for a source that is no known volume, so the value
            // returned is still the caller's.
            if (!ToGallons(from, value, gallons))
                return value;
            return GallonsTo(to, gallons);
        }
    }
    return value;
}

double VConvertTime(int from, int to, double value) {
    if (from == to)
        return value;
    // Minutes divide straight into the target in one operation; the larger units are brought to
    // hours for HoursTo.
    switch (from) {
    case UNIT_MINS:
        switch (to) {
        case UNIT_HOURS:
            return value / 60;
        case UNIT_DAYS:
            return value / 1440;
        case UNIT_WEEKS:
            return value / 10080;
        case UNIT_MONTHS:
            return value / 43200;
        default:
            return value;
        }
    case UNIT_HOURS:
        return HoursTo(to, value);
    case UNIT_DAYS:
        return HoursTo(to, value * 24);
    case UNIT_WEEKS:
    case UNIT_MONTHS: {
        const double days = value * (from == UNIT_WEEKS ? 7 : 30);
        // Days are answered before the detour through hours. 2 months are 60 days, or 1440 hours,
        // which makes about 8.57 weeks.
        return to == UNIT_DAYS ? days : HoursTo(to, days * 24);
    }
    default:
        return value;
    }
}

double VConvertRefraction(int from, int to, double value) {
    // A quadratic in Brix: 10 Brix gives about 1.34787.
    if (from == UNIT_BRIX && to == UNIT_RI)
        return value * 0.001427193 + 1.33302 + 5.791157e-6 * value * value;
    // The positive root of the same quadratic. Its numbers derive from those above (four times and
    // twice 5.791157e-6, the square of 0.001427193), so a changed coefficient has to be changed in
    // both formulas.
    if (from == UNIT_RI && to == UNIT_BRIX)
        return (std::sqrt((1.33302 - value) * -2.3164628e-5 + 2.036879859249e-6) - 0.001427193) / 1.1582314e-5;
    return value;
}

double VConvertPotential(int from, int to, double value) {
    if (from == to)
        return value;
    // Only `from` picks the direction; anything but SG is read as a percentage.
    return from == UNIT_SG ? VSgToPotential(value) : VPotentialToSg(value);
}

double VSgToPlato(double sg) {
    // Keeps the division below from meeting a zero. Otherwise 1.048 gives about 11.86.
    if (sg == 0)
        return -668.982;  // the old polynomial fit at 0, kept for stored data
    return 259 - 259 / sg;
}

double VPlatoToSg(double plato) {
    // The divisor would be 0 here. Below that, 12 Plato gives about 1.0486.
    if (plato == 259)
        return 0;
    return 259 / (259 - plato);
}

// 46 points above 1.000 count as 100 percent, so 1.0345 gives 75. Gravities below 1 give 0 and
// those above 1.046 give 100, and for these VPotentialToSg cannot bring the original back.
double VSgToPotential(double sg) { return std::clamp((sg - 1) * 1000 / 46 * 100, 0.0, 100.0); }

// The inverse inside that range, without limits of its own: 75 gives 1.0345.
double VPotentialToSg(double percent) { return percent * 0.046 / 100 + 1; }

double VPoundsToKg(double pounds) { return pounds * kKgPerPound; }

double VKgToPounds(double kg) { return kg * kPoundsPerKg; }
