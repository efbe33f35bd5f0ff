// What the application applies before its first window: the number
// conventions kept in the options, and the resources' wording of the
// library's built-in texts.
#include <gtest/gtest.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/text/VNumberConventions.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDefaultTexts.h"
#include "Zymora2/document/options/ZYLocaleOptions.h"
#include "support/GeneratedResources.h"
#include "support/ScopedNumberState.h"
#include "support/StoreOptions.h"
#include "support/TestResources.h"

namespace {

// A system locale with a decimal point, a symbol after the amount.
VNumberConventions SystemConventions(const wxString& symbol) {
    VNumberConventions system;
    system.decimalPoint = '.';
    system.currencySymbol = symbol;
    system.symbolBeforePositive = false;
    system.symbolBeforeNegative = false;
    return system;
}

// The options store on the shipped resources, and number conventions kept
// to the test, starting from a system that writes "kr" after amounts.
class LocaleOptions : public testing::Test {
protected:
    LocaleOptions() : options(resources.Get()) { VSetNumberConventions(SystemConventions("kr")); }

    GeneratedResources resources;
    StoreOptions options;
    ScopedNumberState numbers;
};

}  // namespace

TEST_F(LocaleOptions, StoredChoicesOverrideTheSystemAndAnEmptySymbolKeepsItsOwn) {
    options.SetInt(OPT_LOCALE_STORED, 1);
    options.SetInt(OPT_DECIMAL_COMMA, 1);
    options.SetInt(OPT_CURRENCY_FIRST, 1);
    options.SetText(OPT_CURRENCY_SYMBOL, "");

    ApplyLocaleOptions(options.Store().GetOptions());
    EXPECT_EQ(VGetDecimalPoint(), ',');
    EXPECT_EQ(VGetCurrencySymbol(), "kr") << "the system's symbol stays";
    EXPECT_TRUE(VGetNumberConventions().symbolBeforePositive);
    EXPECT_TRUE(VGetNumberConventions().symbolBeforeNegative);
    EXPECT_EQ(VGetNumberConventions().groupingChar, ',') << "the thousands separator is the system's";

    options.SetText(OPT_CURRENCY_SYMBOL, "EUR");
    options.SetInt(OPT_DECIMAL_COMMA, 0);
    ApplyLocaleOptions(options.Store().GetOptions());
    EXPECT_EQ(VGetCurrencySymbol(), "EUR");
    EXPECT_EQ(VGetDecimalPoint(), '.');
}

TEST_F(LocaleOptions, TheFirstRunStoresTheSystemsChoicesOnce) {
    options.SetInt(OPT_LOCALE_STORED, 0);

    KData& stored = options.Store().GetOptions();
    ApplyLocaleOptions(stored);
    EXPECT_EQ(stored.GetInt(OPT_LOCALE_STORED), 1);
    EXPECT_EQ(stored.GetText(OPT_CURRENCY_SYMBOL), "kr");
    EXPECT_EQ(stored.GetInt(OPT_DECIMAL_COMMA), 0);
    EXPECT_EQ(stored.GetInt(OPT_CURRENCY_FIRST), 0);
    EXPECT_EQ(VGetCurrencySymbol(), "kr");
}

// The system's symbol is the one read at the first call (start-up): a
// symbol the user set and then emptied gives it back, not the user's.
TEST_F(LocaleOptions, AnEmptiedSymbolGivesBackTheSystemsOfStartUp) {
    options.SetInt(OPT_LOCALE_STORED, 1);
    KData& stored = options.Store().GetOptions();
    stored.SetText(OPT_CURRENCY_SYMBOL, "EUR");
    ApplyLocaleOptions(stored);
    EXPECT_EQ(VGetCurrencySymbol(), "EUR");
    stored.SetText(OPT_CURRENCY_SYMBOL, "");
    ApplyLocaleOptions(stored);
    EXPECT_EQ(VGetCurrencySymbol(), "kr");
}

TEST(LocaleOptionsWithoutSymbol, ASystemWithoutASymbolWritesDollars) {
    GeneratedResources resources;
    StoreOptions options(resources.Get());
    ScopedNumberState numbers;
    VSetNumberConventions(SystemConventions(""));
    options.SetInt(OPT_LOCALE_STORED, 1);
    options.SetText(OPT_CURRENCY_SYMBOL, "");
    ApplyLocaleOptions(options.Store().GetOptions());
    EXPECT_EQ(VGetCurrencySymbol(), "$");
}

TEST(DefaultTexts, AResourceWordingDifferentFromTheLibrarysIsRegisteredAndTheShippedOnesNone) {
    const wxString folder = WriteTestResources(
        "default-texts", {{K_RES_STRINGS, 8259, {{K_RES_NAME, "S_CANCEL"}, {K_RES_VALUE, "Abbrechen"}}},
                          {K_RES_STRINGS, 8690, {{K_RES_NAME, "S_OK"}, {K_RES_VALUE, "Ok"}}}});
    KResource translated;
    translated.Load(folder);
    EXPECT_EQ(RegisterDefaultTexts(translated), 1) << "only the wording that differs";
    EXPECT_EQ(VTranslate("Cancel"), "Abbrechen");
    EXPECT_EQ(VTranslate("Ok"), "Ok");

    GeneratedResources shipped;
    EXPECT_EQ(RegisterDefaultTexts(shipped.Get()), 0) << "the shipped file words every text as the library does";
}
