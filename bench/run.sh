#!/usr/bin/env bash
# Measures plovena-cli as whole processes, side by side with mawk and sed doing the same job, on
# generated files of 1M and 4M lines, and prints Markdown (stdout only; nothing is written into
# the checkout but the build folder).
#
#   bench/run.sh                 Release build in build-bench, 7 runs per figure
#   RUNS=9 bench/run.sh          more runs per median (at least 7 for the goals)
#   GUI=0 bench/run.sh           skip the desktop-program timings (no Qt build)
#   SCHAAL=0 bench/run.sh        skip the 16M-line file (CPU per line and memory at 16M)
#   BUILD=/pad bench/run.sh      another build folder
#   N1=100000 N2=400000 N3=...   other file sizes (the headings follow)
#   INSTRUCTIES=1 bench/run.sh   also count instructions under valgrind (slow): the 4M/1M
#                                ratio without the noise of a shared machine
#   BOTSINGEN=20000 bench/run.sh fewer ids and tags chosen to share one hash (40000 by default)
#
# Every pair (plovena and a peer, or a command and open + save) is timed alternately in one run
# (bench-meten --tegen), so a change in the machine's load falls on both alike: the ratios are
# the figures that count. Before timing, the outputs of plovena and the peer are compared byte
# for byte.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
RUNS=${RUNS:-7}
GUI=${GUI:-1}
SCHAAL=${SCHAAL:-1}
N1=${N1:-1000000}
N2=${N2:-4000000}
N3=${N3:-16000000}
ZAAD=${ZAAD:-1}

for tool in cmake ninja mawk sed iconv; do
  command -v "$tool" >/dev/null || { echo "run.sh: '$tool' ontbreekt (scripts/deps.sh)" >&2; exit 2; }
done

gui_optie=OFF
[[ $GUI == 1 ]] && gui_optie=ON
echo "Bouwen (Release) in $BUILD ..." >&2
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLOVENA_TESTS=OFF \
  -DPLOVENA_GUI=$gui_optie >/dev/null
doelen=(plovena-cli gedcom-genereren gedcom-botsingen gedcom-hernummeren bench-meten)
heeft_gui_bench=0
if [[ $GUI == 1 ]] && ninja -C "$BUILD" -t targets all 2>/dev/null | grep -q '^plovena-gui-bench:'; then
  doelen+=(plovena-gui-bench)
  heeft_gui_bench=1
fi
cmake --build "$BUILD" --target "${doelen[@]}" >&2

CLI=$BUILD/src/cli/plovena-cli
GEN=$BUILD/bench/gedcom-genereren
HERN=$BUILD/bench/gedcom-hernummeren
METEN=$BUILD/bench/bench-meten

TMP=$(mktemp -d "${TMPDIR:-/tmp}/plovena-bench.XXXXXX")
trap 'rm -rf "$TMP"' EXIT
maten=("$N1" "$N2")
[[ $SCHAAL == 1 ]] && maten+=("$N3")
declare -A IN GROOTTE K
regels() { awk -v n="$1" 'BEGIN { if (n % 1000000 == 0) printf "%dM", n / 1e6; else printf "%dk", n / 1000 }'; }
for n in "${maten[@]}"; do
  IN[$n]=$TMP/n$n.ged
  "$GEN" "$n" "$ZAAD" "${IN[$n]}"
  GROOTTE[$n]=$(stat -c %s "${IN[$n]}")
  K[$n]=$(regels "$n")
done
mb() { awk -v b="$1" 'BEGIN { printf "%.1f MB", b / 1e6 }'; }
# The same files as a program of the ANSI era writes them (Windows-1252, 1 CHAR ANSI), for
# naar-utf8: every accented letter becomes two bytes.
declare -A ANSI
for n in "$N1" "$N2"; do
  ANSI[$n]=$TMP/n$n-ansi.ged
  sed 's/^1 CHAR UTF-8\r$/1 CHAR ANSI\r/' "${IN[$n]}" | iconv -f UTF-8 -t WINDOWS-1252 >"${ANSI[$n]}"
done
# The same files with every tenth line indented by two spaces, for the check with many findings
# (each such line is one more finding, beside those the file draws already).
declare -A FOUT
for n in "$N1" "$N2"; do
  FOUT[$n]=$TMP/n$n-fout.ged
  mawk 'NR % 10 == 5 { $0 = "  " $0 } { print }' "${IN[$n]}" >"${FOUT[$n]}"
done

# The peers, as a user would type them (one pass each, CR LF kept).
cat >"$TMP/tags.awk" <<'EOF'
{ t = ($2 ~ /^@/) ? $3 : $2; sub(/\r$/, "", t); c[t]++ }
END { for (t in c) print t "\t" c[t] }
EOF
cat >"$TMP/note.awk" <<'EOF'
{ l = $1 + 0 }
s && l > sl { next }
{ s = 0; t = $2; sub(/\r$/, "", t) }
t == "NOTE" { s = 1; sl = l; next }
{ print }
EOF
SED_ZONDER='/^1 NAME /s#//[^\r]*#/-/#'

laad() { cut -d' ' -f1-3 /proc/loadavg; }
echo "# Plovena-benchmark $(date -u '+%Y-%m-%d %H:%M UTC')"
echo
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(uname -sr);" \
  "commit $(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo '?')$(git -C "$ROOT" diff --quiet HEAD 2>/dev/null || echo ' (met wijzigingen)')."
invoer="Invoer (gedcom-genereren, zaad $ZAAD):"
for n in "${maten[@]}"; do invoer+=" ${K[$n]} regels ($(mb "${GROOTTE[$n]}"));"; done
echo "${invoer%;}."
echo "Elke figuur: mediaan van $RUNS runs van het hele proces na één opwarmrun, paren afgewisseld (A B, B A, ...)."
echo "Belasting van de machine (load average 1/5/15 min) bij het begin: $(laad)."
echo

# --- 1. Side by side with the peers -------------------------------------------------------------

# "median_s min_s max_s peak_kib status median_cpu_s" per program, two lines for a pair.
paar() { "$METEN" -n "$RUNS" "$@"; }

gemist=()
echo "## Naast mawk en sed"
echo
echo "| taak | regels | plovena-cli (s) | ander (s) | ander / plovena | doel | plovena CPU (s) | ander CPU (s) | piek plovena / bestand |"
echo "|---|---|---:|---:|---:|---:|---:|---:|---:|"

# taak label, then for each size: the plovena command, the peer command, and how their outputs
# are compared. @IN@ and @UIT@ stand for the input and output files.
vergelijk_tags() {  # plovena keeps a record line's whole value as its key; awk takes the first word
  mawk -F'\t' '{ k = $1; sub(/ .*/, "", k); c[k] += $2 } END { for (k in c) print k "\t" c[k] }' "$1" |
    LC_ALL=C sort >"$1.s"
  LC_ALL=C sort "$2" >"$2.s"
  cmp -s "$1.s" "$2.s"
}
rij_peer() {
  local label=$1 n=$2 soort=$3 plovena=$4 ander=$5
  local in=${IN[$n]} up=$TMP/uit-p.ged ua=$TMP/uit-a.ged
  local -a pw aw
  eval "pw=(${plovena//@UIT@/\"\$up\"})"
  eval "aw=(${ander//@UIT@/\"\$ua\"})"
  pw=("${pw[@]/@IN@/$in}")
  aw=("${aw[@]/@IN@/$in}")
  # The output of each, once, for the comparison: plovena's document (-o) or report (stdout).
  local gelijk=ja
  case $soort in
    doc)
      "$CLI" "${pw[@]}" >/dev/null
      "${aw[@]}" >"$ua"
      cmp -s "$up" "$ua" || gelijk=nee
      ;;
    tags)
      "$CLI" "${pw[@]}" >"$up"
      "${aw[@]}" >"$ua"
      vergelijk_tags "$up" "$ua" || gelijk=nee
      ;;
  esac
  if [[ $gelijk != ja ]]; then
    echo "| $label | ${K[$n]} | uitvoer VERSCHILT van die van de peer: niet getimed | | | | | | |"
    gemist+=("$label ${K[$n]}: uitvoer verschilt")
    return
  fi
  local uitp=/dev/null
  [[ $soort == tags ]] && uitp=$TMP/uit-p.txt
  local uit
  uit=$(paar -u "$uitp" -- "$CLI" "${pw[@]}" --tegen -u "$ua" -- "${aw[@]}")
  local p a
  p=$(sed -n 1p <<<"$uit")
  a=$(sed -n 2p <<<"$uit")
  local regel
  regel=$(awk -v l="$label" -v k="${K[$n]}" -v p="$p" -v a="$a" -v g="${GROOTTE[$n]}" 'BEGIN {
    split(p, P, " "); split(a, A, " ")
    r = A[1] / P[1]; m = P[4] * 1024 / g
    mis = ""
    if (r < 1.5) mis = mis sprintf(" snelheid %.2f < 1.5", r)
    if (m > 2) mis = mis sprintf(" geheugen %.2fx > 2x", m)
    st = (P[5] != 0 || A[5] != 0) ? sprintf(" (exit %d/%d)", P[5], A[5]) : ""
    printf "| %s%s | %s | %.3f | %.3f | **%.2f** | 1.5 | %.3f | %.3f | %.2fx |%s\n", l, st, k, P[1], A[1], r, P[6], A[6], m, mis
  }')
  echo "${regel%|*}|"
  if [[ -n ${regel##*|} ]]; then gemist+=("$label ${K[$n]}:${regel##*|}"); fi
}

for n in "$N1" "$N2"; do
  rij_peer "openen + bewaren / \`mawk '{print}' IN > UIT\`" "$n" doc "@IN@ bronprogramma -o @UIT@" "mawk '{print}' @IN@"
  rij_peer "tags-tellen / mawk-telling" "$n" tags "@IN@ tags-tellen" "mawk -f $TMP/tags.awk @IN@"
  rij_peer "zonder-achternaam -o / \`sed\`" "$n" doc "@IN@ zonder-achternaam -o @UIT@" "sed $(printf %q "$SED_ZONDER") @IN@"
  rij_peer "--tags NOTE tags-verwijderen -o / mawk" "$n" doc "@IN@ --tags NOTE tags-verwijderen -o @UIT@" "mawk -f $TMP/note.awk @IN@"
done
echo
echo "De peers: \`mawk '{print}'\`; \`mawk -f tags.awk\` en \`mawk -f note.awk\` zoals hieronder; \`sed '$SED_ZONDER'\`."
echo "Uitvoer van plovena en peer is vóór het timen byte voor byte gelijk (bij tags-tellen na het inkorten van"
echo "plovena's sleutel van een recordregel tot het eerste woord, zoals awk's \$3, en sorteren)."
echo "plovena bewaart atomair: tijdelijk bestand, fsync, rename, fsync van de map; de peers schrijven zonder fsync."
echo
echo '```'
cat "$TMP/tags.awk"
echo '```'
echo '```'
cat "$TMP/note.awk"
echo '```'
echo

# --- 2. Every command against open + save -------------------------------------------------------

# label|cli arguments after INVOER
gevallen=(
  "openen (bronprogramma, zonder -o)|bronprogramma"
  "inspringen|inspringen -o @UIT@"
  "tab-delimited|tab-delimited -o @UIT@"
  "tags-tellen|tags-tellen -o @UIT@"
  "tag-combinaties|tag-combinaties -o @UIT@"
  "tag-combinaties-gesorteerd|tag-combinaties-gesorteerd -o @UIT@"
  "personen-tellen|personen-tellen -o @UIT@"
  "controleren|controleren -o @UIT@"
  "tags-lijst|tags-lijst -o @UIT@"
  "tags-verwijderen --tags \"NOTE _UID\"|--tags 'NOTE _UID' tags-verwijderen -o @UIT@"
  "bronnen-verwijderen|bronnen-verwijderen -o @UIT@"
  "gezinstags-opschonen|gezinstags-opschonen -o @UIT@"
  "beroepen-samenvoegen|beroepen-samenvoegen -o @UIT@"
  "plaatsen-samenvoegen|plaatsen-samenvoegen -o @UIT@"
  "occu-resi-correctie|occu-resi-correctie -o @UIT@"
  "sour-correctie|sour-correctie -o @UIT@"
  "note-cont-correctie|note-cont-correctie -o @UIT@"
  "zonder-achternaam|zonder-achternaam -o @UIT@"
)

echo "## Elke opdracht naast openen + bewaren"
echo
echo "Elke opdracht (met -o, rapporten naar /dev/null) afgewisseld met \`plovena-cli IN bronprogramma -o UIT\`;"
echo "doel: hoogstens 2x de tijd van openen + bewaren. Piek = maximale RSS / bestandsgrootte (doel <= 2x)."
echo
kop="| opdracht |"
streep="|---|"
for n in "$N1" "$N2"; do
  kop+=" ${K[$n]} (s) | / openen + bewaren | CPU (s) | piek |"
  streep+="---:|---:|---:|---:|"
done
echo "$kop"
echo "$streep"
declare -A CPU1 T1
rij_opdracht() {  # label, arguments, "ansi" or "fout" for another file, and the goal (2x by default)
  local label=$1 args=$2 doel=${4:-2} n
  local rij="| $label |"
  for n in "$N1" "$N2"; do
    local in=${IN[$n]} uit=$TMP/uit-c.ged bu=$TMP/uit-b.ged
    [[ ${3:-} == ansi ]] && in=${ANSI[$n]}
    [[ ${3:-} == fout ]] && in=${FOUT[$n]}
    local -a w
    eval "w=(${args//@UIT@/\"\$uit\"})"
    local m p b
    m=$(paar -- "$CLI" "$in" "${w[@]}" --tegen -- "$CLI" "$in" bronprogramma -o "$bu")
    p=$(sed -n 1p <<<"$m")
    b=$(sed -n 2p <<<"$m")
    local deel
    deel=$(awk -v l="$label" -v k="${K[$n]}" -v p="$p" -v b="$b" -v g="${GROOTTE[$n]}" -v d="$doel" 'BEGIN {
      split(p, P, " "); split(b, B, " ")
      r = P[1] / B[1]; m = P[4] * 1024 / g
      mis = ""
      if (r > d) mis = mis sprintf(" %s: %.2fx openen + bewaren > %s", k, r, d)
      if (m > 2) mis = mis sprintf(" %s: geheugen %.2fx > 2x", k, m)
      st = (P[5] != 0) ? sprintf(" (exit %d)", P[5]) : ""
      printf " %.3f%s | %.2f | %.3f | %.2fx |#%s", P[1], st, r, P[6], m, mis
    }')
    rij+=${deel%%#*}
    if [[ -n ${deel#*#} ]]; then gemist+=("$label${deel#*#}"); fi
    if [[ $n == "$N1" ]]; then
      CPU1[$label]=$(awk -v p="$p" 'BEGIN { split(p, P, " "); print P[6] }')
      T1[$label]=$(awk -v p="$p" 'BEGIN { split(p, P, " "); print P[1] }')
    fi
  done
  echo "$rij"
}
rij_opdracht "openen + bewaren (bronprogramma -o)" "bronprogramma -o @UIT@"
for geval in "${gevallen[@]}"; do rij_opdracht "${geval%%|*}" "${geval#*|}"; done
rij_opdracht "naar-utf8 (ANSI-bestand, naast openen + bewaren van dat bestand)" "naar-utf8 -o @UIT@" ansi
rij_opdracht "controleren (elke tiende regel ingesprongen)" "controleren -o @UIT@" fout
# The generated file draws some 130,000 findings per million lines, 80,000 of them repaired by
# themselves (one-sided links, ids on sub-lines): the repair checks, repairs and checks again.
rij_opdracht "herstellen (doel 3x)" "herstellen -o @UIT@" "" 3
echo
# The file check walks the lines twice and follows every pointer: within twice a tag count, also
# with a finding on every few lines.
bevindingen() { "$CLI" "$1" controleren | head -1; }
awk -v c="${T1[controleren]}" -v t="${T1[tags-tellen]}" -v k="${K[$N1]}" -v b="$(bevindingen "${IN[$N1]}")" 'BEGIN {
  printf "controleren / tags-tellen bij %s: %.2f (doel <= 2; %s)\n", k, c / t, b }'
awk -v c="${T1[controleren (elke tiende regel ingesprongen)]}" -v t="${T1[tags-tellen]}" -v k="${K[$N1]}" \
  -v b="$(bevindingen "${FOUT[$N1]}")" 'BEGIN {
  printf "controleren (elke tiende regel ingesprongen) / tags-tellen bij %s: %.2f (doel <= 2; %s)\n", k, c / t, b }'
echo
echo "Belasting na deel 1 en 2: $(laad)."
echo

# --- Ids and tags chosen to share one hash -------------------------------------------------------

BOTSINGEN=${BOTSINGEN:-40000}
echo "## Gekozen ids en tags naast willekeurige"
echo
echo "\`gedcom-botsingen\`: $BOTSINGEN personen en evenveel gezinnen die naar elkaar verwijzen (ids), of $BOTSINGEN"
echo "tags op twee regels elk, gekozen om één hash te delen (de vaste hash die de tabellen hadden vóór de sleutel"
echo "per run), afgewisseld met hetzelfde bestand met willekeurige ids of tags uit dezelfde bytes."
echo "Doel: gekozen / willekeurig dicht bij 1 (hoogstens 1.5): geen bestand maakt een opdracht trager dan n log n."
echo
echo "| opdracht | gekozen (s) | willekeurig (s) | gekozen / willekeurig | doel |"
echo "|---|---:|---:|---:|---:|"
for geval in "ids controleren" "tags tags-tellen"; do
  soort=${geval% *}
  opdracht=${geval#* }
  "$BUILD/bench/gedcom-botsingen" "$soort" gekozen "$BOTSINGEN" "$ZAAD" "$TMP/$soort-gekozen.ged"
  "$BUILD/bench/gedcom-botsingen" "$soort" gewoon "$BOTSINGEN" "$ZAAD" "$TMP/$soort-gewoon.ged"
  m=$(paar -- "$CLI" "$TMP/$soort-gekozen.ged" "$opdracht" --tegen -- "$CLI" "$TMP/$soort-gewoon.ged" "$opdracht")
  regel=$(awk -v l="$opdracht ($soort)" -v p="$(sed -n 1p <<<"$m")" -v g="$(sed -n 2p <<<"$m")" 'BEGIN {
    split(p, P, " "); split(g, G, " "); r = P[1] / G[1]
    mis = r > 1.5 ? sprintf(" gekozen / willekeurig %.2f > 1.5", r) : ""
    printf "| %s | %.3f | %.3f | **%.2f** | 1.5 |%s\n", l, P[1], G[1], r, mis
  }')
  echo "${regel%|*}|"
  if [[ -n ${regel##*|} ]]; then gemist+=("$opdracht ($soort):${regel##*|}"); fi
done
echo

# --- Vergelijken: against a copy renumbered, reordered and slightly changed ---------------------

echo "## Vergelijken met een hernummerde kopie"
echo
echo "\`plovena-cli --met KOPIE IN vergelijken\` afgewisseld met \`plovena-cli IN bronprogramma\`, en het openen van"
echo "KOPIE apart; KOPIE = \`gedcom-hernummeren IN $ZAAD KOPIE\` (alle ids onderling verwisseld, records geschud, een"
echo "paar echte wijzigingen). Doel: hoogstens 3x de tijd van beide openen, piek hoogstens 2x beide bestanden samen,"
echo "CPU per regel bij de grootste maat hoogstens 1.15x die bij ${K[$N1]}."
echo
echo "| regels | vergelijken (s) | openen IN (s) | openen KOPIE (s) | / beide openen | CPU (s) | CPU / beide openen | piek / beide bestanden | CPU per regel / ${K[$N1]} |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|"
verg_maten=("$N1" "$N2")
[[ $SCHAAL == 1 ]] && verg_maten+=("$N3")
cpu1=""
for n in "${verg_maten[@]}"; do
  kopie=$TMP/n$n-kopie.ged
  "$HERN" "${IN[$n]}" "$ZAAD" "$kopie" >/dev/null
  runs=$RUNS
  [[ $n == "$N3" ]] && runs=3
  m=$("$METEN" -n "$runs" -- "$CLI" --met "$kopie" "${IN[$n]}" vergelijken --tegen -- "$CLI" "${IN[$n]}" bronprogramma)
  o=$("$METEN" -n "$runs" -- "$CLI" "$kopie" bronprogramma)
  regel=$(awk -v k="${K[$n]}" -v v="$(sed -n 1p <<<"$m")" -v a="$(sed -n 2p <<<"$m")" -v b="$o" -v n="$n" \
    -v g="$(( GROOTTE[$n] + $(stat -c %s "$kopie") ))" -v c1="$cpu1" -v n1="$N1" 'BEGIN {
    split(v, V, " "); split(a, A, " "); split(b, B, " ")
    r = V[1] / (A[1] + B[1]); rc = V[6] / (A[6] + B[6]); p = V[4] * 1024 / g
    lin = (c1 == "") ? 1 : (V[6] / (2 * n)) / (c1 / (2 * n1))
    mis = ""
    if (r > 3) mis = mis sprintf(" %s: %.2fx beide openen > 3", k, r)
    if (p > 2) mis = mis sprintf(" %s: geheugen %.2fx > 2x", k, p)
    if (lin > 1.15) mis = mis sprintf(" %s: CPU per regel %.2fx > 1.15", k, lin)
    st = (V[5] != 1) ? sprintf(" (exit %d)", V[5]) : ""
    printf "| %s | %.3f%s | %.3f | %.3f | **%.2f** | %.3f | %.2f | %.2fx | %.2f |#%s\n", k, V[1], st, A[1], B[1], r, V[6], rc, p, lin, mis
  }')
  echo "${regel%%#*}"
  if [[ -n ${regel#*#} ]]; then gemist+=("vergelijken${regel#*#}"); fi
  [[ -z $cpu1 ]] && cpu1=$(awk -v v="$(sed -n 1p <<<"$m")" 'BEGIN { split(v, V, " "); print V[6] }')
done
echo
echo "Exitcode 1 hoort erbij: de kopie heeft echte wijzigingen."
echo

# --- 3. CPU per line at 16M against 1M -----------------------------------------------------------

if [[ $SCHAAL == 1 ]]; then
  s=${K[$N3]}
  echo "## CPU per regel bij $s tegen ${K[$N1]}"
  echo
  echo "CPU = user + system van het proces (mediaan van 3 runs bij $s); doel: hoogstens 1.15x die bij ${K[$N1]}."
  echo "Piek = maximale RSS / bestandsgrootte ($(mb "${GROOTTE[$N3]}"); doel <= 2x)."
  echo
  declare -A CPU3
  echo "| opdracht | CPU ${K[$N1]} (s) | CPU $s (s) | per regel $s / ${K[$N1]} | piek $s |"
  echo "|---|---:|---:|---:|---:|"
  # The repair too: it must stay linear, though it checks, repairs and checks again.
  for geval in "openen + bewaren (bronprogramma -o)|bronprogramma -o @UIT@" "${gevallen[@]}" \
      "herstellen (doel 3x)|herstellen -o @UIT@"; do
    label=${geval%%|*}
    args=${geval#*|}
    uit=$TMP/uit-s.ged
    eval "w=(${args//@UIT@/\"\$uit\"})"
    m=$("$METEN" -n 3 -- "$CLI" "${IN[$N3]}" "${w[@]}")
    regel=$(awk -v l="$label" -v m="$m" -v c1="${CPU1[$label]}" -v n1="$N1" -v n3="$N3" -v g="${GROOTTE[$N3]}" -v s="$s" 'BEGIN {
      split(m, M, " "); r = (M[6] / n3) / (c1 / n1); p = M[4] * 1024 / g
      mis = ""
      if (r > 1.15) mis = mis sprintf(" %s: CPU per regel %.2fx > 1.15", s, r)
      if (p > 2) mis = mis sprintf(" %s: geheugen %.2fx > 2x", s, p)
      printf "| %s | %.3f | %.3f | %.2f | %.2fx |%s\n", l, c1, M[6], r, p, mis
    }')
    echo "${regel%|*}|"
    if [[ -n ${regel##*|} ]]; then gemist+=("$label${regel##*|}"); fi
    CPU3[$label]=$(awk -v m="$m" 'BEGIN { split(m, M, " "); print M[6] }')
  done
  echo
  awk -v c="${CPU3[controleren]}" -v t="${CPU3[tags-tellen]}" -v s="$s" 'BEGIN {
    printf "controleren / tags-tellen (CPU) bij %s: %.2f (doel <= 2)\n", s, c / t }'
  echo
fi

if ((${#gemist[@]})); then
  echo "## Doelen gemist"
  echo
  for g in "${gemist[@]}"; do echo "- $g"; done
else
  echo "Alle doelen van plovena-cli gehaald."
fi
echo
echo "Belasting aan het eind van de metingen van plovena-cli: $(laad)."

if [[ ${INSTRUCTIES:-0} == 1 ]]; then
  command -v valgrind >/dev/null || { echo "run.sh: valgrind ontbreekt (apt-get install -y valgrind)" >&2; exit 2; }
  echo
  echo "## Instructies (valgrind --tool=callgrind, hele proces)"
  echo
  echo "| opdracht | ${K[$N1]} (10^6) | ${K[$N2]} (10^6) | ${K[$N2]}/${K[$N1]} |"
  echo "|---|---:|---:|---:|"
  for geval in "openen + bewaren (bronprogramma -o)|bronprogramma -o @UIT@" "${gevallen[@]}"; do
    label=${geval%%|*}
    args=${geval#*|}
    ir=()
    for n in "$N1" "$N2"; do
      uit=$TMP/uit-i.ged
      eval "woorden=(${args//@UIT@/\"\$uit\"})"
      ir+=("$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$CLI" "${IN[$n]}" "${woorden[@]}" 2>&1 >/dev/null |
              awk '/Collected/ { print $NF }')")
    done
    awk -v l="$label" -v a="${ir[0]}" -v b="${ir[1]}" 'BEGIN { printf "| %s | %.0f | %.0f | %.3f |\n", l, a / 1e6, b / 1e6, b / a }'
  done
fi

if ((heeft_gui_bench)); then
  gui_maten=("$N1")
  [[ $SCHAAL == 1 ]] && gui_maten+=("$N3")
  for n in "${gui_maten[@]}"; do
    echo
    echo "## Bureaubladprogramma (${K[$n]} regels, offscreen)"
    echo
    QT_QPA_PLATFORM=offscreen "$BUILD/bench/plovena-gui-bench" "${IN[$n]}" "$RUNS"
  done
fi
