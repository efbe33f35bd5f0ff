/*
 * Builds database records from the tree of a checked legacy file. CanMakeLegacyRecords walks the
 * whole tree and has to answer true first, because the import uses the kinds it looks up without
 * testing them. ImportLegacyRecords then fills a list through ReadLegacyItem, which makes a
 * record, lets the importer apply the layout, and hands the record to the converter for its kind.
 * Recipes, mashes and sub-folders lead back into the same functions for what they contain. The
 * last two functions translate between a hop amount and a bitterness by the formula selected in
 * the options.
 */
#include "Zymora2/document/exchange/ZYLegacyConvert.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "Zymora2/brewing/ZymoraBitterness.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/exchange/ZYLegacyBytes.h"
#include "Zymora2/document/exchange/ZYLegacyTree.h"
#include "Zymora2/document/exchange/ZYLegacyValues.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYGrainExtractPairs.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYNotes.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYStyle.h"
#include "Zymora2/records/ZYYeast.h"

namespace {

constexpr int kTextLegacyPrimer = 7616;
// The bitterness of a fermentable is given for hops boiled in one gallon of this gravity.
constexpr double kLegacyHopGravity = 1.045;
// A table hop's boil time in a file: its amount field holds the stock.
constexpr double kStockMarker = -1.0;

int ReadLegacyItem(const ZYImporter& importer, KDb& db, LegacyRecord& item);

// The modification time at bytes 4 to 11: -1 leaves the field, 0 and a date
// the record cannot hold are the current time.
void SetModified(KData& record, const LegacyRecord& item) {
    // The eight bytes from offset 4 need a block of at least 12; with a shorter one the record
    // keeps the date it has.
    if (item.block.size() < 12)
        return;
    const int64_t seconds = LegacyGetInt64(item.block.data() + 4);
    if (seconds == -1)
        return;
    // LegacyDateFromFile would accept 0 as a date in 1970, so 0 is passed as -1, which it answers
    // with the current time.
    SetLegacyDate(record, K_FIELD_MOD, seconds == 0 ? -1 : seconds);
}

void ConvertHops(const ZYImporter& importer, KData& hop, LegacyBlock block) {
    double price = importer.BlockDouble(block, HOP_PRICE);
    double quantity = importer.BlockDouble(block, LEGACY_HOP_PRICE_QUANTITY);
    // The file holds a price for a quantity, the record a price for one unit: 3 for 2 becomes 1.5.
    // With both at 0 the price becomes 1; with only the quantity at 0 it becomes 0.0001, which
    // avoids a division by zero.
    if (price == 0 && quantity == 0)
        price = quantity = 1;
    hop.SetDouble(HOP_PRICE, quantity == 0 ? 0.0001 : price / quantity);
    // The last flag set wins: a hop marked both aroma and dry hop becomes a dry hop, and one
    // without a flag is a boil hop.
    int use = HOPUSE_BOIL;
    if (importer.BlockByte(block, LEGACY_HOP_AROMA))
        use = HOPUSE_AROMA;
    if (importer.BlockByte(block, LEGACY_HOP_DRY_HOP))
        use = HOPUSE_DRY_HOP;
    if (importer.BlockByte(block, LEGACY_HOP_MASH))
        use = HOPUSE_MASH;
    if (importer.BlockByte(block, LEGACY_HOP_FIRST_WORT))
        use = HOPUSE_FIRST_WORT;
    hop.SetInt(HOP_USE, use);
    // For a table hop the amount moves to the inventory and the amount field is reset, so that the
    // stock does not also count as an amount in use.
    if (importer.BlockDouble(block, HOP_BOIL_TIME) == kStockMarker) {
        hop.SetDouble(HOP_INVENTORY, importer.BlockDouble(block, HOP_AMOUNT));
        hop.Reset(HOP_AMOUNT);
    }
    // A negative time in the record, such as the marker's -1, becomes 0.
    if (hop.GetDouble(HOP_BOIL_TIME) < 0)
        hop.SetDouble(HOP_BOIL_TIME, 0);
}

void FillExtractSubstitute(KData& grain) {
    // A name without a known extract leaves the substitute as it is.
    if (const char* extract = FindExtractForGrain(grain.GetText(GRAIN_NAME)))
        grain.SetText(GRAIN_EXTRACT_SUBSTITUTE, wxString::FromUTF8(extract));
}

void ConvertGrain(const ZYImporter& importer, KData& grain, LegacyBlock block) {
    grain.SetDouble(GRAIN_EXTRACT_BOIL_TIME, importer.BlockInt(block, LEGACY_GRAIN_EXTRACT_BOIL));
    grain.SetDouble(GRAIN_PRICE, importer.BlockDouble(block, GRAIN_PRICE));
    const double hopAmount = importer.BlockDouble(block, LEGACY_GRAIN_HOP_AMOUNT);
    // Only a sugar with a positive hop amount gets a bitterness; otherwise the field is set to 0.
    const bool sugarWithHops = importer.BlockInt(block, GRAIN_TYPE) == GRAINTYPE_SUGAR && hopAmount > 0;
    grain.SetDouble(GRAIN_IBU_GAL_PER_LB,
                    sugarWithHops ? IbuFromLegacyHops(hopAmount, importer.BlockDouble(block, LEGACY_GRAIN_HOP_ALPHA),
                                                      importer.BlockDouble(block, LEGACY_GRAIN_HOP_TIME))
                                  : 0);
    if (grain.GetDouble(GRAIN_PRICE) == 0)
        grain.SetDouble(GRAIN_PRICE, 0.078125);
    // This is the type before the Honey change, and the substitute test below uses it. The price
    // default reads the type again, so Honey stored as an extract with a price marker of 0 ends as
    // a sugar at 0.078125, not 0.1875.
    const int type = grain.GetInt(GRAIN_TYPE);
    if (type == GRAINTYPE_EXTRACT && grain.GetText(GRAIN_NAME) == "Honey" && grain.GetDouble(GRAIN_YIELD) == 75 &&
        grain.GetDouble(GRAIN_COLOR) == 1)
        grain.SetInt(GRAIN_TYPE, GRAINTYPE_SUGAR);
    const bool mashed = grain.GetInt(GRAIN_RECOMMEND_MASH) != 0;
    const int hopMarker = importer.BlockInt(block, LEGACY_GRAIN_HOP_MARKER);
    // This case replaces even a substitute that is already there, if an extract is known; the next
    // one fills only an empty field.
    if (type == GRAINTYPE_GRAIN && mashed && hopMarker != 0 && hopMarker != 60)
        FillExtractSubstitute(grain);
    if (mashed && grain.GetText(GRAIN_EXTRACT_SUBSTITUTE).empty())
        FillExtractSubstitute(grain);
    const int priceMarker = importer.BlockInt(block, LEGACY_GRAIN_PRICE_MARKER);
    // With another marker the price is replaced even if it is not 0, by a default that depends on
    // the final type.
    if (priceMarker != 1 && priceMarker != 65536) {
        const int finalType = grain.GetInt(GRAIN_TYPE);
        const bool extract = finalType == GRAINTYPE_EXTRACT || finalType == GRAINTYPE_DRY_EXTRACT;
        grain.SetDouble(GRAIN_PRICE, extract ? 0.1875 : 0.078125);
    }
    if (importer.BlockByte(block, LEGACY_GRAIN_IN_STOCK)) {
        grain.SetDouble(GRAIN_INVENTORY, importer.BlockDouble(block, GRAIN_AMOUNT));
        grain.Reset(GRAIN_AMOUNT);
    }
}

// Accepts one optional sign followed by digits alone: "2008" and "-5" pass, while "BJCP 2008", "+"
// and an empty text do not.
bool IsWholeNumber(const wxString& text) {
    wxString digits = text;
    if (digits.StartsWith("-") || digits.StartsWith("+"))
        digits.Remove(0, 1);
    if (digits.empty())
        return false;
    for (wxUniChar c : digits)
        if (c < '0' || c > '9')
            return false;
    return true;
}

void ConvertStyle(const ZYImporter& importer, KData& style, LegacyBlock block) {
    style.SetText(STYLE_CATEGORY_NUMBER, wxString::Format("%d", importer.BlockInt(block, LEGACY_STYLE_NUMBER)));
    const size_t letterBytes = importer.TextLength(LEGACY_STYLE_LETTER);
    // A null offset leaves the record's letter as it is.
    if (const uint8_t* letter = importer.FieldOffset(block, LEGACY_STYLE_LETTER, letterBytes))
        style.ParseField(STYLE_LETTER, DecodeLegacyText(letter, letterBytes), 0);
    const wxString guide = style.GetText(STYLE_GUIDE);
    // A guide that is empty or a bare number gets the default name; one with other text stays.
    if (guide.empty() || IsWholeNumber(guide))
        style.SetText(STYLE_GUIDE, "BJCP 2008");
}

void ConvertYeast(const ZYImporter& importer, KData& yeast, LegacyBlock block) {
    // The file holds one attenuation, the middle of the range.
    const double attenuation = importer.BlockDouble(block, YEAST_MIN_ATTENUATION);
    // A stored 75 becomes a range from 73 to 77.
    yeast.SetDouble(YEAST_MIN_ATTENUATION, attenuation - 2);
    yeast.SetDouble(YEAST_MAX_ATTENUATION, attenuation + 2);
    // Any byte but 0 and 1 is no flag.
    if (const uint8_t* secondary = importer.FieldOffset(block, YEAST_ADD_TO_SECONDARY, 1))
        if (static_cast<int8_t>(*secondary) > 1 || static_cast<int8_t>(*secondary) < 0)
            yeast.SetInt(YEAST_ADD_TO_SECONDARY, 0);
    if (yeast.GetInt(YEAST_TIMES_CULTURED) < 0)
        yeast.SetInt(YEAST_TIMES_CULTURED, 0);
    // A stored culture date of 0 starts the culture fields afresh: no times cultured, and the
    // current time as the date, which the -1 asks for.
    if (importer.BlockInt64(block, YEAST_CULTURE_DATE) == 0) {
        yeast.SetInt(YEAST_TIMES_CULTURED, 0);
        yeast.SetInt(YEAST_MAX_REUSE, 5);
        SetLegacyDate(yeast, YEAST_CULTURE_DATE, -1);
        yeast.SetDouble(YEAST_PACKAGE_COUNT, 1);
    }
    if (yeast.GetDouble(YEAST_PRICE) == 0)
        yeast.SetDouble(YEAST_PRICE, 6);
    SetViabilityFactorForForm(yeast);
}

void ConvertMisc(const ZYImporter& importer, KData& misc, LegacyBlock block) {
    // A nonzero flag keeps the record's price. Otherwise a default chosen by the amount unit
    // replaces it, whatever it was.
    if (importer.BlockInt(block, LEGACY_MISC_PRICE_PER_ITEM) != 0)
        return;
    switch (importer.BlockInt(block, MISC_AMOUNT_UNIT)) {
    case 3:
    case 7:
    case 8:
        misc.SetDouble(MISC_PRICE, 0.25);
        break;
    case 2:
    case 14:
        misc.SetDouble(MISC_PRICE, 0.1);
        break;
    default:
        misc.SetDouble(MISC_PRICE, 1);
        break;
    }
}

void ConvertMash(const ZYImporter& importer, KData& mash, LegacyRecord& item) {
    // Both values must be 0 before the defaults go in; if only one is 0, it stays 0.
    if (mash.GetDouble(MASH_TUN_SPECIFIC_HEAT) == 0 && mash.GetDouble(MASH_TUN_VOL) == 0) {
        mash.SetDouble(MASH_TUN_SPECIFIC_HEAT, 0.12);
        mash.SetDouble(MASH_TUN_VOL, 640);
        mash.SetInt(MASH_EQUIP_ADJUST, 0);
    }
    // A tun temperature of 0 counts as not given, and the tun is taken to be as warm as the grain.
    if (mash.GetDouble(MASH_TUN_TEMP) == 0)
        mash.SetDouble(MASH_TUN_TEMP, mash.GetDouble(MASH_GRAIN_TEMP));
    if (mash.GetDouble(MASH_BATCH_SPARGE_PCT) <= 0)
        mash.SetDouble(MASH_BATCH_SPARGE_PCT, 100);
    if (mash.GetDouble(MASH_BOIL_TEMP) <= 0)
        mash.SetDouble(MASH_BOIL_TEMP, 212);
    // The steps go into the mash's own step list in file order. The recalculation below has to
    // follow this loop, or it would run without them.
    KData steps(mash.GetDb(), mash.GetInt(MASH_STEPS));
    for (LegacyRecord& step : item.parts)
        steps.AddItem(ReadLegacyItem(importer, *mash.GetDb(), step));
    wxString ignored;
    mash.FormatField(MASH_RECALC, ignored, 0);  // computes the steps
}

void ConvertEquipment(const ZYImporter& importer, KData& equipment, LegacyBlock block) {
    // The percentage of the boil size becomes an amount per hour: a size of 800 at 10 percent
    // gives 80.
    equipment.SetDouble(EQUIP_BOIL_OFF_PER_HOUR,
                        equipment.GetDouble(EQUIP_BOIL_SIZE) * equipment.GetDouble(EQUIP_EVAP_PCT) / 100);
    equipment.SetInt(EQUIP_BOIL_OFF_IS_RATE, 1);
    if (equipment.GetDouble(EQUIP_HOP_UTILIZATION) <= 0)
        equipment.SetDouble(EQUIP_HOP_UTILIZATION, 0);
    // Only a block with this flag set keeps its own cooling loss.
    if (importer.BlockByte(block, LEGACY_EQUIP_HAS_COOLING_LOSS) == 0)
        equipment.SetDouble(EQUIP_COOLING_LOSS_PCT, 4);
}

// A record read for one of the recipe's own profiles replaces the profile's
// contents, and is then dropped with what it owns.
void ReplaceLinked(const ZYImporter& importer, KData& recipe, int linkFieldId, LegacyRecord& item) {
    KDb& db = *recipe.GetDb();
    KData read(&db, ReadLegacyItem(importer, db, item));
    KData linked(&db, recipe.GetInt(linkFieldId));
    if (linked.IsValid())
        linked.CopyFrom(read);
    // This also runs when the recipe's link is not valid, so the temporary record is not left
    // behind.
    read.Delete();
}

// A measured value of 0 or less counts as not measured: 0 with an estimate of 1.050 becomes 1.050,
// while a measured 1.048 stays.
void TakeEstimate(KData& recipe, int measuredId, int estimateId) {
    if (recipe.GetDouble(measuredId) <= 0)
        recipe.SetDouble(measuredId, recipe.GetDouble(estimateId));
}

// Needs item.folder to be set and at least two parts, the style first and the mash second; a third
// is the equipment. The linked profiles are overwritten in place, so the recipe keeps its links to
// them.
void ConvertRecipe(const ZYImporter& importer, KData& recipe, LegacyRecord& item) {
    const LegacyBlock block = item.Block();
    // These two values are saved now and written back after the profiles and estimates, so that
    // the numbers read from the file stand whatever those steps do to them.
    const double efficiency = recipe.GetDouble(RECIPE_EFFICIENCY);
    const double boilSize = recipe.GetDouble(RECIPE_BOIL_SIZE);
    recipe.SetDouble(RECIPE_AGE, recipe.GetDouble(RECIPE_AGE) * 7);  // the file holds weeks
    const int carbonation = recipe.GetInt(RECIPE_CARBONATION_TYPE);
    // Types above 0 move down by one: 2 becomes 1, and 1 becomes 0 after getting its rate and
    // sugar name. A stored 0 stays 0 and gets neither.
    if (carbonation > 0) {
        if (carbonation == 1) {
            recipe.SetDouble(RECIPE_CARB_RATE, 0.714);
            recipe.SetText(RECIPE_PRIMING_SUGAR_NAME, GetResText(kTextLegacyPrimer));
        }
        recipe.SetInt(RECIPE_CARBONATION_TYPE, carbonation - 1);
    }
    KData ingredients(recipe.GetDb(), recipe.GetInt(RECIPE_INGREDIENTS));
    ImportLegacyRecords(importer, ingredients, *item.folder);
    ReplaceLinked(importer, recipe, RECIPE_STYLE, item.parts[0]);
    ReplaceLinked(importer, recipe, RECIPE_MASH, item.parts[1]);
    SetLegacyDate(recipe, RECIPE_DATE, item.date);
    // Notes that follow the block win over the field inside it. If the block has no such field
    // either, the notes are emptied.
    if (item.hasText) {
        recipe.SetText(RECIPE_NOTES,
                       DecodeLegacyText(reinterpret_cast<const uint8_t*>(item.text.data()), item.text.size()));
    } else {
        const size_t bytes = importer.TextLength(LEGACY_RECIPE_NOTES_TEXT);
        const uint8_t* notes = importer.FieldOffset(block, LEGACY_RECIPE_NOTES_TEXT, bytes);
        recipe.SetText(RECIPE_NOTES, notes ? DecodeLegacyText(notes, bytes) : wxString());
    }
    if (item.parts.size() > 2)
        ReplaceLinked(importer, recipe, RECIPE_EQUIPMENT, item.parts[2]);
    TakeEstimate(recipe, RECIPE_OG, RECIPE_EST_OG);
    TakeEstimate(recipe, RECIPE_MEASURED_VOLUME, RECIPE_BATCH_SIZE);
    TakeEstimate(recipe, RECIPE_BOIL_GRAV_MEASURED, RECIPE_PRE_BOIL_OG);
    recipe.SetDouble(RECIPE_EFFICIENCY, efficiency);
    recipe.SetDouble(RECIPE_BOIL_SIZE, boilSize);
    // Copying the start temperature to the end keeps each stage at one temperature. This has to be
    // done before the reads below compute the recipe.
    recipe.SetDouble(RECIPE_AGE_END_TEMP, recipe.GetDouble(RECIPE_AGE_TEMP));
    recipe.SetDouble(RECIPE_PRIMARY_END_TEMP, recipe.GetDouble(RECIPE_PRIMARY_TEMP));
    recipe.SetDouble(RECIPE_SECONDARY_END_TEMP, recipe.GetDouble(RECIPE_SECONDARY_TEMP));
    recipe.SetDouble(RECIPE_TERTIARY_END_TEMP, recipe.GetDouble(RECIPE_TERTIARY_TEMP));
    // Reading these computes the recipe.
    recipe.GetDouble(RECIPE_COOL_LOSS);
    // The results of these reads are dropped on purpose; removing them as unused would leave out
    // the computation.
    recipe.GetDouble(RECIPE_RECALC);
    recipe.GetDouble(RECIPE_COOL_PCT);
}

int ReadLegacyFolderItem(const ZYImporter& importer, KDb& db, LegacyRecord& item) {
    // A sub-folder becomes a table of recipes and is filled by ImportLegacyRecords, which calls
    // back here for a folder inside it.
    KData folder(&db, db.CreateTable(TABLE_RECIPE, TABLE_RECIPE, "Folder", true, 16));
    ImportLegacyRecords(importer, folder, *item.folder);
    return folder.GetId();
}

int ReadLegacyItem(const ZYImporter& importer, KDb& db, LegacyRecord& item) {
    if (item.code == LEGACY_FOLDER)
        return ReadLegacyFolderItem(importer, db, item);
    // The kind is used without a null test, which relies on CanMakeRecord having refused unknown
    // codes beforehand.
    const LegacyKind* kind = FindLegacyKind(item.code);
    KData record(&db, db.NewRecord(kind->tableId));
    LegacyBlock block = item.Block();
    // This writes into the item's own bytes, so it has to happen before the layout is applied to
    // them.
    if (item.code == LEGACY_MISC && item.version == 1)
        importer.SetBlockDouble(block, LEGACY_MISC_V1_AMOUNT, importer.BlockDouble(block, MISC_AMOUNT));
    // The converters correct fields that the layout has set, so running it after them could undo
    // their work.
    importer.ApplyLayout(kind->layoutList, record, block);
    SetModified(record, item);
    switch (item.code) {
    case LEGACY_HOPS:
        ConvertHops(importer, record, block);
        break;
    case LEGACY_GRAIN:
        ConvertGrain(importer, record, block);
        break;
    case LEGACY_STYLE:
        ConvertStyle(importer, record, block);
        break;
    case LEGACY_YEAST:
        ConvertYeast(importer, record, block);
        break;
    case LEGACY_MISC:
        ConvertMisc(importer, record, block);
        break;
    case LEGACY_MASH:
        ConvertMash(importer, record, item);
        break;
    case LEGACY_EQUIPMENT:
        ConvertEquipment(importer, record, block);
        break;
    case LEGACY_NOTES:
        record.SetText(NOTE_NOTES,
                       DecodeLegacyText(reinterpret_cast<const uint8_t*>(item.text.data()), item.text.size()));
        break;
    case LEGACY_RECIPE:
        ConvertRecipe(importer, record, item);
        break;
    default:
        break;  // water and mash steps: the layout alone
    }
    return record.GetId();
}

// Looks into the folder and the parts before the item itself, so an unknown code or a missing
// table further down refuses the item as a whole.
bool CanMakeRecord(KDb& db, const LegacyRecord& item) {
    if (item.folder && !CanMakeLegacyRecords(db, *item.folder))
        return false;
    for (const LegacyRecord& part : item.parts)
        if (!CanMakeRecord(db, part))
            return false;
    if (item.code == LEGACY_FOLDER)
        return db.HasSchema(TABLE_RECIPE);
    const LegacyKind* kind = FindLegacyKind(item.code);
    return kind && db.HasSchema(kind->tableId);
}

}  // namespace

bool CanMakeLegacyRecords(KDb& db, const LegacyFolder& folder) {
    for (const LegacyRecord& item : folder.items)
        if (!CanMakeRecord(db, item))
            return false;
    // An ingredient folder mixes kinds and needs no table of its own. Another folder must have a
    // known kind even when it is empty.
    if (folder.code == LEGACY_INGREDIENTS)
        return true;
    const LegacyKind* kind = FindLegacyKind(folder.code);
    return kind && db.HasSchema(kind->tableId);
}

void ImportLegacyRecords(const ZYImporter& importer, KData& list, LegacyFolder& folder) {
    list.SetText(K_LIST_NAME,
                 DecodeLegacyText(reinterpret_cast<const uint8_t*>(folder.name.data()), folder.name.size()));
    if (folder.code != LEGACY_INGREDIENTS)
        list.SetInt(K_LIST_TYPE, FindLegacyKind(folder.code)->tableId);
    // Any nonzero value is stored as 1; 0 leaves the list's flag alone.
    if (folder.expanded != 0)
        list.SetInt(K_LIST_EXPANDED, 1);
    // Items keep the file's order. A recipe or sub-folder comes back to this function with a list
    // of its own before the next item is read.
    for (LegacyRecord& item : folder.items)
        list.AddItem(ReadLegacyItem(importer, *list.GetDb(), item));
    list.Touch();
}

double IbuFromLegacyHops(double amount, double alpha, double minutes) {
    // An option value other than 1 or 2 selects Tinseth, here and in HopAmountForIbu, so both must
    // run under the same option to match.
    switch (VOptionInt(OPT_HOP_FORMULA)) {
    case 1:
        return Zymora::RagerIBU(amount, alpha, minutes, kLegacyHopGravity, 1);
    case 2:
        return Zymora::GaretzIBU(amount, alpha, minutes, kLegacyHopGravity, 1, 1);
    default:
        return Zymora::TinsethIBU(amount, alpha, minutes, kLegacyHopGravity, 1);
    }
}

double HopAmountForIbu(double ibuPerGallonPerPound) {
    // A bitterness alone does not tell which hop it came from, so one of 8 percent alpha boiled
    // for 60 minutes is assumed. The alpha and time of an imported file are not recovered.
    constexpr double alpha = 8;
    constexpr double minutes = 60;
    switch (VOptionInt(OPT_HOP_FORMULA)) {
    case 1:
        return Zymora::RagerHopAmount(ibuPerGallonPerPound, alpha, minutes, kLegacyHopGravity, 1);
    case 2:
        return Zymora::GaretzHopAmount(ibuPerGallonPerPound, alpha, minutes, kLegacyHopGravity, 1);
    default:
        return Zymora::TinsethHopAmount(ibuPerGallonPerPound, alpha, minutes, kLegacyHopGravity, 1);
    }
}
