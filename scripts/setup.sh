#!/usr/bin/env bash
# Installs what building and testing need on Debian 12 (as root, or through sudo); quick when all is there.
# Usage: setup.sh [SET...]   with SET one of
#   native       the Linux build and its tests (the demo needs only this)
#   windows      the Windows builds, their installer packages (wixl, msitools) and wine with a virtual
#                display to run their tests
#   fuzz         clang and its fuzzing run time
#   screenshots  imagemagick, which takes the pictures of the forms on the virtual display
#   all          every set above (the default)
set -euo pipefail

native=(cmake ninja-build ccache g++ python3 googletest libbenchmark-dev nlohmann-json3-dev mingw-w64 fp-utils)
windows=(mingw-w64 mingw-w64-tools wine wine64 wine32:i386 libwine-dev xvfb xauth wixl msitools)
fuzz=(clang libclang-rt-14-dev)
screenshots=(imagemagick)

[ $# -gt 0 ] || set -- all
packages=()
for set in "$@"; do
  case $set in
    native) packages+=("${native[@]}") ;;
    windows) packages+=("${windows[@]}") ;;
    fuzz) packages+=("${fuzz[@]}") ;;
    screenshots) packages+=("${screenshots[@]}") ;;
    all) packages+=("${native[@]}" "${windows[@]}" "${fuzz[@]}" "${screenshots[@]}") ;;
    *)
      echo "usage: $0 [native|windows|fuzz|screenshots|all]..." >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
if printf '%s\n' "${missing[@]}" | grep -q ':i386$' && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
