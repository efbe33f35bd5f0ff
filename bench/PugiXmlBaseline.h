#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

// The same bytes through pugixml's in-place parse, the lower bound of the
// load cases: each file read whole into a buffer that its document tree
// points into. The buffers and trees live until the object goes.
class PugiXmlDocuments {
public:
    PugiXmlDocuments();
    ~PugiXmlDocuments();
    PugiXmlDocuments(const PugiXmlDocuments&) = delete;
    PugiXmlDocuments& operator=(const PugiXmlDocuments&) = delete;

    // False when a file could not be read or gave no document.
    bool Parse(const std::vector<std::string>& files);

private:
    std::vector<std::unique_ptr<char[]>> buffers_;
    std::vector<std::unique_ptr<pugi::xml_document>> documents_;
};
