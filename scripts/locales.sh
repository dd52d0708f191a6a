# Generates the comma-decimal locale the tests run under a second time, when it is missing.
# Sourced after scripts/deps.sh (which installs Debian's locales package).
XHC_COMMA_LOCALE="de_DE.UTF-8"

xhc_ensure_comma_locale() {
    locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    if [ -f /etc/locale.gen ] && command -v locale-gen >/dev/null; then
        grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen ||
            echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
        $sudo locale-gen >/dev/null
    else
        $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
    fi
}
