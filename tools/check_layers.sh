#!/usr/bin/env bash
# Fails when an include in src/ runs against the layers: a folder includes only itself and
# the folders below it (README, Layout), and a window folder under src/windows/ includes no
# other window folder, only the shared files of src/windows/ beside them. The one allowed
# reach across: the frozen-screen mode drives the overlay and its engine bridge.
# Prints each offending line as file:line: include (why) and exits 1; quiet and 0 when clean.
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}

# What each top folder may include besides itself.
declare -A below=(
  [base]=""
  [platform]="base"
  [trace]="base"
  [scalebar]="base"
  [sheet]="base"
  [settings]="base platform sheet"
  [engine]="base platform trace scalebar sheet settings"
  [results]="base platform sheet settings"
  [dialog]="base platform sheet settings"
  [windows]="base platform trace scalebar sheet settings engine results dialog"
  [app]="base platform trace scalebar sheet settings engine results dialog windows"
)
# Window folders and the other window folders each may include.
declare -A window_reach=(
  [frozen]="overlay"
)

status=0
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  top=${rel%%/*}
  if [[ -z ${below[$top]+set} ]]; then
    echo "$rel: a folder the layers do not name ($top)"
    status=1
    continue
  fi
  window=""
  if [[ $top == windows ]]; then
    rest=${rel#windows/}
    [[ $rest == */* ]] && window=${rest%%/*}
  fi
  while IFS= read -r hit; do
    line=${hit%%:*}
    target=$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/' <<<"$hit")
    [[ $target == */* ]] || continue  # a file beside it
    target_top=${target%%/*}
    if [[ $target_top != "$top" ]]; then
      if [[ " ${below[$top]} " != *" $target_top "* ]]; then
        echo "$rel:$line: $target ($top may include only ${below[$top]:-itself})"
        status=1
      fi
      continue
    fi
    # Inside src/windows: a window folder's header belongs to that window.
    [[ $top == windows ]] || continue
    target_rest=${target#windows/}
    [[ $target_rest == */* ]] || continue  # a shared file of src/windows
    target_window=${target_rest%%/*}
    [[ $target_window == "$window" ]] && continue
    if [[ -z $window ]]; then
      echo "$rel:$line: $target (a shared file of windows/ includes no window folder)"
      status=1
    elif [[ " ${window_reach[$window]:-} " != *" $target_window "* ]]; then
      echo "$rel:$line: $target (the window folder $window includes no other window's header)"
      status=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
exit $status
