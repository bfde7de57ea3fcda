#!/usr/bin/env bash
# Fails (and names the files) when a tracked C++ file is not laid out as
# .clang-format says. Run from anywhere; CLANG_FORMAT picks the binary.
set -euo pipefail
cd "$(dirname "$0")/.."
format="${CLANG_FORMAT:-clang-format}"
bad=0
while IFS= read -r -d '' file; do
  if ! "$format" --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file"
    bad=1
  fi
done < <(git ls-files -z -- '*.h' '*.cpp')
exit "$bad"
