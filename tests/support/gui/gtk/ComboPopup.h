#pragma once

// Whether the drop-down list of a choice (the toolkit's handle of a
// wxChoice, a GTK combo box) is open.
bool ZyComboPopupShown(void* comboWidget);
