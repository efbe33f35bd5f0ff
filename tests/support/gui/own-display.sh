#!/usr/bin/env bash
# CTest runs every GUI test case through this script (the suite's
# CROSSCOMPILING_EMULATOR): the case gets an Xvfb of its own, so that no two
# test programs share a screen, a stacking order, the input focus or a grab,
# and no screenshot shows another program's window. Listing the tests needs
# no display.
set -uo pipefail

case " $* " in
*" --gtest_list_tests "*) exec "$@" ;;
esac

dir="$(mktemp -d "${TMPDIR:-/tmp}/zy-display.XXXXXX")" || exit 1
server=""
manager=""
# Ends a helper process; one that has not gone 10 s after being asked is
# killed, so that a stuck helper never holds up the case's end.
stop() {
  kill "$1" 2>/dev/null
  for _ in $(seq 1 200); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$1" 2>/dev/null; then
    echo "own-display.sh: $2 did not end when asked; killed" >&2
    kill -KILL "$1" 2>/dev/null
  fi
  wait "$1" 2>/dev/null
}
cleanup() {
  [ -z "$manager" ] || stop "$manager" "the window manager"
  [ -z "$server" ] || stop "$server" "the X server"
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The server takes every cookie of its file; a client looks its display up.
cookie="$(mcookie)"
: >"$dir/auth"
xauth -q -f "$dir/auth" add :0 . "$cookie" || exit 1
mkfifo "$dir/ready" || exit 1
# -displayfd: the server takes a free display number and writes it when ready.
# -noreset: a server resets when its last client leaves and drops the clients
# still connecting. ZY_DISPLAY_SCREEN gives another screen than the suite's
# (the documentation's pictures are taken on a laptop's).
screen="${ZY_DISPLAY_SCREEN:-1600x1200x24}"
Xvfb -displayfd 3 -auth "$dir/auth" -nolisten tcp -noreset -screen 0 "$screen" 3>"$dir/ready" 2>"$dir/log" &
server=$!
display=""
read -r display <"$dir/ready"
if [ -z "$display" ]; then
  echo "own-display.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
xauth -q -f "$dir/auth" add ":$display" . "$cookie" || exit 1

export DISPLAY=":$display" XAUTHORITY="$dir/auth"

# The window manager keeps its settings and caches in the case's folder, and
# reads Debian's default configuration. It manages windows once it has set
# the root window's _NET_SUPPORTING_WM_CHECK.
XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" XDG_DATA_HOME="$dir/data" \
  openbox --sm-disable >"$dir/wm-log" 2>&1 &
manager=$!
for _ in $(seq 1 500); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  if ! kill -0 "$manager" 2>/dev/null; then
    manager=""
    break
  fi
  sleep 0.01
done
if [ -z "$manager" ] || ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  echo "own-display.sh: the window manager did not start:" >&2
  cat "$dir/wm-log" >&2
  exit 1
fi

# The case talks to its X server and nothing else: no accessibility bridge,
# which would look for a session bus and try to start one, and settings kept
# in memory rather than in the desktop's settings store.
export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
"$@"
