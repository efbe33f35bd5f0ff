/*
 * Decides for one record at a time whether the Style view shows it, by comparing its guide field
 * with the chosen option.
 */
#include "Zymora2/document/ZYStyleGuideFilter.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"

namespace {
constexpr int kStyleGuideField = 7053;
}  // namespace

bool StyleGuideFilter(KData& record, void*) {
    if (record.GetTableId() != TABLE_STYLE)
        return false;
    // Read anew at each call, so a changed choice counts from the next record on.
    const wxString guide = VOptionText(OPT_STYLE_GUIDE);
    if (guide.empty() || guide == "All")
        return true;
    return record.GetText(kStyleGuideField).Lower() == guide.Lower();
}
