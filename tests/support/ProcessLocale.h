#pragma once

#include <string>

#include <gtest/gtest.h>

// The C library's locale of the whole process, which the toolkit sets from
// the environment when the windows start. Files and protocols must read and
// write alike under any of them.

// A locale whose decimal mark is a comma, as on a German desktop.
inline constexpr const char kCommaLocale[] = "de_DE.UTF-8";

// Runs the process under a named C library locale (every category) while it
// lives, then goes back to the one before. `Ok` says whether it could, and
// why not: a missing locale is a failure, never a silent skip.
class ScopedProcessLocale {
public:
    explicit ScopedProcessLocale(const char* name);
    ~ScopedProcessLocale();
    ScopedProcessLocale(const ScopedProcessLocale&) = delete;
    ScopedProcessLocale& operator=(const ScopedProcessLocale&) = delete;

    testing::AssertionResult Ok() const;

private:
    std::string name_;
    std::string before_;
    bool switched_ = false;
};

// What to do when a locale is missing on this machine.
std::string MissingLocaleText(const char* name);

// When ZY_LATE_C_LOCALE names a locale, makes a first number call and then
// switches the process to it, as the toolkit does after the program started.
// False, with the reason on stderr, when the locale is missing.
bool SwitchToLateLocaleFromEnvironment();
