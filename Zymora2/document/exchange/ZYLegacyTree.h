#pragma once

// A legacy file as read and checked, before any record is made from it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Zymora2/document/exchange/ZYImporter.h"

struct LegacyFolder;

struct LegacyRecord {
    int code = 0;
    int32_t version = 0;
    std::vector<uint8_t> block;
    // A recipe's ingredient folder; the items of a sub-folder (LEGACY_FOLDER).
    std::unique_ptr<LegacyFolder> folder;
    // A recipe's style, mash and equipment (when present); a mash's steps.
    std::vector<LegacyRecord> parts;
    // A recipe's brew date.
    int64_t date = -1;
    // A recipe's notes (when they follow the block) or a note's text, as bytes.
    bool hasText = false;
    std::string text;

    LegacyBlock Block() { return LegacyBlock{block.data(), block.size()}; }
};

struct LegacyFolder {
    std::string name;
    int32_t expanded = 0;
    int code = 0;  // the kind of its items; LEGACY_INGREDIENTS for a recipe's
    std::vector<LegacyRecord> items;
};
