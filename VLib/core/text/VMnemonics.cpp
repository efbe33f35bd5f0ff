/*
 * Gives the labels of a menu their keyboard mnemonics in two passes. The first collects the keys
 * that labels already mark; the second picks a free key for each of the others and rebuilds their
 * text. Since marked keys are collected before anything is chosen, a mark on a later label wins
 * over the choice for an earlier one.
 */
#include "VLib/core/text/VMnemonics.h"

#include <set>

#include <wx/wxcrt.h>

namespace {

bool IsKeyChar(wxUniChar c) { return wxIsalnum(c); }

wxUniChar Lower(wxUniChar c) { return wxTolower(c); }

bool StartsWord(const wxString& label, size_t at) { return at == 0 || !IsKeyChar(label[at - 1]); }

// The position of the free key chosen for an unmarked label, or npos.
size_t ChooseKey(const wxString& label, const std::set<wxUniChar>& used) {
    // With "e" taken, "Exit" has no free word start, so the second round picks the "x".
    for (const bool wordStartsOnly : {true, false})
        for (size_t at = 0; at < label.length(); ++at)
            if (IsKeyChar(label[at]) && (!wordStartsOnly || StartsWord(label, at)) && !used.count(Lower(label[at])))
                return at;
    return wxString::npos;
}

}  // namespace

wxUniChar VMnemonicOf(const wxString& label) {
    for (size_t at = 0; at + 1 < label.length(); ++at) {
        if (label[at] != '&')
            continue;
        if (label[at + 1] == '&') {
            // Skips the second "&" of a pair too, or it would be taken for a mark on the next
            // character.
            ++at;
            continue;
        }
        return IsKeyChar(label[at + 1]) ? Lower(label[at + 1]) : wxUniChar(0);
    }
    return 0;
}

std::vector<wxString> VWithMnemonics(const std::vector<wxString>& labels) {
    std::set<wxUniChar> used;
    for (const wxString& label : labels)
        if (const wxUniChar key = VMnemonicOf(label); key != 0)
            used.insert(key);
    std::vector<wxString> marked;
    marked.reserve(labels.size());
    for (const wxString& label : labels) {
        if (VMnemonicOf(label) != 0) {
            marked.push_back(label);
            continue;
        }
        const size_t key = ChooseKey(label, used);
        // With npos no position below equals the key, so the label is rebuilt without a mark.
        if (key != wxString::npos)
            used.insert(Lower(label[key]));
        // The key's position counts in the original label, so the text is built anew instead of
        // being changed in place: "R&&D" becomes "&R&&D".
        wxString out;
        for (size_t at = 0; at < label.length(); ++at) {
            if (at == key)
                out += '&';
            if (label[at] == '&') {
                // Doubled already or not: it shows as one "&".
                out += "&&";
                if (at + 1 < label.length() && label[at + 1] == '&')
                    ++at;
                continue;
            }
            out += label[at];
        }
        marked.push_back(out);
    }
    return marked;
}
