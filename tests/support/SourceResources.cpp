/*
 * Reads the source tables into rows, flattens them into one table of texts and hands that to a
 * FakeResources held as long as this object.
 */
#include "support/SourceResources.h"

#include <gtest/gtest.h>

#include "support/ZyTestEnv.h"
#include "tools/resgen/ResourceSource.h"

SourceResources::SourceResources() : SourceResources(SourcePath("resources/src")) {}

SourceResources::SourceResources(const wxString& folder) {
    std::vector<ResourceRow> rows;
    wxArrayString errors;
    ReadResourceSources(folder, rows, errors);
    // Read errors fail the test without stopping it; the rows that were read are still served.
    for (const wxString& error : errors)
        ADD_FAILURE() << error.ToStdString();
    FakeResources::Table texts;
    for (const ResourceRow& row : rows)
        for (const auto& cell : row.cells)
            texts[{row.rid, ResourceColumnId(cell.first)}] = cell.second;
    resources_ = std::make_unique<FakeResources>(std::move(texts));
}
