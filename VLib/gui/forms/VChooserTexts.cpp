/*
 * Builds the texts once, at the first call, and hands out a reference that callers may change.
 */
#include "VLib/gui/forms/VChooserTexts.h"

#include "VLib/core/resources/VTranslate.h"

VChooserSearchTexts& VChooserTexts() {
    static VChooserSearchTexts texts{VTranslate("Search"), VTranslate("Enter text you want to find here"),
                                     VTranslate("Clear search field"), 0};
    return texts;
}
