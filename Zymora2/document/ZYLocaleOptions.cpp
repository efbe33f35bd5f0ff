/*
 * Aligns the number and currency conventions with the options: while none are stored, the system's
 * are copied into them; afterwards the stored ones override the system's.
 */
#include "Zymora2/document/ZYLocaleOptions.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/text/VNumberConventions.h"
#include "Zymora2/common/ZYOptionIds.h"

void ApplyLocaleOptions(KData& options) {
    VInitLocale();
    if (VGetCurrencySymbol().empty())
        VSetCurrencySymbol("$");
    if (options.GetInt(OPT_LOCALE_STORED) == 0) {
        const VNumberConventions& system = VGetNumberConventions();
        options.SetInt(OPT_LOCALE_STORED, 1);
        options.SetText(OPT_CURRENCY_SYMBOL, system.currencySymbol);
        // Any decimal point other than '.' is stored as a comma.
        options.SetInt(OPT_DECIMAL_COMMA, system.decimalPoint != '.' ? 1 : 0);
        options.SetInt(OPT_CURRENCY_FIRST, system.symbolBeforePositive ? 1 : 0);
        return;
    }
    const wxString symbol = options.GetText(OPT_CURRENCY_SYMBOL);
    // An empty stored symbol leaves the one already set.
    if (!symbol.empty())
        VSetCurrencySymbol(symbol);
    VSetDecimalPoint(options.GetInt(OPT_DECIMAL_COMMA) != 0 ? ',' : '.');
    VSetCurrencySymbolBefore(options.GetInt(OPT_CURRENCY_FIRST) != 0);
}
