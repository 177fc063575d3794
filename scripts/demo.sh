#!/usr/bin/env bash
# One streaming session end to end on this machine: the sample signaling server on a free loopback port,
# the client connected to it with the real native library, then what each side saw. Exits with the
# client's code (0: the session ended normally, 1: it failed). Everything started here is stopped here.
set -uo pipefail
bin=${1:?usage: demo.sh BIN_DIR}
for program in tevrin-sample-server tevrin-client; do
  [ -x "$bin/$program" ] || { echo "demo: $bin/$program is missing; build first" >&2; exit 2; }
done

work=$(mktemp -d)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Port 0: the server takes a free port and prints it, so no other program can take it in between.
"$bin/tevrin-sample-server" --port 0 --hold-seconds 20 --accept-seconds 20 >"$work/server.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$work/server.log")
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "demo: the sample server did not start" >&2
  cat "$work/server.log" >&2
  exit 1
fi
echo "== sample server listening on 127.0.0.1:$port"

echo "== tevrin-client --connect 127.0.0.1:$port --session-seconds 3"
VEXO_CLIENT_TRANSCRIPT="$work/transcript.txt" timeout --kill-after=5 60 \
  "$bin/tevrin-client" --connect "127.0.0.1:$port" --data-dir "$work/data" --device-name demo-headset \
  --session-seconds 3 >"$work/client.log" 2>&1
client_rc=$?

# The server ends when the client has closed its connection; give it a moment, then stop it.
for _ in $(seq 1 50); do
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$server_pid" 2>/dev/null; then
  kill "$server_pid" 2>/dev/null
fi
wait "$server_pid" 2>/dev/null
server_rc=$?
server_pid=""

echo
echo "== client (exit code $client_rc)"
cat "$work/client.log"
echo
echo "== server (exit code $server_rc)"
cat "$work/server.log"
echo
echo "== what crossed the native library's boundary"
cat "$work/transcript.txt" 2>/dev/null || echo "(nothing)"
echo
if [ "$client_rc" -eq 0 ]; then
  echo "== demo: the session ended normally"
else
  echo "== demo: the session failed (client exit code $client_rc)"
fi
exit "$client_rc"
