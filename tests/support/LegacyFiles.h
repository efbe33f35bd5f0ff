#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/document/exchange/ZYImporter.h"
#include "Zymora2/document/exchange/ZYLegacyBytes.h"
#include "Zymora2/document/exchange/ZYLegacyValues.h"
#include "Zymora2/records/ZYGrainExtractPairs.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYNotes.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/PinnedClock.h"
#include "support/RecipeFixture.h"
#include "support/RecordingErrorSink.h"

// The ground of the legacy-file tests: every schema as the document defines
// them, the clock pinned, and one importer with the build's "Import.xml".
class LegacyFixture : public RecipeFixture {
protected:
    static constexpr int64_t kNow = 1700000000;  // 14 November 2023

    LegacyFixture() { importer.LoadImportLayout(); }

    // The file the importer writes for the list; empty when it answers false.
    std::vector<uint8_t> Export(KData& list, int tableId) {
        KStream stream;
        stream.OpenString(KS_WRITE, KS_RAW);
        if (!importer.ExportLegacyRecords(list, stream, tableId))
            return {};
        stream.Close();
        std::vector<uint8_t> bytes;
        for (wxUniChar c : stream.GetString())
            bytes.push_back(static_cast<uint8_t>(c.GetValue()));
        return bytes;
    }
    // The file read into the list.
    bool Import(KData& list, const std::vector<uint8_t>& bytes) { return ImportWith(importer, list, bytes); }
    static bool ImportWith(ZYImporter& reader, KData& list, const std::vector<uint8_t>& bytes) {
        wxMemoryInputStream input(bytes.data(), bytes.size());
        KStream stream;
        stream.OpenInput(input, KS_RAW);
        return reader.ImportLegacyFile(list, stream);
    }

    // The block of a kind at `offset` in a file, to place values by the layout.
    static LegacyBlock BlockAt(std::vector<uint8_t>& bytes, size_t offset, int code) {
        return LegacyBlock{bytes.data() + offset, FindLegacyKind(code)->blockSize};
    }
    // Where the first record's block of a file starts whose folder is named
    // `nameLength` bytes: file code, marker, version, name, expanded flag,
    // folder code, 128 reserved bytes, count, item code, [repeated code,] version.
    static size_t FirstBlockOffset(int code, size_t nameLength) {
        const size_t repeated = code == LEGACY_RECIPE || code == LEGACY_NOTES ? 0 : 4;
        return 4 + 4 + 4 + 1 + nameLength + 4 + 4 + 128 + 4 + 4 + repeated + 4;
    }

    // Every layout entry of a kind that the record declares, with its id and type.
    std::vector<std::pair<int, int>> LayoutFields(int code, const KData& record) {
        KDb* layout = importer.LoadImportLayout();
        KData list(layout, layout->GetTableList(FindLegacyKind(code)->layoutList));
        std::vector<std::pair<int, int>> fields;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const KData entry(layout, list.GetItem(i));
            const int id = entry.GetInt(I_ID);
            if (id != K_FIELD_MOD && record.HasField(id))
                fields.emplace_back(id, entry.GetInt(I_TYPE));
        }
        return fields;
    }
    // Gives every field of the layout a value of its own, unlike the defaults.
    void FillLayoutFields(int code, KData record) {
        int n = 0;
        for (auto [id, type] : LayoutFields(code, record)) {
            ++n;
            switch (type) {
            case LAYOUT_INT:
            case LAYOUT_INT_PLUS_ONE:
                record.SetInt(id, 1 + n % 2);
                break;
            case LAYOUT_BYTE:
                record.SetInt(id, 1 - record.GetInt(id));
                break;
            case LAYOUT_DOUBLE:
                record.SetDouble(id, 10.25 + n);
                break;
            case LAYOUT_TEXT:
                record.SetText(id, wxString::Format(wxString::FromUTF8("Text %d \xC3\xA9"), id));
                break;
            case LAYOUT_DATE:
                SetLegacyDate(record, id, 2000000000 + n);
                break;
            }
        }
    }
    // The layout's fields of `back` hold what they held in `original`, but those excepted.
    void ExpectLayoutFieldsKept(int code, const KData& original, const KData& back, const std::set<int>& except = {}) {
        for (auto [id, type] : LayoutFields(code, original)) {
            if (except.count(id))
                continue;
            SCOPED_TRACE(testing::Message() << "kind " << code << ", field " << id);
            switch (type) {
            case LAYOUT_DOUBLE:
                EXPECT_NEAR(back.GetDouble(id), original.GetDouble(id), 1e-9);
                break;
            case LAYOUT_TEXT:
                EXPECT_EQ(back.GetText(id), original.GetText(id));
                break;
            case LAYOUT_DATE:
                EXPECT_EQ(LegacyDateToFile(back, id), LegacyDateToFile(original, id));
                break;
            default:
                EXPECT_EQ(back.GetInt(id), original.GetInt(id));
                break;
            }
        }
    }

    PinnedClock clock{kNow};
    ZYImporter importer;
};
