#pragma once

#include <functional>
#include <string>
#include <vector>

// What GTK's print dialog showed when it came on screen.
struct ZyPrintDialogSeen {
    bool allPages = false;  // "All Pages" chosen, not a range
    bool landscape = false;
};

// The hands that answer the dialog: the display's pointer moved to a point
// of the screen, and its left button pressed and let go.
struct ZyPrintDialogHands {
    std::function<void(int x, int y)> movePointer;
    std::function<void(bool down)> leftButton;
};

// While it lives, every GTK print dialog that comes on screen is answered as
// a user answers it: `decide` is told what the dialog shows and gives the PDF
// file to print into (empty: Cancel); the printer "Print to File" and that
// file are chosen in the dialog, and Print or Cancel is clicked with the
// pointer once the window manager has placed the dialog. A dialog that cannot
// be answered within `seconds` is cancelled and the reason kept in
// `problems`, so a test never waits on it.
class ZyPrintDialogAnswerer {
public:
    using Decide = std::function<std::string(const ZyPrintDialogSeen&)>;
    ZyPrintDialogAnswerer(Decide decide, ZyPrintDialogHands hands, int seconds = 60);
    ~ZyPrintDialogAnswerer();
    ZyPrintDialogAnswerer(const ZyPrintDialogAnswerer&) = delete;
    ZyPrintDialogAnswerer& operator=(const ZyPrintDialogAnswerer&) = delete;

    std::vector<std::string> problems;

    struct Impl;

private:
    Impl* impl_;
};
