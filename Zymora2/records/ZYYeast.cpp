/*
 * Builds the database schema for yeasts and holds the arithmetic that goes with it: ageing, cell
 * counts and the BeerXML amounts. DefineYeastTable sets up the schema and installs two hooks,
 * ImportYeastXmlField for single elements and YeastAfterLoad for what can be worked out only from
 * the whole record. Between them the hooks share two scratch fields, the import amount and its
 * weight flag. Viability is computed when read, from the package date and the user's options, and
 * YeastPackageCells builds on it. The form of the yeast (liquid, dry, slant or culture) selects
 * the options, the factor and the exchange unit.
 */
#include "Zymora2/records/ZYYeast.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/ZYYeastViability.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYBeerXmlImport.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// Resource ids, turned into text by GetResText: the name of a new yeast, the ingredient type and
// the ending of a long name.
enum YeastText : int {
    TEXT_NEW_YEAST = 6646,
    TEXT_ING_TYPE = 6725,
    TEXT_IN_SECONDARY = 6727,
};

// BeerXML gives one attenuation; the table keeps a range this far either side.
constexpr double kAttenuationHalfRange = 2;

// A package of dry yeast, and what a liquid package holds when its volume is not given.
constexpr double kDryPackageKilograms = 0.0115;
// The same package as kDryPackageKilograms, in grams: 0.0115 kg is 11.5 g. Change both together,
// or the exported weight and the cell count will describe different packages.
constexpr double kDryPackageGrams = 11.5;
// The viability factor each form brings: one package of that form.
constexpr double kLiquidFactor = 100;
// Serves twice: as the factor given to dry yeast and as the divisor in YeastPackageCells, where a
// factor of 200 therefore means exactly one standard package.
constexpr double kDryFactor = 200;
// For forms other than dry the factor is itself the fresh cell count, so a slant starts with a
// thousandth of the cells of a liquid package.
constexpr double kSlantFactor = 0.1;
constexpr double kLiquidPackageLitres = 0.125;
// Amounts in kilograms are small: half a dry package is 0.00575, which would vanish with only one
// or two decimals.
constexpr int kExchangeAmountDecimals = 7;

// --- viability ------------------------------------------------------------

struct ViabilityOptions {
    // Both members are option ids, not values; AgeViability looks the values up.
    int start;
    int lossPerMonth;
};

// Slants have no options of their own and share those of liquid yeast through the default case, as
// does any unknown form value.
ViabilityOptions ViabilityOptionsOf(int form) {
    switch (form) {
    case YEAST_DRY:
        return {OPT_DRY_YEAST_VIABILITY, OPT_DRY_YEAST_LOSS};
    case YEAST_CULTURE:
        return {OPT_CULTURE_YEAST_VIABILITY, OPT_CULTURE_YEAST_LOSS};
    default:
        return {OPT_LIQUID_YEAST_VIABILITY, OPT_LIQUID_YEAST_LOSS};
    }
}

// A default wxDateTime is invalid, so the result stays invalid if GetDate does not fill it in.
// Callers pass it on without checking.
wxDateTime DateOf(const KData& yeast, int dateFieldId) {
    wxDateTime date;
    yeast.GetDate(dateFieldId, date);
    return date;
}

// A yeast in a recipe ages up to the recipe's date, a stored one up to now.
double AgeViability(KData& yeast) {
    // The form picks which pair of options applies, so changing the form of a yeast changes its
    // viability even when its dates stay the same.
    const ViabilityOptions options = ViabilityOptionsOf(yeast.GetInt(YEAST_FORM));
    // The fixed date keeps the figures of an old recipe from dropping as time passes, while a
    // yeast on the shelf goes on losing viability from day to day.
    const wxDateTime used = yeast.GetInt(YEAST_IN_RECIPE) ? DateOf(yeast, YEAST_VIABILITY_DATE) : VClock::Now();
    // Start and loss are read from the options on each call and are not kept in the record, so the
    // same yeast can give another result once the user changes an option.
    return YeastViabilityByAge(VOptionDouble(options.start), VOptionDouble(options.lossPerMonth),
                               DateOf(yeast, YEAST_PACKAGE_DATE), used);
}

// Reads the computed age field, so both viability columns come from AgeViability and agree. They
// differ in display: this one carries a "%" label.
double Viability(KData& yeast) { return yeast.GetDouble(YEAST_AGE_VIABILITY); }

// --- computed columns -------------------------------------------------------

int YeastPhase(KData& yeast) { return yeast.GetInt(YEAST_ADD_TO_SECONDARY) ? PHASE_SECONDARY : PHASE_PRIMARY; }

// The middle of the range. The defaults 68 and 76 give 72, and an imported 75, stored as 73 to 77,
// comes back as 75.
double Attenuation(KData& yeast) {
    return (yeast.GetDouble(YEAST_MIN_ATTENUATION) + yeast.GetDouble(YEAST_MAX_ATTENUATION)) * 0.5;
}

// The shared ingredient lists have a boil time column; yeast fills it with 0.
double NoBoilTime(KData&) { return 0; }

// BeerXML weighs dry yeast and measures every other form by volume.
bool WeighedInExchange(const KData& yeast) { return yeast.GetInt(YEAST_FORM) == YEAST_DRY; }

// Writes the boolean the way BeerXML spells it. It asks the same WeighedInExchange as
// ExchangeAmount, so the flag and the unit of the amount cannot disagree.
void AmountIsWeight(KData& yeast, wxString& text) { text = WeighedInExchange(yeast) ? "TRUE" : "FALSE"; }

// Volume of a single package. A volume of 0 counts as not given and yields 0.125 litres, so a
// liquid yeast is not exported with an empty amount merely because nobody entered a volume.
double PackageLitres(const KData& yeast) {
    const double volume = yeast.GetDouble(YEAST_AMOUNT_VOLUME);
    return volume > 0 ? VConvertVolume(UNIT_FL_OZ, UNIT_L, volume) : kLiquidPackageLitres;
}

// What the packages hold: kilograms of dry yeast, else litres.
double ExchangeAmount(KData& yeast) {
    // Two dry packages give 2 * 0.0115 = 0.023 kg; two liquid ones without a volume give 2 * 0.125
    // = 0.25 litres. The count is a double, so part of a package works too.
    const double packages = yeast.GetDouble(YEAST_PACKAGE_COUNT);
    return packages * (WeighedInExchange(yeast) ? kDryPackageKilograms : PackageLitres(yeast));
}

// The text is the same for every yeast; the form is shown in the COL_TYPE column instead.
void IngType(KData&, wxString& text) { text = GetResText(TEXT_ING_TYPE); }

// The shared builder gets the product id and the notes as the two yeast fields that go into the
// tip.
void TipText(KData& yeast, wxString& text) { BuildTipText(yeast, YEAST_PRODUCT_ID, YEAST_NOTES, text); }

// "name (laboratory #product) [amount] in secondary", each part only when it says something.
void LongName(KData& yeast, wxString& text) {
    // The name is always written, and the other parts are appended to it in a fixed order.
    text = yeast.GetText(YEAST_NAME);
    const wxString laboratory = yeast.GetText(YEAST_LABORATORY);
    // The laboratory decides for both parts: without one the product id is left out too, since the
    // number means little without its maker.
    if (!laboratory.empty())
        text << " (" << laboratory << " #" << yeast.GetText(YEAST_PRODUCT_ID) << ")";
    if (yeast.GetDouble(YEAST_AMOUNT_VOLUME) > 0) {
        // The amount is formatted into a string of its own, because text already holds the first
        // part of the name. KFMT_UNITS adds the unit, so the reader can tell what the number
        // measures.
        wxString amount;
        yeast.FormatField(YEAST_AMOUNT_VOLUME, amount, KFMT_UNITS);
        text << " [" << amount << "]";
    }
    if (yeast.GetInt(YEAST_ADD_TO_SECONDARY) > 0)
        text << " " << GetResText(TEXT_IN_SECONDARY);
}

// --- declaration ------------------------------------------------------------------

void DeclareStoredFields(KSchema* schema) {
    // The values passed here are what a new yeast starts with, such as one package, none in stock,
    // a price of 7 and a limit of five reuses.
    schema->AddMemoRes(YEAST_NAME, GetResText(TEXT_NEW_YEAST));
    schema->SetControlSize(YEAST_NAME, 240, -1);
    schema->AddTextRes(YEAST_LABORATORY, 60);
    schema->SetControlSize(YEAST_LABORATORY, 240, -1);
    schema->AddTextRes(YEAST_PRODUCT_ID, 60);
    schema->SetControlSize(YEAST_PRODUCT_ID, 240, -1);
    // In each of these calls the resource ids and the English names are parallel lists: the first
    // id belongs to the first name, and so on. Insert or move entries in both.
    AddResChoice(schema, YEAST_TYPE, {6647, 6648, 6649, 6650, 6651}, {"Ale", "Lager", "Wine", "Champagne", "Wheat"});
    // The form is read back as an int and compared with YEAST_LIQUID, YEAST_DRY, YEAST_SLANT and
    // YEAST_CULTURE, so these choices and those constants have to stay in step.
    AddResChoice(schema, YEAST_FORM, {6652, 6653, 6654, 6655}, {"Liquid", "Dry", "Slant", "Culture"});
    AddResChoice(schema, YEAST_FLOCCULATION, {6656, 6657, 6658, 6659}, {"Low", "Medium", "High", "Very High"});
    schema->AddDoubleRes(YEAST_AMOUNT_VOLUME, 0);
    schema->SetUnits(YEAST_AMOUNT_VOLUME, UNITCAT_VOLUME, UNIT_FL_OZ, OPT_UNIT_SMALL_VOLUME, 0);
    schema->SetIconCallback(YEAST_AMOUNT_VOLUME, Zymora::CheckVolume);
    // The recipe's count and the stock count are separate fields, both in packages. The volume
    // above belongs to one package and is multiplied by the count only on export.
    AddLabelledDoubleRes(schema, YEAST_PACKAGE_COUNT, 1, "pkg", 1);
    AddLabelledDoubleRes(schema, YEAST_INVENTORY_COUNT, 0, "pkg", 1);
    AddLabelledDoubleRes(schema, YEAST_PRICE, 7, "pkg", 0);
    schema->SetUnits(YEAST_PRICE, UNITKIND_PRICE_PER, 0, 0, 0);
    schema->AddIntRes(YEAST_SORT_INDEX, 0);
    schema->AddBool(YEAST_IN_RECIPE, 0);
    schema->AddDateRes(YEAST_VIABILITY_DATE);
    schema->AddDateRes(YEAST_PACKAGE_DATE);
    // Equal to kLiquidFactor but written as a number, so a change to that constant has to be made
    // here as well. SetViabilityFactorForForm replaces it to suit the form.
    schema->AddDoubleRes(YEAST_VIABILITY_FACTOR, 100);
    schema->SetDecimals(YEAST_VIABILITY_FACTOR, 1);
    AddLabelledDoubleRes(schema, YEAST_MIN_ATTENUATION, 68, "%", 2);
    AddLabelledDoubleRes(schema, YEAST_MAX_ATTENUATION, 76, "%", 2);
    // Temperatures are stored in Fahrenheit and cross the BeerXML boundary in Celsius: the default
    // range of 64 to 69 is about 17.8 to 20.6 there.
    schema->AddDoubleRes(YEAST_MIN_TEMP, 64);
    schema->SetUnits(YEAST_MIN_TEMP, UNITCAT_TEMPERATURE, UNIT_F, OPT_UNIT_TEMPERATURE, 0);
    schema->AddDoubleRes(YEAST_MAX_TEMP, 69);
    schema->SetUnits(YEAST_MAX_TEMP, UNITCAT_TEMPERATURE, UNIT_F, OPT_UNIT_TEMPERATURE, 0);
    schema->AddBool(YEAST_SPARE_FLAG, 0);
    schema->AddBool(YEAST_ADD_TO_SECONDARY, 0);
    schema->AddIntRes(YEAST_TIMES_CULTURED, 0);
    schema->AddIntRes(YEAST_MAX_REUSE, 5);
    schema->AddDateRes(YEAST_CULTURE_DATE);
    schema->AddMemoRes(YEAST_BEST_FOR);
    schema->SetControlSize(YEAST_BEST_FOR, 480, 32);
    schema->AddMemoRes(YEAST_NOTES);
    schema->SetControlSize(YEAST_NOTES, 480, 64);
    // These two fields only carry the amount and its flag from the import hook to YeastAfterLoad,
    // which resets both. No form or column list in this table includes them.
    schema->AddDoubleRes(YEAST_IMPORT_AMOUNT, 0);
    schema->AddBool(YEAST_IMPORT_AMOUNT_IS_WEIGHT, 0);
}

void DeclareComputedFields(KSchema* schema) {
    AddTipTextField(schema, TipText);
    AddPhaseField(schema, YeastPhase);
    AddCostField(schema);
    // The stock column counts packages, as the price does, and not volume.
    AddStockAmountField(schema, YEAST_INVENTORY_COUNT);
    AddInventoryValueField(schema);
    AddExchangePriceField(schema);
    schema->AddComputedDouble(YEAST_VIABILITY, "viability", Viability, KF_READONLY | KF_UNITS);
    schema->SetUnitsText(YEAST_VIABILITY, "%", 1);
    schema->AddComputedDouble(YEAST_AGE_VIABILITY, "age_viability", AgeViability, KF_READONLY);
    schema->AddComputedDouble(YEAST_ATTENUATION, "attenuation", Attenuation, KF_READONLY);
    schema->AddComputedText(YEAST_AMOUNT_IS_WEIGHT, "amount_is_weight", AmountIsWeight, KF_READONLY);
    // "amount" is computed and not an alias because it depends on the form, the count and the
    // volume together.
    schema->AddComputedDouble(YEAST_EXPORT_AMOUNT, "amount", ExchangeAmount, KF_READONLY);
    schema->SetDecimals(YEAST_EXPORT_AMOUNT, kExchangeAmountDecimals);
    schema->AddComputedText(COL_ING_TYPE, "Ing Type", IngType, KF_READONLY);
    AddLongNameField(schema, LongName);
    AddPhaseStringField(schema);
    // COL_ORIGIN is not in this list because MapSharedColumns gives it the laboratory.
    for (int column : {COL_ALPHA, COL_COLOR, COL_PERCENT, COL_IBU})
        AddDashField(schema, column);
    schema->AddComputedDouble(COL_BOIL_TIME, "boil_time", NoBoilTime, KF_READONLY);
}

void DeclareForms(KSchema* schema) {
    // One field list serves all four forms, so a field that one of them needs must be added here
    // and is then available to the rest.
    AddForms(schema, {FORM_YEAST, FORM_YEAST_PICK, FORM_YEAST_ADD_INVENTORY, FORM_YEAST_INVENTORY},
             {// the stored description, in id order
              YEAST_NAME, YEAST_LABORATORY, YEAST_PRODUCT_ID, YEAST_TYPE, YEAST_FORM, YEAST_FLOCCULATION,
              YEAST_AMOUNT_VOLUME, YEAST_INVENTORY_COUNT, YEAST_PRICE, YEAST_MIN_ATTENUATION, YEAST_MAX_ATTENUATION,
              YEAST_MIN_TEMP, YEAST_MAX_TEMP, YEAST_SPARE_FLAG, YEAST_PACKAGE_COUNT, YEAST_ADD_TO_SECONDARY,
              YEAST_TIMES_CULTURED, YEAST_MAX_REUSE, YEAST_CULTURE_DATE,
              // then viability, texts and the shared columns
              YEAST_PACKAGE_DATE, YEAST_VIABILITY_FACTOR, YEAST_VIABILITY, YEAST_AGE_VIABILITY, YEAST_VIABILITY_DATE,
              YEAST_BEST_FOR, YEAST_NOTES, YEAST_IN_RECIPE, COL_PRICE, COL_COST, COL_INVENTORY_VALUE, COL_STOCK_AMOUNT,
              COL_PHASE, COL_SORT_INDEX, COL_TIP_TEXT, YEAST_INVENTORY_AMOUNT_ALIAS});
}

// For yeast, the shared amount is the number of packages, so code that adds up or scales
// COL_AMOUNT works in packages and not in fluid ounces.
void MapSharedColumns(KSchema* schema) {
    schema->AddFieldId(COL_ING_NAME, YEAST_NAME);
    schema->AddFieldId(COL_AMOUNT, YEAST_PACKAGE_COUNT);
    schema->AddFieldId(COL_INVENTORY_AMOUNT, YEAST_INVENTORY_COUNT);
    schema->AddFieldId(COL_PRICE, YEAST_PRICE);
    schema->AddFieldId(COL_ORIGIN, YEAST_LABORATORY);
    schema->AddFieldId(COL_TYPE, YEAST_FORM);  // the type column shows how the yeast comes
}

void DeclareBeerXmlNames(KSchema* schema) {
    // The aliases add further names for stored fields and hold no value of their own. The minimum
    // temperature, for instance, can be read as "min_temp" in its stored unit, as "disp_min_temp"
    // with a unit label and as "min_temperature" in Celsius.
    schema->AddAlias(YEAST_INVENTORY_AMOUNT_ALIAS, "F_Y_INV_AMT", YEAST_INVENTORY_COUNT, 0, 0);
    schema->AddAlias(YEAST_DISPLAY_AMOUNT, "display_amount", YEAST_AMOUNT_VOLUME, KF_UNITS, 0);
    schema->AddAlias(YEAST_DISPLAY_MIN_TEMP, "disp_min_temp", YEAST_MIN_TEMP, KF_UNITS, 0);
    schema->AddAlias(YEAST_DISPLAY_MAX_TEMP, "disp_max_temp", YEAST_MAX_TEMP, KF_UNITS, 0);
    schema->AddAlias(YEAST_DISPLAY_INVENTORY, "inventory", YEAST_INVENTORY_COUNT, KF_UNITS, 0);
    // The import table reads the same two element names as Celsius, so an exported temperature
    // returns to the same Fahrenheit value, apart from rounding.
    schema->AddAlias(YEAST_EXPORT_MIN_TEMP, "min_temperature", YEAST_MIN_TEMP, 0, UNIT_C);
    schema->AddAlias(YEAST_EXPORT_MAX_TEMP, "max_temperature", YEAST_MAX_TEMP, 0, UNIT_C);

    // Every stored field answers to its lower-case name in BeerXML and report templates.
    AddFieldNames(schema, {{"name", YEAST_NAME},
                           {"laboratory", YEAST_LABORATORY},
                           {"product_id", YEAST_PRODUCT_ID},
                           {"type", YEAST_TYPE},
                           {"form", YEAST_FORM},
                           {"flocculation", YEAST_FLOCCULATION},
                           {"amount_volume", YEAST_AMOUNT_VOLUME},
                           {"package_count", YEAST_PACKAGE_COUNT},
                           {"inventory_count", YEAST_INVENTORY_COUNT},
                           {"price", YEAST_PRICE},
                           {"in_recipe", YEAST_IN_RECIPE},
                           {"viability_date", YEAST_VIABILITY_DATE},
                           {"package_date", YEAST_PACKAGE_DATE},
                           {"viability_factor", YEAST_VIABILITY_FACTOR},
                           {"min_attenuation", YEAST_MIN_ATTENUATION},
                           {"max_attenuation", YEAST_MAX_ATTENUATION},
                           {"min_temp", YEAST_MIN_TEMP},
                           {"max_temp", YEAST_MAX_TEMP},
                           {"spare_flag", YEAST_SPARE_FLAG},
                           {"add_to_secondary", YEAST_ADD_TO_SECONDARY},
                           {"times_cultured", YEAST_TIMES_CULTURED},
                           {"max_reuse", YEAST_MAX_REUSE},
                           {"culture_date", YEAST_CULTURE_DATE},
                           {"best_for", YEAST_BEST_FOR},
                           {"notes", YEAST_NOTES},
                           {"import_amount", YEAST_IMPORT_AMOUNT},
                           {"import_amount_is_weight", YEAST_IMPORT_AMOUNT_IS_WEIGHT}});
}

// The amount is what all the packages hold; YeastAfterLoad takes one package's
// volume from it once the count is known.
const ImportRule kYeastImport[] = {
    {"name", ImportAs::Text, YEAST_NAME},
    {"version", ImportAs::Ignored, 0},
    {"amount_is_weight", ImportAs::Bool, YEAST_IMPORT_AMOUNT_IS_WEIGHT},
    {"amount", ImportAs::Number, YEAST_IMPORT_AMOUNT},
    {"min_temperature", ImportAs::Celsius, YEAST_MIN_TEMP},
    {"max_temperature", ImportAs::Celsius, YEAST_MAX_TEMP},
    {"price", ImportAs::Price, YEAST_PRICE},
    {"type", ImportAs::Choice, YEAST_TYPE},
    {"form", ImportAs::Choice, YEAST_FORM},
    {"flocculation", ImportAs::Choice, YEAST_FLOCCULATION},
    {"add_to_secondary", ImportAs::Bool, YEAST_ADD_TO_SECONDARY},
    // Whole numbers held to the int range.
    {"times_cultured", ImportAs::Number, YEAST_TIMES_CULTURED},
    {"max_reuse", ImportAs::Number, YEAST_MAX_REUSE},
};

}  // namespace

bool ImportYeastXmlField(KData& yeast, wxString& tag, const wxString& text) {
    // The table of rules goes first and settles elements that fill a single field. Attenuation
    // fills two fields from one number, which a rule cannot express, so it is handled below.
    if (ImportByRules(yeast, tag, text, kYeastImport))
        return true;
    if (tag == "attenuation") {
        // A value of 75 is stored as 73 to 77, so that Attenuation, which takes the middle, gives
        // 75 again.
        const double attenuation = ImportNumber(text);
        yeast.SetDouble(YEAST_MIN_ATTENUATION, attenuation - kAttenuationHalfRange);
        yeast.SetDouble(YEAST_MAX_ATTENUATION, attenuation + kAttenuationHalfRange);
        return true;
    }
    // Reports to the caller that this hook did not use the element.
    return false;
}

// Runs after the whole record has been read, because the amount and the package count may arrive
// in either order and both are needed here.
void YeastAfterLoad(KData& yeast) {
    const double imported = yeast.GetDouble(YEAST_IMPORT_AMOUNT);
    const double packages = yeast.GetDouble(YEAST_PACKAGE_COUNT);
    // Splits the total over the packages: 0.25 litres in 2 packages gives 0.125 litres each,
    // stored in fluid ounces, and ExchangeAmount turns that back into 0.25. A count of 0 would
    // divide by zero, a weight says nothing about volume, and a record without an imported amount
    // keeps the volume it has.
    if (imported > 0 && packages > 0 && !yeast.GetInt(YEAST_IMPORT_AMOUNT_IS_WEIGHT))
        yeast.SetDouble(YEAST_AMOUNT_VOLUME, VConvertVolume(UNIT_L, UNIT_FL_OZ, imported / packages));
    // A later read of the stored record finds nothing to convert.
    yeast.SetDouble(YEAST_IMPORT_AMOUNT, 0);
    // Both fields are reset whether or not a volume was taken, so an amount given as a weight is
    // dropped here and the number of packages stands alone.
    yeast.SetInt(YEAST_IMPORT_AMOUNT_IS_WEIGHT, 0);
}

// Overwrites the factor with the standard one for the current form, so a value entered by hand is
// lost. Set the form before calling it.
void SetViabilityFactorForForm(KData& yeast) {
    switch (yeast.GetInt(YEAST_FORM)) {
    // A culture counts as one liquid package.
    case YEAST_LIQUID:
    case YEAST_CULTURE:
        yeast.SetDouble(YEAST_VIABILITY_FACTOR, kLiquidFactor);
        break;
    case YEAST_DRY:
        yeast.SetDouble(YEAST_VIABILITY_FACTOR, kDryFactor);
        break;
    case YEAST_SLANT:
        yeast.SetDouble(YEAST_VIABILITY_FACTOR, kSlantFactor);
        break;
    // An unknown form keeps the factor it has.
    default:
        break;
    }
}

// Gives the living cells of one package; a caller that wants the total multiplies by the package
// count. For dry yeast the factor only scales the standard package, while for other forms it is
// the fresh count itself, so the cells option must use the same unit as those factors.
double YeastPackageCells(const KData& yeast) {
    const double factor = yeast.GetDouble(YEAST_VIABILITY_FACTOR);
    const double freshCells = yeast.GetInt(YEAST_FORM) == YEAST_DRY
                                  ? kDryPackageGrams * VOptionDouble(OPT_DRY_YEAST_CELLS) * factor / kDryFactor
                                  : factor;
    // Viability is a percentage, hence the division. A liquid yeast with factor 100 at 80 percent
    // gives 80. A dry one with factor 200, an option value of 10 and 90 percent gives 11.5 * 10 *
    // 1 * 0.9 = 103.5.
    return freshCells * yeast.GetDouble(YEAST_VIABILITY) / 100;
}

// The schema is created on the heap and tied to db, and is not freed here.
void DefineYeastTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_YEAST, "Yeast");
    db->AddSchemaName(schema, "YEAST");
    // The two hooks belong together: without afterLoad, an imported amount would stay in its
    // scratch field and never reach the package volume.
    schema->tagHandler = ImportYeastXmlField;
    schema->afterLoad = YeastAfterLoad;
    schema->iconId = TABLE_YEAST;

    // The weights add up to 598000. The final 576000 is exactly the sum of name, laboratory,
    // product id, type and form (256000 + 2 * 128000 + 2 * 32000), so that number has to be worked
    // out again when one of these weights changes.
    SetMatchKey(schema,
                {{YEAST_NAME, 256000},
                 {YEAST_LABORATORY, 128000},
                 {YEAST_PRODUCT_ID, 128000},
                 {YEAST_TYPE, 32000},
                 {YEAST_FORM, 32000},
                 {YEAST_FLOCCULATION, 8000},
                 {YEAST_MIN_ATTENUATION, 2000},
                 {YEAST_MAX_ATTENUATION, 2000},
                 {YEAST_MIN_TEMP, 2000},
                 {YEAST_MAX_TEMP, 2000},
                 {YEAST_VIABILITY_FACTOR, 2000},
                 {YEAST_BEST_FOR, 2000},
                 {YEAST_NOTES, 2000}},
                576000);
    // Ends in 0 because no length is passed. Fields tied to a recipe, such as the package count
    // and the viability date, are not among these columns.
    const int columns[] = {YEAST_NAME,
                           YEAST_LABORATORY,
                           YEAST_PRODUCT_ID,
                           YEAST_TYPE,
                           YEAST_FORM,
                           YEAST_FLOCCULATION,
                           YEAST_INVENTORY_COUNT,
                           YEAST_PRICE,
                           YEAST_MIN_ATTENUATION,
                           YEAST_MAX_ATTENUATION,
                           YEAST_MIN_TEMP,
                           YEAST_MAX_TEMP,
                           YEAST_TIMES_CULTURED,
                           YEAST_MAX_REUSE,
                           YEAST_CULTURE_DATE,
                           YEAST_PACKAGE_DATE,
                           YEAST_VIABILITY_FACTOR,
                           YEAST_VIABILITY,
                           YEAST_BEST_FOR,
                           YEAST_NOTES,
                           0};
    schema->SetColumns(columns);

    // Keep the declarations ahead of the forms, mappings and aliases, which refer to the declared
    // fields by id.
    DeclareStoredFields(schema);
    DeclareComputedFields(schema);
    DeclareForms(schema);
    MapSharedColumns(schema);
    DeclareBeerXmlNames(schema);
}
