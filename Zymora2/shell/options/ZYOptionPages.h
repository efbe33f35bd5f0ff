#pragma once

// The pages of the Options dialog: the layout builders of its nine
// categories and of the report-format editor, and the commands of their
// buttons, attached to the forms DefineOptionsTables declared.

#include <initializer_list>
#include <utility>

#include "VLib/gui/forms/VDialogTemplate.h"

class KDb;
class KSchema;
class wxWindow;

// A form of the dialog: its layout builder and the command functions of its
// buttons and links.
struct ZYOptionForm {
    int id;
    VLayoutFn layout;
    std::initializer_list<std::pair<int, VDialogTemplateFn>> commands;
};

// Sets the form's builder and commands; a form the schema lacks is passed over.
void RegisterOptionForm(KSchema& schema, const ZYOptionForm& form);

// Attaches the builders and commands to the options database's forms; an
// undefined form is passed over. Runs once per database.
void RegisterOptionForms(KDb* optionsDb);

// The document database the page commands pick and list from: the one of
// the dialog opened last.
void SetOptionsDocumentDb(KDb* db);
KDb* GetOptionsDocumentDb();
