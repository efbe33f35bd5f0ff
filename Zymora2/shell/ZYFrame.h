#pragma once

#include "VLib/gui/views/VFrame.h"

class VNotebook;
class VTreeView;
class VView;
class ZYDocument;

// The main window: the recipes' folder tree beside a notebook of view tabs
// that opens with the recipes table. Ribbon, the rest of the sidebar and
// menus come later.
class ZYFrame : public VFrame {
public:
    explicit ZYFrame(ZYDocument& document);

    VNotebook* GetNotebook() const { return notebook_; }
    VTreeView* GetFolderTree() const { return folderTree_; }

protected:
    bool OnInitWindows() override;

private:
    // The recipes table view, in a tab of its own; false without the
    // recipes' column layout.
    bool OpenRecipesView();

    ZYDocument& document_;
    VNotebook* notebook_ = nullptr;
    VTreeView* folderTree_ = nullptr;
};
