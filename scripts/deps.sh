# Installs what building and testing need, with apt-get, when it is missing.
# Sourced by run.sh, test.sh and bench.sh.
XHC_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev qt6-l10n-tools libgl-dev \
libnova-dev libgtest-dev libgmock-dev nlohmann-json3-dev libbenchmark-dev fonts-wqy-microhei xvfb xauth \
imagemagick appstream desktop-file-utils man-db \
locales qt6-translations-l10n python3"

xhc_install_deps() {
    local missing=()
    for p in $XHC_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
