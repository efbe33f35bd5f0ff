#include "VLib/core/data/KField.h"

bool KField::IsSystemOrDerived() const {
    return Has(KF_COMPUTED) || Has(KF_ALIAS) || Has(KF_FORMATTER) || id == K_FIELD_ID || id == K_FIELD_SCHEMA ||
           IsIndirect();
}

void KField::CopyDefinition(const KField& source) {
    *this = source;
    computedDate = nullptr;
    reportCallback = nullptr;
}
