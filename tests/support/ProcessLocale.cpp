/*
 * Switches the C library's locale for the whole process and words a missing locale the same way
 * for both callers.
 */
#include "support/ProcessLocale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <wx/string.h>

#include "VLib/core/text/VNumbers.h"

ScopedProcessLocale::ScopedProcessLocale(const char* name) : name_(name) {
    // A null locale only queries; the name is copied because a later setlocale call may overwrite
    // the returned string.
    const char* before = std::setlocale(LC_ALL, nullptr);
    before_ = before ? before : "C";
    // On failure setlocale changes nothing, so the destructor then has nothing to restore.
    switched_ = std::setlocale(LC_ALL, name) != nullptr;
}

ScopedProcessLocale::~ScopedProcessLocale() {
    if (switched_)
        std::setlocale(LC_ALL, before_.c_str());
}

testing::AssertionResult ScopedProcessLocale::Ok() const {
    if (switched_)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << MissingLocaleText(name_.c_str());
}

std::string MissingLocaleText(const char* name) {
    return std::string("The C library locale \"") + name +
           "\" is not installed. Install Debian's \"locales\" package and generate it "
           "(enable it in /etc/locale.gen and run locale-gen; scripts/dev.sh deps does both).";
}

bool SwitchToLateLocaleFromEnvironment() {
    const char* name = std::getenv("ZY_LATE_C_LOCALE");
    // Unset or empty means no switch was asked for, which counts as success.
    if (!name || !*name)
        return true;
    // The program has read and written numbers before the toolkit starts.
    wxString text;
    // The results are discarded; what matters is that both calls run before setlocale.
    VFormatNumber(text, 3, 0, 3.14);
    VParseNumber(text);
    if (std::setlocale(LC_ALL, name))
        return true;
    std::fprintf(stderr, "%s\n", MissingLocaleText(name).c_str());
    return false;
}
