#!/usr/bin/env bash
# Fails when a game library reaches a subsystem that comes after it: by including one of its headers
# or by linking it. Earlier subsystems are reached back through world's tables instead.
# Usage: subsystem_order.sh SOURCE_DIR
set -euo pipefail
src=$1/src
# The order in which the subsystems build on one another.
order=(world character rooms hazards dialogue story staging fight items puzzles menus)
status=0
for ((i = 0; i < ${#order[@]}; i++)); do
  lib=${order[i]}
  [ -d "$src/$lib" ] || continue
  for ((j = i + 1; j < ${#order[@]}; j++)); do
    later=${order[j]}
    # Subfolders too: a library may split its files (fight/attack, fight/defence).
    if hits=$(grep -rln --include='*.h' --include='*.cpp' "#include \"$later/" "$src/$lib" 2>/dev/null); then
      for f in $hits; do echo "${f#$1/} includes a header of $later, which builds on $lib"; done
      status=1
    fi
    if grep -Eq "target_link_libraries\($lib [^)]*\b$later\b" "$src/$lib/CMakeLists.txt"; then
      echo "src/$lib/CMakeLists.txt links $later, which builds on $lib"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "every game library reaches only the subsystems before it"
exit $status
