#pragma once

// A strip along the screen's bottom edge reserved as a desktop's panel
// reserves it (a dock window with a strut), while it lives: the window
// manager takes it out of the work area that windows are fitted into.
class ZyReservedScreenBottom {
public:
    explicit ZyReservedScreenBottom(int height);
    ~ZyReservedScreenBottom();
    ZyReservedScreenBottom(const ZyReservedScreenBottom&) = delete;
    ZyReservedScreenBottom& operator=(const ZyReservedScreenBottom&) = delete;

private:
    struct _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
};
