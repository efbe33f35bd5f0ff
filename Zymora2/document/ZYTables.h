#pragma once

class KDb;

// The extension of the table files, in the data folder and shipped.
inline const char* const kTableFileExtension = ".zymx";

// Creates the top-level list of every record table and registers it, in the
// document's fixed order, which is also the order in which the tables are
// loaded and saved. Each list has its item table's id as its own id, grows by
// 16 records, owns its items and is named by the table's "Short Name"
// resource, which is also the root element of the table's file. Runs once,
// after DefineSchemas.
void CreateTables(KDb* db);
