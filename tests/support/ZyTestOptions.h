#pragma once

#include <map>

#include "VLib/core/VOptionLookup.h"

// Option values for a test: installs itself as the option provider while it
// lives and answers from its map (0 for an option it does not hold).
class TestOptions : public VOptionProvider {
public:
    TestOptions() : previous_(VSetOptionProvider(this)) {}
    ~TestOptions() override { VSetOptionProvider(previous_); }
    TestOptions(const TestOptions&) = delete;
    TestOptions& operator=(const TestOptions&) = delete;

    void SetInt(int optionId, int value) { ints_[optionId] = value; }

    int OptionInt(int optionId) const override {
        const auto found = ints_.find(optionId);
        return found == ints_.end() ? 0 : found->second;
    }

private:
    VOptionProvider* previous_;
    std::map<int, int> ints_;
};
