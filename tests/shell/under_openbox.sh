#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, with openbox managing its windows.
#   under_openbox.sh COMMAND [ARGS...]
# OPENBOX_ARGS=--debug OPENBOX_LOG=FILE keeps openbox's account of what it did.
set -euo pipefail
if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run Xvfb xauth xprop openbox xdotool xmessage; do
    command -v "$tool" >/dev/null 2>&1 \
      || { echo "under_openbox.sh: $tool is missing; scripts/setup.sh installs it" >&2; exit 1; }
  done
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" --inside "$@"
fi
shift
openbox ${OPENBOX_ARGS:-} >"${OPENBOX_LOG:-/dev/null}" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null || true' EXIT
# openbox names itself on the root window once it manages the display.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm" 2>/dev/null || { echo "under_openbox.sh: openbox did not start" >&2; exit 1; }
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' \
  || { echo "under_openbox.sh: openbox did not take the display within 10 s" >&2; exit 1; }
"$@"
