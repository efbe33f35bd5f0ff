#pragma once

#include <vector>

class KData;
class wxWindow;

// The recipe figures the brewer chooses to see on the design page.

// The recipe fields offered, in the order the chooser lists them.
const std::vector<int>& CustomFieldChoices();
constexpr int kMaxCustomFields = 13;

// Custom Fields: the chooser over the offered fields; on OK the chosen ones,
// in their order, replace the custom-field table, and the page is built
// again to show them. True.
bool OnEditCustomFields(int id, wxWindow* window, KData& recipe);
