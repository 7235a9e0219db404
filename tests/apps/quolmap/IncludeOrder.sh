#!/usr/bin/env bash
# Fails on an include that runs up a program's order of folders: a file includes only from its own folder and
# those before it in the order, and a file beside the folders (main.cpp) from any of them. Every folder holding
# sources is in the order, and every include of the program's own headers is named from the tree's root.
#
#   IncludeOrder.sh ROOT DIR FOLDER...   ROOT the source tree, DIR the program under it (apps/quolmap), the
#                                        FOLDERs of DIR in their order, first the lowest
set -euo pipefail
root=$1 dir=$2
shift 2
order=("$@")
# The place of each folder in the order, first the lowest; the files beside the folders are on top.
declare -A place
for i in "${!order[@]}"; do place[${order[$i]}]=$i; done
top=${#order[@]}

faults=0
fault() {
  echo "$1"
  faults=$((faults + 1))
}

cd "$root"
while IFS= read -r file; do
  relative=${file#"$dir"/}
  own=${relative%%/*}
  if [ "$own" = "$relative" ]; then own_rank=$top; else own_rank=${place[$own]:--1}; fi
  if [ "$own_rank" -lt 0 ]; then
    fault "$file: its folder $own/ has no place in the order (${order[*]})"
    continue
  fi
  while IFS=: read -r line text; do
    target=${text#*\"}
    target=${target%%\"*}
    if [[ $target == .* || $target != */* ]]; then
      fault "$file:$line: \"$target\" is not named from the tree's root ($dir/...)"
      continue
    fi
    [[ $target == "$dir"/* ]] || continue  # another part of the tree
    folder=${target#"$dir"/}
    if [[ $folder == */* ]]; then
      folder=${folder%%/*}
      folder_rank=${place[$folder]:--1}
    else
      folder=$dir folder_rank=$top
    fi
    if [ "$folder_rank" -lt 0 ]; then
      fault "$file:$line: includes $target, from $folder/, which has no place in the order (${order[*]})"
    elif [ "$folder_rank" -gt "$own_rank" ]; then
      fault "$file:$line: includes $target, from $folder/, which comes after $own/ in the order (${order[*]})"
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$faults" -gt 0 ]; then
  echo "$dir breaks the order of its folders (${order[*]}) in $faults places"
  exit 1
fi
echo "every include of $dir keeps the order of its folders (${order[*]})"
