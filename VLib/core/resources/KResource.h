#pragma once

#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VResourceLookup.h"

class wxMenu;

// The four resource tables. Each id is both the table's schema and the item
// table of its top-level list.
enum KResTable : int {
    K_RES_STRINGS = 3505,
    K_RES_FIELDS = 3506,
    K_RES_MENUS = 3507,
    K_RES_OPTIONS = 3508,
};

// The choices of an option resource's "Type" column.
enum KResOptionType : int {
    K_OPTION_STRING = 0,
    K_OPTION_INTEGER = 1,
    K_OPTION_DOUBLE = 2,
    K_OPTION_DATE = 3,
};

// Lookups that found no text, as (resource id, column) pairs.
using KResourceMisses = std::set<std::pair<int, int>>;

// The resource database: nearly every text the user sees, found by a resource
// id of the shared id space. Strings, field texts, menu texts and option
// definitions live in four tables of a database of their own, filled once at
// start from "Res.xml" and an optional language overlay "Lang.xml", and
// read-only afterwards. Its record ids start above 6499.
//
// The icons of menu resources and the menus built from resource ids are the
// GUI's: VResourceImages (VLib/gui) and NewMenu, defined in vlib_gui.
class KResource : public KDb {
public:
    static constexpr int kFirstFreeId = 6499;
    // Ids above it are taken as damage and renumbered, so the free-id
    // counter can never run past the largest int.
    static constexpr int kLastId = 999999999;

    KResource();

    // Loads the folder's "Res.xml" (the folder ends in "/"), gives records
    // without a usable id new ones, then applies the folder's "Lang.xml". A
    // file that cannot be read is reported, and the tables keep what was read;
    // new ids are reported once per load.
    void Load(const wxString& folder);
    // The folder of the last Load; icons and the overlay are looked up there.
    const wxString& GetFolder() const { return folder_; }

    // Enters every record of one table into the resource id map, in list
    // order. A record whose id is 0, above kLastId or already taken (in this
    // table or an earlier one) gets the lowest free id from the counter, which
    // starts at 6499 and ends each table one above the highest id seen.
    // Answers whether any record got a new id; the file is never rewritten.
    bool AssignIds(int tableId);
    // AssignIds on the strings, fields, menus and options tables, always all
    // four in this order; answers whether any record got a new id.
    bool AssignAllIds();
    // Applies the folder's "Lang.xml" when it exists and loads: the display
    // texts of each overlay record that names a known id replace the base
    // record's. The Name, which serves as a storage tag, and the other
    // identifying columns (Short Name, Icon File, Default, Type) stay, and an
    // empty overlay text keeps the base text. The overlay cannot add resources.
    void LoadLanguage();

    // The record of a resource id; 0 when unknown.
    int FindRecord(int resId) const;
    // The column's text as KData::FormatField shows it; false and an empty
    // text when the resource is unknown or its table has no such column.
    bool GetText(int resId, int fieldId, wxString& text) const;
    bool GetTip(int resId, wxString& text) const { return GetText(resId, K_RES_TIP, text); }
    // The first menu resource, in list order, whose "Short Name" is the text; 0 when none.
    int FindMenuByShortName(const wxString& text) const;
    // The ids of a table's resources in list order.
    std::vector<int> GetResourceIds(int tableId) const;
    // Folder + base name + the size in decimal (none when negative) + ".png".
    wxString GetIconPath(const wxString& baseName, int size) const;
    // Writes "#define Name RID  \t// Description" lines for the menus, fields,
    // strings and options tables. False when the file cannot be written.
    bool WriteHeader(const wxString& path);

    // A new record with its defaults, appended to a table's list; for tools
    // that build a resource file. Invalid for an unknown table.
    KData NewResource(int tableId);

    // Serves this database's texts to the data layer (VResourceText); the
    // caller installs it with VSetResourceProvider while the database lives.
    VResourceProvider TextProvider();

    // While on, every lookup that finds no text is remembered, so that a test
    // can prove that a start asks for no missing resource. Turning it on
    // forgets earlier misses.
    void SetRecordMisses(bool on);
    const KResourceMisses& GetMisses() const { return misses_; }

    // A menu of the resources in `ids` (0 a separator, a negative id ends the
    // list): each item has the resource id as command id, the "Menu Name" as
    // text (the "Short Name" or the id when it has none), the "Tip" as help
    // and the installed 16-pixel image when there is one. Unknown ids are
    // logged and left out. Defined in vlib_gui (VResourceMenu.cpp).
    std::unique_ptr<wxMenu> NewMenu(const int* ids, const wxString& title) const;

private:
    void DefineStrings();
    void DefineFields();
    void DefineMenus();
    void DefineOptions();
    void CreateList(int tableId, const wxString& name);
    void ApplyOverlay(const KResource& overlay, int tableId);
    // A handle on a record; lookups do not change the database.
    KData Record(int recordId) const;

    wxString folder_;
    std::unordered_map<int, int> recordOfResource_;
    int nextFreeId_ = kFirstFreeId;
    bool recordMisses_ = false;
    mutable KResourceMisses misses_;
};
