/*
 * Compares the version field of two records and asks the user only when the values differ.
 */
#include "VLib/gui/forms/VVersionChange.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/gui/boxes/VMessageBox.h"

bool VConfirmVersionChange(const KData& record, const KData& other) {
    // An invalid record counts as having no version field, and field 0 ends the check before
    // either value is read.
    const int versionField = record.IsValid() ? record.GetSchema()->versionField : 0;
    if (versionField == 0 || VIsZero(record.GetDouble(versionField) - other.GetDouble(versionField)))
        return false;
    const wxString question = VTranslate(
        "You have changed the version number for this recipe - do you wish to save this under another name?");
    return VMessageBox(question, "Zymora", wxYES_NO) == wxYES;
}
