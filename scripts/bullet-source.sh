#!/usr/bin/env bash
# Puts Bullet's sources (from Debian's source package, the same 3.24 the native build links) into
# build/third_party/bullet3, where the web build compiles them. Nothing lands in the repository.
# A second run finds the sources present and returns at once.
#
# Debian only hands out source packages through a deb-src entry, which a fresh machine lacks: the
# first run adds one, copied from the machine's own Debian entry, in a file of its own.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="$root/build/third_party/bullet3"

if [[ -f "$target/src/btBulletDynamicsAll.cpp" ]]; then
  echo "bullet-source: present in $target"
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "bullet-source: not root and no sudo; run this script once as root" >&2
  exit 1
fi

# The same archives, suites and keys as the machine's binary entries, for source packages.
if [[ ! -f /etc/apt/sources.list.d/sumville-deb-src.sources &&
      ! -f /etc/apt/sources.list.d/sumville-deb-src.list ]]; then
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    entry_file=/etc/apt/sources.list.d/sumville-deb-src.sources
    entry="$(sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources)"
  elif [[ -f /etc/apt/sources.list ]]; then
    # An older machine with one-line entries.
    entry_file=/etc/apt/sources.list.d/sumville-deb-src.list
    entry="$(sed -n -E 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list)"
  else
    entry=""
  fi
  if [[ -z "$entry" ]]; then
    echo "bullet-source: no Debian entry in /etc/apt to copy; add a deb-src entry by hand" >&2
    exit 1
  fi
  echo "bullet-source: adding $entry_file"
  printf '# Added by Sumville scripts/bullet-source.sh: Debian source packages.\n%s\n' "$entry" |
    "${as_root[@]}" tee "$entry_file" >/dev/null
fi

"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update

download="$(mktemp -d)"
staging=""
trap 'rm -rf "$download" ${staging:+"$staging"}' EXIT
# apt verifies every downloaded file against the signed index. As root it downloads as its own
# _apt user, which must be able to write here.
if [[ $(id -u) -eq 0 ]] && id _apt >/dev/null 2>&1; then chown _apt "$download"; fi
# The version the native build links, when it is installed.
version="$(dpkg-query -W -f='${source:Version}' libbullet-dev 2>/dev/null || true)"
(cd "$download" && apt-get source --download-only "bullet${version:+=$version}")

tarballs=("$download"/bullet_*.orig.tar.*)
if [[ ! -f "${tarballs[0]}" ]]; then
  echo "bullet-source: apt-get source left no bullet_*.orig.tar.* in $download" >&2
  exit 1
fi

# Unpack next to the target and rename at the end, so an interrupted run never leaves a half tree
# that the presence test above would take for complete.
mkdir -p "$(dirname "$target")"
staging="$(mktemp -d "$target.partial.XXXXXX")"
tar -xf "${tarballs[0]}" -C "$staging" --strip-components=1 --no-same-owner
chmod 755 "$staging"  # mktemp made it private
if [[ ! -f "$staging/src/btBulletDynamicsAll.cpp" ]]; then
  echo "bullet-source: ${tarballs[0]##*/} has no src/btBulletDynamicsAll.cpp" >&2
  exit 1
fi
rm -rf "$target"
mv "$staging" "$target"
staging=""
echo "bullet-source: unpacked ${tarballs[0]##*/} into $target"
