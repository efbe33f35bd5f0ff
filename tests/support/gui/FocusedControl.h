#pragma once

class wxTopLevelWindow;
class wxWindow;

// The window that holds the keyboard focus in a top-level window, as the
// toolkit has it: a choice takes the focus on an inner button that
// wxWindow::FindFocus does not report. Null when none holds it.
wxWindow* ZyFocusedControl(wxTopLevelWindow* window);
