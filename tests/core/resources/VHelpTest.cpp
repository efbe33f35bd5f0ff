/*
 * Tests how a resource id leads to a help page. VHelpTopicOf turns the id into a topic name,
 * falling back to "index", and VFindHelpPage and VGetHelpPath turn a topic into a file in the help
 * folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <wx/filename.h>

#include "VLib/core/resources/VHelp.h"
#include "support/FakeResources.h"
#include "support/TestSandbox.h"

namespace {

void Touch(const wxString& path) { std::ofstream(std::string(path.fn_str())) << "<html/>"; }

}  // namespace

TEST(VHelp, TopicNamesAndWhoHasHelp) {
    EXPECT_EQ(VHelpTopicName(""), "index");
    EXPECT_EQ(VHelpTopicName("hops"), "hops");
    EXPECT_TRUE(VHasHelpTopic(0, "")) << "id 0 is the help contents";
    EXPECT_FALSE(VHasHelpTopic(7403, ""));
    EXPECT_TRUE(VHasHelpTopic(7403, "hops"));
}

TEST(VHelp, AResourcesTopicIsItsHelpName) {
    // The object is not named again, but the id-based calls below get their texts from it, so it
    // has to live until the end of the test.
    FakeResources resources({{{7403, K_RES_HELP_NAME}, "hops"}, {{7404, K_RES_SHORT_NAME}, "Alpha"}});
    EXPECT_EQ(VHelpTopicOf(7403), "hops");
    EXPECT_EQ(VHelpTopicOf(7404), "index") << "a resource without a help name";
    EXPECT_EQ(VHelpTopicOf(0), "index") << "the help contents";
    EXPECT_TRUE(VHasHelpTopic(7403));
    EXPECT_FALSE(VHasHelpTopic(7404));
    EXPECT_FALSE(VHasHelpTopic(9999));
    EXPECT_TRUE(VHasHelpTopic(0));
}

TEST(VHelp, FindsTheHtmPageBeforeTheHtmlPage) {
    const wxString resources = TestSandboxDir() + "help-resources/";
    ASSERT_TRUE(wxFileName::Mkdir(resources + "help", 0700, wxPATH_MKDIR_FULL));
    Touch(resources + "help/hops.htm");
    Touch(resources + "help/mash.html");
    Touch(resources + "help/both.htm");
    Touch(resources + "help/both.html");

    wxString path;
    EXPECT_TRUE(VFindHelpPage(resources, "hops", path));
    EXPECT_EQ(path, resources + "help/hops.htm");
    EXPECT_TRUE(VFindHelpPage(resources, "mash", path));
    EXPECT_EQ(path, resources + "help/mash.html");
    EXPECT_TRUE(VFindHelpPage(resources, "both", path));
    EXPECT_EQ(path, resources + "help/both.htm");
    EXPECT_FALSE(VFindHelpPage(resources, "yeast", path));
    EXPECT_EQ(path, resources + "help/yeast.html") << "the last name tried, for the message";

    // The folder ends with a slash, so this cuts off just that slash; the resulting path must come
    // out the same.
    const wxString withoutSlash = resources.BeforeLast('/');
    EXPECT_TRUE(VFindHelpPage(withoutSlash, "hops", path));
    EXPECT_EQ(path, resources + "help/hops.htm");

    EXPECT_EQ(VGetHelpPath(resources, "mash"), "file://" + resources + "help/mash.html");
    // Unlike VFindHelpPage, this gives no name for a missing page.
    EXPECT_EQ(VGetHelpPath(resources, "yeast"), "");
}
