#pragma once

// Converting a recipe between the brewing types (RecipeType): base malts
// become malt extract and back, the steeped or mashed share stays, a default
// mash is supplied, the recipe moves onto the chosen equipment and efficiency,
// and colour, gravity and bitterness are restored. Each operation changes the
// record it is given; the convert command runs them on a working copy.
//
// Fermentables and mashes named here are looked up by exact name in the
// top-level lists of the Grain and Mash tables; one that is missing sends
// the conversion down its general path. Every record an operation
// duplicates, detaches or creates and does not keep is deleted.

#include <wx/string.h>

class KData;

// Converts the recipe to `targetType` on `equipment` (whose efficiency
// becomes `efficiency`, or the recipe's own for an Extract target), with
// `conversionGrain` as the extract base malts become, or the grain extracts
// become. False with nothing changed when the recipe already is of that
// type or has no batch size.
bool ConvertRecipeType(KData& recipe, int targetType, KData& equipment, const KData& conversionGrain,
                       double efficiency);

// All Grain (or Partial Mash) to Extract or Partial Mash: base malts become
// `extract` (a quarter stays grain in a Partial Mash), then for an Extract
// target the grains that must be mashed are substituted or listed.
void ConvertAllGrainToExtract(KData& recipe, int targetType, const KData& extract);

// Extract (or Partial Mash) to Partial Mash or All Grain: a Partial Mash gets
// some `defaultGrain`; an All Grain recipe has its extracts replaced by it
// and a companion grain that keeps the colour.
void ConvertExtractToAllGrain(KData& recipe, int targetType, const KData& defaultGrain);

// Appends the extract that gives what `grain` gave at the recipe's efficiency,
// raised by the specialty grains' share of the bill (`specialtyWeight` of
// `grainWeight`). A wheat grain becomes "Wheat Liquid Extract" when the
// fermentables hold it; `extract` itself never changes.
void AddExtractForGrain(KData& recipe, const KData& grain, const KData& extract, double grainWeight,
                        double specialtyWeight);

// Replaces each grain that must be mashed by its extract substitute when the
// option allows and one is found; lists the others in one message. True.
bool ConvertMashGrainsToExtract(KData& recipe);

// A new record standing in for a grain that must be mashed: its own
// extract_substitute or its pair's extract, from the fermentables, with the
// amount that gives the same extract. 0 when there is none; the caller
// deletes the record.
int MakeExtractSubstitute(const KData& recipe, const KData& grain);

// The amount of `substitute` that gives the extract of `grain`, mashed types
// counted at `efficiency` percent.
void SetSubstituteAmount(KData& substitute, const KData& grain, double efficiency);

// The first fermentable of the Grain table with exactly this name; 0 when
// none, or when there is no Grain table.
int FindFermentableByName(const KData& recipe, const wxString& name);

// Replaces an extract, already taken off `list`, by grains of the same
// extract and colour: `defaultGrain` alone, with "Wheat Malt, Ger" for a wheat
// extract, or with a companion grain when the extract is the darkest or a
// wheat extract without that malt. Without a companion a message says so and
// the extract goes back on the list. True when the extract was replaced.
bool ReplaceExtractWithGrains(KData& recipe, const KData& extract, const KData& defaultGrain, KData& list,
                              bool darkest);

// A new Grain record to mix with `defaultGrain` for the extract's colour: the
// first crystal malt of the fermentables darker than three times a darker
// extract (one made up when none is), or the lightest pale malt. 0 without a
// Grain table. The caller deletes the record.
int FindCompanionGrain(const KData& recipe, const KData& extract, const KData& defaultGrain);

// A mash without steps becomes "Single Infusion, Medium Body" when the Mash
// table holds it.
void SetDefaultMash(KData& recipe);

// Grain items of the same name, colour and type become one.
void MergeDuplicateGrains(KData& recipe);

// Removes every Grain item below 0.2 % of the bill.
void DropTinyGrains(KData& recipe);
