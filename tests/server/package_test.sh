#!/usr/bin/env bash
# The server's Debian package as an administrator gets it: packed from this build tree,
# clean under lintian, holding its unit, manual page and templates, and none of them in the
# game's package; unpacked into a scratch root, the installed server finds its templates on
# its own, answers its health check and stops cleanly on SIGTERM.
# Usage: package_test.sh <build dir>
set -euo pipefail
build="$(cd "$1" && pwd)"
scratch="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill -9 "$server_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

(cd "$build" && cpack --config CPackConfig-server.cmake -B "$scratch/pack" >"$scratch/cpack.log" 2>&1) \
  || { cat "$scratch/cpack.log"; exit 1; }
deb=("$scratch"/pack/tamrix-server_*.deb)
[ -f "${deb[0]}" ] || { echo "no server package built"; cat "$scratch/cpack.log"; exit 1; }
echo "Depends: $(dpkg-deb -f "${deb[0]}" Depends)"

lintian --fail-on error,warning "${deb[0]}" >"$scratch/lintian.log" 2>&1 \
  || { echo "lintian:"; cat "$scratch/lintian.log"; exit 1; }

root="$scratch/root"
dpkg -x "${deb[0]}" "$root"
for f in usr/bin/tamrix-server usr/share/tamrix-server/Tetrimos/Dot1.json usr/lib/systemd/system/tamrix-server.service \
         usr/share/man/man8/tamrix-server.8.gz usr/share/doc/tamrix-server/copyright \
         usr/share/doc/tamrix-server/changelog.gz; do
  [ -e "$root/$f" ] || { echo "missing from the server package: $f"; dpkg-deb -c "${deb[0]}"; exit 1; }
done
grep -q '^ExecStart=/usr/bin/tamrix-server ' "$root/usr/lib/systemd/system/tamrix-server.service" \
  || { echo "the unit does not start /usr/bin/tamrix-server"; cat "$root/usr/lib/systemd/system/tamrix-server.service"; exit 1; }
if command -v systemd-analyze >/dev/null; then
  systemd-analyze verify "$root/usr/lib/systemd/system/tamrix-server.service" 2>&1 | grep -v "tamrix-server: command not found\|is not executable" || true
fi

# The game's package keeps to the game.
(cd "$build" && cpack -G DEB -B "$scratch/game" >"$scratch/game.log" 2>&1) || { cat "$scratch/game.log"; exit 1; }
if dpkg-deb -c "$scratch"/game/tamrix_*.deb | grep -q tamrix-server; then
  echo "the game's package holds server files"; exit 1
fi

# The installed server, with no hint where its templates are.
(cd "$scratch" && exec "$root/usr/bin/tamrix-server" --listen 127.0.0.1:0 --database "$scratch/lb.sqlite" \
  2>"$scratch/server.log") &
server_pid=$!
port=""
for _ in $(seq 300); do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$scratch/server.log")
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || { echo "the installed server did not start:"; cat "$scratch/server.log"; exit 1; }
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'GET /v1/health HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n' >&3
answer=$(timeout 10 cat <&3 || true)
exec 3<&-
grep -q '"status":"ok"' <<<"$answer" || { echo "no health within 10 s: $answer"; cat "$scratch/server.log"; exit 1; }
kill -TERM "$server_pid"
for _ in $(seq 300); do
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$server_pid" 2>/dev/null; then
  echo "the installed server had not exited 30 s after SIGTERM"; cat "$scratch/server.log"; exit 1
fi
rc=0
wait "$server_pid" || rc=$?
server_pid=""
[ "$rc" -eq 0 ] || { echo "the server exited $rc on SIGTERM"; cat "$scratch/server.log"; exit 1; }
echo "installed server: healthy, stopped cleanly"
