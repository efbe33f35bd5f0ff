#pragma once

// The brewing tools' pages: the layout of each tool that has more than the
// default grid, the update hooks, and the settings button that opens the
// Options dialog. Every edit on a tool page marks the "Tools" list changed,
// so that autosave writes it.

class KData;
class KDb;
class wxWindow;

// Attaches the tools' layouts, hooks and button functions to the tool
// schemas of the database (none there: nothing to do).
void RegisterToolForms(KDb* db);

// Adds RegisterToolForms to the document's form registrations; the program
// and the window tests call it before the document is made.
void InstallToolWindows();

// Opens the Options dialog on a page for a tool page whose top-level window
// is `topLevel`, and answers whether the user pressed OK. The main window
// installs one that shows the dialog only when `topLevel` is itself; without
// a hook a settings button only stores the page's values.
using ToolOptionsHook = bool (*)(wxWindow* topLevel, int pageId);
void SetToolOptionsHook(ToolOptionsHook hook);
