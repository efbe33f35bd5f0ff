/*
 * Builds the question asked before folders are deleted, from a count of what they hold at every
 * depth. The count walks each folder recursively, and its totals are worded through text
 * resources, singular and plural apart. Records are only read here, so the question can be put
 * before anything is changed.
 */
#include "Zymora2/document/commands/ZYDeleteQuestion.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kDeleteFolderQuestion = 9300;
constexpr int kDeleteSelectionQuestion = 9301;
constexpr int kOneFolder = 9302;
constexpr int kFolders = 9303;
constexpr int kOneRecipe = 9304;
constexpr int kRecipes = 9305;
constexpr int kBothParts = 9306;

wxString Counted(int count, int oneText, int manyText) {
    return count == 1 ? GetResText(oneText) : wxString::Format(GetResText(manyText), count);
}

// "6 folders and 260 recipes", "1 recipe".
wxString ContentsText(const ZYFolderContents& contents) {
    const wxString folders = Counted(contents.folders, kOneFolder, kFolders);
    const wxString recipes = Counted(contents.recipes, kOneRecipe, kRecipes);
    if (contents.folders == 0)
        return recipes;
    if (contents.recipes == 0)
        return folders;
    return wxString::Format(GetResText(kBothParts), folders, recipes);
}

}  // namespace

ZYFolderContents ZYContentsOf(const KData& folder) {
    ZYFolderContents contents;
    if (!folder.IsList())
        return contents;
    for (int id : folder.GetItemIds()) {
        const KData item(folder.GetDb(), id);
        // An id that no longer leads to a valid record is left out of the totals.
        if (!item.IsValid())
            continue;
        if (!item.IsList()) {
            ++contents.recipes;
            continue;
        }
        const ZYFolderContents inner = ZYContentsOf(item);
        // The 1 is the folder itself: 2 recipes beside a subfolder of 3 recipes count as 1 folder
        // and 5 recipes.
        contents.folders += 1 + inner.folders;
        contents.recipes += inner.recipes;
    }
    return contents;
}

wxString ZYDeleteFolderQuestion(KDb* db, const std::vector<int>& selected) {
    ZYFolderContents held;
    // Counts what lies inside the selected records, not the records themselves; a selected recipe
    // is no list and adds nothing.
    for (int id : selected) {
        const ZYFolderContents inner = ZYContentsOf(KData(db, id));
        held.folders += inner.folders;
        held.recipes += inner.recipes;
    }
    if (held.Empty())
        return wxString();
    if (selected.size() == 1)
        return wxString::Format(GetResText(kDeleteFolderQuestion), KData(db, selected.front()).GetText(K_LIST_NAME),
                                ContentsText(held));
    return wxString::Format(GetResText(kDeleteSelectionQuestion), static_cast<int>(selected.size()),
                            ContentsText(held));
}
