#!/usr/bin/env bash
# Runs the commands of a page of the documentation as they are written: the code blocks of one "## " section,
# from a scratch folder whose build/ and apps/ are the tree's. Fails on the first command that ends with a status
# other than 0, on a sanitizer's report, when an image a command names with --out is not there afterwards, and
# on a page whose blocks or marks cannot be read.
#
#   DocCommands.sh PAGE SECTION ROOT BUILD SCRATCH [SERVER]   SECTION the title of a "## " section, ROOT the
#                                  source tree, BUILD the build tree, SCRATCH a folder to run in, SERVER the
#                                  connection file of the suite's server, for blocks run on it
#   DocCommands.sh --sections PAGE the sections of the page with commands to run, a line each: the title, then a
#                                  tab and "server" where a block runs on the suite's server
#
# Every block is run, unless the lines right above its opening fence (comments, which the page does not show)
# say otherwise:
#   <!-- not run: WHY -->               commands shown but not run by the suite, WHY saying why (a placeholder,
#                                       an output sample, a build of the whole tree)
#   <!-- run after PATH#ANCHOR -->      the commands of that section (PATH from the page's folder) run first in the
#                                       same folder, for the files they make
#   <!-- run on the suite's server -->  the block's connection, the host, port, dbname and user of a PG:"..."
#                                       text and the SERVER, INSTANCE, DATABASE, USER and PASSWORD lines of a
#                                       connection file, is the suite's server's; PGPASSWORD holds its password
set -euo pipefail

# The page's blocks, a record a line, its kind and its text apart by a unit separator (which no page holds, and
# which read does not strip as it strips tabs): "block" and its SECTION, the comments right above it, each a
# "mark", its lines ("line"), "end"; "stray" for a comment that speaks of running above no block, "open" for a
# block the page does not close.
blocks() {
  awk '
    /^```/ {
      if (!inside) {
        inside = 1
        print "block\037" section
        for (i = 1; i <= marks; ++i) print "mark\037" mark[i]
        marks = 0
      } else {
        inside = 0
        print "end"
      }
      next
    }
    inside { print "line\037" $0; next }
    /^<!--/ { mark[++marks] = $0; next }
    marks {
      for (i = 1; i <= marks; ++i) if (tolower(mark[i]) ~ /run/) print "stray\037" mark[i]
      marks = 0
    }
    /^## / { section = substr($0, 4) }
    END {
      if (inside) print "open"
      for (i = 1; i <= marks; ++i) if (tolower(mark[i]) ~ /run/) print "stray\037" mark[i]
    }' "$1"
}

readonly kNotRun='^<!-- not run: (.*[^ ]) -->$'
readonly kAfter='^<!-- run after ([^ #]+)#([a-z0-9-]+) -->$'
readonly kOnServer="<!-- run on the suite's server -->"

# Fails on a page whose blocks or marks cannot be read.
check_page() {
  local page=$1 kind text faults=0
  while IFS=$'\037' read -r kind text; do
    case $kind in
      stray) echo "$page: \"$text\" stands above no code block"; faults=1 ;;
      open) echo "$page: a code block is not closed"; faults=1 ;;
      mark)
        if ! [[ $text =~ $kNotRun || $text =~ $kAfter || $text == "$kOnServer" ]]; then
          echo "$page: \"$text\" is no mark (not run: WHY; run after PATH#ANCHOR; run on the suite's server)"
          faults=1
        fi ;;
    esac
  done < <(blocks "$page")
  return $faults
}

# The title of the page's section whose anchor (its title in lower case, blanks as hyphens, other signs left
# out) is given.
section_of_anchor() {
  local page=$1 anchor=$2 title slug
  while IFS= read -r title; do
    slug=$(printf '%s' "$title" | tr '[:upper:]' '[:lower:]' | tr ' ' '-' | tr -cd 'a-z0-9_-')
    if [ "$slug" = "$anchor" ]; then
      printf '%s\n' "$title"
      return 0
    fi
  done < <(sed -n 's/^## //p' "$page")
  return 1
}

if [ "${1:-}" = "--sections" ]; then
  page=$2
  declare -A server=()
  order=()
  section="" run=0 onServer=0
  while IFS=$'\037' read -r kind text; do
    case $kind in
      block) section=$text run=1 onServer=0 ;;
      mark)
        [[ $text =~ $kNotRun ]] && run=0
        [ "$text" = "$kOnServer" ] && onServer=1 ;;
      end)
        if [ $run -eq 1 ]; then
          [ -n "${server[$section]+set}" ] || order+=("$section")
          server[$section]=$(( ${server[$section]:-0} | onServer ))
        fi ;;
    esac
  done < <(blocks "$page")
  for section in "${order[@]}"; do
    if [ "${server[$section]}" -eq 1 ]; then printf '%s\tserver\n' "$section"; else printf '%s\n' "$section"; fi
  done
  exit 0
fi

page=$1 section=$2 root=$3 build=$4 scratch=$5 serverFile=${6:-}
rm -rf "$scratch"
mkdir -p "$scratch"
commands="$scratch/commands.sh"
: > "$commands"

# The suite's server's connection values, by key.
declare -A suite=()
read_server() {
  [ -n "$serverFile" ] || { echo "$page: a block runs on the suite's server, and no connection file is given"; exit 1; }
  local line
  while IFS= read -r line; do
    [[ $line =~ ^[[:space:]]*([A-Za-z]+)[[:space:]]*=[[:space:]]*(.*[^[:space:]])[[:space:]]*$ ]] &&
      suite[${BASH_REMATCH[1]^^}]=${BASH_REMATCH[2]}
  done < "$serverFile"
}

# A line of a block run on the suite's server, with the server's connection.
on_server() {
  local line=$1 key word
  if [[ $line =~ ^(SERVER|INSTANCE|DATABASE|USER|PASSWORD)= ]]; then
    key=${BASH_REMATCH[1]}
    printf '%s=%s\n' "$key" "${suite[$key]}"
    return
  fi
  if [[ $line == *'PG:"'* ]]; then
    for word in host=SERVER port=INSTANCE dbname=DATABASE user=USER; do
      key=${word#*=} word=${word%=*}
      [[ $line =~ (PG:\"[^\"]*)($word=[^ \"]*) ]] &&
        line=${line/"${BASH_REMATCH[1]}${BASH_REMATCH[2]}"/"${BASH_REMATCH[1]}$word=${suite[$key]}"}
    done
  fi
  printf '%s\n' "$line"
}

# Appends the commands of a section of a page, after those of the sections its blocks are run after, each
# section once.
declare -A added=()
add_section() {
  local page=$1 section=$2 kind text inBlock=0 run=1 onServer=0 after=() lines=() target title other
  [ -n "${added[$(realpath "$page")#$section]+set}" ] && return 0
  added[$(realpath "$page")#$section]=1
  check_page "$page" || exit 1
  while IFS=$'\037' read -r kind text; do
    case $kind in
      block) [ "$text" = "$section" ] && inBlock=1 run=1 onServer=0 after=() lines=() ;;
      mark)
        [ $inBlock -eq 1 ] || continue
        if [[ $text =~ $kNotRun ]]; then run=0
        elif [[ $text =~ $kAfter ]]; then after+=("${BASH_REMATCH[1]}#${BASH_REMATCH[2]}")
        else onServer=1
        fi ;;
      line) [ $inBlock -eq 1 ] && lines+=("$text") ;;
      end)
        [ $inBlock -eq 1 ] || continue
        inBlock=0
        [ $run -eq 1 ] || continue
        for target in "${after[@]}"; do
          other="$(dirname "$page")/${target%#*}"
          [ -f "$other" ] || { echo "$page: \"run after $target\": there is no $other"; exit 1; }
          title=$(section_of_anchor "$other" "${target#*#}") ||
            { echo "$page: \"run after $target\": $other has no such section"; exit 1; }
          add_section "$other" "$title"
        done
        if [ $onServer -eq 1 ]; then
          [ ${#suite[@]} -gt 0 ] || read_server
          export PGPASSWORD="${suite[PASSWORD]}"
          for text in "${lines[@]}"; do on_server "$text"; done >> "$commands"
        else
          printf '%s\n' "${lines[@]}" >> "$commands"
        fi ;;
    esac
  done < <(blocks "$page")
}
add_section "$page" "$section"
if [ ! -s "$commands" ]; then
  echo "$page: no commands to run under \"## $section\""
  exit 1
fi

cd "$scratch"
ln -s "$build" build
ln -s "$root/apps" apps
# Standard error is kept, then shown: a sanitizer's report from a process a command started is a failure too.
ran=0
bash -eu -o pipefail -c \
  'trap '\''echo "command ended with status $?: $BASH_COMMAND" >&2'\'' ERR; . ./commands.sh' \
  2> errors.txt || ran=$?
cat errors.txt >&2
[ $ran -eq 0 ] || exit 1

status=0
if grep -E 'ERROR: (Address|Leak)Sanitizer|: runtime error: ' errors.txt; then
  echo "a sanitizer reported on the commands of $page"
  status=1
fi
for out in $(grep -o -- '--out [^ ]*' commands.sh | cut -d' ' -f2); do
  if [ ! -s "$out" ]; then
    echo "a command of $page wrote no $out"
    status=1
  fi
done
exit $status
