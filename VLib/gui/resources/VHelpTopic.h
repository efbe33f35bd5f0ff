#pragma once

// Opens the help page of a resource's topic (see VLib/core/VHelp.h) in the
// program's help window (VHelpWindow.h), or in the browser where the brewer
// prefers it (VSetHelpInBrowser) and one starts; id 0 is the help contents. Without
// the page file, a "Message" box says which file is missing.
void VShowHelpTopic(int resourceId);
