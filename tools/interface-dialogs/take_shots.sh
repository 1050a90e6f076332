#!/usr/bin/env bash
# Screenshots of every interface property dialog in both languages, under Xvfb:
#   tools/interface-dialogs/take_shots.sh OUTDIR
# Needs xvfb, x11-apps (xwd, xprop), imagemagick (convert), xdotool and the DejaVu fonts.
# Builds the tool first.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:?output folder}
mkdir -p "$out"
cmake --build --preset default --target zeptool-interface-dialogs >/dev/null
tool=build/default/tools/interface-dialogs/zeptool-interface-dialogs

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
work=$(mktemp -d)
trap cleanup EXIT
export DISPLAY=$display
sleep 1

# Xvfb runs no window manager, so the shot has no title bar: the window's title, as the
# program set it on the X window, is written over the top of the shot instead.
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
shoot() {
    local pid=$1 file=$2 window title
    window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    title=$(xprop -id "$window" _NET_WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//')
    xwd -root -silent | convert xwd:- -font "$font" -pointsize 16 -fill white \
        -annotate +10+24 "Window title: $title" "$file"
}

for language in 0 1; do
    printf 'Language=%s\n' "$language" >"$work/settings.ini"
    # rs485:255 is the RS485 dialog on a stored address it refuses.
    for shot in ps2 ps2v2 ps2msr rs232 rs232v2 rs232pyx2 rs232display usb usbmsr rs485 rs485:255 \
        display; do
        dialog=${shot%%:*}
        address=${shot#*:}
        [[ $address == "$shot" ]] && address=17
        ZEPTOOL_SETTINGS="$work/settings.ini" "$tool" "$dialog" "$address" >"$work/printed" &
        pid=$!
        sleep 1.5
        shoot "$pid" "$out/${shot/:/-}-$language.png"
        # Escape cancels the dialog as a user would; the tool then prints the data it kept.
        xdotool key Escape
        wait "$pid" || true
    done
done
echo "shots in $out"
