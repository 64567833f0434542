#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, once. A second run finds
# everything present, touches nothing and returns at once.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsqlite3-dev libglm-dev libstb-dev libglfw3-dev libgles-dev libegl-dev libbullet-dev
  libgtest-dev googletest libgmock-dev libbenchmark-dev
  emscripten node-acorn nodejs
  # xvfb-run needs xauth, which xvfb only recommends.
  xvfb xauth libgl1-mesa-dri
  fonts-comic-neue fonts-dejavu-core
  # The web build cuts its font down (pyftsubset) and squeezes its icons losslessly (zopflipng).
  fonttools zopfli
  # The translators' catalogues: extracted (xgettext, msgmerge) and checked at build time (msgfmt).
  gettext
  # Sound: OpenAL Soft for the device, eSpeak NG (library and its voices) for reading aloud.
  libopenal-dev libespeak-ng-dev espeak-ng-data
  # The browser tests (tests/browser) drive Debian's Chromium through npm's playwright-core.
  chromium
  # scripts/game-figures.sh measures the town against glmark2-es2's shadow scene.
  glmark2-es2-x11
  # The fuzz targets (tests/fuzz) need clang's libFuzzer, which clang only recommends.
  clang libclang-rt-14-dev
  # scripts/screenshots.sh writes a fortnight of play into a profile for the parents' report.
  sqlite3
)

missing=()
for package in "${packages[@]}"; do
  status="$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)"
  if [[ "$status" != ii* ]]; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "deps: all ${#packages[@]} packages present"
  exit 0
fi

echo "deps: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "deps: not root and no sudo; install these as root: ${missing[*]}" >&2
  exit 1
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${missing[@]}"
