# shellcheck shell=bash
# Debian packages the build, the tests and scripts/run need. Sourced by
# scripts/run and scripts/test; CI starts from a bare Debian 12 machine, so
# everything the project uses has to be listed here. fonts-dejavu-core is
# named although fontconfig usually brings it: it is the font Qt picks for
# "sans-serif", and text measurements in tests depend on it.

MARIVELLE_PACKAGES=(
    build-essential g++ cmake make
    qt6-base-dev qt6-qpa-plugins libicu-dev libbenchmark-dev libxcb1-dev
    fonts-liberation fonts-dejavu-core tzdata clang-format
    xvfb xauth xdotool x11-utils x11-apps imagemagick openbox wmctrl
    python3 faketime qt6ct
)

# ensure_packages [PACKAGE...]
# Installs whichever of the given packages (default: MARIVELLE_PACKAGES) are
# not installed yet. Does nothing, and needs no root, when all are present.
ensure_packages() {
    local -a wanted=("$@")
    if ((${#wanted[@]} == 0)); then
        wanted=("${MARIVELLE_PACKAGES[@]}")
    fi

    local -a missing=()
    local pkg status
    for pkg in "${wanted[@]}"; do
        status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
        if [[ $status != "install ok installed" ]]; then
            missing+=("$pkg")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return 0
    fi

    local -a as_root=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "error: missing packages (${missing[*]}); run as root or install sudo" >&2
            return 1
        fi
        as_root=(sudo)
    fi

    echo "Installing missing packages: ${missing[*]}"
    # apt's own chatter only matters when it fails.
    local log
    log=$(mktemp "${TMPDIR:-/tmp}/marivelle-apt.XXXXXX")
    # The package lists on a fresh machine are empty or stale, so refresh once.
    if "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >"$log" 2>&1 &&
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "${missing[@]}" >>"$log" 2>&1; then
        rm -f "$log"
        echo "Installed: ${missing[*]}"
        return 0
    fi
    cat "$log" >&2
    rm -f "$log"
    echo "error: could not install: ${missing[*]}" >&2
    return 1
}
