# Sourced by ./play and ./check: the Debian 12 packages they need, and how to get them.

PLAY_PACKAGES=(
    clang-19 lld-19 libstdc++-12-dev cmake ninja-build ccache pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libgles-dev libegl1 libegl-mesa0 libgl1-mesa-dri
    librecast-dev libbullet-dev nlohmann-json3-dev libyaml-cpp-dev libglm-dev libfmt-dev libcli11-dev
    fonts-dosis
)
CHECK_PACKAGES=("${PLAY_PACKAGES[@]}" libgtest-dev libclang-rt-19-dev clang-format-19 clang-tidy-19 llvm-19 xvfb xdotool x11-utils xfonts-base)

is_debian_12() {
    [ -r /etc/os-release ] && (. /etc/os-release && [ "${ID:-}" = debian ] && [ "${VERSION_ID:-}" = 12 ])
}

# Installs those of the given packages that are missing. On another system it only says what is needed.
install_packages() {
    if ! is_debian_12; then
        echo "This is not Debian 12, so nothing is installed for you. The build needs what these packages hold:" >&2
        echo "  $*" >&2
        command -v clang++-19 >/dev/null && command -v cmake >/dev/null && command -v ninja >/dev/null
        return
    fi

    local package missing=()
    for package in "$@"; do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing: ${missing[*]}" >&2
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "There is no sudo here: please install them as root." >&2; return 1; }
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}
