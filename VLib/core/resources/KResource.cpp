/*
 * Defines four resource tables, fills them from an XML file and answers text lookups by resource
 * id. Load reads the file, AssignAllIds then builds the map from resource id to record id, and the
 * language overlay comes last because it finds its targets through that map. GetText goes through
 * the same map, so it cannot reach a resource whose id was not entered. One map and one free-id
 * counter serve all four tables. The menu search, the id listing and the header writer walk the
 * table lists instead.
 */
#include "VLib/core/resources/KResource.h"

#include <algorithm>

#include <wx/filename.h>

#include "VLib/core/data/KForm.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/xml/KStream.h"

namespace {

const wxString kResourceFile = "Res.xml";
const wxString kLanguageFile = "Lang.xml";

constexpr int kListGrowth = 16;
constexpr int kNameCharacters = 64;
constexpr int kDescriptionCharacters = 80;
constexpr int kOptionDescriptionCharacters = 64;
constexpr int kTipWidth = 256;
constexpr int kTipHeight = 80;
constexpr int kValueWidth = 320;

// The columns a language overlay may replace: texts the user reads. Names
// are storage tags, Short Names name lists and the sort arrows, and icon
// files, option defaults and types are data.
const int kDisplayColumns[] = {K_RES_VALUE, K_RES_DESCRIPTION, K_RES_LABEL,       K_RES_COLUMN_NAME, K_RES_UNITS,
                               K_RES_TIP,   K_RES_MENU_NAME,   K_RES_OPTION_NAME, K_RES_HELP_NAME};

// The order decides who keeps a contested id: if a string and a menu both carry 7000, the string
// is entered first and the menu is renumbered.
const int kTables[] = {K_RES_STRINGS, K_RES_FIELDS, K_RES_MENUS, K_RES_OPTIONS};

// The order must follow KResOptionType, whose values count from 0: "Date" stands fourth because
// K_OPTION_DATE is 3.
wxArrayString OptionTypeNames() {
    wxArrayString names;
    for (const char* name : {"String", "Integer", "Double", "Date"})
        names.Add(name);
    return names;
}

}  // namespace

// The overlay database in LoadLanguage is built by this constructor too, so both files are read
// against the same tables and columns.
KResource::KResource() {
    StartIdsAt(kFirstFreeId);
    DefineStrings();
    DefineFields();
    DefineMenus();
    DefineOptions();
}

void KResource::CreateList(int tableId, const wxString& name) {
    RegisterList(CreateTable(tableId, tableId, name, true, kListGrowth));
}

void KResource::DefineStrings() {
    CreateList(K_RES_STRINGS, "Strings");
    auto* schema = new KSchema(this, K_RES_STRINGS, "String");
    schema->AddText(K_RES_NAME, "Name", kNameCharacters, "S_");
    schema->AddMemo(K_RES_VALUE, "Value");
    schema->AddText(K_RES_DESCRIPTION, "Description", kDescriptionCharacters);
    // Each of the four tables needs this column: AssignIds passes over a record without it, which
    // then stays out of the id map and out of reach of GetText.
    schema->AddInt(K_RES_RID, "RID", 0, 0);
    schema->SetControlSize(K_RES_VALUE, kValueWidth, -1);
    schema->AddDialogTemplate(new KForm(K_RES_STRINGS, {K_RES_NAME, K_RES_VALUE, K_RES_DESCRIPTION, K_RES_RID}));
}

void KResource::DefineFields() {
    CreateList(K_RES_FIELDS, "Fields");
    auto* schema = new KSchema(this, K_RES_FIELDS, "Field");
    schema->AddText(K_RES_NAME, "Name", kNameCharacters, "F_");
    schema->AddText(K_RES_DESCRIPTION, "Description", kDescriptionCharacters);
    schema->AddText(K_RES_LABEL, "Label", 48);
    schema->AddText(K_RES_COLUMN_NAME, "Column Name", 48);
    schema->AddText(K_RES_UNITS, "Units", 32);
    schema->AddMemo(K_RES_TIP, "Tip");
    schema->AddInt(K_RES_RID, "RID", 0, 0);
    schema->SetControlSize(K_RES_TIP, kTipWidth, kTipHeight);
    schema->AddDialogTemplate(new KForm(K_RES_FIELDS, {K_RES_NAME, K_RES_LABEL, K_RES_COLUMN_NAME, K_RES_UNITS,
                                                       K_RES_DESCRIPTION, K_RES_TIP, K_RES_RID}));
}

void KResource::DefineMenus() {
    CreateList(K_RES_MENUS, "Menus");
    auto* schema = new KSchema(this, K_RES_MENUS, "Menu");
    schema->AddText(K_RES_NAME, "Name", kNameCharacters, "M_");
    schema->AddText(K_RES_SHORT_NAME, "Short Name", 32);
    schema->AddText(K_RES_MENU_NAME, "Menu Name", 64);
    schema->AddText(K_RES_ICON_FILE, "Icon File", 64);
    schema->AddText(K_RES_DESCRIPTION, "Description", kDescriptionCharacters);
    schema->AddText(K_RES_HELP_NAME, "Help Name", 32);
    schema->AddMemo(K_RES_TIP, "Tip");
    schema->AddInt(K_RES_RID, "RID", 0, 0);
    schema->SetControlSize(K_RES_TIP, kTipWidth, kTipHeight);
    schema->AddDialogTemplate(new KForm(K_RES_MENUS, {K_RES_NAME, K_RES_SHORT_NAME, K_RES_MENU_NAME, K_RES_ICON_FILE,
                                                      K_RES_HELP_NAME, K_RES_DESCRIPTION, K_RES_TIP, K_RES_RID}));
}

void KResource::DefineOptions() {
    CreateList(K_RES_OPTIONS, "Options");
    auto* schema = new KSchema(this, K_RES_OPTIONS, "Option");
    // Only the caption differs here; the column id is the K_RES_NAME of the other tables, so
    // WriteHeader reads all four alike.
    schema->AddText(K_RES_NAME, "Res Name", kNameCharacters, "O_");
    schema->AddText(K_RES_OPTION_NAME, "Option Name", 64);
    schema->AddText(K_RES_DEFAULT, "Default", 32);
    schema->AddChoice(K_RES_TYPE, "Type", OptionTypeNames(), K_OPTION_STRING);
    schema->AddText(K_RES_DESCRIPTION, "Description", kOptionDescriptionCharacters);
    schema->AddInt(K_RES_RID, "RID", 0, 0);
    schema->AddDialogTemplate(new KForm(
        K_RES_OPTIONS, {K_RES_NAME, K_RES_OPTION_NAME, K_RES_TYPE, K_RES_DEFAULT, K_RES_DESCRIPTION, K_RES_RID}));
}

// The const does not protect the data: AssignIds and ApplyOverlay write through handles made here,
// so const methods must keep to reading.
KData KResource::Record(int recordId) const { return KData(const_cast<KResource*>(this), recordId); }

void KResource::Load(const wxString& folder) {
    folder_ = folder;
    const wxString path = folder_ + kResourceFile;
    if (!LoadFile(path))
        VLibError(VTranslate("Can't Open Appplication Resource File"), path);
    // Runs even after a failed read, so that the records which did arrive get their ids. It must
    // precede LoadLanguage, which finds base records by id.
    if (AssignAllIds())
        VLibError(VTranslate("Forced to remap some resources while reading resource file"));
    LoadLanguage();
}

bool KResource::AssignAllIds() {
    bool remapped = false;
    // The call stands left of the ||; the other way round, the first table that changed would stop
    // the later ones from being entered.
    for (int tableId : kTables)
        remapped = AssignIds(tableId) || remapped;
    return remapped;
}

// Example with the counter at 6499 and stored ids 0, 7000, 0: the records end with 6499, 7000 and
// 6500, and the next table starts at 7001. Run it once per table, since a second pass would find
// the ids taken by their own records and renumber them.
bool KResource::AssignIds(int tableId) {
    const KData list = Record(GetTableList(tableId));
    const int start = nextFreeId_;
    int counter = start;
    int high = start;
    bool changed = false;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        KData record = Record(list.GetItem(i));
        if (!record.HasField(K_RES_RID))
            continue;  // a folder a broken file put among the resources
        int resId = record.GetInt(K_RES_RID);
        if (resId == 0 || resId > kLastId || recordOfResource_.count(resId)) {
            // Ids given earlier in this loop are in the map already, so this steps over them as
            // well as over stored ones.
            while (recordOfResource_.count(counter))
                ++counter;
            resId = counter++;
            record.SetInt(K_RES_RID, resId);
            changed = true;
        }
        recordOfResource_[resId] = record.GetId();
        high = std::max(high, resId);
    }
    // Stays within int because high cannot exceed kLastId through a stored id. An empty list still
    // moves the counter on by one.
    nextFreeId_ = high + 1;
    return changed;
}

void KResource::LoadLanguage() {
    const wxString path = folder_ + kLanguageFile;
    if (!wxFileName::FileExists(path))
        return;
    // Reading into a separate database leaves the base texts untouched when the overlay fails to
    // load. Its ids are used as the file gives them; AssignIds is not run on it.
    KResource overlay;
    if (!overlay.LoadFile(path))
        return;
    for (int tableId : kTables)
        ApplyOverlay(overlay, tableId);
}

void KResource::ApplyOverlay(const KResource& overlay, int tableId) {
    const KData list = overlay.Record(overlay.GetTableList(tableId));
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const KData translated = overlay.Record(list.GetItem(i));
        const int resId = translated.GetInt(K_RES_RID);
        KData base = Record(FindRecord(resId));
        // A record without an id, or with one the base does not know, is skipped, so the overlay
        // adds nothing. The last test makes sure the mapped record still carries that id.
        if (resId == 0 || !base.IsValid() || base.GetInt(K_RES_RID) != resId)
            continue;
        // The lookup does not compare tables, so only columns that both records have are copied.
        for (int column : kDisplayColumns) {
            if (!translated.HasField(column) || !base.HasField(column))
                continue;
            const wxString text = translated.GetText(column);
            if (!text.empty())
                base.SetText(column, text);
        }
    }
}

int KResource::FindRecord(int resId) const {
    auto found = recordOfResource_.find(resId);
    return found == recordOfResource_.end() ? 0 : found->second;
}

// Only an unknown id or an absent column counts as a miss. What FormatField answers is passed on
// without being recorded, and repeated misses of one pair are kept once.
bool KResource::GetText(int resId, int fieldId, wxString& text) const {
    text.clear();
    const KData record = Record(FindRecord(resId));
    if (!record.IsValid() || !record.HasField(fieldId)) {
        if (recordMisses_)
            misses_.emplace(resId, fieldId);
        return false;
    }
    return record.FormatField(fieldId, text, 0);
}

// A linear search with an exact, case-sensitive comparison. 0 can mean "none" because AssignIds
// replaces every id of 0.
int KResource::FindMenuByShortName(const wxString& text) const {
    const KData list = Record(GetTableList(K_RES_MENUS));
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const KData menu = Record(list.GetItem(i));
        if (menu.GetText(K_RES_SHORT_NAME) == text)
            return menu.GetInt(K_RES_RID);
    }
    return 0;
}

std::vector<int> KResource::GetResourceIds(int tableId) const {
    std::vector<int> ids;
    const KData list = Record(GetTableList(tableId));
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const KData record = Record(list.GetItem(i));
        if (record.HasField(K_RES_RID))
            ids.push_back(record.GetInt(K_RES_RID));
    }
    return ids;
}

// With the folder "res/", "Open" and 16 give "res/Open16.png", and "Open" and -1 give
// "res/Open.png". No separator is added, and a size of 0 is written out.
wxString KResource::GetIconPath(const wxString& baseName, int size) const {
    wxString path = folder_ + baseName;
    if (size >= 0)
        path << size;
    return path + ".png";
}

bool KResource::WriteHeader(const wxString& path) {
    KStream stream;
    if (!stream.Open(path, KS_WRITE, KS_TEXT))
        return false;
    stream.WriteRaw("#pragma once\n");
    // The order of the sections in the written header, independent of kTables.
    const std::pair<int, const char*> sections[] = {
        {K_RES_MENUS, "Menus"}, {K_RES_FIELDS, "Fields"}, {K_RES_STRINGS, "Strings"}, {K_RES_OPTIONS, "Options"}};
    for (const auto& section : sections) {
        const KData list = Record(GetTableList(section.first));
        if (!list.IsValid()) {
            VASSERT(false);
            continue;
        }
        stream.WriteRaw(wxString::Format("\n// %s\n", section.second));
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const KData record = Record(list.GetItem(i));
            stream.WriteRaw(wxString::Format("#define %s %d  \t// %s\n", record.GetText(K_RES_NAME),
                                             record.GetInt(K_RES_RID), record.GetText(K_RES_DESCRIPTION)));
        }
    }
    return stream.Close();
}

// The new record joins the table's list but not the id map, so this call alone does not make it
// visible to FindRecord or GetText.
KData KResource::NewResource(int tableId) {
    KSchema* schema = FindSchema(tableId);
    const int listId = GetTableList(tableId);
    if (!schema || listId == 0) {
        VASSERT(false);
        return KData();
    }
    KData record(this, schema);
    Record(listId).AddItem(record.GetId());
    return record;
}

// The function holds a bare pointer to this database and must not be called after its destruction.
// A failed lookup comes back as an empty text, and is recorded as a miss while recording is on.
VResourceProvider KResource::TextProvider() {
    VResourceProvider provider;
    provider.text = [this](int resId, int column) {
        wxString text;
        GetText(resId, column, text);
        return text;
    };
    return provider;
}

// Turning it off keeps the collected misses, so they can still be read with GetMisses.
void KResource::SetRecordMisses(bool on) {
    recordMisses_ = on;
    if (on)
        misses_.clear();
}
