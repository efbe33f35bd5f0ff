/*
 * Asks a running program about its windows, lists, trees and menus over a socket, one text line
 * per question and per answer. The public queries build a tab-separated request, pass it to Ask
 * and turn the words that come back into a struct, a number or a rectangle. An answer that is
 * missing, too short or not "ok" becomes the query's "nothing there" value instead of a test
 * failure, so callers can poll. The argument has to be read before ProgramStarted is called, since
 * that call closes the descriptor it names. Unread bytes and the count of open questions carry
 * over from one Ask to the next.
 */
#include "support/gui/ProgramProbe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

namespace {

// The probe answers at its next timer tick, once the program's event loop
// runs; a program still starting, or busy, answers later.
constexpr auto kAnswerTime = std::chrono::seconds(15);

long Number(const wxString& word) {
    long value = 0;
    word.ToLong(&value);
    return value;
}

// Reads four words from `first` on; the caller must have checked that the answer is that long.
wxRect RectAt(const wxArrayString& words, size_t first) {
    return wxRect(Number(words[first]), Number(words[first + 1]), Number(words[first + 2]), Number(words[first + 3]));
}

}  // namespace

ZyProgramProbe::ZyProgramProbe() {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        return;
    own_ = pair[0];
    // This end keeps no close-on-exec flag, so the started program inherits it under the number
    // the argument names.
    program_ = pair[1];
    // Only the program started with the argument gets an end.
    fcntl(own_, F_SETFD, FD_CLOEXEC);
}

ZyProgramProbe::~ZyProgramProbe() {
    if (own_ >= 0)
        close(own_);
    // Closes the program's end if no program was ever started.
    ProgramStarted();
}

std::string ZyProgramProbe::ProgramArgument() const { return "--automation-fd=" + std::to_string(program_); }

// As long as the test holds a copy of this end, the socket does not report its end when the
// program exits, and Ask would sit out its whole time limit. The -1 makes a second call do
// nothing.
void ZyProgramProbe::ProgramStarted() {
    if (program_ >= 0)
        close(program_);
    program_ = -1;
}

wxArrayString ZyProgramProbe::Ask(const wxString& request) {
    if (own_ < 0)
        return wxArrayString();
    const std::string line = std::string(request.utf8_str()) + "\n";
    // MSG_NOSIGNAL turns a write to a program that has ended into an error return; the default
    // SIGPIPE would kill the test.
    if (send(own_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
        return wxArrayString();
    ++asked_;
    // One deadline covers the whole call, including late answers that have to be read first.
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    // Answers come in the order of the questions: those of questions given
    // up on come first.
    while (asked_ > 0) {
        // `received_` may hold part of a line or several lines, so it is searched before more is
        // read.
        const size_t end = received_.find('\n');
        if (end != std::string::npos) {
            const std::string answer = received_.substr(0, end);
            received_.erase(0, end + 1);
            // After one question timed out, `asked_` is 2 here: the first line lowers it to 1 and
            // is dropped, the second lowers it to 0 and is returned. The '\0' turns off wxSplit's
            // escape character, so backslashes in the answer stay as they are.
            if (--asked_ == 0)
                return wxSplit(wxString::FromUTF8(answer), '\t', '\0');
            continue;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{own_, POLLIN, 0};
        // On a timeout the partial line and the open count are kept, so the next Ask can pass over
        // this answer.
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) != 1)
            break;
        char buffer[4096];
        const ssize_t got = recv(own_, buffer, sizeof buffer, 0);
        // Zero means the other end was closed; an interrupted read goes round again.
        if (got == 0 || (got < 0 && errno != EINTR))
            break;
        if (got > 0)
            received_.append(buffer, static_cast<size_t>(got));
    }
    return wxArrayString();
}

namespace {

// The answer "ok x y width height shown enabled text [active focused]".
ZyProgramProbe::Control ControlOf(const wxArrayString& words) {
    ZyProgramProbe::Control control;
    // Eight words reach up to the text. The two focus flags may be absent and then stay false.
    if (words.size() < 8 || words[0] != "ok")
        return control;
    control.found = true;
    control.rect = RectAt(words, 1);
    control.shown = words[5] == "1";
    control.enabled = words[6] == "1";
    control.text = words[7];
    // A real line break would end the answer line, so the text carries it as a backslash and an n.
    control.text.Replace("\\n", "\n");
    control.windowActive = words.size() > 8 && words[8] == "1";
    control.focused = words.size() > 9 && words[9] == "1";
    return control;
}

}  // namespace

ZyProgramProbe::Control ZyProgramProbe::Window(const wxString& key) { return ControlOf(Ask("window\t" + key)); }

ZyProgramProbe::Control ZyProgramProbe::NativeWidget(const wxString& gtkType, const wxString& text) {
    return ControlOf(Ask("native\t" + gtkType + (text.empty() ? wxString() : "\t" + text)));
}

ZyProgramProbe::Row ZyProgramProbe::ListRow(const wxString& list, long index) {
    const wxArrayString words = Ask(wxString::Format("row\t%s\t%ld", list, index));
    Row row;
    // Seven words are "ok", the rectangle, the selected flag and at least one column; the columns
    // run from word 6 to the end.
    if (words.size() < 7 || words[0] != "ok")
        return row;
    row.found = true;
    row.rect = RectAt(words, 1);
    row.selected = words[5] == "1";
    for (size_t i = 6; i < words.size(); ++i)
        row.columns.Add(words[i]);
    return row;
}

long ZyProgramProbe::FindRow(const wxString& list, const wxString& text) {
    const wxArrayString words = Ask("find-row\t" + list + "\t" + text);
    return words.size() == 2 && words[0] == "ok" ? Number(words[1]) : -1;
}

long ZyProgramProbe::RowCount(const wxString& list) {
    const wxArrayString words = Ask("rows\t" + list);
    return words.size() == 3 && words[0] == "ok" ? Number(words[1]) : -1;
}

wxRect ZyProgramProbe::TreeItem(const wxString& tree, const wxString& label) {
    const wxArrayString words = Ask("tree-item\t" + tree + "\t" + label);
    return words.size() >= 6 && words[0] == "ok" ? RectAt(words, 1) : wxRect();
}

bool ZyProgramProbe::TreeItemDropHighlighted(const wxString& tree, const wxString& label) {
    const wxArrayString words = Ask("tree-item\t" + tree + "\t" + label);
    // The flag is the seventh word, after the rectangle; a shorter answer counts as not
    // highlighted.
    return words.size() >= 7 && words[0] == "ok" && words[6] == "1";
}

std::vector<ZyProgramProbe::TopLevel> ZyProgramProbe::TopLevels() {
    const wxArrayString words = Ask("top-levels");
    // An answer of 15 words gives two windows, starting at words 1 and 8. An incomplete group at
    // the end is left out, and no answer gives an empty list.
    std::vector<TopLevel> shown;
    // Seven words a window: title, class, rectangle, modal.
    for (size_t i = 1; i + 7 <= words.size(); i += 7)
        shown.push_back(TopLevel{words[i], RectAt(words, i + 2), words[i + 6] == "1"});
    return shown;
}

long ZyProgramProbe::DragsBegun() {
    const wxArrayString words = Ask("drags");
    return words.size() == 2 && words[0] == "ok" ? Number(words[1]) : -1;
}

ZyProgramProbe::Clicks ZyProgramProbe::ClicksTaken() {
    const wxArrayString words = Ask("clicks");
    if (words.size() != 3 || words[0] != "ok")
        return Clicks();
    return Clicks{Number(words[1]), Number(words[2])};
}

int ZyProgramProbe::FocusedId() {
    const wxArrayString words = Ask("focus");
    return words.size() >= 3 && words[0] == "ok" ? static_cast<int>(Number(words[2])) : 0;
}

std::vector<ZyProgramProbe::MenuEntry> ZyProgramProbe::OpenMenu() {
    const wxArrayString words = Ask("menu");
    std::vector<MenuEntry> entries;
    // The size is tested before words[0] is read, because an empty answer has no first word.
    for (size_t i = 1; words.size() > 0 && words[0] == "ok" && i + 3 <= words.size(); i += 3)
        entries.push_back(MenuEntry{static_cast<int>(Number(words[i])), words[i + 1] == "1", words[i + 2]});
    return entries;
}
