#pragma once

#include <cstdint>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "VLib/core/data/KObject.h"
#include "VLib/core/data/KTypes.h"

class KSchema;

// One column of a schema: its type and place in the record buffer, its default,
// its display attributes and its callbacks. Plain data, set by the schema's
// declaration calls and read by handles, formatting, forms and the XML layer.
class KField : public KObject {
public:
    KField() = default;
    KField(const KField&) = default;
    KField& operator=(const KField&) = default;

    bool IsValid() const override { return type != KT_NONE; }

    // True for fields a record does not store on its own account: computed,
    // alias, formatter and indirect fields, and the id and schema system fields.
    // Asked for every element a table's read meets: inline.
    bool IsSystemOrDerived() const {
        return (flags & (KF_COMPUTED | KF_ALIAS | KF_FORMATTER)) != 0 || id == K_FIELD_ID || id == K_FIELD_SCHEMA ||
               IsIndirect();
    }
    bool IsIndirect() const { return viaLinkFieldId != 0; }
    bool IsList() const { return type == KT_LINK && linkTableId == 3530; }
    bool Has(int flag) const { return (flags & flag) != 0; }

    // Takes another field's definition for an alias or an indirect field: every
    // attribute but the computed date and report callbacks.
    void CopyDefinition(const KField& source);

    int id = 0;
    int type = KT_NONE;
    int linkTableId = 0;
    wxString name;
    int size = 1;
    int offset = 0;
    int width = 0;
    int fixedDisplayUnit = 0;
    int storedUnit = 0;
    int displayUnitOptionId = 0;
    int decimalsOptionId = 0;
    int decimals = 2;
    int unitKind = 0;
    int viaLinkFieldId = 0;
    int viaTargetFieldId = 0;
    int flags = 0;
    int buttonId = 0;
    int buttonId2 = 0;
    wxString defaultText;
    int intDefault = 0;
    double doubleDefault = 0.0;
    int blobDefaultSize = 0;
    int64_t dateDefault = 0;
    KSchema* linkedSchema = nullptr;
    const void* blobDefaultData = nullptr;  // owned by whoever declared it
    int linkArgument = 0;
    int unitsFromFieldId = 0;
    int aliasSourceId = 0;
    wxArrayString choiceTexts;
    wxArrayString displayChoiceTexts;
    int controlWidth = -1;
    int controlHeight = -1;
    wxString unitsText;

    KComputedDoubleFn computedDouble = nullptr;
    KComputedDoubleIdFn computedDoubleId = nullptr;
    KComputedIntFn computedInt = nullptr;
    KComputedDateFn computedDate = nullptr;
    KComputedTextFn computedText = nullptr;
    KFormatterFn formatter = nullptr;
    KReportFn reportCallback = nullptr;
    KIconFn iconCallback = nullptr;
};
