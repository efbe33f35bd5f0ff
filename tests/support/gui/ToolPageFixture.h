#pragma once

#include <memory>

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/ZYFrame.h"

class VPanel;
class VResourceImages;

// The brewing tools as the main window opens them: the document with the
// windows' half and the tools' pages installed, the command router, the
// resource images and a shown main window.
class ToolPageFixture : public testing::Test {
protected:
    ToolPageFixture();
    ~ToolPageFixture() override;
    void SetUp() override;
    void TearDown() override;

    KDb& Db() { return document_->m_db; }
    // The tool opened by its command, as the main window sends it; the panel
    // of its view.
    VPanel* OpenTool(int toolId);
    // The same through a user's hands: its ribbon button or menu item.
    VPanel* OpenToolByHand(int toolId);
    // The main window resized and framed by the window manager at that size.
    bool ResizeMainWindow(const wxSize& size);
    // A press of a button of the page, as the toolkit sends it.
    static void Click(VPanel* panel, int id);
    // The "Tools" list.
    KData Tools() { return KData(&Db(), Db().GetTableList(TABLE_TOOLS)); }
    // What of a tool's page shows on screen without scrolling.
    static wxRect VisibleArea(VPanel* panel);

    std::unique_ptr<ZYDocument> document_;
    std::unique_ptr<VResourceImages> images_;
    wxWeakRef<ZYFrame> frame_;

private:
    // The panel of the tool's open view; none fails the test.
    VPanel* ToolPanel(int toolId);
};
