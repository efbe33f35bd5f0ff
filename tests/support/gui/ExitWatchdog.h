#pragma once

// Watches the test program's exit once its tests have run. The toolkit's
// teardown has been seen to hang once in a long while; an exit that has not
// ended after a minute prints where the program's threads stand (the main
// thread's stack among them) and aborts, so that the run fails with a trace
// of the hang instead of only CTest's time-out.
void ZyWatchTheExit();
