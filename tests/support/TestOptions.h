#pragma once

#include <map>

#include "VLib/core/resources/VOptionLookup.h"

// Option values for a test: installs itself as the option provider while it
// lives and answers from its maps (0 or empty for an option it does not hold).
class TestOptions : public VOptionProvider {
public:
    TestOptions() : previous_(VSetOptionProvider(this)) {}
    ~TestOptions() override { VSetOptionProvider(previous_); }
    TestOptions(const TestOptions&) = delete;
    TestOptions& operator=(const TestOptions&) = delete;

    void SetInt(int optionId, int value) { ints_[optionId] = value; }
    void SetDouble(int optionId, double value) { doubles_[optionId] = value; }
    void SetText(int optionId, const wxString& value) { texts_[optionId] = value; }

    int OptionInt(int optionId) const override { return Find(ints_, optionId, 0); }
    double OptionDouble(int optionId) const override { return Find(doubles_, optionId, 0.0); }
    wxString OptionText(int optionId) const override { return Find(texts_, optionId, wxString()); }
    void SetOptionInt(int optionId, int value) override { ints_[optionId] = value; }

private:
    template <typename Value>
    static Value Find(const std::map<int, Value>& values, int optionId, Value missing) {
        const auto found = values.find(optionId);
        return found == values.end() ? missing : found->second;
    }

    VOptionProvider* previous_;
    std::map<int, int> ints_;
    std::map<int, double> doubles_;
    std::map<int, wxString> texts_;
};
