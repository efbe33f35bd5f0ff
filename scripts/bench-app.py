#!/usr/bin/env python3
"""Times one start of the built program on a data folder, as a brewer starts it.

Run by `scripts/dev.sh bench-app` under an X server and window manager of its
own (tests/support/gui/own-display.sh). The program gets a fresh HOME holding
a copy of the data folder where it looks by default, and the probe's socket
(--automation-fd, the one window tests read the program through). Every time
is measured up to a condition the program or the system reports, never
guessed.

The X server is new, and the first GTK program on an X server probes the
OpenGL driver and leaves what it found on the root window (GDK_VISUALS) for
every later one: with the software driver here that probe alone takes about
0.3 s. A brewer's desktop has done it long before Zymora starts, so one start
up to the window, closed again, comes first and is not timed.

The timed start:

  window  from the exec to the main window shown with its Recipes list filled
          (the probe answers with the window and a row count above zero)
  idle    from the exec until the process stops using the processor: the
          last moment after which a whole second passes with less than
          IDLE_SHARE of one processor used
  peak    the process's peak resident memory (VmHWM), read once idle
  exit    from the window's close (Alt+F4, which the window manager turns
          into a close request) until the process has ended, and which
          files of the data folder it wrote

Then the program starts again on the folder it left, and once idle one
recipe is deleted (the Recipes list's first row clicked, Down to its first
recipe, Delete, a question answered with Return), which leaves the recipes
table to be written at exit:

  exit after one edit
          from the close until the process has ended
  longest unanswered
          the longest time in that span in which the probe, asked again as
          soon as it answered, gave no answer: how long the window looked hung

The getting-started page opens over the middle of the main window once the
window stands in its place. Every start waits for it; where the run then
works in the window, it closes the page with Escape first, as a brewer does,
so that no click lands on it and it takes the keyboard from nothing.

A third start is a brewer only looking: once idle, the Recipes list's first
recipe is clicked (its report shows in the preview below the list), and once
idle again "ale" is typed into the list's search box, a key at a time at a
brewer's pace (KEY_GAP from one key to the next, or once the last settled):

  list search key
          each key's time from its sending through the X server until the
          probe answers with the box showing it: the list was filled again
          (the probe answers from the same event loop that does it)
  exit after only looking
          from the close until the process has ended, and which files of
          the data folder the exit wrote (goal: none)

A fourth start opens the Recipe Search view (its button clicked) and types
"Cascade" into its search text the same way:

  search view key
          each key's time to settle, as above: the search ran and its
          result list was filled again
  editor open from a result
          once idle, the first result is selected with a click and then
          double-clicked: from the double-click's sending until the probe
          answers with the recipe's editor shown (its ingredient list, and
          its name box holding the row's name)

The anchor, the smallest toolkit program that shows a frame with a virtual
list of 10,000 rows (bench/toolkit-anchor), is started the same way once
the display's one-time work is done:

  anchor start
          from its exec to the line it prints once its list has drawn
  anchor exit
          from its frame's close (Alt+F4) until the process has ended

and the program's start and exit are given over the anchor's (goals: a
start within 2x, an exit with nothing changed within 1.5x plus 0.2 s).

usage: bench-app.py <program> <data folder> <recipes> <work folder> <anchor>
"""

import os
import shutil
import socket
import subprocess
import sys
import time

MAIN_TITLE = "Zymora 2"
ANCHOR_TITLE = "Toolkit anchor"
START_PAGE_TITLE = "Getting Started"
# The id of every record view's list (VPanelDb::kListId); the first shown one
# is the Recipes list of the main window.
LIST = "#98"
START_LIMIT = 900.0
EXIT_LIMIT = 300.0
# A step of a brewer's work, from its input to what it shows.
STEP_LIMIT = 60.0
QUIET_SPAN = 1.0
IDLE_SHARE = 0.05
SAMPLE = 0.02
# The search box of a list's title, the Recipe Search view's button and its search text.
SEARCH_BOX = "#3558"
SEARCH_VIEW_BUTTON = "#8890"
SEARCH_TEXT = "#8880"
LIST_SEARCH = "ale"
SEARCH_VIEW_SEARCH = "Cascade"
# A recipe editor's ingredient list and name box.
EDITOR_INGREDIENTS = "#7182"
EDITOR_NAME = "#7174"
# Longer than the toolkit's double-click time: two clicks stay two.
CLICKS_APART = 0.6
OPEN_GOAL_S = 0.5
# A brewer's pace: about seven keys a second.
KEY_GAP = 0.15
# How long a click may take to give a control the keyboard before it is made again.
CLICK_AGAIN = 5.0
KEY_GOAL_MS = 100


class Probe:
    """One request in flight at a time, so each answer line is the last request's."""

    def __init__(self):
        self.ours, self.theirs = socket.socketpair()
        self.pending = b""

    def ask(self, request, deadline):
        self.ours.sendall(request.encode() + b"\n")
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"no answer to '{request}'")
            self.ours.settimeout(left)
            chunk = self.ours.recv(65536)
            if not chunk:
                raise ConnectionError("the program closed the probe")
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return line.decode(errors="replace").split("\t")


def processor_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime, the 14th and 15th fields, in clock ticks.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def status_kilobytes(pid, key):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def user_environment(home):
    runtime = os.path.join(home, ".run")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    keep = {k: v for k, v in os.environ.items() if not k.startswith(("ZYMORA_", "XDG_")) and k != "HOME"}
    keep.update(HOME=home, XDG_RUNTIME_DIR=runtime)
    return keep


def wait_for_window(program, probe, begun):
    deadline = begun + START_LIMIT
    while time.monotonic() < deadline:
        if program.poll() is not None:
            raise RuntimeError(f"the program ended at start-up ({program.returncode})")
        answer = probe.ask("top-levels", deadline)
        # Seven words a window: title, class, rectangle, modal.
        titles = answer[1::7] if answer[0] == "ok" else []
        if MAIN_TITLE in titles:
            rows = probe.ask("rows\t" + LIST, deadline)
            if rows[0] == "ok" and int(rows[1]) > 0:
                return time.monotonic() - begun, int(rows[1])
        time.sleep(SAMPLE)
    raise TimeoutError("the main window was not shown with its Recipes list filled")


def wait_for_idle(program, begun):
    """The moment after which a whole quiet span used under IDLE_SHARE of a processor."""
    samples = [(time.monotonic(), processor_seconds(program.pid))]
    deadline = begun + START_LIMIT
    while time.monotonic() < deadline:
        time.sleep(SAMPLE)
        samples.append((time.monotonic(), processor_seconds(program.pid)))
        while len(samples) > 1 and samples[-1][0] - samples[1][0] >= QUIET_SPAN:
            samples.pop(0)
        start, used = samples[0]
        now, used_now = samples[-1]
        if now - start >= QUIET_SPAN and used_now - used < IDLE_SHARE * (now - start):
            return start - begun
    raise TimeoutError("the program did not go idle")


def wait_for_start_page(probe):
    """Waits until the getting-started page, which opens once the main window stands in its place, has the keyboard.

    The page may come after the program has gone idle on a loaded machine
    (idle is judged by processor use, which a starved process also shows
    little of): a close request or a click meant for the main window would
    go to it.
    """
    deadline = time.monotonic() + STEP_LIMIT
    wait_until("the getting-started page did not come up with the keyboard",
               lambda: START_PAGE_TITLE in probe.ask("top-levels", deadline)[1::7]
               and active_window_title() == START_PAGE_TITLE, deadline, lambda: keyboard_state(probe))


def close_start_page(probe):
    """Closes the getting-started page with Escape, as a brewer does before working in the window.

    The page stands over the middle of the main window: a click meant for a
    control below it (the Recipes list's first row, the search view's text)
    would land on the page.
    """
    wait_for_start_page(probe)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "Escape"], check=True)
    deadline = time.monotonic() + STEP_LIMIT
    wait_until("the getting-started page did not close",
               lambda: START_PAGE_TITLE not in probe.ask("top-levels", deadline)[1::7]
               and active_window_title() == MAIN_TITLE, deadline, lambda: keyboard_state(probe))


def close_main_window(display_window):
    subprocess.run(["xdotool", "windowactivate", "--sync", display_window], check=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "alt+F4"], check=True)


def main_window_id(program):
    """The main window's id on the X server, once the window manager has put it there."""
    found = []

    def listed():
        search = subprocess.run(["xdotool", "search", "--all", "--pid", str(program.pid), "--name", f"^{MAIN_TITLE}$"],
                                capture_output=True, text=True)
        found[:] = search.stdout.split()
        return bool(found)

    wait_until("the main window is not on the X server", listed, time.monotonic() + STEP_LIMIT)
    return found[0]


def start(program_path, home, work):
    probe = Probe()
    begun = time.monotonic()
    program = subprocess.Popen([program_path, f"--automation-fd={probe.theirs.fileno()}"],
                               env=user_environment(home), pass_fds=[probe.theirs.fileno()],
                               stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "program.log"), "a"))
    probe.theirs.close()
    return program, probe, begun


def wait_until(what, condition, deadline, state=None):
    """Waits for the condition; on a timeout says what, and the state (a callable's text) it was left in."""
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(SAMPLE)
    raise TimeoutError(what + (f" ({state()})" if state else ""))


def keyboard_state(probe):
    """Where the keyboard is, as the program and the window manager see it: for a failure's message."""
    deadline = time.monotonic() + STEP_LIMIT
    return (f"focus {probe.ask('focus', deadline)[1:]}, active window '{active_window_title()}', "
            f"windows {probe.ask('top-levels', deadline)[1::7]}")


def active_window_title():
    found = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], capture_output=True, text=True)
    return found.stdout.strip() if found.returncode == 0 else None


def first_recipe_row(probe, rows, deadline):
    """The first row of the Recipes list that shows a recipe: a folder's row shows only its name."""
    for index in range(rows):
        row = probe.ask(f"row\t{LIST}\t{index}", deadline)
        if row[0] == "ok" and any(row[7:]):
            return index, row
    raise RuntimeError("the Recipes list shows no recipe")


def select_first_recipe(probe, rows, deadline):
    """Clicks the Recipes list's first row and goes down to its first recipe; the recipe's row."""
    index, _ = first_recipe_row(probe, rows, deadline)
    first = probe.ask(f"row\t{LIST}\t0", deadline)
    x, y, width, height = (int(word) for word in first[1:5])
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1"],
                   check=True)
    # The keyboard on the list in the active main window: the keys below go there.
    wait_until("the first row was not selected with the keyboard on its list",
               lambda: probe.ask(f"row\t{LIST}\t0", deadline)[5] == "1"
               and "#" + probe.ask("focus", deadline)[2] == LIST and active_window_title() == MAIN_TITLE, deadline,
               lambda: keyboard_state(probe))
    # Down to the recipe, which may lie below the rows in sight.
    for _ in range(index):
        subprocess.run(["xdotool", "key", "--clearmodifiers", "Down"], check=True)
    wait_until("the recipe's row was not selected", lambda: probe.ask(f"row\t{LIST}\t{index}", deadline)[5] == "1",
               deadline)
    return index


def delete_first_recipe(probe, rows):
    """Selects the Recipes list's first recipe, presses Delete and answers a question with Return."""
    deadline = time.monotonic() + EXIT_LIMIT
    select_first_recipe(probe, rows, deadline)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "Delete"], check=True)

    def deleted():
        count = probe.ask("rows\t" + LIST, deadline)
        if count[0] == "ok" and int(count[1]) == rows - 1:
            return True
        # A question (a native box, which the probe does not see) has the keyboard.
        title = active_window_title()
        if title is not None and title not in (MAIN_TITLE, START_PAGE_TITLE):
            subprocess.run(["xdotool", "key", "--clearmodifiers", "Return"], check=True)
        return False

    wait_until("the recipe was not deleted", deleted, deadline)


def watch_exit(program, probe, closing):
    """Asks the probe again as soon as it answers until the process ends; the longest wait for an answer."""
    deadline = closing + EXIT_LIMIT
    last = closing
    longest = 0.0
    while program.poll() is None:
        try:
            probe.ask("window\tstatusline", deadline)
        except (ConnectionError, OSError):
            break
        now = time.monotonic()
        longest = max(longest, now - last)
        last = now
    program.wait(timeout=max(1.0, deadline - time.monotonic()))
    ended = time.monotonic()
    return ended - closing, max(longest, ended - last)


def click_control(probe, key, deadline, takes_keyboard=True):
    """Clicks a control of the main window once it is shown and waits until it has the keyboard (a button takes none)."""
    def shown():
        answer = probe.ask("window\t" + key, deadline)
        return answer if answer[0] == "ok" and answer[5] == "1" else None
    def has_keyboard():
        return "#" + probe.ask("focus", deadline)[2] == key and active_window_title() == MAIN_TITLE
    # A click that came while a view just opened was still being laid out may
    # miss the control where it then stood: clicked again where it stands.
    while True:
        wait_until(f"the control {key} was not shown", lambda: shown() is not None, deadline)
        x, y, width, height = (int(word) for word in shown()[1:5])
        subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1"],
                       check=True)
        if not takes_keyboard:
            return
        try:
            wait_until(f"the control {key} did not take the keyboard", has_keyboard,
                       min(deadline, time.monotonic() + CLICK_AGAIN), lambda: keyboard_state(probe))
            return
        except TimeoutError:
            if time.monotonic() >= deadline:
                raise


def type_and_time_keys(probe, key, text, deadline):
    """Types the text into the focused control a key at a time; each key's seconds until the probe shows it."""
    times = []
    for count, letter in enumerate(text, 1):
        sent = time.monotonic()
        subprocess.run(["xdotool", "key", letter], check=True)
        wait_until(f"the control {key} does not show the key '{letter}'",
                   lambda: probe.ask("window\t" + key, deadline)[-1] == text[:count], deadline)
        settled = time.monotonic()
        times.append(settled - sent)
        time.sleep(max(0.0, KEY_GAP - (settled - sent)))
    return times


def table_files(folder):
    """Every file of the folder with its size and modification time."""
    found = {}
    for parent, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(parent, name)
            stat = os.stat(path)
            found[os.path.relpath(path, folder)] = (stat.st_size, stat.st_mtime_ns)
    return found


def data_folder(home):
    """Where the program looks when nothing names a folder: its folder in the documents folder, HOME without one."""
    return os.path.join(home, "Zymora2")


def files_written(before, folder):
    """The files of the folder that are new or changed since `before` (table_files) was taken."""
    after = table_files(folder)
    return sorted(name for name, state in after.items() if before.get(name) != state)


def written_line(written):
    return f"files written: {', '.join(written) if written else 'none'}"


def only_looking(program_path, home, work):
    """Selects a recipe, types a search into the list's box, closes: key times, exit time, files written."""
    program, probe, begun = start(program_path, home, work)
    try:
        _, rows = wait_for_window(program, probe, begun)
        wait_for_idle(program, begun)
        close_start_page(probe)
        window_id = main_window_id(program)
        deadline = time.monotonic() + EXIT_LIMIT
        select_first_recipe(probe, rows, deadline)
        wait_for_idle(program, time.monotonic())
        click_control(probe, SEARCH_BOX, deadline)
        keys = type_and_time_keys(probe, SEARCH_BOX, LIST_SEARCH, deadline)
        wait_for_idle(program, time.monotonic())
        before = table_files(data_folder(home))
        closing = time.monotonic()
        close_main_window(window_id)
        program.wait(timeout=EXIT_LIMIT)
        ended = time.monotonic() - closing
        return keys, ended, files_written(before, data_folder(home)), program.returncode
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def search_view_keys(program_path, home, work):
    """Opens the Recipe Search view and types a search into its text: each key's time to settle."""
    program, probe, begun = start(program_path, home, work)
    try:
        wait_for_window(program, probe, begun)
        wait_for_idle(program, begun)
        close_start_page(probe)
        deadline = time.monotonic() + STEP_LIMIT
        subprocess.run(["xdotool", "windowactivate", "--sync", main_window_id(program)], check=True)
        click_control(probe, SEARCH_VIEW_BUTTON, deadline, takes_keyboard=False)
        click_control(probe, SEARCH_TEXT, deadline)
        wait_for_idle(program, time.monotonic())
        keys = type_and_time_keys(probe, SEARCH_TEXT, SEARCH_VIEW_SEARCH, deadline)
        rows = int(probe.ask("rows\t" + LIST, deadline)[1])
        wait_for_idle(program, time.monotonic())
        return keys, rows, open_first_row(probe, deadline)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def open_first_row(probe, deadline):
    """Selects the first row of the shown list with a click, double-clicks it: seconds until its recipe's editor shows."""
    row = probe.ask(f"row\t{LIST}\t0", deadline)
    x, y, width, height = (int(word) for word in row[1:5])
    point = [str(x + width // 2), str(y + height // 2)]
    subprocess.run(["xdotool", "mousemove", "--sync", *point, "click", "1"], check=True)
    wait_until("the first result was not selected", lambda: probe.ask(f"row\t{LIST}\t0", deadline)[5] == "1",
               deadline)
    # Apart by more than the double-click time, so that the first click and the double-click stay apart.
    time.sleep(CLICKS_APART)
    subprocess.run(["xdotool", "click", "--repeat", "2", "--delay", "40", "1"], check=True)
    clicked = time.monotonic()

    def editor_shown():
        ingredients = probe.ask("window\t" + EDITOR_INGREDIENTS, deadline)
        name = probe.ask("window\t" + EDITOR_NAME, deadline)
        return ingredients[0] == "ok" and ingredients[5] == "1" and name[0] == "ok" and name[-1] in row[6:]

    wait_until("the recipe's editor was not shown", editor_shown, deadline)
    return time.monotonic() - clicked


def key_line(label, times):
    shown = " ".join(f"{seconds * 1000:.0f}" for seconds in times)
    return f"{label:<34}{max(times) * 1000:>12.0f}  {KEY_GOAL_MS} (slowest; each: {shown})"


def exit_after_one_edit(program_path, home, work):
    program, probe, begun = start(program_path, home, work)
    try:
        _, rows = wait_for_window(program, probe, begun)
        wait_for_idle(program, begun)
        close_start_page(probe)
        window_id = main_window_id(program)
        delete_first_recipe(probe, rows)
        closing = time.monotonic()
        close_main_window(window_id)
        return watch_exit(program, probe, closing) + (program.returncode,)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def first_start_on_this_display(program_path, home, work):
    """Starts the program up to its window and closes it: the X server's one-time work is done."""
    program, probe, begun = start(program_path, home, work)
    try:
        wait_for_window(program, probe, begun)
        # Closed as the timed start is: once the windows that follow the main one are up.
        wait_for_idle(program, begun)
        wait_for_start_page(probe)
        close_main_window(main_window_id(program))
        program.wait(timeout=EXIT_LIMIT)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def time_anchor(anchor_path, home):
    """The anchor's start to its list drawn, and its exit from the close, in seconds."""
    begun = time.monotonic()
    anchor = subprocess.Popen([anchor_path], env=user_environment(home), stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    try:
        if anchor.stdout.readline().strip() != "shown":
            raise RuntimeError("the anchor ended before its list was drawn")
        shown = time.monotonic() - begun
        found = subprocess.run(["xdotool", "search", "--sync", "--all", "--pid", str(anchor.pid), "--name",
                                f"^{ANCHOR_TITLE}$"], capture_output=True, text=True, timeout=STEP_LIMIT)
        closing = time.monotonic()
        close_main_window(found.stdout.split()[0])
        anchor.wait(timeout=EXIT_LIMIT)
        return shown, time.monotonic() - closing
    finally:
        if anchor.poll() is None:
            anchor.kill()
            anchor.wait()


def run(program_path, data, recipes, work, anchor_path):
    home = os.path.join(work, "home")
    shutil.rmtree(home, ignore_errors=True)
    shutil.copytree(data, data_folder(home))
    first_start_on_this_display(program_path, home, work)
    anchor_start, anchor_exit = time_anchor(anchor_path, home)
    program, probe, begun = start(program_path, home, work)
    try:
        window, rows = wait_for_window(program, probe, begun)
        idle = wait_for_idle(program, begun)
        wait_for_start_page(probe)
        peak = status_kilobytes(program.pid, "VmHWM") * 1024
        resident = status_kilobytes(program.pid, "VmRSS") * 1024
        window_id = main_window_id(program)
        before = table_files(data_folder(home))
        closing = time.monotonic()
        close_main_window(window_id)
        program.wait(timeout=EXIT_LIMIT)
        ended = time.monotonic() - closing
        unchanged_written = files_written(before, data_folder(home))
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    list_keys, looking_exit, written, looking_status = only_looking(program_path, home, work)
    print(key_line(f"list search key, '{LIST_SEARCH}' (ms)", list_keys), flush=True)
    search_keys, results, editor_open = search_view_keys(program_path, home, work)
    edited_exit, unanswered, edited_status = exit_after_one_edit(program_path, home, work)
    load = " ".join(open("/proc/loadavg").read().split()[:3])
    print(f"{os.cpu_count()} processors, load average {load}")
    print(f"recipes {recipes}; the Recipes list shows {rows} rows; exit status {program.returncode}")
    print(f"{'figure':<34}{'value':>12}  goal")
    print(f"{'start to window (s)':<34}{window:>12.2f}  2.5 (10,000 recipes)")
    print(f"{'start to idle (s)':<34}{idle:>12.2f}")
    print(f"{'peak memory (MB)':<34}{peak / 1e6:>12.1f}")
    print(f"{'memory held when idle (MB)':<34}{resident / 1e6:>12.1f}")
    print(f"{'exit, nothing changed (s)':<34}{ended:>12.2f}  1; {written_line(unchanged_written)}")
    print(f"{'anchor start to window (s)':<34}{anchor_start:>12.2f}")
    print(f"{'anchor exit (s)':<34}{anchor_exit:>12.2f}")
    print(f"{'start over the anchor':<34}{window / anchor_start:>12.2f}  2")
    print(f"{'exit over the anchor':<34}{ended / anchor_exit:>12.2f}  "
          f"exit within {1.5 * anchor_exit + 0.2:.2f} s (1.5x the anchor's plus 0.2 s)")
    print(key_line(f"list search key, '{LIST_SEARCH}' (ms)", list_keys))
    print(f"{'exit after only looking (s)':<34}{looking_exit:>12.2f}  " + written_line(written))
    print(key_line(f"search view key, '{SEARCH_VIEW_SEARCH}' (ms)", search_keys) + f"; {results} results")
    print(f"{'editor open from a result (s)':<34}{editor_open:>12.2f}  {OPEN_GOAL_S}")
    print(f"{'exit after one edit (s)':<34}{edited_exit:>12.2f}")
    print(f"{'  longest unanswered (s)':<34}{unanswered:>12.2f}")
    print(f"{'start to window per recipe (ms)':<34}{window * 1000 / recipes:>12.3f}  flat within 1.5x")
    print(f"{'exit per recipe (ms)':<34}{ended * 1000 / recipes:>12.3f}  flat within 1.5x")
    if edited_status != 0:
        print(f"the exit after one edit ended with status {edited_status}")
    if looking_status != 0:
        print(f"the exit after only looking ended with status {looking_status}")
    return 0 if program.returncode == 0 and edited_status == 0 and looking_status == 0 else 1


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    sys.exit(run(sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]))
