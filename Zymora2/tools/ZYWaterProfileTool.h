#pragma once

// The water profile tool: a source water with brewing salts, mixed with a
// dilution water, beside a target profile. The salts' ppm, the mix and its
// difference from the target are computed fields; the salts that reach the
// target are solved on demand. Waters come from and go to the Water table.

class KData;
class KDb;

enum WaterProfileField : int {
    WPROF_SOURCE_VOLUME = 7792,  // fl oz; the salts go into it
    WPROF_DILUTION_VOLUME = 7793,
    WPROF_TARGET_NAME = 7791,
    WPROF_DILUTION_NAME = 7846,
    WPROF_SOURCE_NAME = 7801,
    WPROF_SOURCE_IONS = 7795,      // 6 ions, ppm: Ca, Mg, Na, SO4, Cl, HCO3
    WPROF_TARGET_IONS = 7785,      // 6 ions
    WPROF_DILUTION_IONS = 7840,    // 6 ions
    WPROF_SALTS = 7779,            // 6 salts, oz: gypsum, table salt, Epsom salt, calcium chloride, baking soda, chalk
    WPROF_RESULT_IONS = 7814,      // computed, 6 ions
    WPROF_DIFFERENCE_IONS = 7827,  // computed, 6 ions: result minus target
    WPROF_FIRST_CONTRIBUTION = 7802,  // computed: 12 fields, ppm that one salt adds of one ion
};

// The field of the ion (VIon) in a group of six ion fields, and of a salt (VSalt).
constexpr int WaterIonField(int firstField, int ion) { return firstField + ion; }
constexpr int WaterSaltField(int salt) { return WPROF_SALTS + salt; }

// The field of the ppm that the salt adds of the ion; 0 where the salt
// carries none of it.
int WaterContributionField(int salt, int ion);

void DefineWaterProfileTool(KDb* db);

// The salts that bring the mix of source and dilution water closest to the
// target, written into the salt fields.
void SolveWaterProfileSalts(KData& tool);

// Every stored field of the tool's form back to its default.
void ResetWaterProfileTool(KData& tool);

// Which water of the tool a Water record fills.
enum class WaterRole : int { Source, Dilution, Target };

// The volume a Water record is picked with for the role.
double WaterPickVolume(const KData& tool, WaterRole role);
// The Water record's ions and name into the role's fields, and its amount
// into the role's volume (the target has none).
void TakeWaterIntoTool(KData& tool, const KData& water, WaterRole role);
// The tool's salts and source volume into a Water record's salts.
void PutSaltsIntoWater(const KData& tool, KData& water);
// The resulting ions and the salts into a Water record.
void PutResultIntoWater(const KData& tool, KData& water);
