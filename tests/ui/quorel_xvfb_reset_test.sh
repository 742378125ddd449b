#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real quorel program started again and again on a bare Xvfb without -noreset, as xvfb-run
# and `Xvfb :1 &` start it: such a server resets when its last client leaves and turns the next
# one away meanwhile, so a display check that let go of its connection before the toolkit had
# one made the toolkit abort ("could not connect to display", exit 134) in about a third of
# starts. Each start must open Form1 and, its window closed as a close box would, end with 0.
#
#   quorel_xvfb_reset_test.sh QUOREL QUOREL_X11_PROBE
#
# QUOREL_RESET_STARTS  how many starts (default 40)
set -euo pipefail
quorel="$(realpath "$1")"
probe="$(realpath "$2")"
starts="${QUOREL_RESET_STARTS:-40}"

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done

work="$(mktemp -d)"
server_pid=""
quorel_pid=""
cleanup() {
  [ -n "$quorel_pid" ] && kill "$quorel_pid" 2>/dev/null
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Xvfb picks a free display itself and writes its number once it accepts clients; no -noreset.
# A large screen makes each reset take longer and the fault show more often: the program with a
# check that let go early aborted within 40 starts in 8 of 10 runs here, about once in 30 starts.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 3840x2160x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server_pid=$!
read -r -t 20 display_number <&"$display_fd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display_number"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
echo "Xvfb $DISPLAY without -noreset, $starts starts"

# The server resets once the last client of the start before has gone; a moment lets it finish.
settle() {
  sleep 0.2
}

for ((start = 1; start <= starts; ++start)); do
  settle
  (cd "$work" && exec "$quorel") >"$work/quorel.log" 2>&1 &
  quorel_pid=$!
  # No client of the test's own connects until the toolkit has connected (its thread that reads
  # the X connection is there): one would keep the server from resetting and hide the fault.
  deadline=$((SECONDS + 30))
  until grep -qx QXcbEventQueue "/proc/$quorel_pid/task/"*/comm 2>/dev/null; do
    if ! kill -0 "$quorel_pid" 2>/dev/null; then
      status=0
      wait "$quorel_pid" || status=$?
      fail "start $start: quorel ended with $status before it connected: $(cat "$work/quorel.log")"
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "start $start: quorel did not connect within 30 s"
    sleep 0.02
  done
  window=""
  while [ -z "$window" ]; do
    kill -0 "$quorel_pid" 2>/dev/null || fail "start $start: quorel ended: $(cat "$work/quorel.log")"
    [ "$SECONDS" -lt "$deadline" ] || fail "start $start: Form1 did not open within 30 s"
    window="$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1)" || true
    [ -z "$window" ] && sleep 0.1
  done
  "$probe" close "$window"
  deadline=$((SECONDS + 30))
  while kill -0 "$quorel_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "start $start: quorel did not end after its window was closed"
    sleep 0.05
  done
  status=0
  wait "$quorel_pid" || status=$?
  quorel_pid=""
  [ "$status" = 0 ] || fail "start $start: quorel ended with $status after its window was closed: $(cat "$work/quorel.log")"
done
echo "PASS: $starts starts, each opened Form1 and ended with 0 when it was closed"
