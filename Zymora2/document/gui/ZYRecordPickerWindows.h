#pragma once

#include "Zymora2/document/commands/ZYRecordPicker.h"

// The record picker of the windows: the pick runs the record form panel as a
// modal dialog with the record chooser over the list (remembering its size
// in options 8516 and 8517, with the in-stock check box of the ingredient
// tables); the edit is the panel's modal edit. Without a parent window the
// main window is the parent.
class ZYWindowRecordPicker : public ZYRecordPicker {
public:
    bool PickRecord(wxWindow* parent, KData& list, int formId, const wxString& caption, KData& record,
                    bool inStockBox) override;
    bool EditRecord(wxWindow* parent, KData& record, int formId, const wxString& title) override;
};

// Installs one window picker for the process.
void InstallWindowRecordPicker();
