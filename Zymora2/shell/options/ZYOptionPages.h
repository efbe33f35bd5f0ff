#pragma once

// The pages of the Options dialog: the layout builders of its nine
// categories and of the report-format editor, and the commands of their
// buttons, attached to the forms DefineOptionsTables declared.

class KDb;
class wxWindow;

// Attaches the builders and commands to the options database's forms; an
// undefined form is passed over. Runs once per database.
void RegisterOptionForms(KDb* optionsDb);

// The document database the page commands pick and list from: the one of
// the dialog opened last.
void SetOptionsDocumentDb(KDb* db);
KDb* GetOptionsDocumentDb();
