#!/usr/bin/env bash
# Set-up, build and run on a fresh Debian 12 machine.
#   ./build.sh run     installs what is missing, builds, and starts the program
#   ./build.sh test    installs what is missing, builds, and runs every test
#   ./build.sh asan    the same tests, built with AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")"

# Every Debian package the project needs, in one place.
PACKAGES=(
    cmake ninja-build g++ pkg-config python3
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev
    qt6-translations-l10n  # Qt's own texts (question buttons, file dialogs) in Russian
    libhidapi-dev libjpeg-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev lld
    xvfb
    poppler-utils  # pdfinfo and pdftoppm read back the labels' printing test's PDF
    fonts-liberation  # the metric twins of the fonts key labels and macro boxes name
    libxcb-damage0-dev  # the start-up benchmark's watcher of the X server
)

install_packages() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return
    fi
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# ZEPTOOL_CMAKE_ARGS adds settings to the configuration (CI asks for less debug information).
build() {
    local preset=$1
    # shellcheck disable=SC2086
    cmake --preset "$preset" ${ZEPTOOL_CMAKE_ARGS:-}
    cmake --build --preset "$preset"
}

case "${1:-}" in
    run)
        # pkexec starts the keyboard-port helper (the PS/2 link); the tests do without it.
        PACKAGES+=(pkexec)
        install_packages
        build default
        if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
            echo "No display found: starting the program under Xvfb (xvfb-run)." >&2
            exec xvfb-run -a build/default/src/app/zeptool "${@:2}"
        fi
        exec build/default/src/app/zeptool "${@:2}"
        ;;
    test)
        install_packages
        build default
        QT_QPA_PLATFORM=offscreen ctest --preset default
        ;;
    asan)
        install_packages
        build asan
        QT_QPA_PLATFORM=offscreen ctest --preset asan
        ;;
    *)
        echo "usage: $0 run|test|asan" >&2
        exit 2
        ;;
esac
