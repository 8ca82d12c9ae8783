#!/usr/bin/env bash
# The browser build's checks: builds it (with the unit tests that run under node) if needed, runs
# those tests under node, then plays the page in Debian's headless Chromium at a phone's size, served
# compressed as tools/web.sh serves it. Prints the CPU seconds of each stage at the end.
# Usage: tools/web_check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/${MINDROOMS_WEB_BUILD:-build-web}
export JOBS=${JOBS:-$(nproc)}
rm -f "$out/cpu.txt"
bash tools/web.sh --build-only --tests

ticks=$(getconf CLK_TCK)
cpu_total() { local f; read -r -a f </proc/$$/stat; echo $(( f[13] + f[14] + f[15] + f[16] )); }
cpu_mark=$(cpu_total)
wall_mark=$SECONDS
cpu_stage() {  # name
  local now
  now=$(cpu_total)
  printf '%s %d %d\n' "$1" $(( (now - cpu_mark) / ticks )) $(( SECONDS - wall_mark )) >>"$out/cpu.txt"
  cpu_mark=$now
  wall_mark=$SECONDS
}

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq chromium
fi
# Playwright's driver only, from npm; the browser is Debian's.
tools=$out/node_tools
if [ ! -d "$tools/node_modules/playwright-core" ]; then
  mkdir -p "$tools"
  npm install --prefix "$tools" --no-audit --no-fund --silent playwright-core@1
fi
cpu_mark=$(cpu_total)
wall_mark=$SECONDS

export NODE_PATH=/usr/share/nodejs
# Tests that need what node has not (a GPU, OpenAL Soft's loopback device, subprocesses) carry the
# label web_platform and are left out here; the native build runs them.
ctest --test-dir "$out" --no-tests=error --output-on-failure -j "$JOBS" -LE web_platform |
  grep -Ev '^ *(Start +[0-9]+: |[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$)'
cpu_stage "unit tests (run under node)"

# The page from the server tools/web.sh uses, on a free port.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 tools/web_serve.py "$out/site" --port "$port" --quiet >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
NODE_TOOLS=$tools node tests/web/browser_check.mjs "http://127.0.0.1:$port/?verbose" "$out/check"
cpu_stage "browser check"

# (Chromium's own processes are not this shell's children: the browser check's CPU shows low, its wall
# time is the one to count.)
echo "Seconds of the browser build's stages, CPU (user + system) and wall:"
awk '{ w = $NF; c = $(NF - 1); NF -= 2; printf "  %-30s %6d %6d\n", $0, c, w; tc += c; tw += w }
  END { printf "  %-30s %6d %6d\n", "total", tc, tw }' "$out/cpu.txt"
