#!/usr/bin/env bash
# Builds the browser game (the web preset's site: the game, the page, the manifest, the service
# worker and the icons) into build/web/site and serves it on http://127.0.0.1:8080.
#
#   scripts/web.sh [--no-serve] [--port N]
#
# --no-serve only builds. The folder works on any static host (HTTPS is needed there for the
# offline copy; on 127.0.0.1 plain HTTP will do).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
serve=1
port=8080
while [[ $# -gt 0 ]]; do
  case "$1" in
    --no-serve) serve=0 ;;
    --port)
      [[ $# -ge 2 ]] || { echo "web.sh: --port needs a number" >&2; exit 2; }
      port="$2"
      shift
      ;;
    -h | --help)
      sed -n '2,8p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "web.sh: unknown option $1 (try --help)" >&2
      exit 2
      ;;
  esac
  shift
done

cd "$root"
bash scripts/deps.sh
# The web build compiles Bullet from Debian's source package, fetched once into build/.
bash scripts/bullet-source.sh
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web --target sumville_site --parallel "$(nproc)"

site="$root/build/web/site"
echo "web.sh: the site is in $site"
if [[ $serve -eq 0 ]]; then
  exit 0
fi
echo "web.sh: serving http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
