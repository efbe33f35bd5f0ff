/*
 * Splits long tables in a loaded web page with one script before a print and joins them again with
 * another after it. Scripts run asynchronously, so Run turns the main loop until the callback
 * reports the end or the wait runs out. What the undo needs is kept in the page itself, as data-zy
 * attributes on the changed elements, and not on the C++ side. The mark on the root element makes
 * a second pagination without an undo in between do nothing, and likewise an undo without a
 * pagination.
 */
#include "VLib/gui/print/VTablePagination.h"

#include <webkit2/webkit2.h>

#include <wx/log.h>
#include <wx/webview.h>

#include "VLib/gui/print/VGtkPrintSettings.h"

namespace {

// Splitting a long list takes well under this.
constexpr int kScriptSeconds = 30;

// Runs in the page. The engine lays a printed page out at 1.25 times the
// printable width in points (wider content widens it, up to twice), so a page
// holds the printable height at that same scale. The page is laid out at that
// width here too, so the rows measured are the rows printed. Every element
// this changes is marked, for the undo below. Called with the printable
// width and height in points.
const char* const kPaginate = R"JS(
(function (pageWidth, pageHeight) {
  var root = document.documentElement;
  if (root.hasAttribute('data-zy-paginated'))
    return 'paginated';
  root.setAttribute('data-zy-paginated', root.style.width);
  root.style.width = (pageWidth * 1.25) + 'px';
  var layoutWidth = Math.min(Math.max(root.scrollWidth, pageWidth * 1.25), pageWidth * 2);
  var pageLength = pageHeight * layoutWidth / pageWidth;
  var pageEnd = pageLength;

  function top(element) { return element.getBoundingClientRect().top + window.pageYOffset; }
  function bottom(element) { return element.getBoundingClientRect().bottom + window.pageYOffset; }
  function pageStart() { return pageEnd - pageLength; }
  function reach(y) { while (y >= pageEnd) pageEnd += pageLength; }
  function startPageAt(element) {
    element.setAttribute('data-zy-break', element.style.breakBefore || '');
    element.style.breakBefore = 'page';
    element.style.pageBreakBefore = 'always';
    pageEnd = top(element) + pageLength;
  }
  function isHeaderRow(row) {
    if (row.parentNode.tagName === 'THEAD')
      return true;
    if (!row.cells.length)
      return false;
    for (var c = 0; c < row.cells.length; ++c)
      if (row.cells[c].tagName !== 'TH')
        return false;
    return true;
  }
  function headerRows(table) {
    var rows = [];
    for (var r = 0; r < table.rows.length && isHeaderRow(table.rows[r]); ++r)
      rows.push(table.rows[r]);
    return rows;
  }
  // A heading right above a table goes to the next page with it.
  function withHeading(table) {
    var before = table.previousElementSibling;
    return before && /^H[1-6]$/.test(before.tagName) && top(before) > pageStart() + 1 ? before : table;
  }
  // The rows from `first` on go on in a copy of the table on a new page,
  // under copies of the header rows, in columns as wide as before.
  function continueFrom(table, headers, rows, first) {
    var rest = table.cloneNode(false);
    rest.removeAttribute('id');
    rest.setAttribute('data-zy-continued', '');
    rest.style.width = table.getBoundingClientRect().width + 'px';
    if (headers.length) {
      var head = document.createElement(headers[0].parentNode.tagName === 'THEAD' ? 'thead' : 'tbody');
      headers.forEach(function (row) {
        var copy = row.cloneNode(true);
        copy.setAttribute('data-zy-copy', '');
        for (var c = 0; c < row.cells.length; ++c)
          copy.cells[c].style.width = row.cells[c].getBoundingClientRect().width + 'px';
        head.appendChild(copy);
      });
      rest.appendChild(head);
    }
    var body = document.createElement('tbody');
    rest.appendChild(body);
    rows.slice(first).forEach(function (row) { body.appendChild(row); });
    table.parentNode.insertBefore(rest, table.nextSibling);
    startPageAt(rest);
    return rest;
  }
  // The table to go on with, or null when this one is done.
  function paginate(table) {
    reach(top(table));
    var headers = headerRows(table);
    var rows = Array.prototype.slice.call(table.rows);
    for (var r = headers.length; r < rows.length; ++r) {
      var row = rows[r];
      reach(top(row));
      if (bottom(row) <= pageEnd || bottom(row) - top(row) > pageLength)
        continue;
      if (r > headers.length)
        return continueFrom(table, headers, rows, r);
      var moving = withHeading(table);
      if (top(moving) > pageStart() + 1 && !moving.hasAttribute('data-zy-break')) {
        startPageAt(moving);
        return table;
      }
    }
    return null;
  }

  var tables = Array.prototype.filter.call(document.querySelectorAll('table'), function (table) {
    return !table.parentNode.closest('table');
  });
  tables.forEach(function (table) {
    while (table)
      table = paginate(table);
  });
  return 'paginated';
})
)JS";

// Works from the last continued table back to the first, appending each one's rows to the table
// right before it, where continueFrom inserted it. Example: 100 rows split after 40 and 80 stand
// in tables of 40, 40 and 20; the 20 join the second table, and those 60 then join the first.
// Copied header rows are skipped and vanish with the removed table.
const char* const kUndo = R"JS(
(function () {
  var root = document.documentElement;
  if (!root.hasAttribute('data-zy-paginated'))
    return 'undone';
  var rests = document.querySelectorAll('table[data-zy-continued]');
  for (var t = rests.length - 1; t >= 0; --t) {
    var rest = rests[t];
    var table = rest.previousElementSibling;
    var body = table.tBodies.length ? table.tBodies[table.tBodies.length - 1] : table;
    Array.prototype.slice.call(rest.rows).forEach(function (row) {
      if (!row.hasAttribute('data-zy-copy'))
        body.appendChild(row);
    });
    rest.parentNode.removeChild(rest);
  }
  document.querySelectorAll('[data-zy-break]').forEach(function (element) {
    element.style.breakBefore = element.getAttribute('data-zy-break');
    element.style.pageBreakBefore = '';
    element.removeAttribute('data-zy-break');
  });
  root.style.width = root.getAttribute('data-zy-paginated');
  root.removeAttribute('data-zy-paginated');
  return 'undone';
})()
)JS";

// Shared by Run and the callback, and kept on the heap because a late callback would otherwise
// write to a stack frame that is gone.
struct ScriptRun {
    bool ended = false;
    // The wait ran out: the callback, if it ever comes, frees the run.
    bool abandoned = false;
};

void OnScriptEnded(GObject* web, GAsyncResult* result, gpointer run) {
    GError* error = nullptr;
    // The finish call collects both the value and the error. The value is a reference of our own
    // to release; the script's answer itself is not used.
    if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(web), result, &error))
        g_object_unref(value);
    if (error) {
        // A page the script fails on still prints, as the engine lays it out.
        wxLogDebug("Table pagination script failed: %s", error->message);
        g_error_free(error);
    }
    // Reached after a failed script too, so a failure ends the wait at once instead of using up
    // the whole time limit.
    auto* script = static_cast<ScriptRun*>(run);
    if (script->abandoned)
        delete script;
    else
        script->ended = true;
}

// Runs the script in the page and waits for it: the print must see its work.
void Run(wxWebView& view, const wxString& script) {
    auto* web = static_cast<WebKitWebView*>(view.GetNativeBackend());
    if (!web || !WEBKIT_IS_WEB_VIEW(web))
        return;
    auto* run = new ScriptRun;
    // A named buffer keeps the UTF-8 bytes alive for the call, and its length counts bytes, not
    // characters.
    const wxScopedCharBuffer text = script.utf8_str();
    // The nulls stand for the page's own script world, no source name and no cancellation. As a
    // started script cannot be cancelled, a wait that runs out must leave the record to the
    // callback.
    webkit_web_view_evaluate_javascript(web, text.data(), text.length(), nullptr, nullptr, nullptr, OnScriptEnded, run);
    if (VRunUntil(run->ended, kScriptSeconds))
        delete run;
    else
        run->abandoned = true;
}

}  // namespace

void VPaginateTablesForPrint(wxWebView& view, double pageWidthPoints, double pageHeightPoints) {
    // A zero width would make the script divide by zero; a zero height would give a page length of
    // 0, with which its reach loop never ends.
    if (pageWidthPoints <= 0 || pageHeightPoints <= 0)
        return;
    // kPaginate ends as a function expression, and the arguments appended here call it.
    // FromCDouble writes a decimal point in every locale, where a comma would split one number
    // into two arguments. Example: 500 by 700 points lay out 625 pixels wide with pages 875 long;
    // a row from 860 to 890 then starts the next page. Content 800 wide makes the pages 1120 long.
    Run(view, wxString(kPaginate) + "(" + wxString::FromCDouble(pageWidthPoints) + ", " +
                  wxString::FromCDouble(pageHeightPoints) + ")");
}

// The pagination marks the root before it changes anything else, so the undo is not skipped on a
// page where that script failed halfway.
void VUndoTablePagination(wxWebView& view) { Run(view, kUndo); }
