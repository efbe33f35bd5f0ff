#include <gtest/gtest.h>

#include <fstream>
#include <string>

// The core and the model must stay headless: this binary may not load any
// GTK library or any wxWidgets GUI library.
TEST(HeadlessBuild, LoadsNoGuiLibrary) {
    std::ifstream maps("/proc/self/maps");
    ASSERT_TRUE(maps.good());
    std::string line;
    while (std::getline(maps, line)) {
        EXPECT_EQ(line.find("libgtk"), std::string::npos) << line;
        EXPECT_EQ(line.find("libgdk"), std::string::npos) << line;
        EXPECT_EQ(line.find("libwx_gtk"), std::string::npos) << line;
    }
}
