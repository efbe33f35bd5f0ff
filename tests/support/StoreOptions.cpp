/*
 * Wraps a real options store so that each setter first passes through Option(), which compares the
 * field's type in the options record with the one the setter writes.
 */
#include "support/StoreOptions.h"

#include <gtest/gtest.h>

#include "VLib/core/resources/KResource.h"

StoreOptions::StoreOptions(KResource& resources)
    : store_(KData(&resources, resources.GetTableList(K_RES_OPTIONS)), "Zymora2") {}

KData* StoreOptions::Option(int optionId, int type) {
    KData& options = store_.GetOptions();
    // An option of another type is refused like a missing one: SetInt on a KT_DOUBLE option fails
    // the test and writes nothing.
    if (options.GetFieldType(optionId) == type)
        return &options;
    ADD_FAILURE() << "the options record has no option " << optionId << " of field type " << type;
    return nullptr;
}

void StoreOptions::SetInt(int optionId, int value) {
    if (KData* options = Option(optionId, KT_INT))
        options->SetInt(optionId, value);
}

void StoreOptions::SetDouble(int optionId, double value) {
    if (KData* options = Option(optionId, KT_DOUBLE))
        options->SetDouble(optionId, value);
}

void StoreOptions::SetText(int optionId, const wxString& value) {
    if (KData* options = Option(optionId, KT_MEMO))
        options->SetText(optionId, value);
}
