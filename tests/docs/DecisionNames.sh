#!/usr/bin/env bash
# Fails when an entry of DECISIONS.md names a file that is not in the tree, or a name that is not in the file it
# is given with. An entry names a file in backquotes (`core/layers/ForceElementLayerLoading.cpp`), followed where
# it says which of its parts by their names in brackets, separated by commas (`host/data/VariantCompare.h`
# (VariantsEqual)); each name must stand in that file as a word.
#
#   DecisionNames.sh ROOT   ROOT the source tree, whose DECISIONS.md is read
set -euo pipefail
root=$1
decisions="$root/DECISIONS.md"

# Each entry on one line: a "- " line and the lines indented under it.
entries=$(awk '
  /^- / { if (entry != "") print entry; entry = $0; next }
  /^  / && entry != "" { sub(/^ +/, " "); entry = entry $0; next }
  { if (entry != "") print entry; entry = "" }
  END { if (entry != "") print entry }' "$decisions")

faults=0 files=0 names=0
fault() {
  echo "DECISIONS.md: $1"
  faults=$((faults + 1))
}
while IFS= read -r entry; do
  title=$(printf '%s' "$entry" | sed -n 's/^- \*\*\([^*]*\)\*\*.*/\1/p' | cut -c1-60)
  # A quoted path (a word with a slash and no blank), and the brackets right after it.
  while IFS= read -r mention; do
    path=$(printf '%s' "$mention" | sed 's/^`\([^`]*\)`.*/\1/')
    files=$((files + 1))
    if [ ! -e "$root/$path" ]; then
      fault "\"$title...\" names $path, which is not in the tree"
      continue
    fi
    list=$(printf '%s' "$mention" | sed -n 's/^`[^`]*` *(\(.*\))$/\1/p')
    [ -n "$list" ] || continue
    IFS=',' read -ra parts <<< "$list"
    for name in "${parts[@]}"; do
      name=$(printf '%s' "$name" | sed 's/^ *//; s/ *$//')
      if ! [[ $name =~ ^[A-Za-z_][A-Za-z0-9_:]*$ ]]; then
        fault "\"$title...\": \"$name\" after $path is no name (the brackets after a file hold names only)"
      elif ! grep -qw -- "$name" "$root/$path"; then
        fault "\"$title...\" names $name in $path, which holds no such name"
      fi
      names=$((names + 1))
    done
  done < <(printf '%s\n' "$entry" | grep -oE '`[^` ]*/[^` ]*`( *\([^()]*\))?' || true)
done <<< "$entries"

if [ $files -eq 0 ]; then
  fault "no entry names a file (is each entry a \"- \" line?)"
fi
[ $faults -eq 0 ] || exit 1
echo "DECISIONS.md: $files files and $names names, each in the tree"
