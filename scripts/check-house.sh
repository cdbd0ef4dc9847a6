#!/usr/bin/env bash
# The house's own rules, checked by machine (quick; scripts/test-all.sh runs it after the build):
# - every C++ file is formatted as .clang-format says;
# - names private to a source file are unique within its target (unity batches);
# - every folder README names each file of its folder;
# - the table of shared switches in main/README.md is the one the code gives.
# The build itself fails on any compiler warning (WERROR). Exits non-zero on the first rule
# broken, with what broke it.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
status=0

mapfile -t sources < <(find platform controls main cycler history_viewer tests bench fuzz resources \
  -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) | sort)
drift=$(clang-format --dry-run "${sources[@]}" 2>&1 | grep 'warning: code should be clang-formatted' |
  cut -d: -f1 | sort -u)
if [ -n "$drift" ]; then
  echo "check-house: not formatted as .clang-format says (clang-format -i them):"
  echo "$drift" | sed 's/^/  /'
  status=1
fi
if [ -d "$build" ]; then
  python3 scripts/house/private_names.py "$build" || status=1
fi
python3 scripts/house/readme_files.py || status=1
python3 scripts/house/switch_map.py --check || status=1
[ $status -eq 0 ] && echo "check-house: the house is in order"
exit $status
