// Reading a legacy file: the whole structure is checked into a tree of
// folders and records first, then the records are made from the tree.
#include <memory>
#include <string>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/document/exchange/ZYImporter.h"
#include "Zymora2/document/exchange/ZYLegacyBytes.h"
#include "Zymora2/document/exchange/ZYLegacyConvert.h"
#include "Zymora2/document/exchange/ZYLegacyTree.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// The text shown when the file begins with no known code, and again when the parsed tree is
// refused by CanMakeLegacyRecords.
constexpr int kTextUnknownFile = 7624;
constexpr int kTextDamagedFile = 7618;
// Deeper nesting is damage: no brewer files recipes 32 folders deep.
constexpr int kMaxFolderDepth = 32;
// The fewest bytes an item of a folder or a mash step takes: its codes and version.
constexpr size_t kSmallestItem = 8;

// Walks the bytes once from front to back and builds the LegacyFolder tree; it makes no database
// record. ParseFolder and ParseRecord call each other for nested folders and recipes, and the
// order of their reads is the file format itself. The first failure ends the walk, since every
// caller passes a false straight up.
class LegacyParser {
public:
    // The cursor gets the address and size of the vector, so `bytes` must outlive the parser and
    // not be resized meanwhile.
    LegacyParser(const ZYImporter& importer, const std::vector<uint8_t>& bytes)
        : importer_(importer), cursor_(bytes.data(), bytes.size()) {}

    // False with no reason for a file of no known kind.
    bool ParseFile(LegacyFolder& folder) {
        int32_t code = 0;
        if (!cursor_.ReadInt32(code))
            return Fail("the file is empty");
        // An unknown code returns false with reason_ still empty, which is how ImportLegacyFile
        // tells a foreign file from a damaged one. The top folder counts as depth 1.
        return IsLegacyFileCode(code) && ParseFolder(folder, code, true, 1);
    }

    const wxString& Reason() const { return reason_; }

private:
    // Keeps the first reason given. The innermost call fails first and knows best what was cut
    // off, so the broader texts its callers add on the way out are dropped.
    bool Fail(const wxString& what) {
        if (reason_.empty())
            reason_ = wxString::Format("%s (after byte %zu).", what, cursor_.Position());
        return false;
    }
    bool Int32(int32_t& value, const char* what) {
        return cursor_.ReadInt32(value) || Fail(wxString("the file ends inside ") + what);
    }

    // `code` is the kind the caller expects and decides which items are admitted; the folder's own
    // copy of it is read and not compared. `topForm` marks the form with two more int32 in front
    // of the name, used by the file's top folder and by ingredient folders but not by sub-folders.
    bool ParseFolder(LegacyFolder& folder, int code, bool topForm, int depth) {
        if (depth > kMaxFolderDepth)
            return Fail(wxString::Format("folders nested more than %d deep", kMaxFolderDepth));
        int32_t ignored = 0;
        if (topForm && (!Int32(ignored, "a folder") || !Int32(ignored, "a folder")))
            return false;
        if (!cursor_.ReadString(folder.name))
            return Fail("a folder name runs past the end of the file");
        folder.code = code;
        int32_t count = 0;
        if (!Int32(folder.expanded, "a folder") || !Int32(ignored, "a folder") || !cursor_.Skip(128) ||
            !Int32(count, "a folder"))
            return Fail("the file ends inside a folder");
        // Tested before the resize, so a damaged count cannot ask for a huge allocation. With 80
        // bytes left, at most 80 / 8 = 10 items pass. Dividing the bytes left, instead of
        // multiplying the count, cannot overflow.
        if (count < 0 || static_cast<size_t>(count) > cursor_.Left() / kSmallestItem)
            return Fail(wxString::Format("a folder claims %d items, more than the file holds", count));
        folder.items.resize(static_cast<size_t>(count));
        for (LegacyRecord& item : folder.items) {
            int32_t itemCode = 0;
            if (!Int32(itemCode, "a folder"))
                return false;
            if (!LegacyFolderAdmits(code, itemCode))
                return Fail(wxString::Format("a record of kind %d in a folder of kind %d", itemCode, code));
            // A recipe has its code once, just read here. The other kinds, apart from notes,
            // repeat it inside the record.
            if (!ParseRecord(item, itemCode, itemCode != LEGACY_RECIPE, depth))
                return false;
        }
        return true;
    }

    bool ParseRecord(LegacyRecord& record, int code, bool withCode, int depth) {
        if (withCode && code != LEGACY_NOTES) {
            int32_t repeated = 0;
            if (!Int32(repeated, "a record"))
                return false;
            if (repeated != code)
                return Fail(wxString::Format("a record of kind %d where kind %d belongs", repeated, code));
        }
        record.code = code;
        if (!Int32(record.version, "a record"))
            return false;
        // Sub-folders are admitted in recipe folders, so the content is parsed as a recipe folder
        // again, one level deeper and without the two leading numbers.
        if (code == LEGACY_FOLDER) {
            record.folder = std::make_unique<LegacyFolder>();
            return ParseFolder(*record.folder, LEGACY_RECIPE, false, depth + 1);
        }
        const LegacyKind* kind = FindLegacyKind(code);
        if (!kind)
            return Fail(wxString::Format("a record of the unknown kind %d", code));
        // The size must be right to the byte: nothing marks where a block ends, so a wrong one
        // would shift every read after it.
        const size_t size = code == LEGACY_MISC && record.version == 1 ? kLegacyMiscV1BlockSize : kind->blockSize;
        const uint8_t* block = nullptr;
        if (!cursor_.Take(size, block))
            return Fail("the file ends inside a record");
        record.block.assign(block, block + size);
        switch (code) {
        case LEGACY_RECIPE:
            return ParseRecipeExtras(record, depth);
        case LEGACY_MASH:
            return ParseSteps(record);
        case LEGACY_NOTES:
            return cursor_.ReadString(record.text) || Fail("a note runs past the end of the file");
        default:
            return true;
        }
    }

    // The parts stand in fixed order: ingredients, style, mash, date, then notes and equipment if
    // the block announces them. The ingredient folder counts as a level too, so a recipe in a
    // folder at depth 32 fails, its ingredients being at 33.
    bool ParseRecipeExtras(LegacyRecord& recipe, int depth) {
        recipe.folder = std::make_unique<LegacyFolder>();
        if (!ParseFolder(*recipe.folder, LEGACY_INGREDIENTS, true, depth + 1))
            return false;
        // Positions carry the meaning: 0 is the style, 1 the mash, and 2, when present, the
        // equipment.
        recipe.parts.resize(2);
        if (!ParseRecord(recipe.parts[0], LEGACY_STYLE, true, depth) ||
            !ParseRecord(recipe.parts[1], LEGACY_MASH, true, depth))
            return false;
        if (!cursor_.ReadInt64(recipe.date))
            return Fail("the file ends inside a recipe");
        const LegacyBlock block = recipe.Block();
        // Any value but 0 means the notes follow. The flag is found through the layout, which is
        // why ImportLegacyFile loads that before parsing.
        recipe.hasText = importer_.BlockInt(block, LEGACY_RECIPE_NOTES_FOLLOW) != 0;
        if (recipe.hasText && !cursor_.ReadString(recipe.text))
            return Fail("a recipe's notes run past the end of the file");
        if (importer_.BlockInt(block, LEGACY_RECIPE_EQUIPMENT_FOLLOWS) != 0) {
            recipe.parts.emplace_back();
            return ParseRecord(recipe.parts.back(), LEGACY_EQUIPMENT, true, depth);
        }
        return true;
    }

    bool ParseSteps(LegacyRecord& mash) {
        int32_t count = 0;
        if (!Int32(count, "a mash profile"))
            return false;
        if (count < 0 || static_cast<size_t>(count) > cursor_.Left() / kSmallestItem)
            return Fail(wxString::Format("a mash claims %d steps, more than the file holds", count));
        mash.parts.resize(static_cast<size_t>(count));
        // Steps have a block and nothing after it, so the depth passed on is never used and 0 will
        // do.
        for (LegacyRecord& step : mash.parts)
            if (!ParseRecord(step, LEGACY_MASH_STEP, true, 0))
                return false;
        return true;
    }

    const ZYImporter& importer_;
    LegacyCursor cursor_;
    wxString reason_;
};

// Stops at the first read that gives 0 or less, so a failed read looks like the end of the stream
// and the parser judges whatever arrived.
void ReadWholeStream(KStream& stream, std::vector<uint8_t>& bytes) {
    uint8_t chunk[KStream::kBufferSize];
    for (int read = stream.ReadBytes(chunk, sizeof(chunk)); read > 0; read = stream.ReadBytes(chunk, sizeof(chunk)))
        bytes.insert(bytes.end(), chunk, chunk + read);
}

}  // namespace

bool ZYImporter::ImportLegacyFile(KData& list, KStream& stream) {
    if (!list.IsValid() || !list.IsList())
        return false;
    if (!layout_)
        LoadImportLayout();
    std::vector<uint8_t> bytes;
    ReadWholeStream(stream, bytes);

    LegacyFolder folder;
    LegacyParser parser(*this, bytes);
    if (!parser.ParseFile(folder)) {
        if (parser.Reason().empty())
            VLibError(GetResText(kTextUnknownFile));
        else
            VLibError(GetResText(kTextDamagedFile), parser.Reason());
        return false;
    }
    // The last check before the database changes; ImportLegacyRecords below is the step that makes
    // records, so new reasons to refuse a file belong above it.
    if (!CanMakeLegacyRecords(*list.GetDb(), folder)) {
        VLibError(GetResText(kTextUnknownFile));
        return false;
    }
    ImportLegacyRecords(*this, list, folder);
    return true;
}
