#pragma once

#include <wx/string.h>

class KData;
class KDb;

// Cut, copy and paste go through a file of copies in the data folder
// ("Clipboard.zymx", a native list file), not the system clipboard, so that
// records can be pasted again and again, into any folder of their table.
class ZYClipboard {
public:
    explicit ZYClipboard(KDb& db) : db_(db) {}

    // Replaces the clipboard file by the list's records (search results as
    // recipes); Table() becomes the list's item table. A failure is reported,
    // and the clipboard stays as it was: false then.
    bool Write(KData& list);
    // Whether records on the clipboard of that table may be pasted into a list
    // of the target table: the same table, or recipes into the sharing
    // service's list (which uploads them). Never without the file.
    bool CanPaste(int clipboardTable, int targetTable) const;
    // Appends copies of the clipboard's records, new records with new ids, to
    // the list; answers its item count (0 without a clipboard file). Only
    // records and folders of Table() are taken: a file of another table is
    // refused, other items left out, each with a message.
    int Read(KData& list);
    // Deletes the clipboard file; nothing is on the clipboard afterwards.
    void RemoveFile();
    // The item table of the list last written to the clipboard file; 0 for none.
    int Table() const { return table_; }

private:
    KDb& db_;
    int table_ = 0;
};

// The clipboard file: "Clipboard.zymx" in the data folder.
wxString GetClipboardPath();
