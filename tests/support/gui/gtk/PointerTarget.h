#pragma once

// Whether the toolkit has the pointer over the widget (the toolkit's handle
// of a control) or one of its inner widgets, as it routes a press: a window
// shown a moment ago takes its place only at the toolkit's next layout, and
// until then a press lands on whatever the toolkit still has there.
bool ZyPointerOverWidget(void* widget);
