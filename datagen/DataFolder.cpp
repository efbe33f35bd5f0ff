/*
 * Fills an application database with made-up brewing records and saves its tables into a folder,
 * the same ones for the same seed and counts. One Draw engine feeds both the generator and,
 * through PinnedSources, the program's own random source, so a value depends on the draws made
 * before it. GenerateDataFolder fills the ingredient and profile tables first and the recipes
 * last, because recipes are put together from copies of records picked out of those tables.
 * GenerateHopTable makes and saves the hops alone.
 */
#include "datagen/DataFolder.h"

#include <cstdio>
#include <random>
#include <vector>

#include "VLib/core/services/VClock.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYAge.h"
#include "Zymora2/records/ZYCarb.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYInventory.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYNotes.h"
#include "Zymora2/records/ZYShop.h"
#include "Zymora2/records/ZYStyle.h"
#include "Zymora2/records/ZYWater.h"
#include "Zymora2/records/ZYYeast.h"
#include "datagen/AppDatabase.h"

namespace {

// 1 May 2024, the "now" of every generated folder.
constexpr int64_t kGeneratedAt = 1714521600;
// Seconds in a day. kGeneratedAt is a midnight in UTC, so the dates DaysAgo counts back from it
// are midnights too.
constexpr int64_t kDay = 86400;
// A mash's water per pound of grain: the strike water, and a later infusion.
constexpr double kStrikeQuartsPerPound = 1.25;
constexpr double kInfusionQuartsPerPound = 0.3;
// These two turn a rate per pound into fluid ounces for a grain weight in ounces: 160 ounces of
// grain take 1.25 * 32 * 160 / 16 = 400 of strike water, and 96 for a later infusion.
constexpr double kFluidOuncesPerQuart = 32;
constexpr double kOuncesPerPound = 16;

// Words of names: brewers name things in their own languages.
const char* const kNameWords[] = {
    "Cascade",  "Golden",   "Amber",      "Crystal", "Pale",      "Munich",   "Vienna",   "Pilsner",
    "Smoked",   "Roasted",  "Chocolate",  "Black",   "Wheat",     "Rye",      "Oat",      "Honey",
    "Citrus",   "Pine",     "Noble",      "Saaz",    "Hallertau", "Fuggle",   "Golding",  "Northern",
    "Summit",   "Magnum",   "Perle",      "Spalt",   "Galaxy",    "Nelson",   "Mosaic",   "Abbey",
    "Trappist", "Saison",   "Farmhouse",  "Belgian", "English",   "American", "German",   "Czech",
    "Irish",    "Scottish", "Mittelfrüh", "Žatec",   "Côte",      "Bière",    "Märzen",   "Kölsch",
    "Weißbier", "Øl",       "Señorita",   "Łąka",    "Brune",     "Ποτό",     "пиво",     "ビール",
    "Tettnang", "Double",   "Imperial",   "Session", "Harvest",   "Winter",   "Frühling", "Décoction",
};

// Words of notes and descriptions; a few need escaping in XML.
const char* const kTextWords[] = {
    "malt",   "hops",   "&",     "bready", "crisp",  "finish", "aroma",      "bitterness", "\"fresh\"",
    "<5%",    "body",   "clean", "fruity", "esters", "dry",    "sweet",      "balanced",   "toasty",
    "floral", "earthy", "spicy", "résine", "würzig", "mash",   "boil",       "ferment",    "cold",
    "warm",   "pour",   "head",  "lacing", "café",   "notes",  "from",       "the",        "with",
    "a",      "of",     "and",   "brewed", "kegged", "bottle", "carbonated", "'ale'",      "°C",
};

// The word lists hold UTF-8 text, which is why each pick from them goes through
// wxString::FromUTF8.
const char* const kBrewers[] = {"Anna Schütz",  "Jan Dvořák", "Marie Lefèvre", "Sam Carter",
                                "Ole Nørgaard", "Kenji Sato", "Lucía Peña",    "Tom O'Brien"};

const char* const kOrigins[] = {"United States", "Germany",     "Czech Republic", "United Kingdom",
                                "Belgium",       "New Zealand", "Australia",      "Österreich"};

// The generator's draws, all from one engine seeded once.
class Draw {
public:
    // Adding, removing or reordering a draw shifts the values of the draws after it, so the same
    // seed then gives a different folder.
    explicit Draw(unsigned seed) : engine_(seed) {}

    // Both ends are included, and low must not exceed high. How engine numbers become values is
    // left to the standard library, so a seed can give other data when built with a different one.
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    double Real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine_); }
    // Uses up one draw whatever the answer; 0.3 comes true in about 30 of 100 calls.
    bool Chance(double probability) { return Real(0, 1) < probability; }
    template <size_t N>
    const char* Pick(const char* const (&words)[N]) {
        // N is taken from the array itself, so a list can grow without a count to update, though a
        // longer list changes what a seed produces.
        return words[Int(0, static_cast<int>(N) - 1)];
    }
    // Cut to 31 bits, so the value also fits a signed int.
    unsigned Bits() { return static_cast<unsigned>(engine_() & 0x7FFFFFFFu); }

    // A name of two or three words; the serial number keeps names unique.
    wxString Name(int serial) {
        // This first word and the one or two from the loop give names such as "Amber Pine 7".
        wxString name = wxString::FromUTF8(Pick(kNameWords));
        for (int words = Int(1, 2); words > 0; --words)
            name << " " << wxString::FromUTF8(Pick(kNameWords));
        name << " " << serial;
        return name;
    }
    // The number of words is drawn first, and a minimum of 0 can give an empty text. Each word but
    // the first is preceded by a separator, which about 8 times in 100 is a full stop and a line
    // break instead of a space, so long texts run over several lines.
    wxString Text(int minWords, int maxWords) {
        wxString text;
        for (int words = Int(minWords, maxWords); words > 0; --words) {
            if (!text.empty())
                text << (Chance(0.08) ? ".\n" : " ");
            text << wxString::FromUTF8(Pick(kTextWords));
        }
        return text;
    }

private:
    std::mt19937 engine_;
};

// The clock and the random source held to the seed while the folder is built,
// so that ids, dates and the gap scan come out the same on every run.
class PinnedSources {
public:
    // The sources stay installed for as long as the object lives. The random source keeps a
    // reference to the Draw, which therefore has to outlive this object; both callers declare the
    // Draw first, so it is destroyed later.
    explicit PinnedSources(Draw& draw) {
        VClock::SetNowSource([] { return kGeneratedAt; });
        VClock::SetRandomSource([&draw] { return draw.Bits(); });
    }
    ~PinnedSources() {
        VClock::SetNowSource(nullptr);
        VClock::SetRandomSource(nullptr);
    }
    // A copy's destructor would reset the sources while the first object still relied on them.
    PinnedSources(const PinnedSources&) = delete;
    PinnedSources& operator=(const PinnedSources&) = delete;
};

// Fills the tables of one database, with a public method for each. It holds references to the
// database and the Draw and owns neither, so both must outlive it. The methods share a pattern:
// create a record, name it with the loop index as serial number, then draw its fields within fixed
// ranges.
class Generator {
public:
    Generator(AppDatabase& app, Draw& draw) : app_(app), db_(app.Db()), draw_(draw) {}

    void Hops(int count);
    void Fermentables(int count);
    void Yeasts(int count);
    void Miscs(int count);
    void Waters(int count);
    void Styles(int count);
    void Equipment(int count);
    void Mashes(int count);
    void Carbonations(int count);
    void Ages(int count);
    void Notes(int count);
    void Shopping(int count);
    void Recipes(int count);

private:
    // A new record appended to the table's top-level list.
    KData Add(int tableId) {
        // The record is listed by its id at once, and the caller then fills it through the
        // returned handle.
        KData record(&db_, db_.NewRecord(tableId));
        app_.Table(tableId).AddItem(record.GetId());
        return record;
    }
    // The id of a random record of the table. The table must hold at least one, since an empty one
    // would ask Int for the range 0 to -1.
    int Any(int tableId) {
        const KData table = app_.Table(tableId);
        return table.GetItem(draw_.Int(0, table.GetItemCount() - 1));
    }
    // A whole number of days before the pinned time, from 0 to `most`; with 30, the earliest date
    // is 1 April 2024.
    int64_t DaysAgo(int most) { return kGeneratedAt - draw_.Int(0, most) * kDay; }
    void AddIngredient(KData& ingredients, KData& recipe);
    // A folder is a recipe list made an item of its parent, so folders can nest and take recipes
    // through the same AddItem as the top-level table.
    KData NewFolderIn(KData& parent, const wxString& title) {
        KData folder(&db_, db_.CreateTable(TABLE_RECIPE, TABLE_RECIPE, title, true, 16));
        parent.AddItem(folder.GetId());
        return folder;
    }

    AppDatabase& app_;
    KDb& db_;
    Draw& draw_;
};

void Generator::Hops(int count) {
    for (int i = 0; i < count; ++i) {
        KData hop = Add(TABLE_HOPS);
        hop.SetText(HOP_NAME, draw_.Name(i));
        hop.SetText(HOP_ORIGIN, wxString::FromUTF8(draw_.Pick(kOrigins)));
        // Drawing between two constants takes in every number from the first to the second, so
        // this relies on the valid types being numbered without gaps. The other type, form and use
        // fields drawn this way rely on the same.
        hop.SetInt(HOP_TYPE, draw_.Int(HOPTYPE_BITTERING, HOPTYPE_BOTH));
        hop.SetInt(HOP_FORM, draw_.Int(HOPFORM_PELLET, HOPFORM_LEAF));
        hop.SetDouble(HOP_ALPHA, draw_.Real(2, 18));
        hop.SetDouble(HOP_BETA, draw_.Real(2, 9));
        hop.SetDouble(HOP_HSI, draw_.Real(10, 60));
        // About four hops in ten are in stock; the others get exactly 0.
        hop.SetDouble(HOP_INVENTORY, draw_.Chance(0.4) ? draw_.Real(0, 64) : 0);
        hop.SetDouble(HOP_PRICE, draw_.Real(0.5, 4));
        hop.SetText(HOP_NOTES, draw_.Text(6, 30));
    }
}

void Generator::Fermentables(int count) {
    for (int i = 0; i < count; ++i) {
        KData grain = Add(TABLE_GRAIN);
        grain.SetText(GRAIN_NAME, draw_.Name(i));
        grain.SetText(GRAIN_ORIGIN, wxString::FromUTF8(draw_.Pick(kOrigins)));
        grain.SetText(GRAIN_SUPPLIER, draw_.Name(i % 40));
        grain.SetInt(GRAIN_TYPE, draw_.Int(GRAINTYPE_GRAIN, GRAINTYPE_DRY_EXTRACT));
        grain.SetDouble(GRAIN_COLOR, draw_.Real(1, 500));
        grain.SetDouble(GRAIN_YIELD, draw_.Real(55, 100));
        grain.SetDouble(GRAIN_MOISTURE, draw_.Real(2, 6));
        grain.SetDouble(GRAIN_DIASTATIC_POWER, draw_.Real(0, 140));
        grain.SetDouble(GRAIN_PROTEIN, draw_.Real(8, 14));
        // The amount is drawn only for the three in ten that are in stock, so records differ in
        // how many draws they use up.
        grain.SetDouble(GRAIN_INVENTORY, draw_.Chance(0.3) ? draw_.Real(0, 800) : 0);
        grain.SetDouble(GRAIN_PRICE, draw_.Real(0.05, 0.4));
        grain.SetText(GRAIN_NOTES, draw_.Text(6, 40));
    }
}

void Generator::Yeasts(int count) {
    for (int i = 0; i < count; ++i) {
        KData yeast = Add(TABLE_YEAST);
        yeast.SetText(YEAST_NAME, draw_.Name(i));
        yeast.SetText(YEAST_LABORATORY, draw_.Name(i % 12));
        yeast.SetText(YEAST_PRODUCT_ID, wxString::Format("WY%04d", draw_.Int(1000, 3999)));
        yeast.SetInt(YEAST_TYPE, draw_.Int(0, 3));
        yeast.SetInt(YEAST_FORM, draw_.Int(0, 2));
        yeast.SetInt(YEAST_FLOCCULATION, draw_.Int(0, 3));
        // The two ranges meet at 75, so the minimum cannot come out above the maximum. The
        // temperature ranges below are kept apart for the same reason.
        yeast.SetDouble(YEAST_MIN_ATTENUATION, draw_.Real(65, 75));
        yeast.SetDouble(YEAST_MAX_ATTENUATION, draw_.Real(75, 88));
        yeast.SetDouble(YEAST_MIN_TEMP, draw_.Real(48, 64));
        yeast.SetDouble(YEAST_MAX_TEMP, draw_.Real(65, 80));
        yeast.SetDateSeconds(YEAST_PACKAGE_DATE, DaysAgo(200));
        yeast.SetText(YEAST_BEST_FOR, draw_.Text(3, 10));
        yeast.SetText(YEAST_NOTES, draw_.Text(6, 40));
    }
}

void Generator::Miscs(int count) {
    for (int i = 0; i < count; ++i) {
        KData misc = Add(TABLE_MISC);
        misc.SetText(MISC_NAME, draw_.Name(i));
        misc.SetInt(MISC_TYPE, draw_.Int(MISCTYPE_SPICE, MISCTYPE_WATER_AGENT));
        misc.SetText(MISC_USE_FOR, draw_.Text(2, 8));
        misc.SetInt(MISC_AMOUNT_UNIT, draw_.Int(MISCUNIT_MG, MISCUNIT_TBSP));
        // The table record's own amount; AddIngredient draws another for the copy a recipe holds.
        misc.SetDouble(MISC_AMOUNT, draw_.Real(0.1, 10));
        misc.SetInt(MISC_USE, draw_.Int(MISCUSE_BOIL, MISCUSE_BOTTLING));
        misc.SetDouble(MISC_TIME, draw_.Real(0, 60));
        misc.SetText(MISC_NOTES, draw_.Text(4, 30));
    }
}

void Generator::Waters(int count) {
    for (int i = 0; i < count; ++i) {
        KData water = Add(TABLE_WATER);
        water.SetText(WATER_NAME, draw_.Name(i));
        water.SetDouble(WATER_PH, draw_.Real(6, 8.5));
        // One draw per ion in the order listed, so reordering the list changes the water a seed
        // gives.
        for (int ion : {WATER_CALCIUM, WATER_MAGNESIUM, WATER_SODIUM, WATER_SULFATE, WATER_CHLORIDE, WATER_BICARBONATE})
            water.SetDouble(ion, draw_.Real(0, 300));
        water.SetText(WATER_NOTES, draw_.Text(4, 20));
    }
}

void Generator::Styles(int count) {
    for (int i = 0; i < count; ++i) {
        KData style = Add(TABLE_STYLE);
        style.SetText(STYLE_NAME, draw_.Name(i));
        style.SetText(STYLE_CATEGORY, draw_.Name(i / 4));
        style.SetText(STYLE_GUIDE, "BJCP 2021");
        // Six styles in a row share a category number and take the letters 1 to 6: index 13 gets
        // letter 2 in category "3".
        style.SetInt(STYLE_LETTER, 1 + i % 6);
        style.SetText(STYLE_CATEGORY_NUMBER, wxString::Format("%d", 1 + i / 6));
        // In each pair below, the minimum's range ends where the maximum's begins, as at 1.060
        // here, so no style gets a minimum above its maximum.
        style.SetDouble(STYLE_OG_MIN, draw_.Real(1.030, 1.060));
        style.SetDouble(STYLE_OG_MAX, draw_.Real(1.060, 1.110));
        style.SetDouble(STYLE_FG_MIN, draw_.Real(1.002, 1.010));
        style.SetDouble(STYLE_FG_MAX, draw_.Real(1.010, 1.030));
        style.SetDouble(STYLE_IBU_MIN, draw_.Real(5, 40));
        style.SetDouble(STYLE_IBU_MAX, draw_.Real(40, 100));
        style.SetDouble(STYLE_COLOR_MIN, draw_.Real(2, 20));
        style.SetDouble(STYLE_COLOR_MAX, draw_.Real(20, 40));
        style.SetDouble(STYLE_ABV_MIN, draw_.Real(3, 6));
        style.SetDouble(STYLE_ABV_MAX, draw_.Real(6, 12));
        style.SetText(STYLE_NOTES, draw_.Text(20, 60));
        style.SetText(STYLE_PROFILE, draw_.Text(20, 60));
        style.SetText(STYLE_INGREDIENTS, draw_.Text(10, 30));
        style.SetText(STYLE_EXAMPLES, draw_.Text(4, 12));
    }
}

// The fields are set first and EQUIP_RECALC is read last. That read is made for its effect, its
// value being dropped, and it has to find the batch size already in place.
void Generator::Equipment(int count) {
    for (int i = 0; i < count; ++i) {
        KData equipment = Add(TABLE_EQUIPMENT);
        equipment.SetText(EQUIP_NAME, draw_.Name(i));
        equipment.SetDouble(EQUIP_BATCH_SIZE, draw_.Real(320, 2560));
        equipment.SetDouble(EQUIP_TUN_VOLUME, draw_.Real(640, 3840));
        equipment.SetDouble(EQUIP_TUN_WEIGHT, draw_.Real(64, 480));
        equipment.SetDouble(EQUIP_TRUB_CHILLER_LOSS, draw_.Real(0, 128));
        equipment.SetDouble(EQUIP_BREWHOUSE_EFFICIENCY, draw_.Real(60, 85));
        equipment.SetDouble(EQUIP_BOIL_TIME, draw_.Chance(0.7) ? 60 : 90);
        equipment.SetDouble(EQUIP_BOIL_OFF_PER_HOUR, draw_.Real(64, 200));
        equipment.SetText(EQUIP_NOTES, draw_.Text(10, 40));
        // The boil size follows the batch, as the program works it out when equipment is saved.
        equipment.GetDouble(EQUIP_RECALC);
    }
}

// Each mash is one record with a list of one to four steps, and each step is a record of its own.
// The step amounts are worked out from the mash's grain weight, which is read back from the record
// and not set here.
void Generator::Mashes(int count) {
    for (int i = 0; i < count; ++i) {
        KData mash = Add(TABLE_MASH);
        mash.SetText(MASH_NAME, draw_.Name(i));
        mash.SetDouble(MASH_GRAIN_TEMP, draw_.Real(60, 75));
        mash.SetDouble(MASH_SPARGE_TEMP, draw_.Real(165, 172));
        mash.SetDouble(MASH_PH, draw_.Real(5.2, 5.6));
        mash.SetInt(MASH_BATCH_SPARGE, draw_.Int(0, 1));
        mash.SetText(MASH_NOTES, draw_.Text(10, 30));
        // The steps go into the list that the mash's own field names, so this relies on a new mash
        // coming with one.
        KData steps(&db_, mash.GetInt(MASH_STEPS));
        // The first step lies between 120 and 150 and each later one is 4 to 15 higher, so
        // temperatures rise through the mash; a fourth step reaches 195 at most.
        double temperature = draw_.Real(120, 150);
        // From here to the end of the body, count is the number of steps; the outer loop's test
        // still uses the parameter, the number of mashes.
        const int count = draw_.Int(1, 4);
        // Counting down makes s == count the mark of the first step, and the names of a three-step
        // mash end in 3, 2 and 1.
        for (int s = count; s > 0; --s) {
            KData step(&db_, db_.NewRecord(TABLE_MASH_STEP));
            step.SetText(MASHSTEP_NAME, draw_.Name(s));
            // Every mash starts with its strike water; a later infusion adds a
            // little more. The amounts are for the profile's own grain weight,
            // to which a recipe scales them.
            const int type = draw_.Int(MASHSTEP_INFUSION, MASHSTEP_TEMPERATURE);
            // The strike step ignores the type drawn above it, but the draw is spent all the same.
            const bool strike = s == count;
            step.SetInt(MASHSTEP_TYPE, strike ? MASHSTEP_INFUSION : type);
            // Only infusions are given an amount of water; a step of another type leaves the field
            // as the new record had it.
            if (strike || type == MASHSTEP_INFUSION)
                step.SetDouble(MASHSTEP_INFUSE_AMOUNT, (strike ? kStrikeQuartsPerPound : kInfusionQuartsPerPound) *
                                                           kFluidOuncesPerQuart * mash.GetDouble(MASH_GRAIN_WEIGHT) /
                                                           kOuncesPerPound);
            step.SetDouble(MASHSTEP_STEP_TEMP, temperature);
            step.SetDouble(MASHSTEP_STEP_TIME, draw_.Int(10, 60));
            step.SetDouble(MASHSTEP_RAMP_TIME, draw_.Int(2, 15));
            steps.AddItem(step.GetId());
            temperature += draw_.Real(4, 15);
        }
    }
}

// Recipes copies one of these records into each recipe, so at least one must exist before it runs.
void Generator::Carbonations(int count) {
    for (int i = 0; i < count; ++i) {
        KData carbonation = Add(TABLE_CARBONATION);
        carbonation.SetText(CARB_NAME, draw_.Name(i));
        carbonation.SetDouble(CARB_TEMPERATURE, draw_.Real(36, 70));
        carbonation.SetInt(CARB_TYPE, draw_.Int(CARBTYPE_PRIMING, CARBTYPE_KEG_PRIMING));
        carbonation.SetDouble(CARB_RATE, draw_.Real(80, 110));
        carbonation.SetText(CARB_PRIMER_NAME, draw_.Name(i % 5));
        carbonation.SetText(CARB_NOTES, draw_.Text(5, 20));
    }
}

void Generator::Ages(int count) {
    for (int i = 0; i < count; ++i) {
        KData age = Add(TABLE_AGE);
        age.SetText(AGE_NAME, draw_.Name(i));
        age.SetInt(AGE_TYPE, draw_.Int(AGETYPE_PRIMARY, AGETYPE_TERTIARY));
        // Day counts are drawn as whole numbers although the fields hold doubles. The secondary
        // stage below may last 0 days.
        age.SetDouble(AGE_PRIMARY_DAYS, draw_.Int(4, 14));
        age.SetDouble(AGE_PRIMARY_TEMP, draw_.Real(48, 70));
        age.SetDouble(AGE_SECONDARY_DAYS, draw_.Int(0, 30));
        age.SetDouble(AGE_AGEING_DAYS, draw_.Int(7, 60));
        age.SetText(AGE_NOTES, draw_.Text(5, 20));
    }
}

void Generator::Notes(int count) {
    for (int i = 0; i < count; ++i) {
        KData note = Add(TABLE_NOTES);
        note.SetText(NOTE_NAME, draw_.Name(i));
        note.SetText(NOTE_DESCRIPTION, draw_.Text(4, 12));
        note.SetInt(NOTE_TYPE, draw_.Int(NOTETYPE_UNDATED, NOTETYPE_REMINDER));
        note.SetInt(NOTE_PRIORITY, draw_.Int(0, 4));
        note.SetDateSeconds(NOTE_START_DATE, DaysAgo(400));
        note.SetDateSeconds(NOTE_END_DATE, DaysAgo(30));
        // Up to 200 words, more than any other text drawn here, so the data also has long fields
        // with line breaks.
        note.SetText(NOTE_NOTES, draw_.Text(20, 200));
    }
}

void Generator::Shopping(int count) {
    for (int i = 0; i < count; ++i) {
        KData line = Add(TABLE_SHOP);
        // Drawn once and kept, since a second call to Name would give the two fields different
        // words.
        const wxString name = draw_.Name(i);
        line.SetText(SHOP_ITEM_NAME, name);
        line.SetText(SHOP_NAME, name);
        line.SetDouble(SHOP_AMOUNT, draw_.Real(1, 50));
        line.SetText(SHOP_UNITS, draw_.Chance(0.5) ? "oz" : "lb");
        line.SetDouble(SHOP_UNIT_PRICE, draw_.Real(0.1, 5));
        line.SetInt(SHOP_TYPE, draw_.Int(SHOP_OTHER, SHOP_MISC));
        line.SetText(SHOP_NOTES, draw_.Text(2, 10));
    }
}

// A copy of a table's record, as a recipe holds it, with the recipe's amounts.
void Generator::AddIngredient(KData& ingredients, KData& recipe) {
    // The width of each range within 0 to 99 is that kind's share: 40 fermentables, 38 hops, 12
    // miscs, 6 yeasts and 4 waters in a hundred. Among 14 ingredients that makes between five and
    // six each of fermentables and hops on average, and a recipe can come out with no yeast at
    // all.
    const int kind = draw_.Int(0, 99);
    if (kind < 40) {
        // Duplicate gives the id of a new record, so the amount set next belongs to the recipe's
        // copy and the table's record stays as it was. The other kinds below do the same.
        KData grain(&db_, KData(&db_, Any(TABLE_GRAIN)).Duplicate());
        grain.SetDouble(GRAIN_AMOUNT, draw_.Real(2, 200));
        ingredients.AddItem(grain.GetId());
    } else if (kind < 78) {
        KData hop(&db_, KData(&db_, Any(TABLE_HOPS)).Duplicate());
        hop.SetDouble(HOP_AMOUNT, draw_.Real(0.25, 4));
        hop.SetInt(HOP_USE, draw_.Int(HOPUSE_BOIL, HOPUSE_AROMA));
        hop.SetDouble(HOP_BOIL_TIME, draw_.Int(0, 90));
        ingredients.AddItem(hop.GetId());
    } else if (kind < 90) {
        KData misc(&db_, KData(&db_, Any(TABLE_MISC)).Duplicate());
        misc.SetDouble(MISC_AMOUNT, draw_.Real(0.1, 5));
        ingredients.AddItem(misc.GetId());
    } else if (kind < 96) {
        KData yeast(&db_, KData(&db_, Any(TABLE_YEAST)).Duplicate());
        yeast.SetDouble(YEAST_PACKAGE_COUNT, draw_.Int(1, 3));
        wxDateTime brewDay;
        // The yeast's package date is taken from the brew date, so RECIPE_DATE has to be set
        // before ingredients are added, as Recipes does.
        recipe.GetDate(RECIPE_DATE, brewDay);
        yeast.SetDate(YEAST_PACKAGE_DATE, brewDay);
        ingredients.AddItem(yeast.GetId());
    } else {
        KData water(&db_, KData(&db_, Any(TABLE_WATER)).Duplicate());
        water.SetDouble(WATER_AMOUNT_VOLUME, draw_.Real(320, 1280));
        ingredients.AddItem(water.GetId());
    }
}

// Recipes in folders three levels deep, as a brewer files them by year,
// style and batch; some stay at the top.
void Generator::Recipes(int count) {
    KData table = app_.Table(TABLE_RECIPE);
    // The table itself is the first entry, so a recipe lands at the top level with the same chance
    // as in any one folder.
    std::vector<KData> folders{table};
    // One top folder for each full thousand recipes, and at least one: 2500 recipes give "Brews
    // 2000" and "Brews 2001".
    const int topFolders = std::max(1, count / 1000);
    for (int top = 0; top < topFolders; ++top) {
        KData year = NewFolderIn(table, wxString::Format("Brews %d", 2000 + top));
        folders.push_back(year);
        // With two to six folders here and up to two below each, 1000 recipes spread over 4 to 20
        // places, the top level included, which makes 50 to 250 in each on average.
        for (int middle = draw_.Int(2, 6); middle > 0; --middle) {
            KData style = NewFolderIn(year, draw_.Name(middle));
            folders.push_back(style);
            // Zero is allowed, so some branches end one level earlier than others.
            for (int low = draw_.Int(0, 2); low > 0; --low)
                folders.push_back(NewFolderIn(style, draw_.Name(low)));
        }
    }
    for (int i = 0; i < count; ++i) {
        KData recipe(&db_, db_.NewRecord(TABLE_RECIPE));
        folders[static_cast<size_t>(draw_.Int(0, static_cast<int>(folders.size()) - 1))].AddItem(recipe.GetId());
        recipe.SetText(RECIPE_NAME, draw_.Name(i));
        recipe.SetText(RECIPE_BREWER, wxString::FromUTF8(draw_.Pick(kBrewers)));
        recipe.SetText(RECIPE_ASST_BREWER, draw_.Chance(0.3) ? wxString::FromUTF8(draw_.Pick(kBrewers)) : "");
        recipe.SetDateSeconds(RECIPE_DATE, DaysAgo(3650));
        recipe.SetInt(RECIPE_TYPE, draw_.Int(0, 2));
        recipe.SetDouble(RECIPE_OG, draw_.Real(1.030, 1.100));
        // The highest final gravity, 1.020, is below the lowest original one, 1.030, so no recipe
        // gains gravity while it ferments.
        recipe.SetDouble(RECIPE_FG, draw_.Real(1.005, 1.020));
        recipe.SetDouble(RECIPE_CARBONATION, draw_.Real(1.8, 3.2));
        recipe.SetInt(RECIPE_TASTE_RATING, draw_.Int(20, 50));
        recipe.SetText(RECIPE_NOTES, draw_.Text(10, 80));
        // The one text here with a minimum of 0 words, so recipes without taste notes occur too.
        recipe.SetText(RECIPE_TASTE_NOTES, draw_.Text(0, 40));
        // Each pair names a link field of the recipe and the table to pick from. The picked record
        // is copied into the one the link already names, so the recipe has its own data and does
        // not share the table's record. This relies on a new recipe coming with those linked
        // records.
        for (const auto& [link, table] : {std::pair{RECIPE_EQUIPMENT, TABLE_EQUIPMENT},
                                          {RECIPE_STYLE, TABLE_STYLE},
                                          {RECIPE_MASH, TABLE_MASH},
                                          {RECIPE_CARBONATION_PROFILE, TABLE_CARBONATION},
                                          {RECIPE_AGE_PROFILE, TABLE_AGE}})
            KData(&db_, recipe.GetInt(link)).CopyFrom(KData(&db_, Any(table)));
        // The ingredients come after the date and the links, and before the read of RECIPE_RECALC
        // that ends the loop body. That read is made for its effect, its value being dropped, and
        // it has to see the finished recipe.
        KData ingredients(&db_, recipe.GetInt(RECIPE_INGREDIENTS));
        for (int n = draw_.Int(8, 20); n > 0; --n)
            AddIngredient(ingredients, recipe);
        // Stored as the editor stores a recipe: volumes, mash, brew order and hop shares worked out.
        recipe.GetDouble(RECIPE_RECALC);
    }
}

// Hands the result back unchanged, so callers can return it directly, and prints a line to stderr
// on failure.
bool Written(bool written, const wxString& folder) {
    if (!written)
        std::fprintf(stderr, "cannot write the tables into %s\n", static_cast<const char*>(folder.utf8_str()));
    return written;
}

}  // namespace

bool GenerateDataFolder(const DataFolderSpec& spec, const wxString& folder) {
    Draw draw(spec.seed);
    // Declared after the Draw it refers to and before the database, so that setting up the
    // database already runs on the pinned clock and random source.
    const PinnedSources pinned(draw);
    AppDatabase app;
    Generator generate(app, draw);
    // The calls from Hops to Ages must come before Recipes, which picks from each of those tables;
    // when recipes are asked for, each of these counts has to be at least 1. Notes and Shopping
    // feed no other table, but moving them would still change the draws that follow.
    generate.Hops(spec.hops);
    generate.Fermentables(spec.fermentables);
    generate.Yeasts(spec.yeasts);
    generate.Miscs(spec.miscs);
    generate.Waters(spec.waters);
    generate.Styles(spec.styles);
    generate.Equipment(spec.equipment);
    generate.Mashes(spec.mashes);
    generate.Carbonations(spec.carbonations);
    generate.Ages(spec.ages);
    generate.Notes(spec.notes);
    generate.Shopping(spec.shopping);
    generate.Recipes(spec.recipes);
    // The save still runs on the pinned sources, which are released only when the function
    // returns.
    return Written(SaveDataFolder(app.Db(), folder), folder);
}

// Starts with the same steps as GenerateDataFolder, where the hops are also filled first, so equal
// seeds and hop counts draw the same hops. Only that one table is saved.
bool GenerateHopTable(unsigned seed, int count, const wxString& folder) {
    Draw draw(seed);
    const PinnedSources pinned(draw);
    AppDatabase app;
    Generator(app, draw).Hops(count);
    return Written(SaveTable(app.Table(TABLE_HOPS), folder), folder);
}
