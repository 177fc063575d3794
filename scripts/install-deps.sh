#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when all are present.
set -euo pipefail

packages=(
  make cmake ninja-build g++ clang libclang-rt-14-dev clang-format
  nlohmann-json3-dev libexpat1-dev libasio-dev libglm-dev libfmt-dev
  libcli11-dev googletest libgmock-dev libbenchmark-dev strace
)
# Expat parses server input: require the security update, not whatever is installed.
min_expat="2.5.0-1+deb12u6"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
expat_version=$(dpkg-query -W -f='${Version}' libexpat1-dev 2>/dev/null || true)
if [ -n "$expat_version" ] && ! dpkg --compare-versions "$expat_version" ge "$min_expat"; then
  missing+=(libexpat1-dev libexpat1)
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --only-upgrade --no-install-recommends "${missing[@]}" >/dev/null 2>&1 || true
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

expat_version=$(dpkg-query -W -f='${Version}' libexpat1-dev)
if ! dpkg --compare-versions "$expat_version" ge "$min_expat"; then
  echo "libexpat1-dev $expat_version is older than $min_expat" >&2
  exit 1
fi
