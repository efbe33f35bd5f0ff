#pragma once

#include <gtest/gtest.h>

#include <string>

#include <wx/string.h>

#include "StandInServer.h"
#include "VLib/net/VTransferSettings.h"

// A stand-in server over the certificates the test set-up made, and
// transfer settings that trust their authority.
class StandInFixture : public testing::Test {
protected:
    static std::string Certificate(const std::string& name) {
        return std::string(ZY_STANDIN_CERTIFICATES) + "/" + name;
    }

    void SetUp() override { ASSERT_TRUE(server_.IsRunning()) << "stand-in server on 127.0.0.1"; }

    VTransferSettings Trusting(const std::string& authority = "ca.pem") const {
        VTransferSettings settings;
        settings.caFile = Certificate(authority);
        return settings;
    }

    wxString Url(const std::string& path) const { return wxString(server_.BaseUrl() + path); }

    StandInServer server_{Certificate("server.pem"), Certificate("server.key")};
};
