#!/usr/bin/env bash
# Fails when a C++ file under src/, tests/ or bench/ is not laid out as .clang-format says:
# prints each such file with the start of its difference and exits 1; quiet and 0 when
# every file is clean.
#
#   tools/check_format.sh [--fix]   (--fix rewrites the files in place instead)
#
# The clang-format is the release's own (CLANG_FORMAT names another one); .clang-format is
# chosen so that Debian 12's and Debian 13's agree on every file.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
fix=""
case "${1:-}" in
  --fix) fix=1 ;;
  "") ;;
  *) echo "usage: tools/check_format.sh [--fix]" >&2; exit 2 ;;
esac
tool=${CLANG_FORMAT:-clang-format}
if ! command -v "$tool" >/dev/null; then
  echo "check_format: $tool is missing: install the package clang-format" \
    "(tools/install_deps.sh does)" >&2
  exit 1
fi

cd "$top"
files=()
while IFS= read -r -d '' file; do files+=("$file"); done < <(
  find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ -n "$fix" ]; then
  "$tool" -i --style=file "${files[@]}"
  exit 0
fi

# One clang-format over a copy of the files (one start instead of one per file), then the
# copies that changed are shown against the files.
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp --parents "${files[@]}" .clang-format "$copy"
# A clang-format that cannot read .clang-format or a file fails the check.
if ! (cd "$copy" && "$tool" -i --style=file "${files[@]}"); then
  echo "check_format: $tool failed" >&2
  exit 1
fi
# Lines of difference shown per file; the whole of it is one --fix away.
shown=20
unformatted=0
for file in "${files[@]}"; do
  cmp -s "$file" "$copy/$file" && continue
  if [ $unformatted -eq 0 ]; then
    echo "check_format: not laid out as .clang-format says ($("$tool" --version));" \
      "tools/check_format.sh --fix rewrites them:"
  fi
  unformatted=$((unformatted + 1))
  echo "$file"
  diff -u --label "$file" --label "$file (formatted)" "$file" "$copy/$file" | head -n "$shown" ||
    true
done
[ $unformatted -eq 0 ] || { echo "check_format: $unformatted of ${#files[@]} files differ"; exit 1; }
