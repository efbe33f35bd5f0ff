/*
 * Moves fields between fixed-size binary blocks and database records, guided by a layout file
 * instead of C structs. LoadImportLayout loads that file into a private KDb, one list of entries
 * per kind, and indexes the entries by field id. ApplyLayout and FillLayoutBlock then carry over a
 * kind's whole list, while the Block and SetBlock methods reach single fields through the index.
 * Both ways check offset and width against the block before touching its memory. LoadImportLayout
 * has to run first; until then no field is found.
 */
#include "Zymora2/document/exchange/ZYImporter.h"

#include <cmath>
#include <limits>
#include <vector>

#include <wx/filename.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/KOpts.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/exchange/ZYLegacyBytes.h"
#include "Zymora2/document/exchange/ZYLegacyValues.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextLayoutMissing = 7617;

// In the order the id index walks the lists: an id placed twice keeps the last.
const LegacyKind kKinds[] = {
    {LEGACY_HOPS, TABLE_HOPS, 612, LAYOUT_HOPS, "hops"},
    {LEGACY_GRAIN, TABLE_GRAIN, 804, LAYOUT_GRAINS, "grains"},
    {LEGACY_YEAST, TABLE_YEAST, 892, LAYOUT_YEAST, "yeast"},
    {LEGACY_EQUIPMENT, TABLE_EQUIPMENT, 588, LAYOUT_EQUIP, "equip"},
    {LEGACY_MISC, TABLE_MISC, 692, LAYOUT_MISC, "misc"},
    {LEGACY_STYLE, TABLE_STYLE, 2084, LAYOUT_STYLE, "style"},
    {LEGACY_WATER, TABLE_WATER, 556, LAYOUT_WATER, "water"},
    {LEGACY_MASH, TABLE_MASH, 832, LAYOUT_MASH, "mash"},
    {LEGACY_MASH_STEP, TABLE_MASH_STEP, 340, LAYOUT_MASH_STEP, "mashstep"},
    {LEGACY_NOTES, TABLE_NOTES, 1824, LAYOUT_NOTE, "note"},
    {LEGACY_RECIPE, TABLE_RECIPE, 2044, LAYOUT_RECIPE, "recipe"},
};

// The bytes a field takes in a block. An unknown type or a text without a positive length gives 0,
// which Fits turns away.
size_t WidthOfType(int type, int length) {
    switch (type) {
    case LAYOUT_INT:
    case LAYOUT_INT_PLUS_ONE:
        return 4;
    case LAYOUT_DOUBLE:
    case LAYOUT_DATE:
        return 8;
    case LAYOUT_BYTE:
        return 1;
    case LAYOUT_TEXT:
        return length > 0 ? static_cast<size_t>(length) : 0;
    default:
        return 0;
    }
}

// Compares by subtraction because offset + width could wrap around and look small. The test width
// <= size has to come first, or size - width would wrap itself. In a block of 612 bytes an 8-byte
// double fits at 604 but not at 605.
bool Fits(size_t offset, size_t width, size_t size) { return width > 0 && width <= size && offset <= size - width; }

}  // namespace

const LegacyKind* LegacyKinds(size_t& count) {
    count = sizeof(kKinds) / sizeof(kKinds[0]);
    return kKinds;
}

const LegacyKind* FindLegacyKind(int code) {
    for (const LegacyKind& kind : kKinds)
        if (kind.code == code)
            return &kind;
    return nullptr;
}

int LegacyTypeCodeOfTable(int tableId) {
    // Folders have no row in kKinds, so they are answered before the search.
    if (tableId == K_TABLE_LIST)
        return LEGACY_FOLDER;
    for (const LegacyKind& kind : kKinds)
        if (kind.tableId == tableId)
            return kind.code;
    return LEGACY_NONE;
}

// Mash steps have a row and a block layout but are not accepted as the kind of a file.
bool IsLegacyFileCode(int code) { return code != LEGACY_MASH_STEP && FindLegacyKind(code) != nullptr; }

// An ingredients folder mixes five kinds, and a recipe folder may hold subfolders. Any other code
// admits only itself, so a hops folder takes neither grain nor a subfolder.
bool LegacyFolderAdmits(int folderCode, int itemCode) {
    if (folderCode == LEGACY_INGREDIENTS)
        return itemCode == LEGACY_HOPS || itemCode == LEGACY_GRAIN || itemCode == LEGACY_MISC ||
               itemCode == LEGACY_YEAST || itemCode == LEGACY_WATER;
    if (folderCode == LEGACY_RECIPE)
        return itemCode == LEGACY_RECIPE || itemCode == LEGACY_FOLDER;
    return itemCode == folderCode;
}

// --- the layout ------------------------------------------------------------------

ZYImporter::ZYImporter() = default;
ZYImporter::~ZYImporter() = default;

// One schema of four integers describes an entry: field id, offset, type and length. Each kind's
// list is registered under its layoutList id, by which BuildLayoutIndex and Placements look it up.
void ZYImporter::DefineImportLayout(KDb* db) {
    auto* schema = new KSchema(db, TABLE_IMPORTER, "Importer");
    schema->AddIntRes(I_ID, 0);
    schema->AddIntRes(I_OFF, 0);
    schema->AddIntRes(I_TYPE, 0);
    schema->AddIntRes(I_LEN, 0);
    for (const LegacyKind& kind : kKinds) {
        const int list = db->CreateTable(kind.layoutList, kind.layoutList, kind.layoutName, true, 16);
        db->RegisterList(list);
    }
}

KDb* ZYImporter::LoadImportLayout() {
    // Tests the database, not layoutLoaded_: after a failed load the emptied layout is returned
    // again, without a second attempt or message.
    if (layout_)
        return layout_.get();
    layout_ = std::make_unique<KDb>();
    DefineImportLayout(layout_.get());
    const wxString path = KOpts::GetResourceFolder() + kImportLayoutFile;
    layoutLoaded_ = wxFileName::FileExists(path) && layout_->LoadFile(path);
    if (!layoutLoaded_) {
        // Read nothing half: a broken file places no field at all.
        layout_->ClearAllLists();
        VLibError(GetResText(kTextLayoutMissing));
    }
    // Also run after a failure: the cleared lists then give an empty index, so single-field reads
    // answer 0 and writes do nothing.
    BuildLayoutIndex();
    return layout_.get();
}

void ZYImporter::BuildLayoutIndex() {
    index_.clear();
    for (const LegacyKind& kind : kKinds) {
        const int listId = layout_->GetTableList(kind.layoutList);
        if (listId == 0)
            continue;
        KData list(layout_.get(), listId);
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const KData entry(layout_.get(), list.GetItem(i));
            const int offset = entry.GetInt(I_OFF);
            const int type = entry.GetInt(I_TYPE);
            const int length = entry.GetInt(I_LEN);
            // An entry reaching beyond its block places nothing.
            if (offset < 0 || !Fits(static_cast<size_t>(offset), WidthOfType(type, length), kind.blockSize))
                continue;
            // Assignment, unlike insert, replaces an earlier entry of the same id; this is what
            // lets the last one win.
            index_[entry.GetInt(I_ID)] = Entry{offset, type, length};
        }
    }
}

// Null for an id the layout does not place, or a place that runs past this block. The width comes
// from the accessor and is not compared with the entry's type, so callers must use the accessor
// that suits the field.
uint8_t* ZYImporter::FieldOffset(const LegacyBlock& block, int id, size_t width) const {
    auto found = index_.find(id);
    if (found == index_.end() || !Fits(static_cast<size_t>(found->second.offset), width, block.size))
        return nullptr;
    return block.data + found->second.offset;
}

// The room the field has in bytes, not the length of a text in it; 0 for a field of another type.
size_t ZYImporter::TextLength(int id) const {
    auto found = index_.find(id);
    if (found == index_.end() || found->second.type != LAYOUT_TEXT)
        return 0;
    return WidthOfType(LAYOUT_TEXT, found->second.length);
}

// Walks the kind's own list instead of the index, so an id that several kinds use gets the place
// it has in this kind. What comes back lies within blockSize and names a field the record has, so
// the two callers need no checks of their own.
std::vector<ZYImporter::Placement> ZYImporter::Placements(int layoutList, const KData& record, size_t blockSize) const {
    std::vector<Placement> placed;
    const int listId = layout_ ? layout_->GetTableList(layoutList) : 0;
    if (listId == 0)
        return placed;
    const KData list(layout_.get(), listId);
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const KData entry(layout_.get(), list.GetItem(i));
        const int id = entry.GetInt(I_ID);
        const int type = entry.GetInt(I_TYPE);
        const int offset = entry.GetInt(I_OFF);
        const size_t width = WidthOfType(type, entry.GetInt(I_LEN));
        if (record.HasField(id) && offset >= 0 && Fits(static_cast<size_t>(offset), width, blockSize))
            placed.push_back(Placement{id, type, static_cast<size_t>(offset), width});
    }
    return placed;
}

void ZYImporter::ApplyLayout(int layoutList, KData& record, const LegacyBlock& block) const {
    for (const auto& [id, type, offset, width] : Placements(layoutList, record, block.size)) {
        const uint8_t* at = block.data + offset;
        switch (type) {
        case LAYOUT_INT:
            record.SetInt(id, LegacyGetInt32(at));
            break;
        case LAYOUT_INT_PLUS_ONE:
            // Must stay the inverse of the same case in FillLayoutBlock, or values would shift on
            // the way in and out.
            record.SetInt(id, LegacyIntMinusOne(LegacyGetInt32(at)));
            break;
        case LAYOUT_DOUBLE:
            record.SetDouble(id, LegacySaneDouble(LegacyGetDouble(at)));
            break;
        case LAYOUT_TEXT:
            record.SetText(id, DecodeLegacyField(at, width));
            break;
        case LAYOUT_DATE:
            SetLegacyDate(record, id, LegacyGetInt64(at));
            break;
        case LAYOUT_BYTE:
            // Reduced to a flag: a byte of 255 becomes 1. BlockByte gives the raw value instead.
            record.SetInt(id, *at != 0 ? 1 : 0);
            break;
        // Not reached through Placements, since an unknown type has width 0 and is dropped there.
        default:
            break;
        }
    }
}

// The counterpart of ApplyLayout; a new layout type needs a case in both and a width in
// WidthOfType. Bytes that no placed field covers keep what the caller put there.
void ZYImporter::FillLayoutBlock(int layoutList, const KData& record, LegacyBlock& block) const {
    for (const auto& [id, type, offset, width] : Placements(layoutList, record, block.size)) {
        uint8_t* at = block.data + offset;
        switch (type) {
        case LAYOUT_INT:
            LegacyPutInt32(at, record.GetInt(id));
            break;
        case LAYOUT_INT_PLUS_ONE:
            LegacyPutInt32(at, LegacyIntPlusOne(record.GetInt(id)));
            break;
        case LAYOUT_DOUBLE:
            LegacyPutDouble(at, record.GetDouble(id));
            break;
        case LAYOUT_TEXT: {
            // The block is zeroed: a shorter text keeps its zero byte.
            const std::string bytes = EncodeLegacyText(record.GetText(id), width);
            // The copy has no limit of its own: it needs EncodeLegacyText to keep within width, as
            // more bytes would run into the next field.
            std::copy(bytes.begin(), bytes.end(), at);
            break;
        }
        case LAYOUT_DATE:
            LegacyPutInt64(at, LegacyDateToFile(record, id));
            break;
        case LAYOUT_BYTE:
            *at = record.GetInt(id) != 0 ? 1 : 0;
            break;
        default:
            break;
        }
    }
}

// --- explicit access ---------------------------------------------------------------

int32_t ZYImporter::BlockInt(const LegacyBlock& block, int id) const {
    // An unplaced field reads as 0, just like a stored 0; this and the other Block readers give
    // the caller no way to tell them apart.
    const uint8_t* at = FieldOffset(block, id, 4);
    return at ? LegacyGetInt32(at) : 0;
}

double ZYImporter::BlockDouble(const LegacyBlock& block, int id) const {
    const uint8_t* at = FieldOffset(block, id, 8);
    return at ? LegacySaneDouble(LegacyGetDouble(at)) : 0;
}

int ZYImporter::BlockByte(const LegacyBlock& block, int id) const {
    const uint8_t* at = FieldOffset(block, id, 1);
    return at ? *at : 0;
}

int64_t ZYImporter::BlockInt64(const LegacyBlock& block, int id) const {
    const uint8_t* at = FieldOffset(block, id, 8);
    return at ? LegacyGetInt64(at) : 0;
}

// Like the other two setters, leaves the block unchanged when the field has no place in it.
void ZYImporter::SetBlockInt(LegacyBlock& block, int id, int32_t value) const {
    if (uint8_t* at = FieldOffset(block, id, 4))
        LegacyPutInt32(at, value);
}

void ZYImporter::SetBlockDouble(LegacyBlock& block, int id, double value) const {
    if (uint8_t* at = FieldOffset(block, id, 8))
        LegacyPutDouble(at, value);
}

// Writes a flag, not the number: 7 is stored as 1, so a raw value from BlockByte may not survive
// being written back.
void ZYImporter::SetBlockByte(LegacyBlock& block, int id, int value) const {
    if (uint8_t* at = FieldOffset(block, id, 1))
        *at = value != 0 ? 1 : 0;
}
