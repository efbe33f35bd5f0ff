/*
 * Gives the library's English texts the wording of the resources by filling the translation map.
 * RegisterDefaultTexts walks the table in order and hands each pair to RegisterTextTranslation,
 * which reads the wording, drops it when it would change nothing, and otherwise enters it and
 * looks it up again. The two share no state except the map itself.
 */
#include "Zymora2/document/ZYDefaultTexts.h"

#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/resources/VTranslate.h"

namespace {

struct DefaultText {
    // Serves as the lookup key, so spelling, spacing and placeholders stay as they are even where
    // they look odd; a different wording belongs in the resource.
    const char* english;
    int resId;
};

// The texts exactly as the library writes them, with the resource that words them.
constexpr DefaultText kDefaultTexts[] = {
    {"You have changed the version number for this recipe - do you wish to save this under another name?", 8672},
    {"Can't Open Appplication Resource File", 8673},
    {"Choose Fields", 8674},
    {"Available Fields", 8675},
    {"Add -->", 8676},
    {"<-- Remove", 8677},
    {"Move Up", 8678},
    {"Move Down", 8679},
    {"Displayed Columns (in order)", 8680},
    {"Can't add more than %d fields", 8681},
    {"Limited Number of Fields", 8682},
    {"Could not establish a connection to server", 8683},
    {"Error executing server script", 8684},
    {"Could not locate help topic file: '%s'", 8685},
    {"Customize Columns", 8686},
    {"Mod Date", 8687},
    {"Clear search field", 8688},
    {"Help", 8689},
    {"Cancel", 8259},
    {"Ok", 8690},
    {"Close", 8691},
    {"Save", 8692},
    {"<h2>%s</h2><h3>Folder contains %d recipes</h3>", 8693},
    {"<h2>%s</h2><h3>Folder contains %d recipes and %d folders</h3>", 9481},
    {"<h2>%s</h2><h3>Folder contains %d recipes and 1 folder</h3>", 9482},
    {"Left out for want of room: %s", 9488},
    {"Total", 9491},
    {"+ %d more", 9489},
    {"%d more not listed", 9490},
    {"Can't open report template to preview this item", 8694},
    {"<html><body><center><h3>Can't open temporary file to preview this item!</h3></center></body></html>", 8695},
    {"Do you want to set the default report for '%s' reports to be '%s'?", 8696},
    {"Set Default Report", 8697},
    {"Save As:", 8698},
    {"There was a problem printing.\nPerhaps your current printer is not set correctly?", 8699},
    {"Printing", 8700},
    {"You cancelled printing", 7854},
    {"There was a problem previewing.\nPerhaps your current printer is not set correctly?", 8701},
    {"Preview", 8702},
    {"Save file '%s' before closing?", 8703},
    {"Closing file", 8704},
    {"No items are currently selected", 8723},
    {"Yes", 8727},
    {"No", 8728},
    {"Not Connected to Cloud Service", 8751},
    {"Connect To Cloud", 8752},
    {"No web browser could be started to open %s", 9500},
    {"Zymora Help", 9501},
};

}  // namespace

bool RegisterTextTranslation(const KResource& resources, const wxString& english, int resId) {
    wxString value;
    // The value is looked at only after GetText has succeeded. An empty wording would blank the
    // text, and an equal one would add a pair without effect, so neither is entered.
    if (!resources.GetText(resId, K_RES_VALUE, value) || value.empty() || value == english)
        return false;
    VAddTranslation(english, value);
    // Asks the map again, so true means that the text now really comes out in the new wording.
    return VTranslate(english) == value;
}

int RegisterDefaultTexts(const KResource& resources) {
    int entered = 0;
    // FromUTF8 keeps the key independent of the locale's encoding. Each success adds 1: three
    // reworded texts give 3.
    for (const DefaultText& text : kDefaultTexts)
        entered += RegisterTextTranslation(resources, wxString::FromUTF8(text.english), text.resId) ? 1 : 0;
    return entered;
}
