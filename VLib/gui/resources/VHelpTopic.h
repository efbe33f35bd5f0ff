#pragma once

// Opens the help page of a resource's topic (see VLib/core/VHelp.h) in the
// default browser, with a busy cursor while it starts; id 0 is the help
// contents. Without the page file, a "Message" box says which file is missing.
void VShowHelpTopic(int resourceId);
