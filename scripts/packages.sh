# Sourced by ./play and ./check: the Debian 12 packages they need, and how to get them.

PLAY_PACKAGES=(
    clang-19 lld-19 libstdc++-12-dev cmake ninja-build ccache pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libgles-dev libegl1 libegl-mesa0 libgl1-mesa-dri
    librecast-dev libbullet-dev nlohmann-json3-dev libyaml-cpp-dev libglm-dev libfmt-dev libcli11-dev
    fonts-dosis
)
CHECK_PACKAGES=("${PLAY_PACKAGES[@]}" libgtest-dev libclang-rt-19-dev clang-format-19 llvm-19 xvfb xdotool x11-utils xfonts-base)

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
    # Another apt may be at work, as on a machine's first boot, so both steps wait for it. The install's wait is apt's
    # own; the update takes the package lists' lock without one, and is tried again while that lock is held.
    local waited=0 patience=600 output
    until output=$("${as_root[@]}" env LC_ALL=C apt-get update -qq 2>&1); do
        if ! grep -q "Could not get lock" <<<"$output" || [ "$waited" -ge "$patience" ]; then
            echo "$output" >&2
            return 1
        fi
        [ "$waited" != 0 ] || echo "Waiting for another apt to finish..." >&2
        sleep 5
        waited=$((waited + 5))
    done
    [ -z "$output" ] || echo "$output" >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$patience" \
        install -y -qq --no-install-recommends "${missing[@]}" >&2
}
