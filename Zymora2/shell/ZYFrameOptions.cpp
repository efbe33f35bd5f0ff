#include "VLib/VLib.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/gui/boxes/VCenterDialog.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/ZYAppServices.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/options/ZYOptions.h"

bool ZYFrame::ShowOptionsDialog(int pageId) {
    if (!document_ || !VLib::GetOptionsStore())
        return false;
    ZYOptions dialog(this, VLib::GetOptionsStore(), document_->GetFirstDb(), "Options", pageId);
    // Built before it is placed, so that it is centred at its own size.
    dialog.CreateOptionsPage();
    VCenterDialog(&dialog);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    RefreshAllFrames();
    document_->UpdateAllViews(nullptr);
    return true;
}
