#pragma once

#include <wx/string.h>

// Help pages: HTML files named after a topic in the "help" folder of the
// resources. A command's topic is the "Help Name" of its resource. The GUI
// opens a page with VShowHelpTopic (VLib/gui/VHelpTopic.h).

// The topic to open for a resource's help name: "index" when it has none.
wxString VHelpTopicName(const wxString& helpName);
// The topic of a resource: its "Help Name", "index" when it has none or is unknown.
wxString VHelpTopicOf(int resourceId);

// Whether a resource has help: always for id 0 (the help contents), otherwise
// when its help name is not empty.
bool VHasHelpTopic(int resourceId, const wxString& helpName);
// The same with the resource's own "Help Name".
bool VHasHelpTopic(int resourceId);

// Looks for the page of a topic: resources folder + "help/" + topic + ".htm",
// then the same with ".html". Answers whether one exists; `path` is the page
// found, or the last name tried when there is none (for the error message).
// The folder may be given with or without its trailing "/".
bool VFindHelpPage(const wxString& resourcesFolder, const wxString& topic, wxString& path);

// "file://" + the page of the topic when it exists, else an empty text.
wxString VGetHelpPath(const wxString& resourcesFolder, const wxString& topic);

// Where help pages open: in the program's help window (the default) or, when
// the brewer prefers it, in the system's browser. The application sets it
// from its options.
void VSetHelpInBrowser(bool inBrowser);
bool VHelpInBrowser();
