#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, with the named window manager managing its
# windows: openbox, metacity, marco, fluxbox, xfwm4, icewm or twm.
#   under_window_manager.sh MANAGER COMMAND [ARGS...]
# The command learns the manager's name from WINDOW_MANAGER. A manager that will not start
# leaves WINDOW_MANAGER_FAILED saying why, and the command runs all the same, to report it.
# WINDOW_MANAGER_LOG=FILE keeps what the manager said.
set -euo pipefail
manager=${1:?usage: under_window_manager.sh MANAGER COMMAND [ARGS...]}
shift
for tool in Xvfb xprop xdotool xmessage; do
  command -v "$tool" >/dev/null 2>&1 \
    || { echo "under_window_manager.sh: $tool is missing; scripts/setup.sh installs it" >&2; exit 1; }
done
work=$(mktemp -d)
case $manager in
  openbox)  launch=(openbox) ;;
  metacity) launch=(metacity --sm-disable --compositor=none) ;;
  marco)    launch=(marco --sm-disable --no-composite) ;;
  fluxbox)  launch=(fluxbox) ;;
  # xfwm4 reads its settings over D-Bus.
  xfwm4)    launch=(dbus-run-session -- xfwm4 --compositor=off --sm-client-disable) ;;
  icewm)    launch=(icewm) ;;
  # Its settings below.
  twm)      launch=(twm -f "$work/twmrc") ;;
  *) echo "under_window_manager.sh: no such window manager: $manager" >&2; exit 2 ;;
esac
# twm asks the user to place each new window with the mouse unless told to place it itself, and
# a bare X server has no font for it but "fixed". It gives a minimised dialog an icon where the
# pointer is, which would take the focus from the window under it: icons go to a corner.
cat >"$work/twmrc" <<'END'
RandomPlacement
UsePPosition "on"
IconifyByUnmapping
IconRegion "300x60+960+940" South East 300 20
NoGrabServer
TitleFont "fixed"
ResizeFont "fixed"
MenuFont "fixed"
IconFont "fixed"
IconManagerFont "fixed"
END
xvfb=
wm=
probe=
# Stops the display and the manager. The display goes first: every client of it ends with it,
# the manager (and the D-Bus session around xfwm4) among them. A manager that hangs on its way
# out is killed: fluxbox can deadlock in its own signal handler.
stop() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  if [ -n "$wm" ]; then
    for _ in $(seq 50); do kill -0 "$wm" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
  fi
  stop_probe
  xvfb=
  wm=
}
trap 'stop; rm -rf "$work"' EXIT

# Whether a window manager manages the windows of the display: it gives a probe window a
# WM_STATE.
managing() {
  [ -n "$probe" ] || { xmessage -name managerprobe probe >/dev/null 2>&1 & probe=$!; }
  local id
  id=$(xdotool search --classname managerprobe 2>/dev/null | head -n 1)
  [ -n "$id" ] && xprop -id "$id" WM_STATE 2>/dev/null | grep -q "window state"
}
stop_probe() {
  if [ -n "$probe" ]; then kill "$probe" 2>/dev/null || true; wait "$probe" 2>/dev/null || true; fi
  probe=
}

# Starts a display and the manager on it; false, with $failed saying why, where the manager
# does not take it.
start() {
  # Xvfb picks a free display itself and writes its number once it takes connections, so two
  # runs never race for one display. -noreset: a server resets when its last client leaves, and
  # refuses connections meanwhile; xprop's short visits below would leave it so.
  : >"$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    failed="Xvfb did not start: $(tail -n 3 "$work/xvfb.log" | tr '\n' ' ')"
    return 1
  fi
  export DISPLAY=":$(cat "$work/display")"
  if ! command -v "${launch[0]}" >/dev/null 2>&1; then
    failed="${launch[0]} is not installed; scripts/setup.sh installs it"
    return 1
  fi
  # The manager writes its default settings into a home of its own, not the user's.
  # NO_AT_BRIDGE: GTK managers start no accessibility bus that would outlive them.
  rm -rf "$work/home" && mkdir "$work/home"
  HOME=$work/home NO_AT_BRIDGE=1 "${launch[@]}" >"$log" 2>&1 </dev/null &
  wm=$!
  # A manager names itself ("Openbox", "Metacity (Marco)") on a window that the root window
  # points at; twm, which follows no such standard, shows that it runs by managing a window.
  for _ in $(seq 200); do
    if [ "$manager" = twm ]; then
      managing && { stop_probe; return 0; }
    else
      check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
      if [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -qi "= \".*$manager"; then
        return 0
      fi
    fi
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$wm" 2>/dev/null; then
    failed="it did not take display $DISPLAY within 20 s: $(tail -n 3 "$log" | tr '\n' ' ')"
  else
    failed="$(tail -n 3 "$log" | tr '\n' ' ')"
  fi
  return 1
}

log=${WINDOW_MANAGER_LOG:-$work/wm.log}
export WINDOW_MANAGER=$manager
# A start that fails is tried twice more on a new display, before the rows are skipped.
for attempt in 1 2 3; do
  failed=
  start && break
  echo "under_window_manager.sh: $manager, attempt $attempt: $failed" >&2
  if [ "$attempt" -lt 3 ]; then
    stop
  elif [ -n "$wm" ]; then
    # The command runs all the same, on the display without a manager, to report it.
    kill -KILL "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    wm=
  fi
done
[ -n "$failed" ] && export WINDOW_MANAGER_FAILED="$manager did not start: $failed"
"$@"
