// One shared recipe edited in two programs of one account, over the sharing
// service's stand-in: the later save never replaces the earlier unasked.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SharingStandIn.h"
#include "StandInServer.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/options/ZYOnlineSettings.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "gui/scenario/BrewersEvening.h"
#include "support/gui/ScreenCapture.h"

namespace {

constexpr const char* kUser = "brewer one";
constexpr const char* kPassword = "hops2go";
constexpr const char* kShared = "Shared Stout";
// The buttons of the question a save meets when the service holds a newer version.
constexpr const char* kKeepTheirs = "Keep Theirs";
constexpr const char* kShareAsNew = "Share as New";

std::string Certificate(const std::string& name) { return std::string(ZY_STANDIN_CERTIFICATES) + "/" + name; }

wxPoint Centre(const wxRect& rect) { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); }

class SharedEdit : public BrewersEvening {
protected:
    void SetUp() override {
        sharing_.AddAccount(kUser, kPassword);
        sharing_.SharePublic(kUser, kShared);
        programEnvironment_ = {std::string(kCloudUrlEnv) + "=" + server_.BaseUrl(),
                               std::string(kCaFileEnv) + "=" + Certificate("ca.pem")};
        BrewersEvening::SetUp();
    }

    // The sharing view shown, the login box it asks with answered by typing
    // the account and Return; waits until the view lists the shared recipe.
    bool LogInAndShowSharedRecipes(const wxString& step) {
        const ZyProgramProbe::Control button = Probe().WindowWithId(TABLE_CLOUD);
        if (!(button.found && button.shown && button.enabled ? ClickCommand(step, TABLE_CLOUD)
                                                             : ChooseMenuBarEntry(step, TABLE_CLOUD)))
            return false;
        if (!TypeInto(step, FO_CLOUD_USER, kUser) || !TypeInto(step, FO_CLOUD_PASSWORD, kPassword))
            return false;
        ZyPressKeyAnywhere(WXK_RETURN);
        return WaitUntil(
            step, [this] { return Probe().FindRow(kRecipeList, kShared) >= 0; },
            "the sharing view does not list " + wxString(kShared));
    }

    // What the service holds now, by name (the recipe's name in its XML).
    bool ServiceHolds(const std::vector<std::string>& names) {
        const std::vector<SharingStandIn::Recipe> recipes = sharing_.Recipes(kUser);
        if (recipes.size() != names.size())
            return false;
        for (size_t i = 0; i < names.size(); ++i)
            if (recipes[i].xml.find("<F_R_NAME>" + names[i] + "<") == std::string::npos)
                return false;
        return true;
    }

    // The button of the shown question that reads the label.
    ZyProgramProbe::Control QuestionButton(const wxString& label) { return Probe().NativeWidget("GtkButton", label); }

    StandInServer server_{Certificate("server.pem"), Certificate("server.key")};
    SharingStandIn sharing_{server_};
};

}  // namespace

TEST_F(SharedEdit, TheLaterSaveOfARecipeEditedInTwoProgramsAsksAndSharesItAsNew) {
    // The first program, then a second one of the same account, each with
    // the shared recipe open for editing.
    ASSERT_TRUE(LogInAndShowSharedRecipes("first login"));
    ASSERT_TRUE(OpenRecipe(kShared));
    ASSERT_TRUE(StartAnotherProgram());
    ASSERT_TRUE(CloseStartPage());
    ASSERT_TRUE(LogInAndShowSharedRecipes("second login"));
    ASSERT_TRUE(OpenRecipe(kShared));

    // The first saves its edit: the service takes it.
    ASSERT_TRUE(SwitchProgram());
    ASSERT_TRUE(TypeInto("first edit", RECIPE_NAME, "Stout One"));
    ASSERT_TRUE(CommitEditor());
    ASSERT_TRUE(WaitUntil(
        "first save", [this] { return ServiceHolds({"Stout One"}); }, "the service does not hold the first edit"));

    // The second saves its own: the brewer is asked, and shares it as new.
    ASSERT_TRUE(SwitchProgram());
    ASSERT_TRUE(TypeInto("second edit", RECIPE_NAME, "Stout Two"));
    ASSERT_TRUE(CommitEditor());
    ZyProgramProbe::Control shareAsNew;
    ASSERT_TRUE(WaitUntil(
        "question",
        [&] {
            shareAsNew = QuestionButton(kShareAsNew);
            return shareAsNew.found && shareAsNew.enabled && !shareAsNew.rect.IsEmpty() && shareAsNew.windowActive;
        },
        "the second save asked nothing"));
    EXPECT_TRUE(QuestionButton(kKeepTheirs).found);
    EXPECT_TRUE(QuestionButton("Overwrite").found);
    EXPECT_TRUE(ServiceHolds({"Stout One"})) << "nothing went before the brewer answered";
    ZySaveScreenScreenshot("question");
    ZyClickAt(Centre(shareAsNew.rect));
    ASSERT_TRUE(WaitUntil(
        "shared as new",
        [this] {
            return ServiceHolds({"Stout One", "Stout Two"});
        },
        "the service does not hold both edits"));
    // The second program lists both: the first's edit fetched back, its own shared anew.
    EXPECT_TRUE(WaitUntil(
        "both listed",
        [this] {
            return Probe().FindRow(kRecipeList, "Stout One") >= 0 && Probe().FindRow(kRecipeList, "Stout Two") >= 0;
        },
        "the second program does not list both recipes"));
}
