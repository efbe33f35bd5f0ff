/*
 * Decides from a field's definition and the options, without a record, which unit a number is
 * shown in and which label stands beside it. A false answer leaves the caller to ask another field
 * of the record.
 */
#include "VLib/core/text/KFieldUnits.h"

#include "VLib/core/data/KField.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/text/VNumberConventions.h"
#include "VLib/core/text/VUnits.h"

int KFieldDisplayUnit(const KField& field) {
    if (field.displayUnitOptionId != 0)
        return VOptionInt(field.displayUnitOptionId);
    if (field.fixedDisplayUnit > 0)
        return field.fixedDisplayUnit;
    return field.storedUnit;
}

bool KFieldPricedUnit(const KField& field, wxString& name) {
    // Below 50 the attribute is a unit code itself, above an option holding one.
    const int option = field.displayUnitOptionId;
    // An attribute of 12 is unit code 12 itself; one of 60 is an option whose value is the code.
    if (option > 49)
        name = VUnitName(VOptionInt(option));
    else if (option >= 1)
        name = VUnitName(option);
    else
        name = field.unitsText;
    // With neither an attribute nor a text, the empty name is final only if there is no other
    // field to ask.
    return option >= 1 || !name.empty() || field.unitsFromFieldId < 1;
}

bool KFieldUnitsLabel(const KField& field, wxString& label) {
    label.clear();
    if (field.unitKind == UNITKIND_PRICE_PER) {
        wxString priced;
        const bool decided = KFieldPricedUnit(field, priced);
        label << VGetCurrencySymbol() << "/" << priced;
        return decided;
    }
    if (field.unitKind == UNITKIND_CURRENCY) {
        label = VGetCurrencySymbol();
        return true;
    }
    if (field.type == KT_DOUBLE) {
        // A known display unit settles the label, ahead of the resource text and the definition's
        // own text.
        if (const int display = KFieldDisplayUnit(field); display > 0) {
            label = VUnitName(display);
            return true;
        }
    }
    label = VResourceText(field.id, K_RES_UNITS);
    if (label.empty())
        label = field.unitsText;
    return field.unitsFromFieldId <= 0;
}
