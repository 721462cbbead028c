#!/usr/bin/env bash
# The report window stays above the main window under a real window manager: it is transient
# for it (WM_TRANSIENT_FOR), and a click on the main window leaves it on top of the stacking
# order. Runs the program under Xvfb with openbox and drives it with xdotool, as a user would.
#
#   rapport_boven.sh PLOVENA GEDCOM-BESTAND
#
# Exits 77 (skipped) when Xvfb, openbox, xdotool or xprop is missing.
set -euo pipefail

plovena=$1
bestand=$2

for programma in Xvfb openbox xdotool xprop; do
  if ! command -v "$programma" >/dev/null 2>&1; then
    echo "overgeslagen: $programma ontbreekt (Debian: xvfb, openbox, xdotool, x11-utils)"
    exit 77
  fi
done

map=$(mktemp -d)
pids=()
opruimen() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$map"
}
trap opruimen EXIT

fout() {
  echo "FOUT: $*" >&2
  exit 1
}

# The first visible window whose name matches, within 20 seconds.
zoek() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    if [[ -n $id ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# A free display: Xvfb names the one it took.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$map/display" 2>"$map/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [[ -s $map/display ]] && break
  sleep 0.1
done
[[ -s $map/display ]] || fout "Xvfb kwam niet op: $(cat "$map/xvfb.log")"
export DISPLAY=":$(head -n1 "$map/display")"

openbox --sm-disable >"$map/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

# Its own settings folder, and Qt on X11 whatever the caller's environment says.
export HOME=$map XDG_CONFIG_HOME=$map/config QT_QPA_PLATFORM=xcb
# libxkbcommon-x11 hands strndup a keymap name without a terminating zero; the sanitizers'
# strict string checks read past it inside the library, before any of our code runs.
if [[ -n ${ASAN_OPTIONS:-} ]]; then export ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0; fi
"$plovena" "$bestand" >"$map/plovena.log" 2>&1 &
pids+=($!)

naam=$(basename "$bestand")
hoofd=$(zoek "^Plovena - $naam\$") || fout "geen hoofdvenster: $(cat "$map/plovena.log")"
# The information box about the file: OK.
info=$(zoek '^Informatie$') || fout "geen informatievenster na het openen"
xdotool windowactivate --sync "$info" key Return
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Informatie$' >/dev/null 2>&1 || break
  sleep 0.1
done

# Inspecteren (Alt+I), its second item: "Toon als tab delimited" (a report without a question).
xdotool windowactivate --sync "$hoofd"
xdotool key alt+i
sleep 1  # the menu opens later on a loaded machine (the sanitizers' build beside other tests)
xdotool key Down Return
rapport=$(zoek "^Plovena - tab delimited file: $naam\$") || fout "geen rapportvenster na Toon als tab delimited"

eigenaar=$(xprop -id "$rapport" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
[[ -n $eigenaar ]] || fout "het rapportvenster heeft geen WM_TRANSIENT_FOR"
(( eigenaar == hoofd )) || fout "WM_TRANSIENT_FOR is $eigenaar, niet het hoofdvenster $(printf '0x%x' "$hoofd")"

# A click on the main window, left of the report (both are centred, the report is narrower).
eval "$(xdotool getwindowgeometry --shell "$hoofd")"
xdotool mousemove --sync $((X + 4)) $((Y + HEIGHT / 2)) click 1
for _ in $(seq 50); do
  sleep 0.1
  actief=$(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*')
  (( actief == hoofd )) && break
done
(( actief == hoofd )) || fout "de klik activeerde het hoofdvenster niet (actief: $actief)"

# Bottom to top: the report must stand above the main window.
stapel=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*')
plek_hoofd=-1
plek_rapport=-1
i=0
for w in $stapel; do
  (( w == hoofd )) && plek_hoofd=$i
  (( w == rapport )) && plek_rapport=$i
  i=$((i + 1))
done
(( plek_hoofd >= 0 && plek_rapport >= 0 )) || fout "niet beide vensters in de stapel: $stapel"
(( plek_rapport > plek_hoofd )) || fout "het rapport staat na de klik onder het hoofdvenster"

echo "rapportvenster blijft boven het hoofdvenster (WM_TRANSIENT_FOR $eigenaar)"
