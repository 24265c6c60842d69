#!/usr/bin/env bash
# Checks that our own C++ files follow the repository's .clang-format and lists those that do not.
# The files are the ones git knows: tracked, or new and not ignored, so build folders inside the tree
# never count. The clang-format binary is $CLANG_FORMAT if set (ctest passes the one CMake found), else
# clang-format on the PATH.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
clang_format="${CLANG_FORMAT:-clang-format}"

if ! command -v "$clang_format" >/dev/null; then
    echo "check-format: $clang_format not found (bash scripts/install-deps.sh installs it)" >&2
    exit 2
fi
if ! git_error="$(git -C "$root" rev-parse --is-inside-work-tree 2>&1)"; then
    echo "check-format: cannot ask git for the files of $root: $git_error" >&2
    exit 2
fi

cd "$root"
files=()
while IFS= read -r -d '' file; do
    # A tracked file deleted in the work tree is gone, not unformatted.
    if [[ -f "$file" ]]; then
        files+=("$file")
    fi
done < <(git ls-files -z --cached --others --exclude-standard -- ':(glob)'{src,tests,bench,tools,fuzz}'/**/*.'{cpp,h} |
    sort -zu)
if ((${#files[@]} == 0)); then
    echo "check-format: no C++ files found under $root" >&2
    exit 2
fi

# Every file that is off reports at least one clang-format-violations line starting with its name.
report="$("$clang_format" --style=file --dry-run --Werror "${files[@]}" 2>&1 || true)"
mapfile -t off < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*\[-Wclang-format-violations\]$/\1/p' <<<"$report" |
    sort -u)
if ((${#off[@]} > 0)); then
    echo "check-format: ${#off[@]} of ${#files[@]} files are not formatted; fix with clang-format -i:" >&2
    printf '  %s\n' "${off[@]}" >&2
    exit 1
fi
# clang-format failing for another reason (a file it cannot read, a broken .clang-format) is a failure too.
if [[ -n "$report" ]]; then
    echo "check-format: clang-format failed:" >&2
    echo "$report" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files follow .clang-format"
