# Shared pieces of the test harness: building quietly, the private Xvfb + wineserver,
# and running a command with a time-out that ends its whole process group.
harness_dir="$root/build/harness"
wine_prefix="$root/build/wineprefix"
mkdir -p "$harness_dir" "$root/build/run"

# Builds one tree incrementally; prints the build log only on failure.
harness_build() {
  [ -n "${TDW_NO_BUILD:-}" ] && return 0
  local log="$harness_dir/build-$1.log"
  (
    flock 9
    make -C "$root" -s "build-$1" >"$log" 2>&1 9>&-
  ) 9>"$harness_dir/build.lock"
  local rc=$?
  [ $rc -eq 0 ] || cat "$log" >&2
  return $rc
}

wine_env() {
  export WINEPREFIX="$wine_prefix" WINEDEBUG=-all WINEARCH=win32
  export DISPLAY=":$(cat "$harness_dir/display")"
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
  # No dialog may wait for a human under the harness.
  export TINDLEWICK_DIALOG_TIMEOUT="${TINDLEWICK_DIALOG_TIMEOUT:-3000}"
}

# Starts Xvfb, a persistent wineserver and the prefix on first need, detached from our
# descriptors (Wine's service processes would otherwise hold our pipes open).
harness_wine_up() {
  (
    # The server and the prefix outlive this caller: they must not inherit its private
    # temporary folder (a test's TMPDIR is deleted when the test ends).
    unset TMPDIR
    flock 9
    local disp=""
    if [ -f "$harness_dir/display" ] && [ -f "$harness_dir/xvfb.pid" ] && kill -0 "$(cat "$harness_dir/xvfb.pid")" 2>/dev/null &&
       [ -e "/tmp/.X11-unix/X$(cat "$harness_dir/display")" ]; then
      disp=$(cat "$harness_dir/display")
    else
      # A server whose socket went away is of no use: start a fresh one (and a fresh Wine session).
      [ -f "$harness_dir/xvfb.pid" ] && kill "$(cat "$harness_dir/xvfb.pid")" 2>/dev/null
      WINEPREFIX="$wine_prefix" wineserver -k >/dev/null 2>&1
      rm -f "$harness_dir/server.ready"
      for n in $(seq 71 199); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        setsid Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 9>&- &
        echo $! >"$harness_dir/xvfb.pid"
        for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
        if kill -0 "$(cat "$harness_dir/xvfb.pid")" 2>/dev/null; then disp=$n; break; fi
      done
      [ -n "$disp" ] || { echo "run-script: could not start Xvfb" >&2; exit 1; }
      echo "$disp" >"$harness_dir/display"
    fi
    wine_env
    # The prefix is made (and its registry written to disk) before the persistent server
    # starts: a server started on a missing prefix fails, and a registry still only in a
    # server's memory is lost if that server dies.
    if [ ! -f "$wine_prefix/.tdw-ready" ]; then
      prefix_create || prefix_create || { echo "run-script: could not create the Wine prefix (log: $harness_dir/wineboot.log)" >&2; cat "$harness_dir/wineboot.log" >&2; exit 1; }
      touch "$wine_prefix/.tdw-ready"
    fi
    if ! wineserver_alive; then
      setsid wineserver -p </dev/null >/dev/null 2>&1 9>&-
      rm -f "$harness_dir/server.ready"
    fi
    # The first programs of a fresh server start Wine's service processes and the desktop
    # (explorer); let a throw-away window-creating program start them detached, so they never
    # inherit a test's standard output.
    if [ ! -f "$harness_dir/server.ready" ]; then
      warm="$harness_dir/warmup.exe"
      printf 'ExitApp\n' >"$harness_dir/warmup.tdw"
      "$root/build/native/tools/compiler/tdwc" "$harness_dir/warmup.tdw" "$root/build/win32/Tindlewick.exe" "$warm" >/dev/null 2>&1 &&
        setsid wine "$warm" </dev/null >/dev/null 2>&1 9>&-
      setsid wine cmd /c exit </dev/null >/dev/null 2>&1 9>&-
      touch "$harness_dir/server.ready"
    fi
  ) 9>"$harness_dir/wine.lock"
}

# Creates the prefix from scratch and checks that Wine's set-up really ran: the system
# registry on disk must hold the command interpreter and the script runtime's COM classes.
prefix_create() {
  local log="$harness_dir/wineboot.log" _i f
  WINEPREFIX="$wine_prefix" wineserver -k >/dev/null 2>&1
  prefix_kill_orphans
  rm -rf "$wine_prefix"
  setsid wineboot -i </dev/null >>"$log" 2>&1 9>&- || { echo "wineboot -i failed" >>"$log"; return 1; }
  # wineboot hands part of the set-up (registering the system's COM classes) to helper
  # processes that go on after it returns: wait for them.
  for _i in $(seq 1200); do
    prefix_busy || break
    sleep 0.1
  done
  # No crash dialog may wait for a human.
  setsid wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >>"$log" 2>&1 9>&-
  # Xvfb has no window manager: Wine's own handling of the windows spares every hide and
  # show a wait for a manager's answer that never comes.
  setsid wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >>"$log" 2>&1 9>&-
  # Chinese text needs a font with CJK glyphs behind the default UI fonts.
  for f in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI"; do
    setsid wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$f" \
      /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f </dev/null >>"$log" 2>&1 9>&-
  done
  # The set-up's server saves the registry when it ends.
  timeout 120 setsid wineserver -w </dev/null >>"$log" 2>&1 9>&-
  WINEPREFIX="$wine_prefix" wineserver -k >/dev/null 2>&1
  if ! grep -q '"ComSpec"' "$wine_prefix/system.reg" 2>/dev/null ||
     ! grep -q 'Scripting.Dictionary' "$wine_prefix/system.reg" 2>/dev/null ||
     ! grep -q 'ShowCrashDialog' "$wine_prefix/user.reg" 2>/dev/null ||
     ! grep -q '"Managed"="N"' "$wine_prefix/user.reg" 2>/dev/null; then
    echo "the new prefix's registry lacks Wine's set-up" >>"$log"
    return 1
  fi
  return 0
}

# The processes matching a pgrep pattern that belong to this tree's prefix (one with our
# prefix in its environment).
prefix_pids() {
  local p
  for p in $(pgrep -f "$1"); do
    { tr '\0' '\n' <"/proc/$p/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$wine_prefix" && echo "$p"
  done
  return 0
}

# Whether this tree's own wineserver is running.
wineserver_alive() { [ -n "$(prefix_pids '^/usr/lib/wine/wineserver')" ]; }

# Whether set-up programs of this tree's prefix are still running.
prefix_busy() { [ -n "$(prefix_pids 'wineboot|rundll32|msiexec|regsvr32|setupapi')" ]; }

# Service processes left behind by a server that died keep running on their own.
prefix_kill_orphans() {
  local p
  for p in $(prefix_pids 'C:\\windows\\'); do kill "$p" 2>/dev/null; done
  return 0
}

harness_stop() {
  rm -f "$harness_dir/server.ready"
  if [ -d "$wine_prefix" ]; then WINEPREFIX="$wine_prefix" wineserver -k >/dev/null 2>&1; fi
  prefix_kill_orphans
  if [ -f "$harness_dir/xvfb.pid" ]; then kill "$(cat "$harness_dir/xvfb.pid")" 2>/dev/null; rm -f "$harness_dir/xvfb.pid"; fi
  return 0
}

# Runs "$@" in its own session; on time-out ends that whole session and returns 124.
run_with_timeout() {
  local limit="$1"; shift
  if [ -n "${RUN_STDIN_NULL:-}" ]; then
    setsid "$@" </dev/null &
  else
    setsid "$@" 0<&0 &
  fi
  local pid=$!
  local ticks=$(( limit * 10 )) i=0
  while kill -0 "$pid" 2>/dev/null; do
    if [ $i -ge $ticks ]; then
      kill -TERM -- "-$pid" 2>/dev/null; sleep 0.5; kill -KILL -- "-$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      return 124
    fi
    sleep 0.1; i=$((i + 1))
  done
  wait "$pid"
}
