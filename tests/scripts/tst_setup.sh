#!/usr/bin/env bash
# scripts/setup.sh against stand-ins for dpkg-query, id, sudo and apt-get: what it installs,
# through whom, and what it tells a user who cannot install; and what scripts/run.sh (found
# beside it) has it install.
# Usage: tst_setup.sh path/to/setup.sh
set -uo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
cases=0

# Stand-ins. The PATH holds only these and grep and env, so a missing stand-in is missing.
stubs() { # $1: folder; $2: sudo stand-in (none, yes, refuses); $3: node on PATH (yes, no)
  mkdir -p "$1"
  ln -s "$(command -v grep)" "$1/grep"
  ln -s "$(command -v env)" "$1/env"
  cat > "$1/dpkg-query" <<'STUB'
#!/bin/sh
for name; do :; done
case " $MISSING " in *" $name "*) exit 1 ;; esac
printf 'install ok installed'
STUB
  cat > "$1/id" <<'STUB'
#!/bin/sh
[ "$1" = -u ] && echo "$FAKE_UID"
STUB
  cat > "$1/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $* [${DEBIAN_FRONTEND:-}]" >> "$LOG"
STUB
  case $2 in
    yes) printf '#!/bin/sh\necho "sudo $*" >> "$LOG"\n' > "$1/sudo" ;;
    refuses) printf '#!/bin/sh\necho "sudo $*" >> "$LOG"\nexit 1\n' > "$1/sudo" ;;
  esac
  [ "$3" = yes ] && printf '#!/bin/sh\n' > "$1/node"
  chmod +x "$1"/*
}

# case NAME UID SUDO NODE MISSING EXIT LOG STDERR-FRAGMENT [PACKAGES...]
case_() {
  local name=$1 uid=$2 sudo=$3 node=$4 missing=$5 exit_want=$6 log_want=$7 err_want=$8
  shift 8
  local dir="$work/$((++cases))" # a name's colon would split PATH
  stubs "$dir/bin" "$sudo" "$node"
  : > "$dir/log"
  env -i PATH="$dir/bin" MISSING="$missing" FAKE_UID="$uid" LOG="$dir/log" \
    "$BASH" "$setup" "$@" > "$dir/out" 2> "$dir/err"
  local exit_got=$?
  local problems=()
  [ "$exit_got" = "$exit_want" ] || problems+=("exit $exit_got, expected $exit_want")
  [ "$(cat "$dir/log")" = "$log_want" ] || problems+=("ran:"$'\n'"$(cat "$dir/log")"$'\n'"expected:"$'\n'"$log_want")
  if [ -z "$err_want" ]; then
    [ ! -s "$dir/err" ] || problems+=("said: $(cat "$dir/err")")
  else
    grep -qF -- "$err_want" "$dir/err" || problems+=("said: $(cat "$dir/err")"$'\n'"expected it to say: $err_want")
  fi
  if [ ${#problems[@]} -eq 0 ]; then
    echo "PASS: $name"
  else
    failures=$((failures + 1))
    echo "FAIL: $name"
    printf '  %s\n' "${problems[@]}"
  fi
}

install_line="apt-get install -y --no-install-recommends xvfb no-such-package-xyz"
case_ "nothing missing, no sudo" 1000 none no "" 0 "" ""
case_ "nothing missing, extra package installed" 1000 none no "" 0 "" "" no-such-package-xyz
case_ "missing, no sudo: names them and the command for root" 1000 none no "xvfb no-such-package-xyz" 1 "" \
  "apt-get update && $install_line" no-such-package-xyz
case_ "missing, with sudo" 1000 yes no "xvfb no-such-package-xyz" 0 \
  "sudo apt-get update"$'\n'"sudo env DEBIAN_FRONTEND=noninteractive $install_line" "" no-such-package-xyz
case_ "missing, sudo refuses: names them and the command for root" 1000 refuses no "xvfb no-such-package-xyz" 1 \
  "sudo apt-get update" "apt-get update && $install_line" no-such-package-xyz
case_ "missing, as root: apt-get without sudo" 0 yes no "xvfb no-such-package-xyz" 0 \
  "apt-get update []"$'\n'"$install_line [noninteractive]" "" no-such-package-xyz
case_ "node on PATH: nodejs and npm not needed" 1000 none yes "nodejs npm" 0 "" ""
case_ "node on PATH: other names holding npm or nodejs still installed" 0 yes yes "npm-extra" 0 \
  "apt-get update []"$'\n'"apt-get install -y --no-install-recommends npm-extra [noninteractive]" "" npm-extra

# scripts/run.sh's set-up, in a copy of the scripts beside a build that does nothing and a
# program that only says it started: it installs the help viewer and what xdg-open needs to
# know the help file for one.
run_case() { # NAME MISSING LOG-WANTED
  local name=$1 missing=$2 log_want=$3
  local dir="$work/$((++cases))"
  stubs "$dir/bin" yes no
  ln -s "$(command -v dirname)" "$dir/bin/dirname"
  ln -s "$BASH" "$dir/bin/bash"
  mkdir -p "$dir/tree/scripts" "$dir/tree/build/app"
  cp "$setup" "$(dirname "$setup")/run.sh" "$dir/tree/scripts/"
  printf '#!/bin/sh\n' > "$dir/tree/scripts/build.sh"
  printf '#!/bin/sh\necho started >> "$LOG"\n' > "$dir/tree/build/app/ordwrght"
  chmod +x "$dir/tree/scripts/build.sh" "$dir/tree/build/app/ordwrght"
  : > "$dir/log"
  env -i PATH="$dir/bin" MISSING="$missing" FAKE_UID=1000 LOG="$dir/log" \
    "$BASH" "$dir/tree/scripts/run.sh" > "$dir/out" 2> "$dir/err"
  local got
  got=$(cat "$dir/log")
  if [ "$got" = "$log_want" ]; then
    echo "PASS: $name"
  else
    failures=$((failures + 1))
    echo "FAIL: $name"
    printf '  ran:\n%s\n  expected:\n%s\n  said: %s\n' "$got" "$log_want" "$(cat "$dir/err")"
  fi
}
run_case "run: help viewer and file missing, both installed" "xchm file" \
  "sudo apt-get update"$'\n'"sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends xchm file"$'\n'"started"
run_case "run: only file missing" "file" \
  "sudo apt-get update"$'\n'"sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends file"$'\n'"started"
run_case "run: nothing missing" "" "started"

[ "$failures" -eq 0 ]
