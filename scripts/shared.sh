# What the scripts of this folder share. Sourced, never run.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Debian's own interpreter is the one that has Debian's PyQt5.
PYTHON=${PYTHON:-/usr/bin/python3}
JOBS=${JOBS:-$(nproc)}
export PYTHONDONTWRITEBYTECODE=1

# What the modules import, as far as Debian has it, and a screen to draw on.
runtime_packages=(python3-pyqt5 python3-tk python3-pil python3-pil.imagetk tkcalendar
    python3-luma.led-matrix fonts-dejavu-core xvfb)

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs those of the named Debian packages that are missing.
need() {
    local package missing=()
    for package in "$@"; do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] ||
            missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing ${missing[*]}"
    # One unreachable source among several is no reason to stop.
    as_root apt-get update -qq || true
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -qq -y --no-install-recommends "${missing[@]}" >/dev/null
}

# build_in <folder> [<cmake option>...]
build_in() {
    local folder=$1
    shift
    need g++ cmake ninja-build python3-dev pybind11-dev
    cmake -S . -B "$folder" -G Ninja --log-level=WARNING \
        -DPython3_EXECUTABLE="$(command -v "$PYTHON")" "$@" >/dev/null
    cmake --build "$folder" --parallel "$JOBS"
}
