#pragma once

#include <vector>

#include <wx/accel.h>
#include <wx/string.h>

// The program's keys, declared once. A window's keys hold in every view; a
// list view's and a record editor's come first while that view has the focus
// (the record editor's Ctrl+S saves the record, where a list's exports).
enum class ZYKeyScope { Window, ListView, RecordEditor };

struct ZYCommandKey {
    int flags;  // wxACCEL_CTRL, wxACCEL_SHIFT, wxACCEL_ALT
    int keyCode;
    int commandId;
};

const std::vector<ZYCommandKey>& ZYKeysOf(ZYKeyScope scope);
wxAcceleratorTable ZYAcceleratorsOf(ZYKeyScope scope);

// The key shown beside a command's menu item ("Ctrl+P"): the window's key of
// the command, else a list view's; empty when it has none.
wxString ZYMenuKeyText(int commandId);
