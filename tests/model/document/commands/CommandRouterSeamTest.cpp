#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include "VLib/core/data/KCommand.h"
#include "Zymora2/document/commands/ZYCommandRouter.h"
#include "support/DocumentFixture.h"

namespace {

// Takes the commands of one id and records every command it sees. (The
// update queries need the toolkit's events: the window tests cover them.)
class RecordingRouter : public ZYCommandRouter {
public:
    RecordingRouter(int takenId, std::vector<int>& seen) : takenId_(takenId), seen_(seen) {}
    bool ProcessCommand(ZYDocument& document, KCommand& command) override {
        EXPECT_EQ(command.m_document, &document);
        seen_.push_back(command.m_id);
        if (command.m_id != takenId_)
            return false;
        delete &command;
        return true;
    }
    bool OnUpdateCommand(ZYDocument&, KCommand&, wxUpdateUIEvent&) override { return false; }

private:
    int takenId_;
    std::vector<int>& seen_;
};

using CommandRouterSeam = DocumentFixture;

TEST_F(CommandRouterSeam, CommandsReachTheInstalledRouterWhichDecidesWhatIsTaken) {
    ZYDocument document;
    auto untaken = std::make_unique<KCommand>();
    untaken->m_id = 7370;
    // Without a router nothing is taken, but the command learns its document.
    EXPECT_FALSE(document.ProcessCommand(untaken.get()));
    EXPECT_EQ(untaken->m_document, &document);
    EXPECT_FALSE(document.ProcessCommand(nullptr));

    std::vector<int> seen;
    document.SetRouter(std::make_unique<RecordingRouter>(7442, seen));
    EXPECT_FALSE(document.ProcessCommand(untaken.get()));
    auto taken = std::make_unique<KCommand>();
    taken->m_id = 7442;
    EXPECT_TRUE(document.ProcessCommand(taken.release()));
    EXPECT_EQ(seen, (std::vector<int>{7370, 7442}));
}

}  // namespace
