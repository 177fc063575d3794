#!/usr/bin/env bash
# The main road from the menu on this machine: the sample signaling server on a free loopback port, the
# client's console driven by a script (type the address, press Connect, see "Disconnected", quit), then
# the client started again to show what it kept. Exits 0 when the session ended with "Disconnected" and
# the history kept it, 1 otherwise. Everything started here is stopped here.
set -uo pipefail
bin=${1:?usage: demo.sh BIN_DIR}
for program in tevrin-sample-server tevrin-client; do
  [ -x "$bin/$program" ] || { echo "demo: $bin/$program is missing; build first" >&2; exit 2; }
done

work=$(mktemp -d)
server_pid=""
stop_server() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid" 2>/dev/null
  fi
  [ -n "$server_pid" ] && wait "$server_pid" 2>/dev/null
  server_pid=""
}
cleanup() {
  stop_server
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Port 0: the server takes a free port and prints it, so no other program can take it in between.
"$bin/tevrin-sample-server" --port 0 --hold-seconds 20 --accept-seconds 30 >"$work/server.log" 2>&1 &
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
address="127.0.0.1:$port"
echo "== sample server listening on $address"

client() {
  timeout --kill-after=5 90 "$bin/tevrin-client" --data-dir "$work/data" --device-name demo-headset \
    --session-seconds 3 "$@"
}

cat >"$work/road.txt" <<SCRIPT
# The main road from the menu: the address typed on the in-scene keyboard, Connect, the session, OK.
show
select Address
type $address
type enter
press Connect
wait dialog 60
press OK
# Still to come on this road, once the menu has its lists and settings page:
#   reconnect from the history list; bookmark it and give it a label; change a setting.
quit
SCRIPT
echo
echo "== tevrin-client --script road.txt"
client --script "$work/road.txt" | tee "$work/road.out"
road_rc=${PIPESTATUS[0]}

# The server ends when the client has closed its connection; give it a moment, then stop it.
for _ in $(seq 1 50); do
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$server_pid" 2>/dev/null; then
  stop_server
  server_rc=1
else
  wait "$server_pid" 2>/dev/null
  server_rc=$?
  server_pid=""
fi
echo
echo "== sample server (exit code $server_rc)"
cat "$work/server.log"

cat >"$work/again.txt" <<'SCRIPT'
# Started again: the menu as it comes up, then quit.
show
quit
SCRIPT
echo
echo "== tevrin-client --script again.txt (started again on the same data)"
client --script "$work/again.txt"
again_rc=$?

echo
echo "== what the client kept: the history in data.tevrin, the last address in the settings"
history=$(sed -n '4,$p' "$work/data/data.tevrin" 2>/dev/null)
echo "history: ${history:-(none)}"
grep -o '\\"LastConnectedIP\\":\\"[^\\]*\\"' "$work/data/prefs.json" 2>/dev/null | tr -d '\\' ||
  echo "last connected: (none)"

echo
if [ "$road_rc" -eq 0 ] && [ "$again_rc" -eq 0 ] && [ "$server_rc" -eq 0 ] &&
  grep -q '^Dialog "Disconnected"' "$work/road.out" &&
  grep -q "\"Address\":\"127.0.0.1\",\"Port\":$port," <<<"$history"; then
  echo "== demo: connected to $address, disconnected, and the history kept it"
  exit 0
fi
echo "== demo: the road did not end as it should (client $road_rc, again $again_rc, server $server_rc)"
exit 1
