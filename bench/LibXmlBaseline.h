#pragma once

#include <string>
#include <vector>

// The same bytes through libxml2, the yardstick of the load and save cases:
// each file parsed into a document tree (xmlReadFile), and the trees written
// back (xmlSaveFile). The trees live until the object goes.
class LibXmlDocuments {
public:
    // Once per process, before the first parse: no error output. The native
    // files name characters by HTML entity names, which libxml2 does not know;
    // it reads on past them.
    static void Start();
    static void Stop();

    LibXmlDocuments() = default;
    ~LibXmlDocuments();
    LibXmlDocuments(const LibXmlDocuments&) = delete;
    LibXmlDocuments& operator=(const LibXmlDocuments&) = delete;

    // False when a file gave no document.
    bool Parse(const std::vector<std::string>& files);
    // Each tree into the folder under its file's name; false when one failed.
    bool Save(const std::string& folder) const;

private:
    std::vector<void*> documents_;
    std::vector<std::string> names_;
};
