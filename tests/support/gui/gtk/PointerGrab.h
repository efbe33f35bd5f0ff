#pragma once

// True while this program holds the pointer: a drag and drop the toolkit
// runs grabs it for its whole length.
bool ZyPointerGrabbed();
