#!/bin/sh
# The start-up scene, rendered under a virtual display, is a picture of the
# requested size (not the screen's size, not one flat colour).
#   screenshot_test.sh TOWNLINK PNG_CHECK OUTPUT_FOLDER
# Exits 77 (skipped) only when xvfb-run is not installed; scripts/setup installs it.
# TOWNLINK_PRELOAD, when set, is preloaded into townlink alone (not into the
# virtual display's own programs): the sanitizer build uses it.
set -eu
townlink=$1 png_check=$2 out=$3
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
mkdir -p "$out"
shot="$out/startup.png"
rm -f "$shot"
xvfb-run -a -s "-screen 0 1280x720x24" \
  env ${TOWNLINK_PRELOAD:+LD_PRELOAD="$TOWNLINK_PRELOAD"} "$townlink" --screenshot "$shot" --frames 3 --size 800x450
"$png_check" "$shot" 800 450
