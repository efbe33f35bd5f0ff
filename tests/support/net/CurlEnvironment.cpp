#include <gtest/gtest.h>

#include <memory>

#include "VLib/net/VCurlGlobal.h"

namespace {

// libcurl is started once for the run, as the application starts it.
class CurlEnvironment : public testing::Environment {
public:
    void SetUp() override {
        curl_ = std::make_unique<VCurlGlobal>();
        ASSERT_TRUE(curl_->IsOk());
    }
    void TearDown() override { curl_.reset(); }

private:
    std::unique_ptr<VCurlGlobal> curl_;
};

const testing::Environment* const g_curl = testing::AddGlobalTestEnvironment(new CurlEnvironment);

}  // namespace
