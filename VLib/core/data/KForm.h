#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "VLib/core/data/KObject.h"

// The data side of a form: its template id and the ids of the fields it
// exchanges with its record, in order, ending in 0. The GUI's dialog templates
// derive from it and add the layout and the update hook.
class KForm : public KObject {
public:
    KForm(int templateId, std::initializer_list<int> fieldIds) : KForm(templateId, std::vector<int>(fieldIds)) {}
    KForm(int templateId, std::vector<int> fieldIds) : templateId_(templateId), fields_(std::move(fieldIds)) {
        if (fields_.empty() || fields_.back() != 0)
            fields_.push_back(0);
    }

    int GetTemplateId() const { return templateId_; }
    // Zero-terminated list of field ids.
    const int* GetFields() const { return fields_.data(); }

private:
    int templateId_;
    std::vector<int> fields_;
};
