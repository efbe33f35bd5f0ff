#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/string.h>

#include "VLib/core/data/KData.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"

// Picks and edits answered by the test's functions instead of the forms,
// while it lives; what each was asked is kept. A pick or edit the test gave
// no function for fails it and is answered as a cancel.
class ScriptedPicker : public ZYRecordPicker {
public:
    ScriptedPicker() : previous_(GetRecordPicker()) { SetRecordPicker(this); }
    ~ScriptedPicker() override { SetRecordPicker(previous_); }
    ScriptedPicker(const ScriptedPicker&) = delete;
    ScriptedPicker& operator=(const ScriptedPicker&) = delete;

    bool PickRecord(wxWindow*, KData& list, int formId, const wxString& caption, KData& record,
                    bool inStockBox) override {
        picked.push_back(record.GetId());
        forms.push_back(formId);
        captions.push_back(caption);
        stockBoxes.push_back(inStockBox);
        EXPECT_TRUE(pick) << "an unexpected pick";
        return pick && pick(list, record);
    }
    bool EditRecord(wxWindow*, KData& record, int formId, const wxString& title) override {
        forms.push_back(formId);
        captions.push_back(title);
        EXPECT_TRUE(edit) << "an unexpected edit";
        return edit && edit(record);
    }

    std::function<bool(KData& list, KData& record)> pick;
    std::function<bool(KData& record)> edit;
    std::vector<int> picked;  // the records offered to picks
    std::vector<int> forms;
    std::vector<wxString> captions;
    std::vector<bool> stockBoxes;

private:
    ZYRecordPicker* previous_;
};
