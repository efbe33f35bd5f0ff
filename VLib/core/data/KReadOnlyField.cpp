#include "VLib/core/data/KReadOnlyField.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"

bool KIsReadOnlyField(const KData& record, int fieldId) {
    const KField* field = record.IsValid() ? record.GetSchema()->FindFieldOrNull(fieldId) : nullptr;
    if (!field)
        return false;
    if (field->Has(KF_READONLY) || (field->Has(KF_COMPUTED) && !field->Has(KF_FORMATTER)))
        return true;
    // An alias reads and writes its source, so it is as writable as the source.
    return field->Has(KF_ALIAS) && field->aliasSourceId != fieldId && KIsReadOnlyField(record, field->aliasSourceId);
}
