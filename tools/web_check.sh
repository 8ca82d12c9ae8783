#!/usr/bin/env bash
# The browser build's checks: builds it (with the unit tests that run under node) if needed, runs
# those tests under node, then plays the page in Debian's headless Chromium at a phone's size.
# Usage: tools/web_check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/${MINDROOMS_WEB_BUILD:-build-web}
JOBS=${JOBS:-4} bash tools/web.sh --build-only --tests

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

export NODE_PATH=/usr/share/nodejs
# Tests that need what node has not (a GPU, OpenAL Soft's loopback device, subprocesses) carry the
# label web_platform and are left out here; the native build runs them.
ctest --test-dir "$out" --no-tests=error --output-on-failure -j "${JOBS:-4}" -LE web_platform |
  grep -Ev '^ *(Start +[0-9]+: |[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$)'

# The page from a server of its own on a free port.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out/site" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
NODE_TOOLS=$tools node tests/web/browser_check.mjs "http://127.0.0.1:$port/?verbose" "$out/check"
