#!/bin/bash
# One Wine session for a whole test run: an Xvfb without a window manager, a fresh prefix
# set up for the tests, and a persistent wineserver, so each test starts programs at once.
#   wine_session.sh start DIR [desktop]
#                                 make it (DIR is emptied first); with desktop every program
#                                 runs in Wine's own desktop window, where Wine manages the
#                                 windows, activation and z-order as Windows does
#   wine_session.sh run DIR CMD   run CMD with the session's DISPLAY and Wine environment
#   wine_session.sh stop DIR      end the wineserver and the X server
#   wine_session.sh list DIR EXE  print the full names of the gtest exe's tests, one a line,
#                                 read without a display in a prefix of its own in DIR
set -euo pipefail

action=$1
dir=$(realpath -m "$2")
shift 2
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

session_environment() {
  export DISPLAY=":$(cat "$dir/display")"
  # A test may run in the plain prefix instead (see start).
  export WINEPREFIX="${GLIMMERFALL_WINE_PREFIX:-$dir/prefix}"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # Without a window manager and with Managed=N nothing else gets between the tests and X.
  unset WAYLAND_DISPLAY XDG_RUNTIME_DIR
}

# Wine takes the user's UI language from LC_MESSAGES, once the C library has the locale:
# Japanese, as on a Japanese Windows, unless a test asks for another of the session's
# locales. They alone are on LOCPATH, so the other categories stay in the built-in C.
run_in_language() {
  exec env -u LC_ALL -u LANG -u LANGUAGE LOCPATH="$dir/locales" \
    LC_MESSAGES="${GLIMMERFALL_WINE_MESSAGES:-ja_JP.UTF-8}" "$@"
}

# The locales of the UI languages the tests run in, made here for the session alone.
make_locales() {
  mkdir -p "$1"
  local locale pids=()
  for locale in ja_JP en_US de_DE fr_FR es_ES pt_BR zh_CN it_IT; do
    localedef -c -i "$locale" -f UTF-8 "$1/$locale.UTF-8" >>"$dir/locales.log" 2>&1 &
    pids+=($!)
  done
  # Not a bare wait: the X server runs in the background too.
  wait "${pids[@]}" || true
}

# The registry settings: unmanaged X windows (every hide or destroy of a managed popup
# stalls about 2 s), the Japanese UI fonts mapped to the IPA fonts, and captions in a
# Japanese font, as on a Japanese Windows (Wine's bold Tahoma finds no Japanese glyphs).
# With "plain" only the first, for a prefix whose fonts are as Wine makes them.
write_registry() {
  python3 - "$1" "${2:-}" <<'PY'
import struct
import sys
replacements = {
    "MS UI Gothic": "IPAPGothic",
    "MS Gothic": "IPAGothic",
    "ＭＳ ゴシック": "IPAGothic",
    "MS PGothic": "IPAPGothic",
    "ＭＳ Ｐゴシック": "IPAPGothic",
    "MS Mincho": "IPAMincho",
    "ＭＳ 明朝": "IPAMincho",
    "MS PMincho": "IPAPMincho",
    "ＭＳ Ｐ明朝": "IPAPMincho",
    "Times New Roman": "Liberation Serif",
}
def logfont(height, weight, charset, face):
    data = struct.pack("<5i8B", height, 0, 0, 0, weight, 0, 0, 0, charset, 0, 0, 0, 0x22)
    data += face.encode("utf-16-le").ljust(64, b"\0")
    return "hex:" + ",".join("%02x" % b for b in data)
lines = ["Windows Registry Editor Version 5.00", "",
         r"[HKEY_CURRENT_USER\Software\Wine\X11 Driver]", '"Managed"="N"', ""]
if sys.argv[2] == "plain":
    with open(sys.argv[1], "w", encoding="utf-16") as out:
        out.write("\r\n".join(lines) + "\r\n")
    sys.exit(0)
lines += [r"[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]"]
lines += ['"%s"="%s"' % item for item in replacements.items()]
# A program that crashes fails its test at once instead of waiting in a dialog that
# would also stand in the way of the tests after it.
lines += ["", r"[HKEY_CURRENT_USER\Software\Wine\WineDbg]", '"ShowCrashDialog"=dword:00000000']
lines += ["", r"[HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics]",
          '"CaptionFont"=' + logfont(-12, 700, 128, "MS UI Gothic")]
with open(sys.argv[1], "w", encoding="utf-16") as out:
    out.write("\r\n".join(lines) + "\r\n")
PY
}

start() {
  local mode=${1:-}
  stop  # what an interrupted run left behind
  rm -rf "$dir"
  mkdir -p "$dir"
  # -displayfd reports the display number once the server is ready; Xvfb picks a free one,
  # or GLIMMERFALL_X_DISPLAYS=FIRST-LAST gives the range to take the first free one from.
  local numbers=("")
  if [ -n "${GLIMMERFALL_X_DISPLAYS:-}" ]; then
    [[ "$GLIMMERFALL_X_DISPLAYS" =~ ^([0-9]+)-([0-9]+)$ ]] ||
      { echo "GLIMMERFALL_X_DISPLAYS: '$GLIMMERFALL_X_DISPLAYS' is not FIRST-LAST" >&2; exit 2; }
    mapfile -t numbers < <(seq -f ':%g' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}")
  fi
  for number in "${numbers[@]}"; do
    # shellcheck disable=SC2086  # no number: Xvfb's own choice
    Xvfb $number -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$dir/display" \
      >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    for _ in $(seq 100); do
      [ -s "$dir/display" ] && break
      kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null || break  # the number is in use
      sleep 0.1
    done
    [ -s "$dir/display" ] && break
  done
  [ -s "$dir/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

  make_locales "$dir/locales"
  session_environment
  # Beside the session's prefix, made at the same time: one with Wine's own font settings.
  (
    export WINEPREFIX="$dir/plain-prefix"
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot -i >"$dir/plain-wineboot.log" 2>&1
    write_registry "$dir/plain.reg" plain
    "$wine" regedit /S "$dir/plain.reg" >>"$dir/plain-wineboot.log" 2>&1
  ) &
  local plain=$!
  mkdir -p "$WINEPREFIX"
  "$wineserver" -p >/dev/null 2>&1
  "$wine" wineboot -i >"$dir/wineboot.log" 2>&1
  # As explorer /desktop=Glimmerfall,1920x1080 does, for every program of the prefix.
  if [ "$mode" = desktop ]; then
    printf '%s\r\n' "Windows Registry Editor Version 5.00" "" \
      '[HKEY_CURRENT_USER\Software\Wine\Explorer]' '"Desktop"="Glimmerfall"' "" \
      '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]' '"Glimmerfall"="1920x1080"' \
      >"$dir/desktop.reg"
    "$wine" regedit /S "$dir/desktop.reg" >>"$dir/wineboot.log" 2>&1
  fi
  # A program that waits forever keeps the desktop process alive between the tests: once
  # it has gone, the next program to open a window waits 10 s for a new one.
  # In Wine's own desktop it also holds the desktop window, which would else be made by the
  # first test and keep that test's output open.
  mkfifo "$dir/hold"
  sleep infinity >"$dir/hold" 2>/dev/null &
  echo $! >"$dir/hold.pid"
  local holder=()
  [ "$mode" = desktop ] && holder=(explorer /desktop=Glimmerfall,1920x1080)
  "$wine" "${holder[@]}" cmd.exe /k <"$dir/hold" >/dev/null 2>&1 &
  write_registry "$dir/session.reg"
  "$wine" regedit /S "$dir/session.reg" >>"$dir/wineboot.log" 2>&1
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  wait "$plain"
  echo "Wine session on $DISPLAY in $dir"
}

stop() {
  [ -f "$dir/display" ] || return 0
  session_environment
  "$wineserver" -k 2>/dev/null || true
  WINEPREFIX="$dir/plain-prefix" "$wineserver" -k 2>/dev/null || true
  for pid in hold xvfb; do
    [ -f "$dir/$pid.pid" ] && kill "$(cat "$dir/$pid.pid")" 2>/dev/null || true
    rm -f "$dir/$pid.pid"
  done
}

# gtest lists "Suite." lines, each followed by "  Test" lines (parameters after a #).
list() {
  mkdir -p "$dir"
  WINEPREFIX="$dir" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY= \
    "$wine" "$1" --gtest_list_tests >"$dir/listed" 2>"$dir/list.log"
  WINEPREFIX="$dir" "$wineserver" -k 2>/dev/null || true
  awk '{ sub(/\r$/, "") } /^[^ ].*\.$/ { suite = $1 } /^  [^ ]/ { print suite $1 }' "$dir/listed"
}

case "$action" in
  start) start "$@" ;;
  run) session_environment; run_in_language "$@" ;;
  stop) stop ;;
  list) list "$@" ;;
  *) echo "usage: $0 start|run|stop|list DIR [CMD...|EXE]" >&2; exit 2 ;;
esac
