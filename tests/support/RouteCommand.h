#pragma once

class KDb;
class VDocument;
class wxWindow;

// Sends command `id` to the document's router as a menu item or button would,
// on the record given as a list's selection gives it. True when the router
// took it; it owns and deletes the command then.
bool ZyRouteCommand(VDocument& document, int id, wxWindow* topWindow = nullptr, KDb* db = nullptr, int recordId = 0);
