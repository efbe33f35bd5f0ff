/*
 * Reads the root window's pixels into a wxImage over a short-lived X connection, and builds on
 * that image the check for more than one colour and the saving of a PNG. A failed read travels on
 * as an image that is not ok, which the checks answer with false and the saving turns into a test
 * failure.
 */
#include "support/gui/ScreenCapture.h"

// Before X11's headers: their macros (None, Status) break gtest's names.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

wxImage ZyScreenImage() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return wxImage();
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    wxImage image;
    if (XImage* shot = XGetImage(display, root, 0, 0, static_cast<unsigned int>(attributes.width),
                                 static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap)) {
        // The image is not cleared first, as the loops below write each of its bytes.
        image.Create(attributes.width, attributes.height, false);
        unsigned char* rgb = image.GetData();
        for (int y = 0; y < attributes.height; ++y) {
            for (int x = 0; x < attributes.width; ++x) {
                // The shifts suit a visual with eight bits a channel, red highest and blue lowest:
                // 0x336699 becomes 51, 102, 153.
                const unsigned long pixel = XGetPixel(shot, x, y);
                *rgb++ = static_cast<unsigned char>((pixel & shot->red_mask) >> 16);
                *rgb++ = static_cast<unsigned char>((pixel & shot->green_mask) >> 8);
                *rgb++ = static_cast<unsigned char>(pixel & shot->blue_mask);
            }
        }
        XDestroyImage(shot);
    }
    XCloseDisplay(display);
    return image;
}

bool ZyImageShowsInk(const wxImage& image) {
    if (!image.IsOk())
        return false;
    const unsigned char* pixel = image.GetData();
    const size_t bytes = static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3;
    // Compares each byte with the same channel of the first pixel: byte 7 is the third pixel's
    // green and is held against byte 1. An image of one pixel has no ink.
    for (size_t at = 3; at < bytes; ++at)
        if (pixel[at] != pixel[at % 3])
            return true;
    return false;
}

bool ZyScreenShowsInk(const wxRect& rect) {
    const wxImage screen = ZyScreenImage();
    if (!screen.IsOk())
        return false;
    // GetSubImage needs a rectangle inside the image, so the part off the screen is cut away, and
    // a rectangle wholly outside shows no ink.
    const wxRect inSight = rect.Intersect(wxRect(screen.GetSize()));
    return !inSight.IsEmpty() && ZyImageShowsInk(screen.GetSubImage(inSight));
}

wxString ZyScreenshotPath(const wxString& suffix) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    wxString name = test ? wxString::Format("%s.%s", test->test_suite_name(), test->name()) : wxString("screenshot");
    if (!suffix.empty())
        name << "-" << suffix;
    // Parameterised tests have slashes in their names, which would be read as folders:
    // "Sizes/Form.Opens/0" becomes "Sizes_Form.Opens_0".
    name.Replace("/", "_");
    return wxFileName(ZY_SCREENSHOT_DIR, name + ".png").GetFullPath();
}

wxString ZySaveScreenScreenshot(const wxString& step) {
    const wxImage image = ZyScreenImage();
    const wxString path = ZyScreenshotPath(step);
    // With wxPATH_MKDIR_FULL, missing parent folders are made too and a folder that already exists
    // is no failure.
    if (!image.IsOk() || !wxFileName::Mkdir(ZY_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) ||
        !image.SaveFile(path, wxBITMAP_TYPE_PNG)) {
        ADD_FAILURE() << "could not save the screenshot " << path.utf8_string();
        return wxString();
    }
    return path;
}
