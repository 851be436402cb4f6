#!/usr/bin/env bash
# Checks of the built programs in real hosts (run by CTest):
#   host_checks.sh lv2-tools <LV2 folder> <URI>   lv2ls lists the plug-in, lv2info reads its ports
#   host_checks.sh jalv <LV2 folder> <URI>        jalv plays it on a JACK dummy server for a few seconds
#   host_checks.sh standalone <program>           the standalone starts on a virtual display with JACK's
#                                                 dummy back end, runs, and quits on request (SIGINT);
#                                                 started through a link, it finds its scan worker
# Each check runs in a private HOME, with its own JACK server.
set -euo pipefail
check="$1"
shift

work="$(mktemp -d)"
jack_pid=""
cleanup() {
  if [ -n "$jack_pid" ]; then
    kill "$jack_pid" 2>/dev/null || true
    wait "$jack_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config"
export XDG_STATE_HOME="$HOME/.local/state" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

start_jack() {
  export JACK_DEFAULT_SERVER="tessivane-test-$$"
  export JACK_NO_AUDIO_RESERVATION=1
  jackd -n "$JACK_DEFAULT_SERVER" --no-realtime -d dummy -r 48000 -p 512 >"$work/jackd.log" 2>&1 &
  jack_pid=$!
  if ! timeout 10 jack_wait -w >/dev/null 2>&1; then
    cat "$work/jackd.log" >&2
    fail "the JACK dummy server did not start"
  fi
}

case "$check" in
  lv2-tools)
    folder="$1" uri="$2"
    export LV2_PATH="$folder"
    lv2ls | grep -Fx "$uri" >/dev/null || fail "lv2ls does not list $uri"
    lv2info "$uri" >"$work/info.txt" || fail "lv2info cannot read $uri"
    grep -q "Tessivane FX" "$work/info.txt" || fail "lv2info shows no plug-in name"
    ports=$(grep -c "^	Port " "$work/info.txt" || true)
    [ "$ports" -ge 22 ] || fail "lv2info shows $ports ports, expected the audio, MIDI and parameter ports"
    ;;
  jalv)
    folder="$1" uri="$2"
    export LV2_PATH="$folder"
    start_jack
    set +e
    timeout -s INT --preserve-status 4 jalv -i "$uri" >"$work/jalv.log" 2>&1
    status=$?
    set -e
    cat "$work/jalv.log"
    [ "$status" -eq 0 ] || fail "jalv ended with status $status"
    if grep -qi "error\|failed" "$work/jalv.log"; then
      fail "jalv reported an error"
    fi
    ;;
  standalone)
    program="$1"
    start_jack
    # The framework's standalone window keeps its device setup in ~/.config: start on JACK.
    settings="$XDG_CONFIG_HOME/Tessivane FX.settings"
    mkdir -p "$(dirname "$settings")"
    cat >"$settings" <<'SETTINGS'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="Tessivane" audioInputDeviceName="Tessivane"
                 audioDeviceRate="48000.0" audioDeviceBufferSize="512"/>
  </VALUE>
</PROPERTIES>
SETTINGS
    # A display number far from :0, which programs without DISPLAY reach by default: headless tests
    # running beside this one must never find this server.
    display=""
    for number in $(seq 200 299); do
      [ -e "/tmp/.X$number-lock" ] && continue
      Xvfb ":$number" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
      xvfb_pid=$!
      for _ in $(seq 100); do
        { [ -S "/tmp/.X11-unix/X$number" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; } && break
        sleep 0.1
      done
      if [ -S "/tmp/.X11-unix/X$number" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        display=":$number"
        break
      fi
    done
    [ -n "$display" ] || fail "the virtual display did not start"
    export DISPLAY="$display"

    # Started through a link from another folder, as an installed program may be, and asked to check
    # its scan worker: it must find the one beside its real executable.
    mkdir -p "$work/bin"
    ln -s "$program" "$work/bin/Tessivane"
    TESSIVANE_SCAN_WORKER_CHECK=1 "$work/bin/Tessivane" >"$work/app.log" 2>&1 &
    app=$!
    sleep 4
    if ! kill -0 "$app" 2>/dev/null; then
      cat "$work/app.log" >&2
      fail "the standalone ended early"
    fi
    jack_lsp >"$work/ports.txt" 2>&1 || true
    kill -INT "$app"
    for _ in $(seq 200); do
      kill -0 "$app" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$app" 2>/dev/null; then
      kill -KILL "$app"
      fail "the standalone did not quit on request"
    fi
    set +e
    wait "$app"
    status=$?
    set -e
    kill "$xvfb_pid" 2>/dev/null || true
    cat "$work/app.log"
    [ "$status" -eq 0 ] || fail "the standalone ended with status $status"
    grep -q "^Tessivane:" "$work/ports.txt" || { cat "$work/ports.txt" >&2; fail "the standalone had no JACK ports"; }
    log="$XDG_STATE_HOME/Orvanta/Tessivane/plugin_host.log"
    worker="$(dirname "$(readlink -f "$program")")/TessivaneHost"
    grep -qF "Scan worker check: worker=$worker, answered=yes" "$log" 2>/dev/null ||
      { cat "$log" >&2 || true; fail "the standalone found no scan worker that answers at $worker"; }
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
echo "ok: $check"
