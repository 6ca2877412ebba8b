#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks that everything a desktop needs is there and
# valid, makes the prefix read-only and plays from it with a fresh home: the settings land in
# the player's folder and not a byte of the prefix changes.
#   install_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for file in bin/vorn bin/vorn-check bin/vorn-replay share/vorn/DATA/GRAPHICS/Graphics.vpk \
    share/vorn/DATA/LEVELS/Rooms.vrm share/vorn/DATA/Options.dat \
    share/vorn/DATA/UserLevels/Cellar.usr share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/man/man6/vorn.6 \
    share/icons/hicolor/scalable/apps/$id.svg; do
  [[ -f $prefix/$file ]] || fail "$file is not installed"
done
for size in 48 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ -f $png ]] || fail "the $size px icon is not installed"
  # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4, $7*256+$8}')
  [[ $w == "$size" && $h == "$size" ]] || fail "the $size px icon is $w x $h"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
fi
# Nothing a run or a player writes is shipped (the example room's spoken sentences are shipped
# loose: only the speech pack's clips are unpacked by a run).
leftovers=$(find "$prefix/share/vorn/DATA" \( -name '*.sav' -o -name 'World.sol' -o -name '.vorn*' \
    -o \( -name '*.mp3' -not -path '*/UserLevels/UserSpeech/*' \) -o -name '*.vtd' \) -print)
[[ -z $leftovers ]] || fail "shipped files a run writes: $leftovers"
[[ $(sed -n 2p "$prefix/share/vorn/DATA/Options.dat" | tr -d '\r') == x ]] ||
  fail "the shipped settings are not those of a first run"

# Read-only, played by someone who cannot write it (nobody, when the tests run as root).
home=$work/home
runtime=$work/runtime
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
as=()
if [[ $(id -u) == 0 ]]; then
  chown 65534:65534 "$home" "$runtime"
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod -R a-w "$prefix"
chmod a+rx "$work"
before=$(cd "$prefix" && find . -exec stat -c '%n %s %Y' {} + | sort | md5sum)
printf '10 key down 57\n11 key up 57\n200 quit\n' > "$work/script.txt"
chmod a+r "$work/script.txt"
(cd "$work" && env -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$runtime" "${as[@]}" \
  "$prefix/bin/vorn" --headless --script script.txt nospeech) > "$work/log.txt" 2>&1 ||
  { cat "$work/log.txt"; fail "the game did not run from the read-only prefix"; }
after=$(cd "$prefix" && find . -exec stat -c '%n %s %Y' {} + | sort | md5sum)
[[ $before == "$after" ]] || fail "the prefix changed"
settings=$home/.local/share/vorn/Options.dat
[[ -f $settings ]] || { cat "$work/log.txt"; fail "no settings in the player's folder"; }
[[ $(sed -n 2p "$settings" | tr -d '\r') == O ]] || fail "the settings are not past the first run"
[[ -f $home/.local/share/vorn/UserLevels/Cellar.usr ]] || fail "no example rooms for the player"
[[ -z $(ls -A "$runtime") ]] || fail "the run's unpacked files stayed: $(ls -A "$runtime")"
echo "installed, valid, and played from a read-only prefix"
