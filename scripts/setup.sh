#!/usr/bin/env bash
# Installs what building and testing need on Debian 12 (as root, or through sudo); quick when all is there.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ clang libclang-rt-14-dev python3
  googletest libbenchmark-dev nlohmann-json3-dev
  mingw-w64 mingw-w64-tools fp-utils
  wine wine64 wine32:i386 libwine-dev xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
