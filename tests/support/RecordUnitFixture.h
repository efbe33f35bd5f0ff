#pragma once

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "support/GeneratedResources.h"
#include "support/ScopedNumberState.h"
#include "support/StoreOptions.h"

// The ground of every record unit's tests: a fresh database with the list
// schema, the application's resources (the generated Res.xml), the options
// store built from them with US units set (see the .cpp for the values), and
// the recording error sink (installed for every test).
// Checks of schemas and stored fields are in support/RecordChecks.h.
class RecordUnitFixture : public testing::Test {
protected:
    using Definer = void (*)(KDb* db);

    RecordUnitFixture();

    // Runs the table definers in the order given, as the document does.
    void Define(std::initializer_list<Definer> definers);

    // --- records and lists ----------------------------------------------------
    // A new record of a defined table, with its defaults.
    KData NewRecord(int tableId);
    // A new list of the table's records, outside the table (a folder, an
    // import, the items of a file).
    KData NewList(int tableId, const wxString& name = "List");
    // The table's top-level list, created and registered on first use.
    KData TableList(int tableId);
    // A new record of the table, appended to its top-level list.
    KData AddToTable(int tableId);
    // The records of a list, one or all, in list order.
    KData Item(const KData& list, int index);
    std::vector<KData> Items(const KData& list);

    // --- through XML ----------------------------------------------------------
    // A new list of the table's records read from a BeerXML file of
    // tests/fixtures/beerxml, as the document's import reads it.
    KData ImportBeerXml(const wxString& fixtureName, int tableId);
    // One BeerXML element handed to the record's tag handler, as the reader
    // hands it; true when the handler consumed it.
    static bool ImportElement(KData& record, const wxString& tag, const wxString& text);
    // Elements handed over in order, each of which the handler must consume.
    struct BeerXmlElement {
        const char* tag;
        const char* text;
    };
    static void ImportElements(KData& record, std::initializer_list<BeerXmlElement> elements);
    // The list saved to a native file and read back into a new list.
    KData SaveAndReload(KData& list);
    // The list's records as the items of a native table file, and such items
    // read into a new list of the table: to read a file as an older version
    // wrote it.
    static wxString WriteItems(const KData& list);
    KData ReadItems(const wxString& xml, int tableId);

    // --- texts ----------------------------------------------------------------
    // A field formatted with the flags; a BeerXML export template token.
    static wxString FieldText(const KData& record, int fieldId, int flags = 0);
    static wxString ExportText(const KData& record, const wxString& token);

    ScopedNumberState numbers;
    GeneratedResources resources;
    StoreOptions options{resources.Get()};
    KDb db;
};
