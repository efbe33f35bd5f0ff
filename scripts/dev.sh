#!/usr/bin/env bash
# Zymora developer entry point.
#   scripts/dev.sh run    install what is missing, build, start the application
#   scripts/dev.sh online as run, beside the stand-ins of the recipe-sharing service, with a
#                         sample account of three shared recipes (its login is printed), and
#                         of the update server, which names a newer version, on 127.0.0.1
#   scripts/dev.sh test   install what is missing (and the de_DE.UTF-8 locale the file
#                         tests run under once more), check the format, replay each fuzz
#                         target's corpus, build with sanitizers and run every test
#   scripts/dev.sh format apply .clang-format to every C++ file of the tree
#   scripts/dev.sh bench  install what is missing, build the benchmark program in Release
#                         and run it (arguments go to the program; README.md says more)
#   scripts/dev.sh bench-app [--recipes=N] [--keep] [--program=PATH]
#                         build the program in Release and time its start, idle, peak
#                         memory and exit on the benchmark's data folder (README.md)
#   scripts/dev.sh fuzz [seconds [target ...]]
#                         explore with each fuzz target, or the named ones, for a while
#                         (300 s unless told)
#   scripts/dev.sh screenshots
#                         build, then remake the pictures in docs/pictures from the
#                         program on a generated data folder, each on a screen of its own
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc)"
PACKAGES=(
  build-essential cmake ccache pkg-config
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libcurl4-openssl-dev libsodium-dev zlib1g-dev
  libcanberra-dev
  # printing web pages: GTK's print settings handed to WebKit's print operation
  libwebkit2gtk-4.0-dev
  libgtest-dev clang libclang-rt-14-dev clang-format libbenchmark-dev libxml2-dev libpugixml-dev
  xvfb xauth locales libxtst-dev libgtk-3-dev
  # the window tests' window manager, the X tools that look at their screen,
  # and the PDF tools that read what they print
  openbox x11-utils poppler-utils
  # the desktop icon theme that draws the common actions (and its SVG loader)
  adwaita-icon-theme librsvg2-common
  # the loopback stand-ins of the online services, and their throwaway certificates
  libcpp-httplib-dev openssl
  # bench-app: its driver, and the key that closes the window
  python3 xdotool
)

# The file-format tests run again under this locale, whose decimal mark is a comma.
TEST_LOCALE="de_DE.UTF-8"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_dependencies() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
}

# Generates the test locale when the machine lacks it (Debian's locales package
# holds the sources; /etc/locale.gen lists what locale-gen makes).
generate_test_locale() {
  local wanted="${TEST_LOCALE,,}"
  wanted="${wanted/utf-8/utf8}"
  locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | grep -qx "$wanted" && return 0
  echo "Generating the locale $TEST_LOCALE"
  as_root sed -i "s/^# *\($TEST_LOCALE UTF-8\)/\1/" /etc/locale.gen
  grep -q "^$TEST_LOCALE UTF-8" /etc/locale.gen || echo "$TEST_LOCALE UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
}

# configure_and_build <build dir> <cmake args...>; BUILD_TARGETS, when set,
# names the targets to build instead of all.
configure_and_build() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$ROOT/$dir" "$@" >/dev/null
  # shellcheck disable=SC2086 # the targets are words
  cmake --build "$ROOT/$dir" -j "$JOBS" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
}

run_app() {
  configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZY_BUILD_TESTS=OFF
  # The program's place in the build tree; a test of the test command
  # (tests/gui/shell/RunCommandTest.cpp) reads it here and starts it.
  exec "$ROOT/build/Zymora2/shell/Zymora2" "$@"
}

# start_standin <output file> <lines> <program> <arguments...>: starts a
# stand-in in the background and waits until it has printed that many lines
# (its base URL first). Its process id joins STANDIN_PIDS, which the exit trap
# of run_online ends (globals: the trap runs after the function returned).
STANDIN_PIDS=()
start_standin() {
  local output="$1" lines="$2"; shift 2
  "$@" >"$output" &
  local pid=$!
  STANDIN_PIDS+=("$pid")
  local waited=0
  while [ "$(wc -l <"$output")" -lt "$lines" ]; do
    kill -0 "$pid" 2>/dev/null || { echo "The stand-in $1 did not start" >&2; exit 1; }
    [ "$waited" -lt 100 ] || { echo "The stand-in $1 did not answer" >&2; exit 1; }
    sleep 0.1
    waited=$((waited + 1))
  done
}

# The program beside the stand-ins (standins/) of the sharing service and of
# the update server, which serve HTTPS with throwaway certificates; the
# program trusts their authority for this run only. The update server serves a
# copy of standins/update-sample, whose version file names a newer version and
# whose add-on list offers two hop add-ons.
# The stand-ins end with the program.
run_online() {
  configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZY_BUILD_TESTS=OFF -DZY_BUILD_STANDINS=ON
  local certificates="$ROOT/build/standin-certificates"
  "$ROOT/standins/make-certificates.sh" "$certificates"
  ONLINE_WORK="$(mktemp -d)"
  trap 'kill "${STANDIN_PIDS[@]}" 2>/dev/null; rm -rf "$ONLINE_WORK"' EXIT
  local work="$ONLINE_WORK"
  start_standin "$work/sharing.txt" 3 "$ROOT/build/standins/zy_sharing_standin" "$certificates"
  cp -r "$ROOT/standins/update-sample" "$work/updates"
  start_standin "$work/update.txt" 1 "$ROOT/build/standins/zy_update_standin" "$work/updates" "$certificates"
  local url user password update_url
  url="$(sed -n 1p "$work/sharing.txt")"
  user="$(sed -n 2p "$work/sharing.txt")"
  password="$(sed -n 3p "$work/sharing.txt")"
  update_url="$(sed -n 1p "$work/update.txt")"
  sed -i "s|@BASE_URL@|$update_url|" "$work/updates/version_mac64new.txt"
  echo "Recipe-sharing stand-in at $url"
  echo "Log in with user name \"$user\" and password \"$password\""
  echo "Update server stand-in at $update_url (Help, Check for Updates; File, Add-ons)"
  ZYMORA_CLOUD_URL="$url" ZYMORA_UPDATE_URL="$update_url" ZYMORA_CA_FILE="$certificates/ca.pem" \
    "$ROOT/build/Zymora2/shell/Zymora2" "$@"
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Every GUI test case starts an Xvfb and a window manager of its own
# (tests/support/gui/own-display.sh).
run_tests() {
  configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DZY_SANITIZE=ON
  ctest --test-dir "$ROOT/build-asan" --output-on-failure -j "$JOBS"
}

# The benchmark program alone, optimised; never part of the test command.
run_bench() {
  cmake -S "$ROOT" -B "$ROOT/build-bench" -DCMAKE_BUILD_TYPE=Release -DZY_BUILD_TESTS=OFF -DZY_BUILD_APP=OFF \
    -DZY_BUILD_BENCH=ON >/dev/null
  cmake --build "$ROOT/build-bench" -j "$JOBS" --target zy_bench
  exec "$ROOT/build-bench/bench/zy_bench" "$@"
}

# The built program started as a brewer starts it, timed on the benchmark's
# data folder (scripts/bench-app.py says what each figure is). --keep makes
# the folder once in build-release/bench-app-data/ and reuses it; --program
# times another build of the program (an older one, to compare).
run_bench_app() {
  local recipes=10000 keep=0 program=""
  for argument in "$@"; do
    case "$argument" in
      --recipes=*) recipes="${argument#--recipes=}" ;;
      --keep) keep=1 ;;
      --program=*) program="${argument#--program=}" ;;
      *) echo "usage: $0 bench-app [--recipes=N] [--keep] [--program=PATH]" >&2; exit 2 ;;
    esac
  done
  local build="$ROOT/build-release"
  cmake -S "$ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZY_BUILD_TESTS=OFF -DZY_BUILD_APP=ON \
    -DZY_BUILD_BENCH=ON >/dev/null
  cmake --build "$build" -j "$JOBS" --target zy_make_data_folder zy_toolkit_anchor $([ -n "$program" ] || echo Zymora2)
  [ -n "$program" ] || program="$build/Zymora2/shell/Zymora2"
  local work data
  work="$(mktemp -d)"
  # Expanded now: the function's locals are gone when the exit trap runs.
  trap "rm -rf '$work'" EXIT
  if [ "$keep" -eq 1 ]; then
    data="$build/bench-app-data/recipes-$recipes"
  else
    data="$work/data"
  fi
  if [ ! -d "$data" ]; then
    echo "Generating the benchmark's data folder of $recipes recipes in $data"
    # Under another name until whole, so that --keep never reuses a half-made folder.
    "$build/datagen/zy_make_data_folder" "$data.part" --benchmark --recipes="$recipes"
    mv "$data.part" "$data"
  fi
  "$ROOT/tests/support/gui/own-display.sh" python3 "$ROOT/scripts/bench-app.py" "$program" "$data" "$recipes" "$work" \
    "$build/bench/zy_toolkit_anchor"
}

# libFuzzer needs clang: the core library and the fuzz targets get a build of
# their own (tests/fuzz/CMakeLists.txt). The test command replays each
# target's corpus; `fuzz [seconds [target ...]]` explores anew from it, each
# target (or each one named) for the given time (300 s unless told).
build_fuzz() {
  configure_and_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZY_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "$@"
}

run_fuzz() {
  build_fuzz
  ctest --test-dir "$ROOT/build-fuzz" --output-on-failure -j "$JOBS"
}

explore_fuzz() {
  local seconds="${1:-300}" targets="[a-z_]+"
  [ "$#" -gt 0 ] && shift
  if [ "$#" -gt 0 ]; then
    targets="($(IFS='|'; echo "$*"))"
  fi
  build_fuzz -DZY_FUZZ_SECONDS="$seconds"
  ctest --test-dir "$ROOT/build-fuzz" -C Explore -R "^${targets}_explore\$" --output-on-failure -j "$JOBS"
}

# The documentation's pictures: the program started on a generated data
# folder (the scenario suite's, seed 7) under an empty HOME, without any
# online service, on a laptop's screen of its own (the main window's first
# size fits on it whole) with the window tests' window manager, and driven
# there through the mouse and keys by zy_doc_pictures (tests/gui/pictures/),
# which saves each window once it holds still. They replace those in
# docs/pictures only when every one was taken.
PICTURES="$ROOT/docs/pictures"
PICTURE_SCREEN="1440x900x24"
take_pictures() {
  local started=$SECONDS
  BUILD_TARGETS="zy_doc_pictures zy_make_data_folder" \
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZY_BUILD_TESTS=ON
  PICTURES_WORK="$(mktemp -d)"
  trap 'rm -rf "$PICTURES_WORK"' EXIT
  local work="$PICTURES_WORK" driver="$ROOT/build/tests/zy_doc_pictures"
  "$ROOT/build/datagen/zy_make_data_folder" "$work/data" --recipes=300 --seed=7
  local cases
  cases="$("$driver" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')"
  for picture in $cases; do
    echo "Taking $picture"
    ZY_DISPLAY_SCREEN="$PICTURE_SCREEN" ZY_PICTURES_DATA="$work/data" ZY_PICTURES_DIR="$work/taken" \
      TZ=UTC LC_ALL=C.UTF-8 "$ROOT/tests/support/gui/own-display.sh" "$driver" --gtest_filter="$picture" \
      >"$work/log" 2>&1 || { cat "$work/log" >&2; echo "The picture $picture was not taken" \
        "(build/tests/screenshots has the screen at the step that failed)" >&2; exit 1; }
  done
  mkdir -p "$PICTURES"
  cp "$work"/taken/*.png "$PICTURES/"
  ls -l "$PICTURES"
  echo "The pictures took $((SECONDS - started)) s"
}

# The C++ files of the tree (tracked and new, not ignored).
cpp_files() {
  git -C "$ROOT" ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sed "s|^|$ROOT/|"
}

format_tree() {
  cpp_files | xargs -r clang-format -i
}

# Fails with the list of files that drift from .clang-format.
check_format() {
  local drifting=()
  while IFS= read -r file; do
    [ -f "$file" ] || continue
    clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || drifting+=("${file#"$ROOT"/}")
  done < <(cpp_files)
  if [ "${#drifting[@]}" -gt 0 ]; then
    echo "These files drift from .clang-format (scripts/dev.sh format fixes them):" >&2
    printf '  %s\n' "${drifting[@]}" >&2
    return 1
  fi
}

# Member functions that nothing calls are removed; the script names any new one.
check_unused_members() {
  python3 "$ROOT/scripts/unused-members.py" "$ROOT"
}

case "${1:-}" in
  run)  shift; install_dependencies; run_app "$@" ;;
  online) shift; install_dependencies; run_online "$@" ;;
  test) install_dependencies; generate_test_locale; check_format; check_unused_members; run_fuzz; run_tests ;;
  format) install_dependencies; format_tree ;;
  bench) shift; install_dependencies; run_bench "$@" ;;
  bench-app) shift; install_dependencies; run_bench_app "$@" ;;
  fuzz) shift; install_dependencies; explore_fuzz "$@" ;;
  deps) install_dependencies; generate_test_locale ;;
  screenshots) install_dependencies; take_pictures ;;
  *) echo "usage: $0 run|online|test|format|bench|bench-app|fuzz|screenshots|deps" >&2; exit 2 ;;
esac
