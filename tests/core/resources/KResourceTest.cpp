/*
 * Pins down how KResource loads a resource folder: ids that are zero, taken or too big are
 * replaced, a language file is laid over the display texts, and lookups by id, column or short
 * name work on the result. Tests write a Res.xml, and where needed a Lang.xml, into a sandbox
 * folder, call Load and then query the object. ExpectReports is set up before Load so that it
 * catches the messages Load raises. Two tests read through the process-wide VResourceText
 * provider, the last one with the resources of the build.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <wx/file.h>
#include <wx/filename.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/store/VPaths.h"
#include "support/RecordingErrorSink.h"
#include "support/TestResources.h"
#include "support/TestSandbox.h"

namespace {

// The bool result of GetText is dropped, so an unknown id and a column the table lacks both read
// as "" here; tests that care about the failure call GetText themselves.
wxString Text(const KResource& resources, int resId, int column) {
    wxString text;
    resources.GetText(resId, column, text);
    return text;
}

wxString Name(const KResource& resources, int resId) { return Text(resources, resId, K_RES_NAME); }

}  // namespace

// Ids are handed out in row order from a counter that starts at 6499. Strings: 8000 stays, its
// duplicate gets 6499, the 0 gets 6500, and the row that asks for 6500 finds it taken and gets
// 6501. The highest id so far is 8000, so the fields start at 8001; they also hold 9000, so the
// menus start at 9001 and get 9001 and 9002. The options go on with 9003 and 9004.
TEST(KResource, ZeroDuplicateAndOversizedIdsGetFreeIdsFrom6499UpwardWithOneMessage) {
    const wxString folder = WriteTestResources("remap", {{K_RES_STRINGS, 8000, {{K_RES_NAME, "S_FIRST"}}},
                                                         {K_RES_STRINGS, 8000, {{K_RES_NAME, "S_SAME_ID"}}},
                                                         {K_RES_STRINGS, 0, {{K_RES_NAME, "S_NO_ID"}}},
                                                         {K_RES_STRINGS, 6500, {{K_RES_NAME, "S_TAKEN_BY_NO_ID"}}},
                                                         {K_RES_FIELDS, 9000, {{K_RES_NAME, "high"}}},
                                                         {K_RES_FIELDS, 0, {{K_RES_NAME, "below_high"}}},
                                                         {K_RES_MENUS, 0, {{K_RES_NAME, "M_AFTER_HIGH"}}},
                                                         {K_RES_MENUS, 8000, {{K_RES_NAME, "M_SAME_AS_A_STRING"}}},
                                                         {K_RES_OPTIONS, 2147483647, {{K_RES_NAME, "O_HUGE_ID"}}},
                                                         {K_RES_OPTIONS, 0, {{K_RES_NAME, "O_NO_ID"}}}});
    KResource resources;
    ExpectReports reports;
    resources.Load(folder);
    // Eight ids change, yet a single message covers them all. ASSERT ends the test here if there
    // is none, since the next line reads index 0.
    ASSERT_EQ(reports.Errors(), 1);
    EXPECT_EQ(reports.ErrorTexts()[0], "Forced to remap some resources while reading resource file");

    EXPECT_EQ(Name(resources, 8000), "S_FIRST") << "the first in file order keeps its id";
    EXPECT_EQ(Name(resources, 6499), "S_SAME_ID");
    EXPECT_EQ(Name(resources, 6500), "S_NO_ID");
    EXPECT_EQ(Name(resources, 6501), "S_TAKEN_BY_NO_ID") << "its id was handed out before it came";
    EXPECT_EQ(Name(resources, 9000), "high");
    EXPECT_EQ(Name(resources, 8001), "below_high") << "the counter of a table starts where the last one ended";
    EXPECT_EQ(Name(resources, 9001), "M_AFTER_HIGH") << "a table ends the counter above its highest id";
    EXPECT_EQ(Name(resources, 9002), "M_SAME_AS_A_STRING") << "ids are unique over all four tables";
    // 2147483647 is the largest 32-bit int, so a counter set above it would overflow. The row gets
    // a fresh id although no other row holds its own.
    EXPECT_EQ(Name(resources, 9003), "O_HUGE_ID") << "an id the counter could not pass";
    EXPECT_EQ(Name(resources, 9004), "O_NO_ID");
    // The list keeps the order of the rows and is not sorted by id.
    EXPECT_EQ(resources.GetResourceIds(K_RES_STRINGS), (std::vector<int>{8000, 6499, 6500, 6501}));
}

TEST(KResource, TextsOfAWellFormedFileComeAsTheirColumnsFormatThem) {
    const wxString folder = WriteTestResources(
        "texts", {{K_RES_STRINGS, 7000, {{K_RES_NAME, "S_HELLO"}, {K_RES_VALUE, "Hello & <welcome>\nsecond line"}}},
                  {K_RES_FIELDS, 7001, {{K_RES_NAME, "alpha"}, {K_RES_LABEL, "Alpha"}, {K_RES_TIP, "Alpha acid"}}},
                  {K_RES_MENUS, 7002, {{K_RES_NAME, "M_OPEN"}, {K_RES_SHORT_NAME, "Open"}}},
                  {K_RES_MENUS, 7003, {{K_RES_NAME, "M_OPEN_TOO"}, {K_RES_SHORT_NAME, "Open"}}},
                  {K_RES_OPTIONS, 7004, {{K_RES_NAME, "O_COUNT"}, {K_RES_DEFAULT, "3"}, {K_RES_TYPE, "Integer"}}}});
    KResource resources;
    resources.Load(folder);

    EXPECT_EQ(Text(resources, 7000, K_RES_VALUE), "Hello & <welcome>\nsecond line");
    EXPECT_EQ(Text(resources, 7004, K_RES_TYPE), "Integer");
    EXPECT_EQ(Text(resources, 7004, K_RES_RID), "7004");
    // Starting from a non-empty text shows that GetTip overwrites it, and that the failing GetText
    // below empties it instead of leaving the old value behind.
    wxString text = "stale";
    EXPECT_TRUE(resources.GetTip(7001, text));
    EXPECT_EQ(text, "Alpha acid");
    EXPECT_FALSE(resources.GetText(7000, K_RES_MENU_NAME, text)) << "strings have no Menu Name";
    EXPECT_EQ(text, "");
    EXPECT_FALSE(resources.GetText(7999, K_RES_VALUE, text));
    EXPECT_EQ(resources.FindRecord(7999), 0);
    EXPECT_EQ(resources.FindMenuByShortName("Open"), 7002) << "the first in list order";
    // Short names match by exact case, and a miss answers 0, as FindRecord does for an unknown id.
    EXPECT_EQ(resources.FindMenuByShortName("open"), 0);
    EXPECT_GT(resources.FindRecord(7000), KResource::kFirstFreeId) << "record ids start above 6499";
    // The size goes between name and extension; -1 leaves it out.
    EXPECT_EQ(resources.GetIconPath("hops", 32), folder + "hops32.png");
    EXPECT_EQ(resources.GetIconPath("hops", -1), folder + "hops.png");
}

// The Table element stands beside the String, inside the same Data. Had it been given an id, 6499
// would be gone and the string, whose RID is 0, would end up at 6500.
TEST(KResource, AFolderAmongTheResourcesGetsNoId) {
    const wxString folder = TestSandboxDir() + "folder-in-resources/";
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(std::string((folder + "Res.xml").fn_str()))
        << "<Database><Strings><Data><Table><Name>folder</Name></Table>"
           "<String><Name>S_OK</Name><Value>Ok</Value><RID>0</RID></String></Data></Strings></Database>";
    KResource resources;
    ExpectReports reports;
    resources.Load(folder);
    EXPECT_EQ(reports.Errors(), 1) << "the remap of the string";
    EXPECT_EQ(resources.GetResourceIds(K_RES_STRINGS), (std::vector<int>{6499}));
    EXPECT_EQ(Text(resources, 6499, K_RES_VALUE), "Ok");
}

// The folder is not created, so Load finds no Res.xml. It reports once, with the full path, and
// leaves an object that can still be queried: GetText returns false, the search returns 0 and the
// id list is empty.
TEST(KResource, AMissingResourceFileIsReportedAndEveryLookupAnswersNothing) {
    const wxString folder = TestSandboxDir() + "nothing-here/";
    KResource resources;
    ExpectReports reports;
    resources.Load(folder);
    ASSERT_EQ(reports.Errors(), 1);
    EXPECT_EQ(reports.ErrorTexts()[0], "Can't Open Appplication Resource File\n\n" + folder + "Res.xml");
    wxString text;
    EXPECT_FALSE(resources.GetText(3509, K_RES_SHORT_NAME, text));
    EXPECT_EQ(resources.FindMenuByShortName("Up"), 0);
    EXPECT_TRUE(resources.GetResourceIds(K_RES_OPTIONS).empty());
}

// Overlay rows are matched to loaded records by RID, and the column then decides: Label, Menu Name
// and Option Name are replaced, while Name, Short Name, Icon File and Default keep the value of
// Res.xml. Of the four texts given for 3509, for example, just the Menu Name gets through.
TEST(KResource, TheLanguageOverlayReplacesDisplayTextsButNeverNamesOrIdentifyingColumns) {
    const wxString folder = WriteTestResources(
        "overlay", {{K_RES_FIELDS, 7404, {{K_RES_NAME, "alpha"}, {K_RES_LABEL, "Alpha"}, {K_RES_TIP, "Alpha acid"}}},
                    {K_RES_MENUS,
                     3509,
                     {{K_RES_NAME, "M_SORT_UP"},
                      {K_RES_SHORT_NAME, "Up"},
                      {K_RES_MENU_NAME, "Sort Ascending"},
                      {K_RES_ICON_FILE, "up"}}},
                    {K_RES_OPTIONS, 7500, {{K_RES_NAME, "O_SIZE"}, {K_RES_DEFAULT, "2.5"}}}});
    // The same folder name puts Lang.xml beside Res.xml, where Load picks it up without being
    // told.
    WriteTestResources("overlay",
                       {{K_RES_FIELDS, 7404, {{K_RES_NAME, "alpha_de"}, {K_RES_LABEL, L"Alpha-S\u00e4ure"}}},
                        {K_RES_MENUS,
                         3509,
                         {{K_RES_NAME, "M_AUF"},
                          {K_RES_SHORT_NAME, "Auf"},
                          {K_RES_MENU_NAME, "Aufsteigend"},
                          {K_RES_ICON_FILE, "auf"}}},
                        {K_RES_OPTIONS, 7500, {{K_RES_DEFAULT, "2,5"}, {K_RES_OPTION_NAME, L"Gr\u00f6\u00dfe"}}},
                        {K_RES_STRINGS, 9999, {{K_RES_NAME, "S_NEW"}, {K_RES_VALUE, "neu"}}}},
                       "Lang.xml");
    KResource resources;
    resources.Load(folder);

    EXPECT_EQ(Text(resources, 7404, K_RES_LABEL), L"Alpha-S\u00e4ure");
    EXPECT_EQ(Text(resources, 7404, K_RES_TIP), "Alpha acid") << "an empty translation keeps the English text";
    EXPECT_EQ(Name(resources, 7404), "alpha") << "the name is the field's tag in every data file";
    EXPECT_EQ(Text(resources, 3509, K_RES_MENU_NAME), "Aufsteigend");
    EXPECT_EQ(resources.FindMenuByShortName("Up"), 3509) << "short names name lists and the sort arrows";
    EXPECT_EQ(Text(resources, 3509, K_RES_ICON_FILE), "up");
    EXPECT_EQ(Name(resources, 3509), "M_SORT_UP");
    EXPECT_EQ(Text(resources, 7500, K_RES_OPTION_NAME), L"Gr\u00f6\u00dfe");
    EXPECT_EQ(Text(resources, 7500, K_RES_DEFAULT), "2.5") << "a default is data, not a text to translate";
    EXPECT_EQ(resources.FindRecord(9999), 0) << "an overlay adds no resources";
}

// The first Field is well formed and would translate Alpha; the second closes its Label with the
// wrong tag. Alpha staying English shows that no text is applied before the whole file has parsed,
// so a broken file can't leave the labels half translated.
TEST(KResource, ALanguageFileThatDoesNotLoadIsIgnoredAsAWhole) {
    const wxString folder =
        WriteTestResources("broken-overlay", {{K_RES_FIELDS, 7404, {{K_RES_NAME, "alpha"}, {K_RES_LABEL, "Alpha"}}},
                                              {K_RES_FIELDS, 7405, {{K_RES_NAME, "beta"}, {K_RES_LABEL, "Beta"}}}});
    std::ofstream(std::string((folder + "Lang.xml").fn_str()))
        << "<Database><Fields><Data>"
           "<Field><Label>Alpha (de)</Label><RID>7404</RID></Field>"
           "<Field><Label>Beta (de)</Mismatch></Field>";
    KResource resources;
    resources.Load(folder);
    EXPECT_EQ(Text(resources, 7404, K_RES_LABEL), "Alpha");
    EXPECT_EQ(Text(resources, 7405, K_RES_LABEL), "Beta");
}

// The provider works on the resources object itself: SetRecordMisses, called after the provider
// was installed, still changes what its lookups do. The object must therefore outlive its time as
// provider.
TEST(KResource, ServesTheDataLayerAndRecordsMissingLookupsWhileAsked) {
    const wxString folder =
        WriteTestResources("provider", {{K_RES_FIELDS, 7404, {{K_RES_NAME, "alpha"}, {K_RES_LABEL, "Alpha"}}}});
    KResource resources;
    resources.Load(folder);
    // The provider is process-wide, so the one before is kept and put back on the last line. Use
    // EXPECT in between: a failing ASSERT would return early and leave a provider whose object is
    // gone.
    const VResourceProvider previous = VSetResourceProvider(resources.TextProvider());
    EXPECT_EQ(VResourceText(7404, K_RES_NAME), "alpha");
    EXPECT_EQ(VResourceText(7777, K_RES_NAME), "") << "not recorded: recording is off";

    resources.SetRecordMisses(true);
    EXPECT_EQ(VResourceText(7404, K_RES_LABEL), "Alpha");
    // A known id is a miss too when the column has no text for it. The pair for 7405 is asked for
    // twice below and listed once.
    VResourceText(7404, K_RES_VALUE);
    VResourceText(7405, K_RES_NAME);
    VResourceText(7405, K_RES_NAME);
    EXPECT_EQ(resources.GetMisses(), (KResourceMisses{{7404, K_RES_VALUE}, {7405, K_RES_NAME}}));

    resources.SetRecordMisses(false);
    VResourceText(7406, K_RES_NAME);
    EXPECT_EQ(resources.GetMisses().size(), 2u) << "kept until recording starts again";
    // Switching recording on clears the list, switching it off does not, so the misses have to be
    // read before the next start.
    resources.SetRecordMisses(true);
    EXPECT_TRUE(resources.GetMisses().empty());
    VSetResourceProvider(previous);
}

// The sections come out as menus, fields, strings, options, though the rows above start with a
// string. A table without rows still gets its heading, as the fields do here, and a resource
// without a description keeps an empty comment, as M_SORT_UP does.
TEST(KResource, TheHeaderExportDefinesEveryNameByTable) {
    const wxString folder = WriteTestResources(
        "header", {{K_RES_STRINGS, 7000, {{K_RES_NAME, "S_HELLO"}, {K_RES_DESCRIPTION, "greeting"}}},
                   {K_RES_MENUS, 3509, {{K_RES_NAME, "M_SORT_UP"}}},
                   {K_RES_OPTIONS, 7500, {{K_RES_NAME, "O_SIZE"}, {K_RES_DESCRIPTION, "sidebar size"}}}});
    KResource resources;
    resources.Load(folder);
    const wxString path = folder + "ids.h";
    // ASSERT because the file is read back next.
    ASSERT_TRUE(resources.WriteHeader(path));
    wxString text;
    wxFile(path).ReadAll(&text);
    EXPECT_EQ(text,
              "#pragma once\n"
              "\n// Menus\n#define M_SORT_UP 3509  \t// \n"
              "\n// Fields\n"
              "\n// Strings\n#define S_HELLO 7000  \t// greeting\n"
              "\n// Options\n#define O_SIZE 7500  \t// sidebar size\n");
    EXPECT_FALSE(resources.WriteHeader(folder + "no-such-folder/ids.h"));
}

// Runs on the Res.xml in VPaths::ResourcesFolder(), so it depends on that file being built and on
// ids 8690 and 3509 keeping their meaning. VResourceText answers without a VSetResourceProvider
// call here because Init has installed the provider.
TEST(KResource, TheLibraryRootLoadsTheBuildsResourcesAndServesThem) {
    VLib::Init("Zymora2");
    ASSERT_NE(VLib::GetResource(), nullptr);
    EXPECT_EQ(VLib::GetResource()->GetFolder(), VPaths::ResourcesFolder());
    EXPECT_EQ(VResourceText(8690, K_RES_VALUE), "Ok");
    EXPECT_EQ(VLib::GetResource()->FindMenuByShortName("Up"), 3509);
}
