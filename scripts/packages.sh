# Debian packages that building and testing Tessivane needs (sourced by the scripts).
TESSIVANE_BUILD_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache clang-format lld python3
  juce-modules-source
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev libsndfile1-dev
  libasound2-dev libjack-jackd2-dev
  libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev libxtst-dev
  libxcursor-dev libxcomposite-dev libxext-dev libgl1-mesa-dev mesa-common-dev
  libcurl4-openssl-dev libgtk-3-dev lv2-dev
  fonts-dejavu-core fonts-open-sans fonts-noto-cjk xvfb xauth
  mda-lv2 swh-lv2 lilv-utils
)

# What running the programs needs beyond the build: JACK, and for the tests of the built programs a
# virtual display and its tools, ImageMagick (reads the programs' screenshots), the LV2 host and tools,
# Ardour (its headless Lua host plays the effect on a JACK dummy server), a window manager
# (openbox: with one, a host takes the input focus on a click, as on a desktop) and the checker of
# desktop entries (scripts/install writes one).
TESSIVANE_RUN_PACKAGES=(jackd2)
TESSIVANE_PROGRAM_TEST_PACKAGES=(jackd2 jalv lilv-utils xvfb x11-apps x11-utils xauth imagemagick ardour openbox xdotool
  desktop-file-utils)

# Installs whatever of the given packages is missing (one apt-get update at most).
tessivane_install_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
