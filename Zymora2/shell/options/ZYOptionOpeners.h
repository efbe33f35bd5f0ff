#pragma once

// The single pages of the Options dialog, each over the program's options
// and the document's database; none opens without an options store or a
// document database.

class KDb;
class ZYOptions;

// The getting-started page: modeless, made on the heap and shown beside the
// main window, which remembers it and closes it with itself. Answers it.
ZYOptions* ShowStartPage(KDb* documentDb);

// The About page, modal.
void ShowAboutPage(KDb* documentDb);

// The recipe-sharing login, modal: OK stores the user name and password.
// True unless it was cancelled.
bool ShowCloudLoginPage(KDb* documentDb);

// The installed add-ons page, modal, titled with the add-ons command's short name.
void ShowAddOnsPage(KDb* documentDb);
