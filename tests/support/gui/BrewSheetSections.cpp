/*
 * Holds the ordered section titles and checks a text against them in one forward pass.
 */
#include "support/gui/BrewSheetSections.h"

const std::vector<wxString>& ZyBrewSheetSections() {
    static const std::vector<wxString> sections = {"Fermentables", "Hops",  "Other Ingredients",
                                                   "Yeast",        "Water", "Mash",
                                                   "Fermentation", "Notes", "Style Comparison"};
    return sections;
}

std::vector<wxString> ZyMissingSections(const wxString& text) {
    std::vector<wxString> missing;
    // Moves only past a found title: in "Hops Fermentables", Fermentables is found at 5, the
    // search resumes at 17 and Hops is reported missing.
    size_t from = 0;
    for (const wxString& section : ZyBrewSheetSections()) {
        const size_t at = text.find(section, from);
        if (at == wxString::npos)
            missing.push_back(section);
        else
            from = at + section.length();
    }
    return missing;
}
