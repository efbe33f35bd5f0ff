#pragma once

// Runs the main loop until `done` holds, or for at most `seconds`; false
// when the time ran out. The windows stay drawn and events keep coming.
bool VRunUntil(const bool& done, int seconds);
