# Generates the locales the tests and the pictures run under, when they are missing: the
# comma-decimal one the tests run under a second time, and English and Chinese for the pictures of
# the window (scripts/window_language_pictures.sh).
# Sourced after scripts/deps.sh (which installs Debian's locales package).
XHC_COMMA_LOCALE="de_DE.UTF-8"

# xhc_ensure_locale ll_CC.UTF-8
xhc_ensure_locale() {
    local name=$1 base=${1%%.*}
    locale -a 2>/dev/null | grep -qix "$base\.utf-\?8" && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    if [ -f /etc/locale.gen ] && command -v locale-gen >/dev/null; then
        grep -q "^$name UTF-8" /etc/locale.gen ||
            echo "$name UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
        $sudo locale-gen >/dev/null
    else
        $sudo localedef -i "$base" -f UTF-8 "$name"
    fi
}

xhc_ensure_comma_locale() {
    xhc_ensure_locale "$XHC_COMMA_LOCALE"
}
