#!/usr/bin/env bash
# Focus under Wine: a push button that is no tab stop gives the focus back after its click.
# The viewer's "Next >" is such a button; the text before it had the focus, so Ctrl+A, which
# selects the whole text, must still reach the text after the click.
#   tests/windows/buttonfocus_wine_e2e.sh build-win64
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
wine_begin "$1"

VIEWER="Kestrova Viewer"
# The text's first lines inside the page (8, 44, 584 x 310), and a point of the text.
TEXT_AREA=(12 48 540 120)
TEXT_POINT=(300 200)
NEXT_AT=($((106 + 45)) $((366 + 12)))
NAVY="rgb(0,0,128)"

# The share of the text area's pixels in the selection's colour.
selected_share() {
    locate_window "$VIEWER"
    screenshot "$E2E_WORK/selection.png"
    convert "$E2E_WORK/selection.png" \
        -crop "${TEXT_AREA[2]}x${TEXT_AREA[3]}+$(($(client_left) + TEXT_AREA[0]))+$(($(client_top) + TEXT_AREA[1]))" \
        +repage -fill black +opaque "$NAVY" -fill white -opaque "$NAVY" -format "%[fx:mean]" info:
}
# A digest of the file label (48, 14, 400 x 16), which names the file shown.
file_label() {
    locate_window "$VIEWER"
    screenshot "$E2E_WORK/label.png"
    region_digest "$E2E_WORK/label.png" $(($(client_left) + 48)) $(($(client_top) + 14)) 400 16
}
label_changed_from() { [ "$(file_label)" != "$1" ]; }
text_selected() { awk -v s="$(selected_share)" 'BEGIN { exit !(s > 0.1) }'; }
nothing_selected() { awk -v s="$(selected_share)" 'BEGIN { exit !(s == 0) }'; }

note "the viewer opens on a text, which a click gives the focus; Ctrl+A selects it all"
start_program viewer env -C "$BUILD/suite" "$ROOT/scripts/windows/wine.sh" Viewer/viewer.exe \
    README.TXT
locate_window "$VIEWER"
click_client "$VIEWER" "${TEXT_POINT[@]}"
xdotool key --clearmodifiers ctrl+a
wait_until "Ctrl+A did not select the text that has the focus" text_selected

note "a click in the text ends the selection"
click_client "$VIEWER" "${TEXT_POINT[@]}"
wait_until "the click left the text selected" nothing_selected

note "after a click of Next >, Ctrl+A still selects the text: the button kept no focus"
first=$(file_label)
click_client "$VIEWER" "${NEXT_AT[@]}"
wait_until "Next > showed no other file" label_changed_from "$first"
xdotool key --clearmodifiers ctrl+a
wait_until "the focus stayed on Next > after its click" text_selected
