#!/usr/bin/env bash
# The whole road from the menu on this machine: the sample signaling server on a free loopback port, the
# client's console driven by a script (type the address, press Connect, see "Disconnected", OK; connect
# again from the history list; bookmark the entry under a label; change a setting; quit), then the
# client started again to show the history, the bookmark and the setting kept. Exits 0 when all of that
# happened, 1 otherwise, 2 when the programs are not built. Everything started here is stopped here.
set -uo pipefail
bin=${1:?usage: demo.sh BIN_DIR}
for program in tevrin-sample-server tevrin-client; do
  [ -x "$bin/$program" ] || { echo "demo: $bin/$program is missing; build first" >&2; exit 2; }
done

work=$(mktemp -d)
server_pid=""
client_pid=""
stop_server() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid" 2>/dev/null
  fi
  [ -n "$server_pid" ] && wait "$server_pid" 2>/dev/null
  server_pid=""
}
cleanup() {
  if [ -n "$client_pid" ] && kill -0 "$client_pid" 2>/dev/null; then
    kill "$client_pid" 2>/dev/null
    wait "$client_pid" 2>/dev/null
  fi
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

# The server serves one client; the second connection of the road, from the history list, finds a
# second server on the same port once the first has ended.
second_server() {
  for _ in $(seq 1 100); do
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  stop_server
  "$bin/tevrin-sample-server" --port "$port" --hold-seconds 20 --accept-seconds 30 >"$work/server2.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 100); do
    grep -q '^listening on ' "$work/server2.log" && return 0
    kill -0 "$server_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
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
SCRIPT
cat >"$work/road2.txt" <<SCRIPT
# Again from the history list; then the entry bookmarked under a label, and a setting changed.
tab History
show
press history 0 connect
wait dialog 60
press OK
tab History
press history 0 star
select history 0 label
type Lab
type enter
press history 0 apply
tab Bookmarks
show
tab Settings
press H265
show
quit
SCRIPT

# The console reads the script as the user would type it; the second part waits for the second server.
road_input() {
  cat "$work/road.txt"
  while ! grep -q '^Dialog "Disconnected"' "$work/road.out" 2>/dev/null; do
    kill -0 "$client_pid" 2>/dev/null || return 0
    sleep 0.1
  done
  second_server || echo "demo: the second sample server did not start" >&2
  cat "$work/road2.txt"
}

echo
echo "== tevrin-client, the road typed into its console"
: >"$work/road.out"
mkfifo "$work/road.in"
client <"$work/road.in" >"$work/road.out" 2>"$work/road.err" &
client_pid=$!
road_input >"$work/road.in"
wait "$client_pid"
road_rc=$?
client_pid=""
cat "$work/road.out"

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
echo "== sample servers (the second's exit code $server_rc)"
cat "$work/server.log" "$work/server2.log" 2>/dev/null

cat >"$work/again.txt" <<'SCRIPT'
# Started again: what the menu kept, then quit.
tab History
show
tab Bookmarks
show
tab Settings
show
quit
SCRIPT
echo
echo "== tevrin-client --script again.txt (started again on the same data)"
client --script "$work/again.txt" | tee "$work/again.out"
again_rc=${PIPESTATUS[0]}

echo
echo "== what the client kept: the history in data.tevrin, the last address in the settings"
history=$(sed -n '4,$p' "$work/data/data.tevrin" 2>/dev/null)
echo "history: ${history:-(none)}"
grep -o '\\"LastConnectedIP\\":\\"[^\\]*\\"' "$work/data/prefs.json" 2>/dev/null | tr -d '\\' ||
  echo "last connected: (none)"

echo
if [ "$road_rc" -eq 0 ] && [ "$again_rc" -eq 0 ] && [ "$server_rc" -eq 0 ] &&
  [ "$(grep -c '^Dialog "Disconnected"' "$work/road.out")" -eq 2 ] &&
  grep -q "\"Address\":\"127.0.0.1\",\"Port\":$port," <<<"$history" &&
  grep -q "^ *history 0: label \"Lab\", address \"$address\"" "$work/again.out" &&
  grep -q "^ *bookmarks 0: label \"Lab\", address \"$address\"" "$work/again.out" &&
  grep -q '^ *toggles "CodecToggles" .*; selected "H265"$' "$work/again.out"; then
  echo "== demo: connected to $address twice, bookmarked it as \"Lab\", chose H265, and all of it was kept"
  exit 0
fi
echo "== demo: the road did not end as it should (client $road_rc, again $again_rc, server $server_rc)"
exit 1
