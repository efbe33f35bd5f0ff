// Report templates: "$" tokens expanded into record values and list tables.
#include <cstdint>

#include <wx/string.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/xml/KStream.h"
#include "VLib/core/xml/KTemplateExpansion.h"

namespace {

// The characters that end a token. The full stop is not one: it joins link
// words. No field name holds a comma, so "$batch_size," reads as a field and
// its comma rather than as a name that never resolves.
const wxString kTerminators = "\t\r\n <>'\"()[]!@#%^&$*~`/,";

// Mash steps keep the order of the mash; every other list table is sorted.
constexpr int kMashStepTable = 7432;

// The words of dotted tokens and the recipe link fields they follow.
struct LinkWord {
    const char* word;
    int linkFieldId;
};
constexpr LinkWord kLinkWords[] = {
    {"style", 7185}, {"equipment", 7179}, {"age", 7318}, {"fermentation", 7318}, {"mash", 7184}, {"carbonation", 7301},
};

int LinkFieldOfWord(const wxString& word) {
    for (const LinkWord& link : kLinkWords)
        if (word == link.word)
            return link.linkFieldId;
    return 0;
}

// Field names are ASCII; leaving other characters alone keeps the bytes of a
// UTF-8 template intact in a token that is written back.
wxString AsciiLower(const wxString& text) {
    wxString lower;
    lower.reserve(text.length());
    for (const wxUniChar character : text)
        lower += character >= 'A' && character <= 'Z' ? wxUniChar(character.GetValue() + ('a' - 'A')) : character;
    return lower;
}

// Template text goes out as it came in: a byte as that byte, a wider
// character (a template held in a string) as text.
void CopyChar(KStream& out, int character) {
    if (character < 256) {
        const auto byte = static_cast<unsigned char>(character);
        out.WriteBytes(&byte, 1);
    } else {
        out.WriteRaw(wxString(wxUniChar(static_cast<unsigned>(character))));
    }
}

void CopyText(KStream& out, const wxString& text) {
    for (const wxUniChar character : text)
        CopyChar(out, static_cast<int>(character.GetValue()));
}

// Reads the token after a "$"; answers its terminator, or the end of input.
int ReadToken(KStream& in, wxString& token) {
    token.clear();
    for (;;) {
        const int character = in.GetChar();
        if (character == KS_END_OF_INPUT || kTerminators.find(wxUniChar(character)) != wxString::npos)
            return character;
        token += wxUniChar(static_cast<unsigned>(character));
    }
}

void WriteListTable(KStream& out, const KData& record, const KField& listField) {
    KData list(record.GetDb(), record.GetInt(listField.id));
    if (!list.IsList())
        return;
    const int itemTable = list.GetInt(K_LIST_TYPE);
    const VListColumns* layout = record.GetDb()->FindColumns(itemTable);
    if (!layout)
        return;
    KData::WriteReportTable(out, list, VResourceText(listField.id, K_RES_LABEL), *layout, itemTable != kMashStepTable);
}

// Writes what a lower-case token stands for. Answers false when the character
// that ended the token is to be dropped as well (a list without tables).
bool ExpandToken(KStream& out, const KData& record, const wxString& token, bool withTables, wxArrayString* unresolved) {
    const KField* field = record.IsValid() ? record.GetSchema()->FindFieldByName(token) : nullptr;
    if (field && field->reportCallback) {
        KData self(record);
        field->reportCallback(out, self, field->id);
        return true;
    }
    if (field && field->IsList()) {
        if (withTables)
            WriteListTable(out, record, *field);
        return withTables;
    }
    wxString text;
    if (record.ResolveTemplateToken(token, text, out.GetType() == KS_XML ? KFMT_ALT_CHOICE : 0)) {
        out.WriteEscaped(text);
    } else if (unresolved) {
        unresolved->Add(token);
    } else {
        // Shown as it stands, so the template's author sees which name did not resolve.
        CopyChar(out, '$');
        CopyText(out, token);
    }
    return true;
}

bool IsOpenIn(const KStream& stream, int mode) { return stream.IsOpen() && stream.GetMode() == mode; }

// Widths below 5 pixels count as 4 in the shares of an HTML table.
int64_t ShareWidth(int width) { return width < 5 ? 4 : width; }

// Characters of a plain-text cell; -1 (as it is) for every other stream type.
int CellWidth(const KStream& out, int width) {
    if (out.GetType() != KS_TEXT)
        return -1;
    const int characters = width / VListColumns::kWidthUnit + 5;
    return characters <= 3 ? 4 : characters;
}

void WriteHtmlHeaderCell(KStream& out, const wxString& caption, int percent, int alignment) {
    const char* format = alignment == VListColumns::kAlignRight ? "<th width=\"%d%%\" align=\"right\"><b>\n"
                                                                : "<th width=\"%d%%\" align=\"left\"><b>\n";
    out.WriteRaw(wxString::Format(format, percent));
    out.WriteEscaped(caption);
    out.WriteRaw("</b></th>\n");
}

void WriteHeaderRow(KStream& out, const VListColumns& layout) {
    const int columns = layout.GetColumnCount();
    int64_t total = 0;
    for (int column = 0; column < columns; ++column)
        total += ShareWidth(layout.GetWidth(column));
    // A header group of its own, which an engine that paginates tables
    // repeats on every printed page.
    const bool html = out.GetType() == KS_HTML;
    if (html)
        out.WriteRaw("<thead>\n");
    out.BeginRow();
    for (int column = 0; column < columns; ++column) {
        wxString caption;
        layout.GetColumnLabel(column, caption);
        const int width = layout.GetWidth(column);
        const int alignment = layout.GetAlignment(column);
        if (html)
            WriteHtmlHeaderCell(out, caption, static_cast<int>(ShareWidth(width) * 100 / total), alignment);
        else
            out.WriteCell(caption, CellWidth(out, width), alignment);
    }
    out.EndRow();
    if (html)
        out.WriteRaw("</thead>\n");
}

// A token nothing answers to is collected when asked for, else written as it stands.
bool Expand(const KData& record, KStream& in, KStream& out, bool withTables, wxArrayString* unresolved) {
    if (!IsOpenIn(in, KS_READ) || !(IsOpenIn(out, KS_WRITE) || IsOpenIn(out, KS_APPEND))) {
        VASSERT(false);
        return false;
    }
    int character = in.GetChar();
    while (character != KS_END_OF_INPUT) {
        if (character == '$') {
            wxString token;
            character = ReadToken(in, token);
            const bool keepTerminator = ExpandToken(out, record, AsciiLower(token), withTables, unresolved);
            // A "$" after a token starts the next one at once.
            if (character == '$' || character == KS_END_OF_INPUT)
                continue;
            if (!keepTerminator) {
                character = in.GetChar();
                continue;
            }
        }
        CopyChar(out, character);
        character = in.GetChar();
    }
    out.Flush();
    return true;
}

}  // namespace

bool KData::ExpandTemplate(KStream& in, KStream& out, bool withTables) const {
    return Expand(*this, in, out, withTables, nullptr);
}

bool KExpandTemplateStrictly(const KData& record, KStream& in, KStream& out, bool withTables,
                             wxArrayString& unresolved) {
    return Expand(record, in, out, withTables, &unresolved);
}

bool KData::ResolveTemplateToken(const wxString& token, wxString& text, int flags) const {
    text.clear();
    const wxString name = AsciiLower(token);
    if (name == "version") {
        text = "1";
        return true;
    }
    const size_t dot = name.find('.');
    if (dot != wxString::npos && dot > 0) {
        // Unknown words and empty links give an empty text, not the token.
        const int linkFieldId = LinkFieldOfWord(name.Left(dot));
        const int linkedId = linkFieldId != 0 ? GetInt(linkFieldId) : 0;
        if (linkedId == 0)
            return true;
        return KData(db_, linkedId).ResolveTemplateToken(name.Mid(dot + 1), text, flags);
    }
    if (!IsValid()) {
        VASSERT(false);
        return false;
    }
    const KField* field = schema_->FindFieldByName(name);
    if (!field || field->type == KT_LINK)
        return false;
    // The field's own flags add its units label or its time of day. Dates of
    // an export (alternate choices) take the exchange form, which reads back
    // whatever the user's date format.
    if (field->type == KT_DATE && (flags & KFMT_ALT_CHOICE))
        flags |= KFMT_XML;
    if (!FormatField(field->id, text, flags | field->flags))
        return false;
    if (field->Has(KF_BOOL))
        text.MakeUpper();
    return true;
}

void KData::WriteReportTable(KStream& out, KData& list, const wxString& caption, const VListColumns& layout,
                             bool sort) {
    out.BeginTable(caption);
    if (sort)
        list.SortList(layout.GetSortKeys());
    WriteHeaderRow(out, layout);
    const int columns = layout.GetColumnCount();
    const int items = list.GetItemCount();
    for (int index = 0; index < items; ++index) {
        const KData item(list.GetDb(), list.GetItem(index));
        out.BeginRow();
        for (int column = 0; column < columns; ++column) {
            wxString text;
            item.FormatField(layout.GetFieldId(column), text, KFMT_UNITS);
            out.WriteCell(text, CellWidth(out, layout.GetWidth(column)), layout.GetAlignment(column));
        }
        out.EndRow();
    }
    out.EndTable();
}
