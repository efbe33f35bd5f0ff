#include <gtest/gtest.h>

#include <string>

#include "SharingStandIn.h"
#include "VLib/net/VCurl.h"
#include "support/net/StandInFixture.h"

namespace {

class SharingService : public StandInFixture {
protected:
    SharingService() {
        // An ampersand inside the password has to travel as %26, or the form would split there.
        sharing_.AddAccount("ann", "a&b");
        sharing_.AddAccount("bob", "pw", 12);
    }

    // The reply of a form POST, as sent.
    std::string Ask(const std::string& path, const std::string& body) {
        TransferRequest transfer(Url(path), wxString(body));
        wxString text;
        EXPECT_EQ(queue_.CallServerScript(transfer, text), 0) << transfer.ErrorText();
        return text.utf8_string();
    }

    SharingStandIn sharing_{server_};
    VCurl queue_{Trusting()};
};

}  // namespace

TEST_F(SharingService, AnAccountLogsInWithItsQuota) {
    EXPECT_EQ(Ask("/Login.php", "uname=ann&password=a%26b&"), "Success\n250\n");
    EXPECT_EQ(Ask("/Login.php", "uname=bob&password=pw&"), "Success\n12\n");
    EXPECT_EQ(Ask("/Login.php", "uname=ann&password=a&"), "Login Failed\n");
    EXPECT_EQ(Ask("/GetRecipes.php", "uname=nobody&password=&"), "Login Failed\n");
    EXPECT_EQ(server_.Requests()[0].body, "uname=ann&password=***&");
}

TEST_F(SharingService, ListsAndSendsSharedRecipesOnOneLineEach) {
    SharingStandIn::Recipe recipe;
    recipe.id = 7;
    // The break is two characters and each becomes a space, hence the double space in the expected
    // "Two  Lines"; left in, it would shift the later lines of the reply.
    recipe.values = {{"name", "Two\r\nLines"}, {"type", "2"}};
    recipe.xml = SharingStandIn::RecipeXml("Two Lines");
    sharing_.Share("ann", recipe);
    const int stamped = sharing_.Share("ann", SharingStandIn::Recipe());

    const std::string list = Ask("/GetRecipes.php", "uname=ann&password=a%26b&");
    EXPECT_EQ(list.find('\r'), std::string::npos);
    // Searching backwards from position 0 tests only whether the reply starts with this text.
    EXPECT_EQ(list.rfind("Success\n250\n7\n", 0), 0u) << list;
    EXPECT_NE(list.find("\n" + std::to_string(stamped) + "\n"), std::string::npos) << list;

    const std::string reply = Ask("/GetRecipe.php", "uname=ann&password=a%26b&id=7");
    const std::string head = "Success\n7\nTwo  Lines\n";
    EXPECT_EQ(reply.rfind(head, 0), 0u) << reply;
    // The id's line, the listed fields, then the recipe.
    size_t lines = 0;
    for (char c : reply)
        lines += c == '\n' ? 1 : 0;
    EXPECT_EQ(lines, 1 + 1 + SharingStandIn::ListedKeys().size() + 1);
    EXPECT_NE(reply.find("<F_R_NAME>Two Lines</F_R_NAME>"), std::string::npos);
    // Ids are looked up within the asking account, so bob does not reach ann's recipe 7.
    EXPECT_EQ(Ask("/GetRecipe.php", "uname=bob&password=pw&id=7"), "No such recipe\n");

    // A new stamp for a changed recipe.
    const std::string before = Ask("/GetRecipes.php", "uname=ann&password=a%26b&");
    sharing_.Touch("ann", 7);
    EXPECT_NE(Ask("/GetRecipes.php", "uname=ann&password=a%26b&"), before);
}
