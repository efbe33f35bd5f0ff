/*
 * Looks up parts of the open recipe editor for tests. The design page is reached through the book,
 * and the book by its id below the holder. A failed lookup is reported without stopping the test,
 * so callers must check for null.
 */
#include "support/gui/EditorPages.h"

#include <gtest/gtest.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"

VBook* ZyEditorBook(wxWindow* holder) {
    auto* book = holder ? dynamic_cast<VBook*>(holder->FindWindow(EDITOR_BOOK)) : nullptr;
    EXPECT_NE(book, nullptr) << "the editor shows no book";
    return book;
}

VPanel* ZyEditorDesignPage(wxWindow* holder) {
    VBook* book = ZyEditorBook(holder);
    auto* design = book ? dynamic_cast<VPanel*>(book->GetPage(0)) : nullptr;
    EXPECT_NE(design, nullptr) << "the editor shows no design page";
    return design;
}

std::vector<int> ZyShownFigures(const KData& record, VPanel* page) {
    std::vector<int> figures;
    const KSchema& schema = *record.GetSchema();
    // The id list ends with 0.
    for (const int* id = record.GetTemplateFields(page->m_form_id); id && *id; ++id) {
        const KField* field = schema.FindFieldOrNull(*id);
        // An alias is judged by its source field, but its own id is sought on the page and
        // returned.
        if (field && field->Has(KF_ALIAS))
            field = schema.FindFieldOrNull(field->aliasSourceId);
        if (field && field->Has(KF_COMPUTED) && page->FindControl(*id))
            figures.push_back(*id);
    }
    return figures;
}
