/*
 * Reads files whole and has pugixml parse them where they lie. Parse stops at the first file that
 * fails and keeps the buffers and trees made before it.
 */
#include "bench/PugiXmlBaseline.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

namespace {

// The whole file in one buffer; false when it could not be read.
bool ReadWhole(const std::string& path, std::unique_ptr<char[]>& buffer, size_t& size) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    bool complete = fstat(descriptor, &status) == 0 && status.st_size > 0;
    if (complete) {
        size = static_cast<size_t>(status.st_size);
        buffer = std::make_unique<char[]>(size);
        size_t done = 0;
        // read may return less than asked, so it repeats; 0 before the size is reached means the
        // file got shorter and counts as a failure.
        while (complete && done < size) {
            const ssize_t got = read(descriptor, buffer.get() + done, size - done);
            complete = got > 0;
            done += complete ? static_cast<size_t>(got) : 0;
        }
    }
    close(descriptor);
    return complete;
}

}  // namespace

// Defined here, where xml_document is a complete type, as unique_ptr needs to delete it.
PugiXmlDocuments::PugiXmlDocuments() = default;

PugiXmlDocuments::~PugiXmlDocuments() = default;

bool PugiXmlDocuments::Parse(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        std::unique_ptr<char[]> buffer;
        size_t size = 0;
        if (!ReadWhole(file, buffer, size))
            return false;
        auto document = std::make_unique<pugi::xml_document>();
        if (!document->load_buffer_inplace(buffer.get(), size, pugi::parse_default, pugi::encoding_utf8))
            return false;
        // Moving the pointer does not move the bytes, so the tree still points at them.
        buffers_.push_back(std::move(buffer));
        documents_.push_back(std::move(document));
    }
    return true;
}
