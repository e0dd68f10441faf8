#!/bin/sh
# Runs a program that opens windows under a virtual display.
#   run_under_xvfb.sh PROGRAM [ARGS...]
# Exits 77 (skipped) only when xvfb-run is not installed; scripts/setup installs it.
# TOWNLINK_PRELOAD, when set, is preloaded into the program alone (not into the
# virtual display's own programs): the sanitizer build uses it.
set -eu
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
program=$1
shift
exec xvfb-run -a -s "-screen 0 1280x720x24" \
  env ${TOWNLINK_PRELOAD:+LD_PRELOAD="$TOWNLINK_PRELOAD"} "$program" "$@"
