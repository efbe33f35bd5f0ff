/*
 * Loads XML files into libxml2 trees and writes them back. Parse fills two lists that share an
 * index, trees and file names, and Save walks that index. Start comes before the first parse, and
 * objects should be gone before Stop, which tears down the library's global state.
 */
#include "bench/LibXmlBaseline.h"

#include <filesystem>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace {

void IgnoreError(void*, const char*, ...) {}

void IgnoreStructuredError(void*, xmlErrorPtr) {}

constexpr int kParseOptions =
    XML_PARSE_RECOVER | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET | XML_PARSE_HUGE;

}  // namespace

void LibXmlDocuments::Start() {
    xmlInitParser();
    xmlSetGenericErrorFunc(nullptr, IgnoreError);
    xmlSetStructuredErrorFunc(nullptr, IgnoreStructuredError);
}

void LibXmlDocuments::Stop() { xmlCleanupParser(); }

LibXmlDocuments::~LibXmlDocuments() {
    for (void* document : documents_)
        xmlFreeDoc(static_cast<xmlDocPtr>(document));
}

bool LibXmlDocuments::Parse(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        xmlDocPtr document = xmlReadFile(file.c_str(), nullptr, kParseOptions);
        if (!document)
            return false;
        documents_.push_back(document);
        names_.push_back(std::filesystem::path(file).filename().string());
    }
    return true;
}

// The folder and the name are joined as plain text, so the folder must end with a separator:
// "out/" and "Hops.zymx".
bool LibXmlDocuments::Save(const std::string& folder) const {
    for (size_t i = 0; i < documents_.size(); ++i)
        if (xmlSaveFile((folder + names_[i]).c_str(), static_cast<xmlDocPtr>(documents_[i])) < 0)
            return false;
    return true;
}
