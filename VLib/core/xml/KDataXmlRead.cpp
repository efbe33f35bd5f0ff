// Native XML records: the readers and field lookup by element name.
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/xml/KStream.h"
#include "VLib/core/xml/KXmlRecordReader.h"

namespace {

bool IsReadable(const KStream& stream) { return stream.IsOpen() && stream.GetMode() == KS_READ; }

// Reads up to and past the first start tag of that name, compared as read.
bool SkipToStartTag(KStream& stream, const wxString& tag) {
    wxString name;
    while (KXmlRecordReader::ReadToStartTag(stream, name))
        if (name == tag)
            return true;
    return false;
}

}  // namespace

wxString KData::NameFromXMLTag(const wxString& tag) {
    wxString name = tag;
    XMLTagToName(name);
    return name;
}

void KData::XMLTagToName(wxString& tag) {
    // Nearly every tag has none: a search is cheaper than a walk through it.
    if (tag.find('-') == wxString::npos)
        return;
    for (auto character = tag.begin(); character != tag.end(); ++character)
        if (*character == '-')
            *character = ' ';
}

bool KData::HasFieldNamed(const wxString& name) const {
    if (!IsValid()) {
        VASSERT(false);
        return false;
    }
    return schema_->HasFieldName(name);
}

KField* KData::FindFieldByName(const wxString& name) const {
    if (!IsValid()) {
        VASSERT(false);
        return nullptr;
    }
    return schema_->FindFieldByName(name);
}

bool KData::ReadXML(KStream& stream, const wxString& rootName) {
    if (!IsValid() || !IsReadable(stream)) {
        VASSERT(false);
        return false;
    }
    KXmlRecordReader reader(db_, stream);
    reader.ReadRecord(*this, rootName.empty() ? schema_->GetName() : rootName);
    return true;
}

bool KData::ReadItemsXML(KStream& stream) {
    if (!IsList() || !IsReadable(stream)) {
        VASSERT(false);
        return false;
    }
    KXmlRecordReader reader(db_, stream);
    reader.ReadItems(*this);
    return true;
}

bool KData::LoadFile(const wxString& path, const wxString& rootName) {
    if (!IsValid() || path.empty() || rootName.empty()) {
        VASSERT(false);
        return false;
    }
    KStream stream;
    if (!stream.Open(path, KS_READ, KS_XML) || !SkipToStartTag(stream, rootName))
        return false;
    KXmlRecordReader reader(db_, stream);
    try {
        reader.ReadRecord(*this, rootName);
        return true;
    } catch (...) {
        // The caller tells the user; the half-read records must not outlive the failure.
        reader.TakeBack();
        VDebugLog("Cannot read the XML file %s", path);
        return false;
    }
}
