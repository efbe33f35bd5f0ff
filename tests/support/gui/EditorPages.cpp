#include "support/gui/EditorPages.h"

#include <gtest/gtest.h>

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
