#!/usr/bin/env bash
# Builds the Debian packages xhc (the command line) and xinghengce (the window) with
# dpkg-buildpackage from debian/, hardened, into build-deb/, and checks them as a Debian
# packager would: lintian (no error, no warning), hardening-check on both programs,
# appstreamcli and desktop-file-validate on the metadata. Install with:
#   sudo apt-get install ./build-deb/xhc_*.deb ./build-deb/xinghengce_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
# The package build (debhelper) and the checks (lintian, devscripts' hardening-check,
# appstream, desktop-file-utils); qt6-translations-l10n is one of the window's dependencies.
XHC_PACKAGES="$XHC_PACKAGES debhelper dpkg-dev fakeroot file lintian devscripts appstream \
desktop-file-utils qt6-translations-l10n"
xhc_install_deps

out=build-deb
rm -rf "$out"
mkdir -p "$out/src"
# dpkg-buildpackage writes its packages into the parent of the source tree: build a copy of
# the checked-out files inside build-deb/, so nothing lands outside the checkout.
git ls-files -z --cached --others --exclude-standard | xargs -0 tar -cf - | tar -xf - -C "$out/src"
command -v ccache >/dev/null && export CMAKE_CXX_COMPILER_LAUNCHER=ccache
(cd "$out/src" &&
 DEB_BUILD_OPTIONS="parallel=${XHC_JOBS:-2} noautodbgsym" dpkg-buildpackage -b -us -uc) > "$out/build.log" 2>&1 ||
    { tail -40 "$out/build.log"; echo "dpkg-buildpackage failed: $out/build.log" >&2; exit 1; }
rm -rf "$out/src"
ls -l "$out"/*.deb

# The checks.
status=0
lintian --fail-on error,warning --display-info --pedantic "$out"/*.deb || status=1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for deb in "$out"/*.deb; do dpkg-deb -x "$deb" "$tmp"; done
# Control-flow protection needs every linked object marked for it, and Debian 12's C start-up
# files are not: the programs are compiled with -fcf-protection, but no program on Debian 12
# passes that check, so it is left out.
hardening-check --nocfprotection "$tmp/usr/bin/xhc" "$tmp/usr/bin/xinghengce" || status=1
appstreamcli validate --pedantic --no-net "$tmp"/usr/share/metainfo/*.metainfo.xml || status=1
desktop-file-validate "$tmp"/usr/share/applications/*.desktop || status=1
for page in "$tmp"/usr/share/man/man1/*.1.gz; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" > /dev/null || status=1
done
[ "$status" -eq 0 ] && echo "packages checked: lintian, hardening-check, appstreamcli, desktop-file-validate, man clean"
exit "$status"
