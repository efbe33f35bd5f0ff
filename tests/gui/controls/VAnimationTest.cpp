/*
 * Tests the animation control from its frame arithmetic up to playing on a themed window. The GIF
 * files come from the build tools' own writer, so the writer is first checked by reading its
 * output back with the toolkit. Control tests step frames by hand and compare rendered pixels, and
 * the last one lets the control's timer do the stepping.
 */
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/mstream.h>

#include "VLib/gui/controls/VAnimation.h"
#include "buildtools/throbbers/GifWriter.h"
#include "buildtools/throbbers/Throbber.h"
#include "support/TestSandbox.h"
#include "support/gui/EventPump.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ThemedTestPanel.h"

namespace {

constexpr int kSide = 8;

// Three frames of one colour each (red, green, blue) that stay 50, 120 and 300 ms.
wxString WriteThreeFrames() {
    GifAnimation gif;
    gif.width = kSide;
    gif.height = kSide;
    gif.palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const int delays[] = {50, 120, 300};
    // Palette entry 0 stays unused: frame 0 is filled with index 1, red, frame 1 with green and
    // frame 2 with blue.
    for (int frame = 0; frame < 3; ++frame)
        gif.frames.push_back({std::vector<uint8_t>(kSide * kSide, static_cast<uint8_t>(frame + 1)), delays[frame]});
    const wxString path = wxFileName(TestSandboxDir(), "three.gif").GetFullPath();
    EXPECT_TRUE(WriteGif(path.utf8_string(), gif));
    return path;
}

wxBitmap Filled(const wxColour& colour) {
    wxImage image(kSide, kSide);
    image.SetRGB(wxRect(0, 0, kSide, kSide), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

// Draws through DrawFrame into an image, so the pixels can be checked without waiting for a paint
// event.
wxImage Render(VAnimation* animation) {
    return ZyRender(animation, [animation](wxDC& dc) { animation->DrawFrame(dc); });
}

}  // namespace

TEST(AnimationFrames, StepsToTheNextFrameWithItsDelayAndWrapsAround) {
    const std::vector<int> delays{50, 120, 300};
    // The delay belongs to the frame stepped to, not the one left: from frame 0 the step goes to
    // frame 1 with its 120 ms. Numbers outside the list, such as 7 or -1, lead to frame 0 with 50
    // ms.
    const struct {
        int frame;
        int next;
        int delay;
    } cases[] = {{0, 1, 120}, {1, 2, 300}, {2, 0, 50}, {7, 0, 50}, {-1, 0, 50}};
    for (const auto& c : cases) {
        const VAnimationStep step = VNextAnimationFrame(c.frame, delays);
        EXPECT_EQ(step.frame, c.next) << c.frame;
        EXPECT_EQ(step.delayMs, c.delay) << c.frame;
    }
    EXPECT_EQ(VNextAnimationFrame(0, {}).delayMs, -1) << "no frames";
    // A delay of 0 is raised to 1 ms, while -1 is kept for an animation without frames.
    EXPECT_EQ(VNextAnimationFrame(0, {100, 0}).delayMs, 1) << "a timer needs a delay";
}

TEST(AnimationFiles, GifWriterRoundTripsAWholePaletteThroughTheToolkitsReader) {
    // Large and varied enough that the codes grow to 12 bits and the table restarts.
    GifAnimation gif;
    gif.width = 320;
    gif.height = 200;
    // The casts keep the low 8 bits, so entry 40 has blue 280 - 256 = 24.
    for (int i = 0; i < 256; ++i)
        gif.palette.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)});
    GifFrame frame;
    // Rows are stored one after the other, as the comparison below reads them. At x = 10, y = 20
    // the index is (70 + 260 + 40) % 256 = 114.
    for (int y = 0; y < gif.height; ++y)
        for (int x = 0; x < gif.width; ++x)
            frame.pixels.push_back(static_cast<uint8_t>((x * 7 + y * 13 + x * y / 5) % 256));
    gif.frames.push_back(frame);
    const std::vector<uint8_t> bytes = EncodeGif(gif);
    ASSERT_FALSE(bytes.empty());

    // The stream reads straight from the vector's memory, so the bytes have to stay alive and
    // unchanged while the image loads.
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image;
    ASSERT_TRUE(image.LoadFile(stream, wxBITMAP_TYPE_GIF));
    ASSERT_EQ(image.GetSize(), wxSize(320, 200));
    // Mismatches are counted, so a broken picture gives one failure instead of up to 64,000.
    int wrong = 0;
    for (int y = 0; y < gif.height; ++y)
        for (int x = 0; x < gif.width; ++x) {
            const GifColour& c = gif.palette[frame.pixels[y * gif.width + x]];
            wrong += image.GetRed(x, y) != c.red || image.GetGreen(x, y) != c.green || image.GetBlue(x, y) != c.blue;
        }
    EXPECT_EQ(wrong, 0);

    // One pixel fewer than 320 x 200 is enough for the encoder to refuse the frame and return no
    // bytes.
    gif.frames[0].pixels.pop_back();
    EXPECT_TRUE(EncodeGif(gif).empty()) << "a frame of the wrong size";
    gif.frames.clear();
    EXPECT_TRUE(EncodeGif(gif).empty()) << "no frame";
}

TEST(AnimationFiles, EachThrobberLoadsAsAnAnimationOfItsSize) {
    for (int size : kThrobberSizes) {
        const wxString path = wxString(ZY_RESOURCES_DIR) + "/" + ThrobberFileName(size);
        const wxAnimation animation = VAnimation::LoadAnimation(path);
        ASSERT_TRUE(animation.IsOk()) << path;
        EXPECT_GE(animation.GetFrameCount(), 2u) << path;
        EXPECT_EQ(animation.GetSize(), wxSize(size, size)) << path;
        EXPECT_GT(animation.GetDelay(0), 0) << path;
        const wxImage first = animation.GetFrame(0);
        const wxImage second = animation.GetFrame(1);
        // The images hold three bytes per pixel, so this compares the whole of both frames.
        EXPECT_NE(memcmp(first.GetData(), second.GetData(), size * size * 3), 0) << "the dots move";
    }
    EXPECT_FALSE(VAnimation::LoadAnimation(wxFileName(TestSandboxDir(), "none.gif").GetFullPath()).IsOk());
}

TEST(AnimationControl, StepsThroughItsFramesAndRestartsAtTheFirstAfterStopping) {
    // Created before the window and therefore destroyed after it, so the scoped theme lasts as
    // long as the window does.
    ZyScopedTheme scoped;
    ZyThemedFrame window(VTHEME_FORM);
    const wxAnimation three = VAnimation::LoadAnimation(WriteThreeFrames());
    ASSERT_EQ(three.GetFrameCount(), 3u);
    auto* animation = new VAnimation(window.panel, wxID_ANY, three, wxPoint(10, 10));
    animation->SetInactiveBitmap(Filled(*wxYELLOW));
    // The point 4, 4 lies inside the 8 x 8 frame, and a tolerance of 0 demands the exact colour.
    EXPECT_TRUE(ZyColourNear(Render(animation), 4, 4, *wxYELLOW, 0)) << "not playing: the inactive bitmap";

    ASSERT_TRUE(animation->Play());
    EXPECT_EQ(animation->GetFrame(), 0);
    EXPECT_TRUE(ZyColourNear(Render(animation), 4, 4, *wxRED, 0));
    // Four steps for three frames: the third wraps to frame 0, and the fourth shows that the
    // sequence goes on from there.
    const struct {
        int frame;
        int delay;
        wxColour colour;
    } steps[] = {{1, 120, *wxGREEN}, {2, 300, *wxBLUE}, {0, 50, *wxRED}, {1, 120, *wxGREEN}};
    for (const auto& expected : steps) {
        const VAnimationStep step = animation->NextFrame();
        EXPECT_EQ(step.frame, expected.frame);
        EXPECT_EQ(step.delayMs, expected.delay);
        EXPECT_EQ(animation->GetFrame(), expected.frame);
        EXPECT_TRUE(ZyColourNear(Render(animation), 4, 4, expected.colour, 0)) << expected.frame;
    }

    animation->Stop();
    EXPECT_TRUE(ZyColourNear(Render(animation), 4, 4, *wxYELLOW, 0));
    // Stopping also goes back to frame 0. Play had moved on to frame 1 by then, so this is a real
    // reset.
    EXPECT_EQ(animation->GetFrame(), 0);
    ASSERT_TRUE(animation->Play());
    EXPECT_EQ(animation->GetFrame(), 0);
    EXPECT_TRUE(ZyColourNear(Render(animation), 4, 4, *wxRED, 0)) << "played again from the first frame";
    animation->Stop();

    // A control built without an animation answers -1 as its delay and stays at frame 0.
    auto* empty = new VAnimation(window.panel, wxID_ANY);
    EXPECT_EQ(empty->NextFrame().delayMs, -1) << "without frames nothing happens";
    EXPECT_EQ(empty->GetFrame(), 0);
}

TEST(AnimationControl, ThrobberPlaysOverTheTitleGradient) {
    ZyScopedTheme scoped;
    ZyThemedFrame window(VTHEME_TITLE, wxSize(120, 60));
    const wxAnimation throbber = VAnimation::LoadAnimation(wxString(ZY_RESOURCES_DIR) + "/Throbber32.gif");
    auto* animation = new VAnimation(window.panel, wxID_ANY, throbber, wxPoint(44, 14));
    ASSERT_TRUE(animation->Play());
    const wxImage image = Render(animation);
    // The theme's own background for this control is the reference. At the centre, 16, 16 of 32 x
    // 32, the rendered throbber has to show exactly that colour.
    const wxImage behind = VTheme::Get().GetBackgroundBitmap(window.panel, animation).ConvertToImage();
    EXPECT_TRUE(
        ZyColourNear(image, 16, 16, wxColour(behind.GetRed(16, 16), behind.GetGreen(16, 16), behind.GetBlue(16, 16))))
        << "the centre is transparent";
    ZySaveScreenshot(window.frame);
    // Only here are events pumped for the timer, for at most 2 seconds, and any frame other than 0
    // proves that it fired.
    EXPECT_TRUE(ZyPumpUntil([animation] { return animation->GetFrame() != 0; }, 2000)) << "its own timer steps it";
    animation->Stop();
}
