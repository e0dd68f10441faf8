#!/bin/sh
# A session played in the window and recorded with --record replays in the headless
# runner to the same game: the window's closing figures (outcome, frames, day,
# money, earnings, happiness, cars served and failed) equal the replay's summary.
# The session is the autoplayer's first game minute of level 3, which it plays
# through the pointer: roads, pans, a store placed and set, the upgrade panel.
#   record_replay.sh TOWNLINK TOWNLINK_SIM RUN_UNDER_XVFB WORK_FOLDER
# Exits 77 (skipped) only when xvfb-run is not installed.
set -eu
townlink=$1 sim=$2 xvfb=$3 work=$4
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
level=3 seed=7 frames=3600
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "record_replay: $*" >&2
  exit 1
}

record() {
  rm -rf "$work/window-data" "$work/session.txt"
  "$xvfb" "$townlink" --level $level --seed $seed --autoplay --frames $frames --size 1280x720 \
    --record "$work/session.txt" --data-dir "$work/window-data" 2>"$work/window.log"
}
# Under the sanitizers, the leak checker's own stop-the-world tracer often crashes at
# the exit of this long window run while the driver's threads wind down
# ("LeakSanitizer has encountered a fatal error"): not a leak report and not the
# game's fault. That one failure gets one more run without the exit leak check (the
# window tests still check the window's code for leaks). Any other failure fails.
if ! record; then
  grep -q 'LeakSanitizer has encountered a fatal error' "$work/window.log" ||
    fail "the window run failed: $(tail -5 "$work/window.log")"
  echo "record_replay: the leak checker itself crashed at exit; recording once more without it" >&2
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" record ||
    fail "the window run failed: $(tail -5 "$work/window.log")"
fi
window=$(sed -n 's/^\[info\] townlink: \(level [0-9]*, [a-z]*, frame .*\)$/\1/p' "$work/window.log" | tail -1)
[ -n "$window" ] || fail "the window printed no figures: $(tail -5 "$work/window.log")"
grep -q ' down ' "$work/session.txt" || fail "the recording holds no press: $(head -5 "$work/session.txt")"

"$sim" --level $level --seed $seed --script "$work/session.txt" --frames $frames --json \
  --data-dir "$work/replay-data" >"$work/replay.out" 2>"$work/replay.log" ||
  fail "the replay failed: $(tail -5 "$work/replay.log")"
json=$(tail -1 "$work/replay.out")
value() { printf '%s' "$json" | sed -n "s/.*\"$1\":\"\{0,1\}\([^,\"}]*\).*/\1/p"; }
replay="level $(value level), $(value outcome), frame $(value frames), day $(value day), money $(value money),\
 earned $(value moneyEarned), happiness $(printf '%.1f' "$(value happiness)"), served $(value carsServed),\
 failed $(value carsFailed)"

echo "window: $window"
echo "replay: $replay"
[ "$window" = "$replay" ] || fail "the replay reached another game"
# The recorded input alone played the game: without it nothing starts, no car
# drives and nothing is earned.
[ "$(value carsServed)" -gt 0 ] && [ "$(value moneyEarned)" -gt 0 ] ||
  fail "the replayed session served no car: $replay"
