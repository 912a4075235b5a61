#!/usr/bin/env bash
# The layering rules of the source tree, read off the include lines:
#  - nothing under src/ includes anything from tools/;
#  - a folder of windows includes no other folder of windows: windows reach
#    each other through the service interfaces beside AppContext (platform/),
#    and only the program entry (src/shell/main.cpp) wires concrete windows;
#  - the painting libraries (report/window, formpages/window) are not windows
#    and may be used by windows;
#  - a folder whose name does not say window or controls includes no Qt
#    header, except platform/ and shell/, the seams to the desktop;
#  - AppContext holds no declaration.
set -uo pipefail
src=${1:?usage: check_includes.sh SOURCE_DIR}/src
status=0
fail() { echo "layering: $*"; status=1; }

windows='^(e1/window|e1/fastentry|e2/window|statement/window|printing/window|update/window|info/window|shell|shell/index_window)$'
painters='^(report/window|formpages/window)$'

while IFS= read -r file; do
  rel=${file#"$src"/}
  dir=$(dirname "$rel")
  while IFS= read -r inc; do
    target=$(dirname "$inc")
    case "$inc" in tools/*) fail "$rel includes $inc from tools/" ;; esac
    if [[ $dir =~ $windows && $target =~ $windows && $target != "$dir" && $rel != shell/main.cpp ]]; then
      fail "$rel (windows of $dir) includes $inc (windows of $target)"
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  if [[ ! $dir =~ (^|/)(window|controls)$ && ! $dir =~ ^(platform|shell|e1/fastentry|shell/index_window)$ ]] &&
     grep -qE '^#include <Q' "$file"; then
    fail "$rel includes Qt in $dir, which holds no windows"
  fi
done < <(find "$src" -name '*.h' -o -name '*.cpp')

if grep -qE '\b(E1Record|E2Record|EngineState)\s*&?\s+[a-z0-9_]+\s*;' "$src/platform/app_context.h"; then
  fail "AppContext holds a declaration"
fi
exit "$status"
