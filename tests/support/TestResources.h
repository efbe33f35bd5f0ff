#pragma once

#include <map>
#include <vector>

#include <wx/string.h>

class KResource;

// One resource of a test's resource file: its table, its id and the texts of
// its columns by field id (read as the file would give them: "Integer" or
// "1" for an option's Type).
struct TestResource {
    int table;
    int rid;
    std::map<int, wxString> texts;
};

// Appends the resources to their tables, in order.
void AddTestResources(KResource& file, const std::vector<TestResource>& resources);

// A folder of the sandbox ("<name>/") holding the resources as a resource
// file written by the database's own writer ("Res.xml" unless named).
wxString WriteTestResources(const wxString& folderName, const std::vector<TestResource>& resources,
                            const wxString& fileName = "Res.xml");
