# Sourced by the set-up scripts: installs the Debian 12 packages the build and the tests need.
quorvane_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libisospec++-dev libedit-dev libxcb1-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core fonts-liberation
  poppler-utils desktop-file-utils appstream dpkg-dev file time hyperfine
  librsvg2-bin groff-base lintian appstream-util
  # IsoSpec from Python, for the benchmark that compares quorvane-cli with it
  # (Debian's python3-isospec imports cffi without depending on it).
  python3-isospec python3-cffi
)

quorvane_install_missing() {
  local missing=()
  local pkg
  for pkg in "${quorvane_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Builds the default preset; arguments go to `cmake --build` (such as --target).
quorvane_build() {
  cmake --preset default >/dev/null
  cmake --build --preset default -j"$(nproc)" "$@"
}
