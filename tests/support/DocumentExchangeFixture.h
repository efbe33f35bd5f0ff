#pragma once

#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <wx/string.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/xml/KImportReport.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/exchange/ZYBeerXmlRead.h"
#include "support/RecordUnitFixture.h"
#include "support/TestSandbox.h"

// The application document started headless on the record tests' ground, for
// what goes in and out of it (BeerXML, report templates)
// (generated resources, options with US units): every schema, table and
// layout defined, the report folders set (the build's resources folder, then
// the sandbox data folder's "Reports/"). Records and lists made here live in
// the document's database. Header only: the model is not part of the
// support library.
class DocumentExchangeFixture : public RecordUnitFixture {
public:
    static constexpr int kFolderTable = 7362;  // the item table of a list the open command makes

protected:
    KDb& Db() { return document.m_db; }

    // A new record of a table with its defaults, in no list.
    KData NewItem(int tableId) {
        KSchema* schema = Db().FindSchema(tableId);
        EXPECT_NE(schema, nullptr) << "table " << tableId << " is not defined";
        return KData(&Db(), schema);
    }
    // A new list of that item table that owns its items.
    KData NewOwningList(int itemTableId) {
        return KData(&Db(), Db().CreateTable(itemTableId, itemTableId, "List", true, 16));
    }

    // The item exported into a string, as the export command writes a file.
    wxString ExportToString(const KData& item, bool writeDeclaration) {
        KStream out;
        out.OpenString(KS_WRITE, KS_XML);
        EXPECT_TRUE(document.ExportBeerXml(item, out, writeDeclaration));
        return out.GetString();
    }

    // A file of the sandbox holding the bytes.
    static wxString WriteSandboxFile(const wxString& name, const std::string& bytes) {
        const wxString path = TestSandboxDir() + name;
        std::FILE* file = std::fopen(path.fn_str(), "wb");
        EXPECT_NE(file, nullptr) << path;
        if (file) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return path;
    }

    // A BeerXML file imported into a new list as the open command makes it;
    // `ok` is the import's answer.
    KData Import(const wxString& path, KImportReport& report, bool& ok) {
        KData list = NewOwningList(kFolderTable);
        ok = ::ImportBeerXml(list, path, nullptr, report);
        return list;
    }

    // Set before the document starts: its first-run archive is another suite's matter.
    const bool firstRunArchiveDone_ = (options.SetInt(OPT_ARCHIVE_FIRST_RUN, 1), true);
    ZYDocument document;
};
