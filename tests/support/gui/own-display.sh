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
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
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
# still connecting.
Xvfb -displayfd 3 -auth "$dir/auth" -nolisten tcp -noreset -screen 0 1600x1200x24 3>"$dir/ready" 2>"$dir/log" &
server=$!
display=""
read -r display <"$dir/ready"
if [ -z "$display" ]; then
  echo "own-display.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
xauth -q -f "$dir/auth" add ":$display" . "$cookie" || exit 1

# The case talks to its X server and nothing else: no accessibility bridge,
# which would look for a session bus and try to start one, and settings kept
# in memory rather than in the desktop's settings store.
export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
DISPLAY=":$display" XAUTHORITY="$dir/auth" "$@"
