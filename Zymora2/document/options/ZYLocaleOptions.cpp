#include "Zymora2/document/options/ZYLocaleOptions.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/text/VNumberConventions.h"
#include "Zymora2/common/ZYOptionIds.h"

namespace {

// The symbol the system gave at the first call, "$" when it gave none: what
// an empty stored symbol stands for, at start-up and after the Options dialog.
const wxString& SystemCurrencySymbol() {
    static const wxString symbol = [] {
        VInitLocale();
        const wxString system = VGetCurrencySymbol();
        return system.empty() ? wxString("$") : system;
    }();
    return symbol;
}

}  // namespace

void ApplyLocaleOptions(KData& options) {
    const wxString systemSymbol = SystemCurrencySymbol();
    if (options.GetInt(OPT_LOCALE_STORED) == 0) {
        VSetCurrencySymbol(systemSymbol);
        const VNumberConventions& system = VGetNumberConventions();
        options.SetInt(OPT_LOCALE_STORED, 1);
        options.SetText(OPT_CURRENCY_SYMBOL, system.currencySymbol);
        options.SetInt(OPT_DECIMAL_COMMA, system.decimalPoint != '.' ? 1 : 0);
        options.SetInt(OPT_CURRENCY_FIRST, system.symbolBeforePositive ? 1 : 0);
        return;
    }
    const wxString symbol = options.GetText(OPT_CURRENCY_SYMBOL);
    VSetCurrencySymbol(symbol.empty() ? systemSymbol : symbol);
    VSetDecimalPoint(options.GetInt(OPT_DECIMAL_COMMA) != 0 ? ',' : '.');
    VSetCurrencySymbolBefore(options.GetInt(OPT_CURRENCY_FIRST) != 0);
}
