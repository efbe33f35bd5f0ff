/*
 * Holds the keyboard shortcuts as one table per scope and serves them in two forms: an accelerator
 * table for a window, and the key text for a menu entry. Both read the same tables through
 * ZYKeysOf, so a changed key reaches the accelerators and the menu text together.
 */
#include "Zymora2/shell/ZYCommandKeys.h"

#include <wx/defs.h>

#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"

namespace {

// Control is the Command key of the platforms that have one.
const std::vector<ZYCommandKey> kWindowKeys = {
    {wxACCEL_CTRL, 'P', CMD_PRINT},
    {wxACCEL_CTRL, 'S', CMD_EXPORT_ITEM},
    {wxACCEL_CTRL | wxACCEL_SHIFT, 'S', CMD_AUTOSAVE_NOW},
    {wxACCEL_CTRL, 'Z', CMD_UNDO},
    {wxACCEL_CTRL, 'Y', CMD_REDO},
    {wxACCEL_CTRL, 'Q', CMD_EXIT},
    {wxACCEL_ALT, WXK_F4, CMD_EXIT},
    {wxACCEL_NORMAL, WXK_F1, CMD_HELP},
};

// A menu shows the first key its command has here.
const std::vector<ZYCommandKey> kListViewKeys = {
    {wxACCEL_NORMAL, WXK_DELETE, CMD_DELETE},
    {wxACCEL_CTRL, 'C', CMD_COPY},
    {wxACCEL_CTRL, 'X', CMD_CUT},
    {wxACCEL_CTRL, 'V', CMD_PASTE},
    {wxACCEL_SHIFT, WXK_INSERT, CMD_PASTE},
    {wxACCEL_CTRL, 'A', CMD_SELECT_ALL},
    {wxACCEL_CTRL, 'P', CMD_PRINT},
    {wxACCEL_CTRL, 'Z', CMD_UNDO},
    {wxACCEL_CTRL, 'W', CMD_CLOSE_VIEW},
    {wxACCEL_CTRL, 'O', CMD_OPEN_FILE},
    {wxACCEL_CTRL, 'S', CMD_EXPORT_ITEM},
};

// Ctrl+S saves here, while in the other two scopes it exports the item.
const std::vector<ZYCommandKey> kRecordEditorKeys = {
    {wxACCEL_CTRL, 'S', VCMD_SAVE},
    {wxACCEL_CTRL, 'W', CMD_CLOSE_VIEW},
};

// Only the text is wanted, so the entry gets command id 0.
wxString KeyText(const ZYCommandKey& key) { return wxAcceleratorEntry(key.flags, key.keyCode, 0).ToString(); }

}  // namespace

const std::vector<ZYCommandKey>& ZYKeysOf(ZYKeyScope scope) {
    switch (scope) {
    case ZYKeyScope::ListView:
        return kListViewKeys;
    case ZYKeyScope::RecordEditor:
        return kRecordEditorKeys;
    case ZYKeyScope::Window:
    default:
        return kWindowKeys;
    }
}

wxAcceleratorTable ZYAcceleratorsOf(ZYKeyScope scope) {
    std::vector<wxAcceleratorEntry> entries;
    for (const ZYCommandKey& key : ZYKeysOf(scope))
        entries.emplace_back(key.flags, key.keyCode, key.commandId);
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

wxString ZYMenuKeyText(int commandId) {
    // The menu's Exit is the toolkit's; Ctrl+Q and Alt+F4 send the program's.
    if (commandId == wxID_EXIT)
        commandId = CMD_EXIT;
    // Table order decides the text: the window keys come first, then the list keys. Exit shows
    // Ctrl+Q, listed before Alt+F4, and paste shows Ctrl+V, listed before Shift+Insert. Record
    // editor keys are not searched, and a command without a key gives an empty text.
    for (const ZYKeyScope scope : {ZYKeyScope::Window, ZYKeyScope::ListView})
        for (const ZYCommandKey& key : ZYKeysOf(scope))
            if (key.commandId == commandId)
                return KeyText(key);
    return wxString();
}
