#pragma once

#include <memory>

class KCommand;
class KData;
class ZYRouter;

// The recipe adjustments (target bitterness, gravity or colour, another
// equipment, another brewing type): the command's dialog edits a duplicate of
// the recipe, the scaling runs on that duplicate, and the duplicate is
// submitted as one replace of the recipe, which one undo takes back. A
// cancelled dialog, a refusal or an adjustment that changed nothing submits
// nothing and deletes the duplicate. Taken for every recipe; the command is
// passed on to the document when submitted.
bool AdjustRecipe(ZYRouter& router, std::unique_ptr<KCommand>& command, const KData& recipe);
