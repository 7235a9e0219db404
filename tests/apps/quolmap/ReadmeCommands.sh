#!/usr/bin/env bash
# Runs the commands of one section of the README as they are written, from a scratch folder whose build/ and
# apps/ are the tree's, and fails on the first command that ends with a status other than 0, on a sanitizer's
# report, or when an image a command names with --out is not there afterwards.
#
#   ReadmeCommands.sh README SECTION ROOT BUILD SCRATCH   SECTION the title of a "## " section, ROOT the source
#                                                       tree, BUILD the build tree, SCRATCH a folder to run in
set -euo pipefail
readme=$1 section=$2 root=$3 build=$4 scratch=$5

# The lines of the section's code blocks, in their order.
commands=$(awk -v title="## $section" '
  /^## / { inside = ($0 == title) }
  inside && /^```/ { block = !block; next }
  inside && block { print }' "$readme")
if [ -z "$commands" ]; then
  echo "$readme: no commands under \"## $section\""
  exit 1
fi

rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch"
ln -s "$build" build
ln -s "$root/apps" apps

printf '%s\n' "$commands" > commands.sh
# Standard error is kept, then shown: a sanitizer's report from a process a command started is a failure too.
ran=0
bash -eu -o pipefail -c \
  'trap '\''echo "README command ended with status $?: $BASH_COMMAND" >&2'\'' ERR; . ./commands.sh' \
  2> errors.txt || ran=$?
cat errors.txt >&2
[ $ran -eq 0 ] || exit 1

status=0
if grep -E 'ERROR: (Address|Leak)Sanitizer|: runtime error: ' errors.txt; then
  echo "a sanitizer reported on the README's commands"
  status=1
fi
for out in $(grep -o -- '--out [^ ]*' commands.sh | cut -d' ' -f2); do
  if [ ! -s "$out" ]; then
    echo "README command wrote no $out"
    status=1
  fi
done
exit $status
