#pragma once

// Legacy binary recipe and ingredient files. A file holds one folder of
// records of one kind; each record is a fixed-size block whose fields the
// layout file "Import.xml" of the resources folder places (field id, byte
// offset, type, length, per kind), followed by what the kind keeps outside
// its block. One ZYImporter is the context of one import or export.
//
// Reading first checks the whole structure of the file against its own
// bounds (every count, length, nesting level and block) and only then makes
// records: a file that fails leaves the database as it was.
//
// The format's front door. Where its parts live, all in this folder:
//   reading             ZYImporterRead.cpp: the file checked whole into
//                       ZYLegacyTree.h, then records made from it
//   writing             ZYImporterWrite.cpp
//   per-kind handlers   ZYLegacyConvert.h (each kind's conversions from the
//                       legacy units and conventions into today's fields),
//                       over ZYLegacyValues.h (values between block and
//                       record) and ZYLegacyBytes.h (bounded bytes); the
//                       layout of each kind's block is generated from
//                       resources/src/legacy.layout.tsv.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class KData;
class KDb;
class KStream;

// The kind of a record in a file, and the folders around them.
enum LegacyTypeCode : int {
    LEGACY_NONE = 0,
    LEGACY_HOPS = 204,
    LEGACY_GRAIN = 205,
    LEGACY_STYLE = 206,
    LEGACY_WATER = 207,
    LEGACY_YEAST = 208,
    LEGACY_RECIPE = 209,
    LEGACY_FOLDER = 302,  // a sub-folder of recipes
    LEGACY_MISC = 343,
    LEGACY_MASH_STEP = 527,
    LEGACY_MASH = 528,
    LEGACY_EQUIPMENT = 659,
    LEGACY_NOTES = 939,
    LEGACY_INGREDIENTS = 2999,  // the ingredient folder of a recipe
};

// How a layout entry's bytes become a field (I_TYPE).
enum LegacyLayoutType : int {
    LAYOUT_INT = 1,
    LAYOUT_DOUBLE = 2,
    LAYOUT_TEXT = 3,  // I_LEN bytes
    LAYOUT_DATE = 4,  // int64 seconds since 1970
    LAYOUT_BYTE = 10,
    LAYOUT_INT_PLUS_ONE = 11,  // the file holds the value + 1
};

// Positions in a block that are no record field.
enum LegacyOnlyId : int {
    LEGACY_HOP_DRY_HOP = 7570,  // byte: use is Dry Hop
    LEGACY_HOP_MASH = 7571,
    LEGACY_HOP_AROMA = 7572,
    LEGACY_HOP_FIRST_WORT = 7573,
    LEGACY_HOP_PRICE_QUANTITY = 7575,  // double: the price is for this many weight units
    LEGACY_GRAIN_SIXTEEN = 7584,       // double, written 16
    LEGACY_GRAIN_EXTRACT_BOIL = 7585,  // int32 minutes
    LEGACY_GRAIN_HOP_AMOUNT = 7586,    // double: the hops giving the bitterness per gallon per pound
    LEGACY_GRAIN_HOP_ALPHA = 7587,
    LEGACY_GRAIN_HOP_TIME = 7588,
    LEGACY_GRAIN_PRICE_MARKER = 7590,        // int32: 1 and 65536 mean the price stands
    LEGACY_GRAIN_HOP_MARKER = 7591,          // int32: 60 with the hop data
    LEGACY_GRAIN_IN_STOCK = 7620,            // byte: the amount field holds the stock
    LEGACY_GRAIN_HOP_SIXTEEN = 7621,         // double, written 16 with the hop data
    LEGACY_YEAST_ONE = 7594,                 // double, written 1
    LEGACY_MISC_V1_AMOUNT = 7601,            // double: version 1 blocks keep the amount here
    LEGACY_MISC_IS_WEIGHT = 7602,            // int32
    LEGACY_MISC_PRICE_PER_ITEM = 7603,       // int32: 0 asks for a default price
    LEGACY_STYLE_NUMBER = 7606,              // int32 category number
    LEGACY_STYLE_LETTER = 7607,              // text
    LEGACY_RECIPE_NOTES_FOLLOW = 7611,       // int32: the notes follow the brew date as a string
    LEGACY_RECIPE_NOTES_TEXT = 7612,         // text: the notes when 7611 is 0
    LEGACY_RECIPE_EQUIPMENT_FOLLOWS = 7613,  // int32: an equipment record follows
    LEGACY_RECIPE_COLOR = 7615,              // double: the estimated colour
    LEGACY_EQUIP_HAS_COOLING_LOSS = 7600,    // byte
};

// The layout file's schema and its eleven lists.
enum ImporterField : int {
    TABLE_IMPORTER = 7576,
    I_ID = 7577,    // the field id an entry places
    I_OFF = 7578,   // byte offset in the block
    I_TYPE = 7579,  // LegacyLayoutType
    I_LEN = 7580,   // bytes of a text
};

enum ImportLayoutList : int {
    LAYOUT_HOPS = 7581,
    LAYOUT_GRAINS = 7589,
    LAYOUT_YEAST = 7595,
    LAYOUT_EQUIP = 7596,
    LAYOUT_MASH = 7597,
    LAYOUT_MASH_STEP = 7598,
    LAYOUT_WATER = 7599,
    LAYOUT_MISC = 7604,
    LAYOUT_STYLE = 7605,
    LAYOUT_NOTE = 7608,
    LAYOUT_RECIPE = 7614,
};

// What a kind of record is: its code, table, block and layout list.
struct LegacyKind {
    int code;
    int tableId;
    size_t blockSize;  // of version 2 for miscellaneous items
    int layoutList;
    const char* layoutName;
};

// The kinds with a block, in the order the id index walks their lists.
const LegacyKind* LegacyKinds(size_t& count);
// Null for a code without a block.
const LegacyKind* FindLegacyKind(int code);
// The code of a table; LEGACY_FOLDER for the list table, 0 for any other.
int LegacyTypeCodeOfTable(int tableId);
// A code a file may begin with.
bool IsLegacyFileCode(int code);
// Whether a folder of items of `folderCode` may hold an item of `itemCode`:
// a recipe's ingredient folder the five ingredient kinds, a recipe folder
// recipes and sub-folders, any other folder its own kind only.
bool LegacyFolderAdmits(int folderCode, int itemCode);
// The block of a miscellaneous item of version 1.
constexpr size_t kLegacyMiscV1BlockSize = 548;
// The file name of the layout in the resources folder.
inline const char* const kImportLayoutFile = "Import.xml";

// A block of one record: its bytes, owned elsewhere.
struct LegacyBlock {
    uint8_t* data;
    size_t size;
};

class ZYImporter {
public:
    ZYImporter();
    ~ZYImporter();
    ZYImporter(const ZYImporter&) = delete;
    ZYImporter& operator=(const ZYImporter&) = delete;

    // Declares the layout's schema and registers its eleven lists (the
    // layout database, and the build tool that writes "Import.xml").
    static void DefineImportLayout(KDb* db);

    // The layout database, made and loaded on the first call: "Import.xml"
    // of the resources folder, then the id index. A missing or unreadable
    // file is reported once and leaves the lists empty.
    KDb* LoadImportLayout();
    bool HasLayout() const { return layoutLoaded_; }

    // Reads a file into `list` (its name, table, expanded flag and items,
    // each a new record of the list's database). False, with the reason
    // shown, for a file that is not of a known kind or is damaged; the
    // database is then left as it was.
    bool ImportLegacyFile(KData& list, KStream& stream);
    // Writes the list's records of the table (sub-folders of recipes as
    // folders, of any other table flattened into the list) as a file. False,
    // with nothing written, for a table without a code, a missing layout or
    // an item that cannot be written. Changes no record.
    bool ExportLegacyRecords(KData& list, KStream& stream, int tableId);

    // The address of a field in a block, `width` bytes wide; null when the
    // layout does not place the id or its bytes do not fit the block.
    uint8_t* FieldOffset(const LegacyBlock& block, int id, size_t width) const;
    // The bytes of a text entry; 0 when the id is not placed as a text.
    size_t TextLength(int id) const;
    // Every entry of a layout list whose id the record declares, in list
    // order, from the block into the record, or from the record into the block.
    void ApplyLayout(int layoutList, KData& record, const LegacyBlock& block) const;
    void FillLayoutBlock(int layoutList, const KData& record, LegacyBlock& block) const;

    // Typed access to placed ids: reads answer 0 or "" for an id not placed.
    int32_t BlockInt(const LegacyBlock& block, int id) const;
    double BlockDouble(const LegacyBlock& block, int id) const;
    int BlockByte(const LegacyBlock& block, int id) const;
    int64_t BlockInt64(const LegacyBlock& block, int id) const;
    void SetBlockInt(LegacyBlock& block, int id, int32_t value) const;
    void SetBlockDouble(LegacyBlock& block, int id, double value) const;
    void SetBlockByte(LegacyBlock& block, int id, int value) const;

private:
    struct Entry {
        int offset;
        int type;
        int length;
    };
    struct Placement {
        int id;
        int type;
        size_t offset;
        size_t width;
    };
    void BuildLayoutIndex();
    // The entries of a layout list that the record declares and that fit a
    // block of this size, in list order.
    std::vector<Placement> Placements(int layoutList, const KData& record, size_t blockSize) const;

    std::unique_ptr<KDb> layout_;
    bool layoutLoaded_ = false;
    std::unordered_map<int, Entry> index_;
};
