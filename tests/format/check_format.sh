#!/usr/bin/env bash
# Fails when a C++ source under src/, tests/, tools/, bench/ or fuzz/ differs from what
# clang-format makes of it with the repository's .clang-format. Exit 77 (skipped) when
# clang-format is not installed. To fix: bash scripts/format.sh
set -uo pipefail
root="$1"
command -v clang-format >/dev/null || { echo "clang-format is not installed (scripts/install-deps.sh installs it)"; exit 77; }
# Other major versions format some constructs differently; the tree follows 14 (Debian 12's).
major=$(clang-format --version | sed -n 's/.*version \([0-9]*\).*/\1/p')
[ "$major" = 14 ] || { echo "clang-format $major found; the tree is formatted with clang-format 14, check skipped"; exit 77; }
cd "$root" || exit 1
mapfile -t files < <(find src tests tools bench fuzz \( -name '*.cpp' -o -name '*.hpp' \) -type f | sort)
bad=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if ((${#bad[@]})); then
  echo "${#bad[@]} of ${#files[@]} files are not formatted (run: bash scripts/format.sh):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "${#files[@]} files formatted"
