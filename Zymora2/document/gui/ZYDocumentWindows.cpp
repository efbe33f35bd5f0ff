/*
 * Ties the GUI library to the document's start-up through callbacks, so that the document itself
 * need not call window code. InstallDocumentWindows hands over the start hook, the form
 * registration and the record picker; the document then runs the first two at its own time.
 */
#include "Zymora2/document/gui/ZYDocumentWindows.h"

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/boxes/VSplashWindow.h"
#include "VLib/gui/forms/VChooserTexts.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/gui/ZYColorSwatches.h"
#include "Zymora2/document/gui/ZYRecordPickerWindows.h"
#include "Zymora2/document/gui/ZYSearchPage.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/gui/ZYRecordForms.h"

namespace {

constexpr int kColumnChooserResource = 7867;
constexpr int kTextClosePrompt = 8024;
constexpr int kTextSearchLabel = 8044;
constexpr int kSearchTextsId = 8045;
constexpr int kTextSearchTip = 8046;
constexpr int kTextClearSearch = 8047;

void StartDocumentWindows(ZYDocument&) {
    VSplashWindow = nullptr;
    VView::SetChooserResourceId(kColumnChooserResource);
    // The option is read when the start hook runs, and the views get its value as it is then.
    VView::SetClosePrompt(GetResText(kTextClosePrompt), VOptionInt(OPT_CONFIRM_CLOSE_VIEW) != 0);
    StoreStartupTexts(GetResText(kTextSearchLabel), kSearchTextsId, GetResText(kTextSearchTip),
                      GetResText(kTextClearSearch));
}

// The record units' forms and the document's own.
void RegisterDocumentForms(KDb* db) {
    // Both look for schemas in `db`, so the tables have to be declared before this runs.
    RegisterRecordForms(db);
    RegisterSearchForm(db);
}

}  // namespace

void InstallDocumentWindows() {
    ZYDocument::SetStartupHook(StartDocumentWindows);
    ZYDocument::AddFormRegistration(RegisterDocumentForms);
    InstallWindowRecordPicker();
}

void StoreStartupTexts(const wxString& label, int id, const wxString& tooltip, const wxString& clear) {
    // A reference to the chooser's own texts: the assignments below change them in place.
    VChooserSearchTexts& texts = VChooserTexts();
    texts.label = label;
    texts.id = id;
    texts.tooltip = tooltip;
    texts.clear = clear;
}
