// The Options dialog's record filled from the options and written back: what
// a load and a save without edits keep, and the rewrites a save makes.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filename.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYReportFormatEdits.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/document/options/ZYOptionsTransfer.h"
#include "Zymora2/document/storage/ZYDocumentSchemas.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYStyle.h"
#include "support/DocumentExchangeFixture.h"
#include "support/RecordingErrorSink.h"
#include "support/ScriptedPicker.h"
#include "support/TestSandbox.h"
#include "support/UnitPresets.h"

namespace {

// The dialog record lives in the options store, while styles, plugins and the default recipe live
// in the application's database, so a transfer works across both. A test calls Load, edits the
// record as the user would, and calls Save, which uses the record of the latest Load.
class OptionsTransferTest : public DocumentExchangeFixture {
protected:
    OptionsTransferTest() {
        // Start-up has stored the system's number conventions already.
        options.SetInt(OPT_LOCALE_STORED, 1);
        // Load creates its record in this table, so the definition has to come first.
        DefineOptionsTables(&Store());
    }
    ~OptionsTransferTest() override {
        // Runs before the base class is torn down, while the store that holds the record still
        // exists.
        if (dialog_.IsValid())
            dialog_.Delete();
    }

    KOpts& Store() { return options.Store(); }
    KData& Options() { return Store().GetOptions(); }

    // A new dialog record, loaded.
    KData& Load() {
        // The returned reference is to dialog_ itself. After another Load, a reference kept from
        // an earlier call therefore shows the new record, and edits that were not saved are gone
        // with the old one.
        if (dialog_.IsValid())
            dialog_.Delete();
        dialog_ = KData(&Store(), Store().NewRecord(TABLE_OPTIONS_DIALOG));
        Transfer(false);
        return dialog_;
    }
    void Save() { Transfer(true); }
    // The flag gives the direction: false fills the dialog record from the options, true writes it
    // back.
    void Transfer(bool save) { TransferOptions({dialog_, Options(), &Db(), &Store()}, save); }

    KData AddStyle(const wxString& guide) {
        KData list(&Db(), Db().GetTableList(TABLE_STYLE));
        KData style = NewItem(TABLE_STYLE);
        style.SetText(STYLE_GUIDE, guide);
        list.AddItem(style.GetId());
        return style;
    }
    KData PluginList() { return KData(&Db(), Db().GetTableList(TABLE_PLUGIN)); }
    void AddPlugin(const wxString& name, int table) {
        KData plugin = NewItem(TABLE_PLUGIN);
        plugin.SetText(PLUGIN_NAME, name);
        plugin.SetInt(PLUGIN_TABLE, table);
        plugin.SetText(PLUGIN_FILE, name + ".zyxml");
        PluginList().AddItem(plugin.GetId());
    }
    KData Formats() { return KData(&Store(), Store().GetReportFormatsList()); }
    // Names, schema names and system flags of the report formats, in order.
    std::vector<std::tuple<wxString, wxString, int>> FormatRows() {
        std::vector<std::tuple<wxString, wxString, int>> rows;
        for (int id : Formats().GetItemIds()) {
            const KData format(&Store(), id);
            rows.emplace_back(format.GetText(K_RPT_NAME), format.GetText(K_RPT_SCHEMA_NAME),
                              format.GetInt(K_RPT_SYSTEM));
        }
        return rows;
    }

    KData dialog_;
};

// Every option of the options record, as text (doubles as numbers).
struct OptionValue {
    int id;
    int type;
    double number;
    wxString text;
};

std::vector<OptionValue> AllOptions(const KData& options) {
    std::vector<OptionValue> values;
    for (int pos = options.GetFirstFieldPos(); pos < options.GetFieldCount(); ++pos) {
        const int id = options.FieldIdAt(pos);
        OptionValue value{id, options.GetFieldType(id), options.GetDouble(id), options.GetText(id)};
        // Integers are read as integers, so that number holds the option's value whichever of the
        // two numeric types it has.
        if (value.type == KT_INT)
            value.number = options.GetInt(id);
        values.push_back(value);
    }
    return values;
}

}  // namespace

// The gravity decimals need no exception in the loop: they are raised for UNIT_SG, and this test
// uses UNIT_PLATO with 1 decimal. The refractometer factor is skipped because a save computes it
// anew.
TEST_F(OptionsTransferTest, LoadThenSaveKeepsEveryOptionButTheFactorAndTheGravityDecimals) {
    // Values away from the dialog's defaults, so that a missed copy shows.
    options.SetInt(OPT_UNIT_VOLUME, UNIT_L);
    options.SetInt(OPT_UNIT_GRAVITY, UNIT_PLATO);
    options.SetInt(OPT_DECIMALS_GRAVITY, 1);
    options.SetDouble(OPT_STEP_WATER, 7.3);
    options.SetDouble(OPT_PITCH_RATE_BEER_TYPE_2, 1.23);
    options.SetDouble(OPT_LIQUID_YEAST_LOSS, 17.5);
    options.SetInt(OPT_VIEW_ITEM, 2);
    options.SetInt(OPT_HOP_FORMULA, 2);
    options.SetText(OPT_BREWER_CLUB, "Kettle Club");
    options.SetText(OPT_CURRENCY_SYMBOL, "kr");
    options.SetText(OPT_STYLE_GUIDE, "BJCP 2015");
    const wxString password(40, 'p');
    options.SetText(OPT_CLOUD_PASSWORD, password);
    options.SetText(OPT_CLOUD_USER, wxString(30, 'u'));
    const std::vector<OptionValue> before = AllOptions(Options());

    Load();
    Save();

    for (const OptionValue& was : before) {
        if (was.id == OPT_REFRACT_FACTOR)
            continue;
        SCOPED_TRACE(testing::Message() << "option " << was.id);
        // A volume step is shown in the chosen unit and stored in fluid ounces, so 7.3 is
        // converted to litres and back. Hence a tolerance for doubles, where other types have to
        // match exactly.
        if (was.type == KT_DOUBLE)
            EXPECT_NEAR(Options().GetDouble(was.id), was.number, 1e-9);
        else
            EXPECT_EQ(Options().GetText(was.id), was.text);
    }
    EXPECT_EQ(Options().GetText(OPT_CLOUD_PASSWORD), password) << "no account field is cut";
}

// In UNIT_SG a count of 0, 1 or 2 is raised to 3, while 4 is already enough and stays. In
// UNIT_PLATO the 1 is stored as it is.
TEST_F(OptionsTransferTest, GravityInSgIsStoredWithAtLeastThreeDecimals) {
    struct Case {
        int unit;
        int decimals;
        int stored;
    };
    for (const Case& c :
         {Case{UNIT_SG, 0, 3}, Case{UNIT_SG, 1, 3}, Case{UNIT_SG, 2, 3}, Case{UNIT_SG, 4, 4}, Case{UNIT_PLATO, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", " << c.decimals << " decimals");
        options.SetInt(OPT_UNIT_GRAVITY, c.unit);
        options.SetInt(OPT_DECIMALS_GRAVITY, c.decimals);
        Load();
        Save();
        EXPECT_EQ(Options().GetInt(OPT_DECIMALS_GRAVITY), c.stored);
        EXPECT_EQ(Options().GetInt(OPT_UNIT_GRAVITY), c.unit);
    }
}

// The dialog was loaded with gallons, and the unit and the step change together. The 0.5 has to be
// read as litres, 500 ml / 29.5735 = 16.907 fluid ounces. With the old unit it would be half a
// gallon, 64.
TEST_F(OptionsTransferTest, AStepIsTakenInTheUnitChosenInTheSameSave) {
    options.SetInt(OPT_UNIT_VOLUME, UNIT_GAL);
    KData& dialog = Load();
    SetUnitChoiceField(dialog, FO_UNIT_VOLUME, UNIT_L);
    dialog.SetDouble(FO_STEP_WATER, 0.5);
    Save();
    EXPECT_EQ(Options().GetInt(OPT_UNIT_VOLUME), UNIT_L);
    EXPECT_NEAR(Options().GetDouble(OPT_STEP_WATER), 16.9069, 1e-4) << "0.5 l in fluid ounces";
}

TEST_F(OptionsTransferTest, TheRefractometerFactorIsComputedOnEverySave) {
    struct Case {
        double sampleSg;
        double factor;
        double tolerance;
    };
    // The first factor is the 10 Brix divided by 259 - 259 / 1.039 = 9.7218, which gives 1.02861.
    // At 1.000 that divisor is 0, and the expected result is the finite number 10000.
    for (const Case& c : {Case{1.039, 1.02861, 1e-5}, Case{1.000, 10000, 1e-6}}) {
        KData& dialog = Load();
        dialog.SetDouble(FO_REFRACT_OFFSET, 0);
        dialog.SetDouble(FO_REFRACT_SAMPLE_BRIX, 10);
        dialog.SetDouble(FO_REFRACT_SAMPLE_SG, c.sampleSg);
        Save();
        EXPECT_NEAR(Options().GetDouble(OPT_REFRACT_FACTOR), c.factor, c.tolerance) << "sample " << c.sampleSg;
    }
}

TEST_F(OptionsTransferTest, StyleGuidesOfferEveryUsedGuideAndTheStoredOne) {
    AddStyle("BJCP 2015");
    AddStyle("BJCP 2021");
    AddStyle("BJCP 2015");
    options.SetText(OPT_STYLE_GUIDE, "");
    KData& dialog = Load();
    EXPECT_EQ(dialog.GetInt(FO_STYLE_GUIDE), 0) << "an empty guide selects entry 0";
    // The choices belong to the schema, not to the record. Three styles with two different guides
    // make three entries: entry 0 for no guide, then each guide once.
    const wxArrayString& offered = Store().FindSchema(TABLE_OPTIONS_DIALOG)->FindField(FO_STYLE_GUIDE).choiceTexts;
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[1], "BJCP 2015");
    EXPECT_EQ(offered[2], "BJCP 2021");
    Save();
    EXPECT_EQ(Options().GetText(OPT_STYLE_GUIDE), "") << "entry 0 stores no guide";

    // No style has this guide. Unless it were offered as well, the dialog could not show the
    // stored value, and a save without edits would lose it.
    options.SetText(OPT_STYLE_GUIDE, "House Styles");
    Load();
    EXPECT_EQ(FieldText(dialog_, FO_STYLE_GUIDE), "House Styles") << "a guide no style uses is still offered";
    Save();
    EXPECT_EQ(Options().GetText(OPT_STYLE_GUIDE), "House Styles");
}

TEST_F(OptionsTransferTest, UserFormatsKeepTheirTableAndSystemFormatsAreUntouched) {
    Store().AddReportFormat("Hop sheet", "Hops", 1, "hops.htm", false);
    Store().AddReportFormat("Brew sheet", "Recipe", 0, "brew.txt", false);
    const auto before = FormatRows();
    ASSERT_GE(before.size(), 2u);

    KData& dialog = Load();
    KData reports(&Store(), dialog.GetInt(FO_REPORTS));
    // The dialog lists the two formats added here and no system formats, so the count is exact
    // although the store may hold more.
    ASSERT_EQ(reports.GetItemCount(), 2);
    EXPECT_EQ(KData(&Store(), reports.GetItem(0)).GetText(FR_SCHEMA), "Hops");
    Save();

    // Both sides are sorted because the order is not part of what is promised here. The rows still
    // have to match in number, name, schema and system flag, so a format doubled or moved to
    // another table fails.
    auto after = FormatRows();
    auto sorted = before;
    std::sort(sorted.begin(), sorted.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, sorted) << "the same formats, a Hops format still one";
    for (int id : Formats().GetItemIds()) {
        const KData format(&Store(), id);
        if (format.GetInt(K_RPT_SYSTEM) == 0) {
            // A save gives the user's formats this sort value.
            EXPECT_EQ(format.GetInt(K_RPT_SORT), 1000);
        }
    }
}

// The names are not in alphabetical order, so a save that sorted the list would fail the first
// case. The second case removes "Zeta hops" and expects the other add-on to remain with its table.
TEST_F(OptionsTransferTest, InstalledAddOnsKeepTheirOrderAndTheListIsMarkedChangedOnlyWhenItChanged) {
    struct Case {
        const char* what;
        bool removeFirst;
        std::vector<wxString> names;
        int dirty;
    };
    const Case cases[] = {
        {"an OK without edits", false, {"Zeta hops", "Alpha grains"}, 0},
        {"an add-on removed in the dialog", true, {"Alpha grains"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PluginList().ClearList(false);
        AddPlugin("Zeta hops", TABLE_HOPS);
        AddPlugin("Alpha grains", TABLE_GRAIN);
        // Cleared after the add-ons are in, so that a mark found after the save was made by the
        // save.
        PluginList().SetDirty(false);
        KData& dialog = Load();
        // Takes the add-on out of the dialog's own list. The application's list changes with the
        // save.
        if (c.removeFirst)
            KData(dialog.GetDb(), dialog.GetInt(FO_ADD_ONS)).RemoveItem(0);
        Save();
        KData list = PluginList();
        ASSERT_EQ(list.GetItemCount(), static_cast<int>(c.names.size()));
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(KData(&Db(), list.GetItem(static_cast<int>(i))).GetText(PLUGIN_NAME), c.names[i]);
        // The last entry is "Alpha grains" in both cases, so its table is the same whether or not
        // the first one was removed.
        EXPECT_EQ(KData(&Db(), list.GetItem(list.GetItemCount() - 1)).GetInt(PLUGIN_TABLE), TABLE_GRAIN);
        EXPECT_EQ(list.GetInt(K_LIST_DIRTY), c.dirty);
    }
}

// The values go to the record that the recipe schema names as its default. The equipment is edited
// in the options store and has to arrive in the equipment of that recipe, which is in the
// application's database.
TEST_F(OptionsTransferTest, TheDefaultRecipeTakesBrewerBrewTypeAndEquipment) {
    KData& dialog = Load();
    dialog.SetText(FO_BREWER, "Ada");
    dialog.SetInt(FO_BREW_TYPE, 2);
    KData(&Store(), dialog.GetInt(OPTS_DEFAULT_EQUIPMENT)).SetText(EQUIP_NAME, "Cooler tun");
    Save();
    const KData recipe(&Db(), Db().FindSchema(TABLE_RECIPE)->defaultRecord);
    EXPECT_EQ(recipe.GetText(RECIPE_BREWER), "Ada");
    EXPECT_EQ(recipe.GetInt(RECIPE_TYPE), 2);
    EXPECT_EQ(KData(&Db(), recipe.GetInt(RECIPE_EQUIPMENT)).GetText(EQUIP_NAME), "Cooler tun");
    EXPECT_EQ(Load().GetText(OPTS_DEFAULT_EQUIPMENT_NAME), "Cooler tun");
}

// The metric preset sets a hop amount of 10, a grain amount of 0.5 and the alternative hop price,
// while the other two set 1, 1 and 0. The passes share one set of options, so each preset also has
// to overwrite what the one before it left.
TEST_F(OptionsTransferTest, UnitPresetsSetEveryUnitOfTheirSystemAndAmountsButNoDecimals) {
    struct Amounts {
        double hop;
        double grain;
        int hopPriceAlt;
    };
    const std::map<int, Amounts> amountsOf = {
        {kMetricPresetButton, {10, 0.5, 1}}, {kUsPresetButton, {1, 1, 0}}, {kImperialPresetButton, {1, 1, 0}}};
    for (const UnitPreset& preset : UnitPresets()) {
        SCOPED_TRACE(preset.name);
        KData& dialog = Load();
        // Set before the preset is applied, so that a preset which touched the decimals would
        // replace the 4.
        dialog.SetInt(FO_DEC_VOLUME, 4);
        ApplyUnitPreset(dialog, preset.buttonId);
        Save();
        // The units of a preset and the options they belong to are matched by index, so both lists
        // have to keep the same order.
        for (size_t i = 0; i < preset.units.size(); ++i)
            EXPECT_EQ(Options().GetInt(UnitPresetOptions()[i]), preset.units[i]) << "option " << UnitPresetOptions()[i];
        const Amounts& amounts = amountsOf.at(preset.buttonId);
        EXPECT_DOUBLE_EQ(Options().GetDouble(OPT_DEFAULT_HOP_AMOUNT), amounts.hop);
        EXPECT_DOUBLE_EQ(Options().GetDouble(OPT_DEFAULT_GRAIN_AMOUNT), amounts.grain);
        EXPECT_EQ(Options().GetInt(OPT_HOP_PRICE_ALT), amounts.hopPriceAlt);
        EXPECT_EQ(Options().GetInt(OPT_DECIMALS_VOLUME), 4) << "decimals are left alone";
    }
}

namespace {

// The format form as the test fills it: each edit runs the next step, which
// answers OK (true) or Cancel.
std::function<bool(KData&)> InTurn(std::vector<std::function<bool(KData&)>> steps) {
    // The steps are shared because a std::function can be copied: whichever copy the picker calls,
    // the queue moves on for the others too.
    auto left = std::make_shared<std::vector<std::function<bool(KData&)>>>(std::move(steps));
    return [left](KData& record) {
        if (left->empty()) {
            ADD_FAILURE() << "an unexpected edit";
            return false;
        }
        // Copied out before the erase, which destroys the element in the vector.
        auto step = left->front();
        left->erase(left->begin());
        return step(record);
    };
}

std::function<bool(KData&)> EnterTemplate(const wxString& file) {
    // The name is captured by value, since the step runs long after this function has returned.
    return [file](KData& report) {
        report.SetText(FR_NAME, "Mine");
        report.SetText(FR_FILE, file);
        return true;
    };
}

void WriteReportsFile(const wxString& name) {
    const wxString folder = VPaths::WithSeparator(VPaths::ReportsFolder());
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The wxFile is a temporary and closes at the end of the statement, so the template is on disk
    // when the caller goes on.
    wxFile(folder + name, wxFile::write).Write("$name\n");
}

}  // namespace

// A file name not found in the reports folder brings a message and one more edit. A second wrong
// name brings another message and ends with 0 and no new entry. In the second half the retry names
// a file that exists, so one message is enough.
TEST_F(OptionsTransferTest, ATemplateOutsideTheReportsFolderIsRefusedAfterOneRetry) {
    KData& dialog = Load();
    const KData list(&Store(), dialog.GetInt(FO_REPORTS));
    ScriptedPicker picker;
    picker.edit = InTurn({EnterTemplate("elsewhere.htm"), EnterTemplate("still-elsewhere.htm")});
    ScriptPrompts prompts;
    prompts.Message(wxOK).Message(wxOK);
    EXPECT_EQ(AddReportFormat(nullptr, dialog), 0);
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[0].text, GetResText(8329));
    EXPECT_EQ(list.GetItemCount(), 0) << "the list is unchanged";

    WriteReportsFile("mine.htm");
    picker.edit = InTurn({EnterTemplate("elsewhere.htm"), EnterTemplate("mine.htm")});
    ScriptPrompts retry;
    retry.Message(wxOK);
    const int added = AddReportFormat(nullptr, dialog);
    EXPECT_NE(added, 0) << "the retry finds the template";
    EXPECT_EQ(list.GetItemCount(), 1);
    // Two calls with two edits each make four forms, and the retry opens the same form as the
    // first edit.
    EXPECT_EQ(picker.forms, std::vector<int>(4, FORM_OPT_REPORT_FORMAT));
}

// The picked file is in another folder, but the report stores "other.htm" without the path. The
// deletion affects the dialog's own list, so the format in the store is untouched until a save.
TEST_F(OptionsTransferTest, BrowseStoresTheNameOnlyAndADeletionComesBackOnCancel) {
    WriteReportsFile("brew.htm");
    Store().AddReportFormat("Brew sheet", "Recipe", 1, "brew.htm", false);
    KData& dialog = Load();
    KData list(&Store(), dialog.GetInt(FO_REPORTS));
    ASSERT_EQ(list.GetItemCount(), 1);
    KData report(&Store(), list.GetItem(0));

    ScriptPrompts prompts;
    prompts.File(TestSandboxDir() + "elsewhere/other.htm");
    EXPECT_TRUE(BrowseReportFile(nullptr, report));
    EXPECT_EQ(report.GetText(FR_FILE), "other.htm");

    EXPECT_TRUE(DeleteReportFormat(dialog, list.GetItem(0)));
    EXPECT_EQ(list.GetItemCount(), 0);
    // Cancel: the dialog record goes without a save, and the next one has it again.
    KData& again = Load();
    EXPECT_EQ(KData(&Store(), again.GetInt(FO_REPORTS)).GetItemCount(), 1);
}
