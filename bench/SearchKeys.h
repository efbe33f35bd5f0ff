#pragma once

#include <string>

#include <wx/string.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSortKeys.h"

class AppDatabase;
class KDb;
class KFilter;

// The keys of a word typed one after another: its first letter, the first
// two, ... the whole word, then the first letter again.
class TypedWord {
public:
    explicit TypedWord(const char* word) : word_(wxString::FromUTF8(word)) {}
    wxString Next();

private:
    wxString word_;
    size_t typed_ = 0;
};

// The rows of a list view over a source list, as the list control keeps
// them: a list of its own that does not own its records, refilled from the
// source through filters and sorted by the table's column layout, keeping
// the values it sorts by from one refill to the next. It is filled whole
// at first, as the list when its view opens.
class ViewRows {
public:
    ViewRows(KDb& db, const KData& source);
    ~ViewRows();
    ViewRows(const ViewRows&) = delete;
    ViewRows& operator=(const ViewRows&) = delete;
    // The rows after a refill.
    int Refill(const KFilter* filters, void* context);
    // Whether the table has a layout that sorts.
    bool Sorts() const;

private:
    KData source_;
    KData rows_;
    KKeptSortValues sortValues_;
};

// The search form's one record, as the program keeps it, for the span of a
// case: it is the program's own run-time record and goes again afterwards.
// It searches ingredients and sub-folders for any of its terms.
class SearchForm {
public:
    explicit SearchForm(AppDatabase& app);
    ~SearchForm();
    SearchForm(const SearchForm&) = delete;
    SearchForm& operator=(const SearchForm&) = delete;
    void SetText(const wxString& text);

private:
    KData searches_;
    KData search_;
};
