#!/usr/bin/env bash
# Runs every command of plovena-cli on the example and the real GEDCOM files with the Linux
# build and with the Windows build under Wine, and compares standard output, messages, exit
# status and the saved file byte for byte. Also opens and saves a file named "Zoë.ged", and saves
# a file over itself under a bare name with a diff named "Zoë.diff".
#
# One difference is expected and reported apart ("VOLGORDE"): lists in collation order. Linux
# sorts with ICU, Windows with CompareStringEx, and the two order some texts differently while
# both keep underscore before digits before letters, ignore case and count equal texts as
# duplicates. Seen on the real files: Windows's word sort skips hyphens and apostrophes
# ("--></SCRIPT>" sorts as "></SCRIPT>"), puts a space before a tab where ICU puts the tab
# first ("NOTE 1880 ..." against "NOTE<tab>CONT" in tag-combinaties-gesorteerd), and orders
# punctuation marks among themselves otherwise. Such an output must hold the same lines; the
# saved file, the messages and the status must still be equal byte for byte.
#
#   scripts/windows-vergelijk.sh LINUX-PLOVENA-CLI WINDOWS-PLOVENA-CLI.EXE [FILE ...]
#
# Without files: examples/*.ged and the real files (tests/data/echt/ in the repository, else
# $PLOVENA_TESTDATA_DIR or ../shared/testdata/real). Wine runs with WINEDEBUG=-all and, unless
# WINEPREFIX is set, a fresh prefix of its own that is removed afterwards.
set -euo pipefail

if [[ $# -lt 2 ]]; then
  echo "Gebruik: $0 LINUX-PLOVENA-CLI WINDOWS-PLOVENA-CLI.EXE [BESTAND ...]" >&2
  exit 2
fi
cd "$(dirname "${BASH_SOURCE[0]}")/.."
linux=$(realpath "$1")
windows=$(realpath "$2")
shift 2

bestanden=("$@")
if [[ ${#bestanden[@]} -eq 0 ]]; then
  bestanden=(examples/*.ged)
  echt=tests/data/echt
  [[ -d $echt ]] || echt=${PLOVENA_TESTDATA_DIR:-../shared/testdata/real}
  if [[ -d $echt ]]; then
    bestanden+=("$echt"/*.ged)
  else
    echo "Geen echte testbestanden gevonden; alleen de voorbeelden." >&2
  fi
fi

werk=$(mktemp -d)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ -z ${WINEPREFIX:-} ]]; then
  export WINEPREFIX=$werk/wine
fi
opruimen() {
  wineserver -k 2>/dev/null || true
  rm -rf "$werk"
}
trap opruimen EXIT
wineboot --init >/dev/null 2>&1 || wine wineboot --init >/dev/null 2>&1
wineserver -p 600 || true  # one server for all runs: each start of Wine then costs a fraction of a second

# The command names from the usage text, so a new command is compared without a change here.
mapfile -t opdrachten < <("$linux" 2>&1 | sed -n '/^Opdrachten:/,$p' | sed 's/^Opdrachten://' | tr -s ' ' '\n' | sed '/^$/d')
if [[ ${#opdrachten[@]} -lt 10 ]]; then
  echo "Kon de opdrachten niet uit de gebruikstekst halen." >&2
  exit 1
fi

# One run in its own folder: out, err, status and the saved file uit.ged.
draai() {  # map programma invoer opdracht
  local map=$1 programma=$2 invoer=$3 opdracht=$4
  local extra=()
  [[ $opdracht == tags-verwijderen ]] && extra=(--tags "_UID NOTE CHAN")
  mkdir -p "$map"
  (
    cd "$map"
    set +e
    if [[ $programma == *.exe ]]; then
      wine "$programma" -o uit.ged "${extra[@]}" "$invoer" "$opdracht" </dev/null >out 2>err
    else
      "$programma" -o uit.ged "${extra[@]}" "$invoer" "$opdracht" </dev/null >out 2>err
    fi
    echo $? >status
  )
}
export -f draai

# Jobs: one line per file and command; two at a time.
lijst=$werk/lijst
: >"$lijst"
n=0
for bestand in "${bestanden[@]}"; do
  pad=$(realpath "$bestand")
  for opdracht in "${opdrachten[@]}"; do
    n=$((n + 1))
    printf '%s\t%s\t%s\n' "$n" "$pad" "$opdracht" >>"$lijst"
  done
done
# Names outside the ANSI code page, in and out.
cp examples/voorbeeld.ged "$werk/Zoë.ged"
n=$((n + 1))
printf '%s\t%s\t%s\n' "$n" "$werk/Zoë.ged" inspringen >>"$lijst"

while IFS=$'\t' read -r nr pad opdracht; do
  printf '%s\0%s\0%s\0%s\0' "$werk/l/$nr" "$linux" "$pad" "$opdracht"
  printf '%s\0%s\0%s\0%s\0' "$werk/w/$nr" "$windows" "$pad" "$opdracht"
done <"$lijst" | xargs -0 -n 4 -P 2 bash -c 'draai "$@"' _

verschillen() {  # nr: the parts that differ
  local deel l w
  for deel in out err status uit.ged; do
    l=$werk/l/$1/$deel w=$werk/w/$1/$deel
    if [[ -e $l || -e $w ]] && ! cmp -s "$l" "$w"; then
      echo "$deel"
    fi
  done
}

geslaagd=0
mislukt=0
volgorde=0
while IFS=$'\t' read -r nr pad opdracht; do
  mapfile -t verschil < <(verschillen "$nr")
  if [[ ${#verschil[@]} -gt 0 ]]; then
    # Once more: Wine itself now and then fails to start a program.
    rm -rf "$werk/w/$nr"
    draai "$werk/w/$nr" "$windows" "$pad" "$opdracht"
    mapfile -t verschil < <(verschillen "$nr")
  fi
  if [[ ${#verschil[@]} -eq 0 ]]; then
    geslaagd=$((geslaagd + 1))
  elif [[ ${verschil[*]} == out ]] &&
    cmp -s <(LC_ALL=C sort "$werk/l/$nr/out") <(LC_ALL=C sort "$werk/w/$nr/out"); then
    geslaagd=$((geslaagd + 1))
    volgorde=$((volgorde + 1))
    echo "VOLGORDE: $(basename "$pad") $opdracht: dezelfde regels, andere collatievolgorde"
  else
    mislukt=$((mislukt + 1))
    echo "VERSCHIL: $(basename "$pad") $opdracht: ${verschil[*]}"
    for deel in "${verschil[@]}"; do
      [[ $deel == uit.ged ]] && continue
      diff <(head -c 2000 "$werk/l/$nr/$deel" 2>/dev/null) <(head -c 2000 "$werk/w/$nr/$deel" 2>/dev/null) | head -10 || true
    done
  fi
done <"$lijst"

# The file just read saved over itself under a bare name, with a diff whose name lies outside the
# ANSI code page: the same bytes in both files on both systems.
for kant in l w; do
  map=$werk/ter-plaatse/$kant
  mkdir -p "$map"
  cp examples/voorbeeld.ged "$map/in.ged"
  (
    cd "$map"
    set +e
    if [[ $kant == w ]]; then
      wine "$windows" -o in.ged in.ged zonder-achternaam --diff Zoë.diff </dev/null >out 2>err
    else
      "$linux" -o in.ged in.ged zonder-achternaam --diff Zoë.diff </dev/null >out 2>err
    fi
    echo $? >status
  )
done
verschil=()
for deel in out err status in.ged Zoë.diff; do
  cmp -s "$werk/ter-plaatse/l/$deel" "$werk/ter-plaatse/w/$deel" || verschil+=("$deel")
done
if [[ ${#verschil[@]} -eq 0 && $(cat "$werk/ter-plaatse/w/status") == 0 ]]; then
  geslaagd=$((geslaagd + 1))
else
  mislukt=$((mislukt + 1))
  echo "VERSCHIL: -o in.ged in.ged --diff Zoë.diff: ${verschil[*]:-status $(cat "$werk/ter-plaatse/w/status")}"
fi

echo "Linux en Windows (Wine) vergeleken: ${#bestanden[@]} bestanden, ${#opdrachten[@]} opdrachten."
echo "Waarvan $volgorde met dezelfde regels in een andere collatievolgorde."
echo "$geslaagd passed, $mislukt failed"
[[ $mislukt -eq 0 ]]
