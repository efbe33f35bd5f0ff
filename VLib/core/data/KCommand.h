#pragma once

#include <memory>
#include <vector>

#include <wx/defs.h>
#include <wx/string.h>

#include "VLib/core/data/KObject.h"

class KDb;
class VDocument;
class VDocumentView;
class VListCtrl;
class WXDLLIMPEXP_FWD_CORE wxWindow;

// The message that carries one command from a window to the document: which
// command, from where, about which records and, for a data command, of which
// kind. A data command kept for undo also holds what its executor saved. The
// record only stores: the windows, view, document, databases and list control
// are borrowed, the saved values are its own, and a "Selections" list it built
// stays in the database when the command goes. The selection and the popup
// menu, which need windows, are in VLib/gui/VCommandSelection.h and
// VLib/gui/VCommandMenu.h.
//
// Some fields are also known by other names: m_cloud (m_shared_list), m_count
// (m_selected_count), m_list_id (m_source_list_id), m_second_list_id and
// m_second_db (m_target_list_id, m_target_db), m_second_record_id
// (m_extra_id), m_work_list_id (m_working_list_id), m_location (m_first_text),
// m_text (m_name_text), m_value (m_amount) and m_undo_values (m_saved_values).
class KCommand : public KObject {
public:
    KCommand() = default;

    bool IsValid() const override { return m_id != 0; }

    // A copy of every field and text, with saved values of its own.
    std::unique_ptr<KCommand> Clone() const;
    // Clears every field except the four texts.
    void Reset();
    // Creates an empty non-owning "Selections" list in the command's database
    // and makes it the command's selection list; a list built before stays in
    // the database. Answers the list id (0 without a database).
    int NewSelectionList();

    int m_id = 0;                         // the command; 0 makes the command invalid
    bool m_shared_list = false;           // its records belong to the shared-recipe table
    bool m_archive = false;               // its records are archive snapshots
    int m_kind = 0;                       // CommandKind of a data command, 0 for none
    wxWindow* m_top_window = nullptr;     // parent of its dialogs and popup menus
    VDocumentView* m_view = nullptr;      // the view that issued it
    wxWindow* m_source_window = nullptr;  // the control that sent it; menus open below it
    int m_modifier = 0;                   // the event's value, or 952 command key, 951 shift
    VDocument* m_document = nullptr;
    std::vector<double> m_saved_values;  // what the executor saved to undo it; empty: none
    std::vector<int> m_saved_positions;  // where its records stood in the list they last left; empty: none
    int m_working_list_id = 0;           // the list shown in the issuing list control
    int m_record_id = 0;                 // the current record, or the first selected one
    int m_source_list_id = 0;            // the list the records come from
    int m_target_list_id = 0;            // destination of a move or copy ...
    KDb* m_target_db = nullptr;          // ... in this database
    int m_selected_count = 0;            // number of records the command concerns
    KDb* m_db = nullptr;                 // database of the command's records
    int m_selection_list_id = 0;         // the "Selections" list of the command's record ids
    VListCtrl* m_list_ctrl = nullptr;    // whose selection it carries; null for one record
    int m_view_list_id = 0;              // list a table view opened for it shows; 0: the top-level list
    wxString m_first_text;               // a file path, or the location shown before a folder path
    int m_spare_number = 0;
    wxString m_name_text;  // a name entered for the command (a record's new name)
    wxString m_file_text;  // a file it refers to (the reply file of a download)
    wxString m_fourth_text;
    double m_amount = 0.0;  // a number entered for the command (a price)
    double m_amount2 = 0.0;
    double m_amount3 = 0.0;
    int m_extra_id = 0;  // a further record or table id, as its creator sets it
    int m_failed = 0;    // non-zero when the transfer it reports failed
    int m_spare_int = 0;
    int m_form_id = 0;  // when positive, the form a record view opened for it shows
    // A document command (on the stock, the shopping list) issued from a
    // record view: it stays undoable when the view goes.
    bool m_outlives_view = false;
};
