#pragma once

#include <initializer_list>

#include <gtest/gtest.h>

#include "VLib/core/KData.h"
#include "VLib/core/KDb.h"
#include "support/GeneratedResources.h"
#include "support/ZyNumberConventions.h"
#include "support/ZyTestOptions.h"

// The ground of every record unit's tests: a fresh database with the list
// schema, the application's resources (the generated Res.xml), an options
// record with US units (see the .cpp for the values), and the recording error
// sink (installed for every test). The options are the member below: when the
// real options store exists, only it changes.
class RecordUnitFixture : public testing::Test {
protected:
    using Definer = void (*)(KDb* db);

    RecordUnitFixture();

    // Runs the table definers in the order given, as the document does.
    void Define(std::initializer_list<Definer> definers);
    // A new record of a defined table, with its defaults.
    KData NewRecord(int tableId);
    // The table's top-level list, created and registered on first use.
    KData TableList(int tableId);
    // A new record of the table, appended to its top-level list.
    KData AddToTable(int tableId);

    ScopedNumberState numbers;
    GeneratedResources resources;
    TestOptions options;
    KDb db;
};
