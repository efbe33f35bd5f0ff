#pragma once

// The tables the Options dialog keeps in the options store's database: the
// Equipment table a second time, and the dialog's record (Opts), which links
// a private copy of the default recipe's equipment for the dialog to edit.

class KDb;

enum OptionsDialogField : int {
    OPTS_DEFAULT_EQUIPMENT = 7965,       // link to the options database's Equipment table
    OPTS_DEFAULT_EQUIPMENT_NAME = 7958,  // that equipment's name, read through the link
};

// Declares the tables in the options database. Once per process: a later call
// finds them declared and changes nothing.
void DefineOptionsTables(KDb* optionsDb);
