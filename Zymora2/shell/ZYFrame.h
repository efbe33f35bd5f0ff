#pragma once

#include "VLib/gui/views/VFrame.h"

class VNotebook;
class VView;
class ZYDocument;

// The main window: a notebook of view tabs that opens with the recipes
// table. Ribbon, sidebar and menus come later.
class ZYFrame : public VFrame {
public:
    explicit ZYFrame(ZYDocument& document);

    VNotebook* GetNotebook() const { return notebook_; }

protected:
    bool OnInitWindows() override;

private:
    // The recipes table view, in a tab of its own; false without the
    // recipes' column layout.
    bool OpenRecipesView();

    ZYDocument& document_;
    VNotebook* notebook_ = nullptr;
};
