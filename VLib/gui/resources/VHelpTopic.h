#pragma once

// Opens the help page of a resource's topic (see VLib/core/VHelp.h) in the
// program's help window (VHelpWindow.h); id 0 is the help contents. Without
// the page file, a "Message" box says which file is missing.
void VShowHelpTopic(int resourceId);
