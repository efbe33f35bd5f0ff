#pragma once

#include <cstdlib>
#include <string>

#include <wx/string.h>

// Sets an environment variable while it lives, then restores it as it was
// (unset when it was unset).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const wxString& value) : name_(name) {
        if (const char* before = std::getenv(name)) {
            wasSet_ = true;
            before_ = before;
        }
        setenv(name, value.fn_str(), 1);
    }
    ~ScopedEnv() {
        if (wasSet_)
            setenv(name_.c_str(), before_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::string before_;
    bool wasSet_ = false;
};
