#!/usr/bin/env bash
# The loupe on a 3840x2160 desktop at a toolkit scale of 2: the same checks as
# test_loupe.sh, in device pixels (each screen pixel an 8 x 8 square whatever the scale).
if [ -z "${TORVENIK_HIDPI_INNER:-}" ]; then
  export TORVENIK_HIDPI_INNER=1 TORVENIK_SCREEN_SIZE=3840x2160
  export QT_SCALE_FACTOR=${TORVENIK_HIDPI_SCALE:-2}
  exec "$TORVENIK_SRC/tools/with_desktop.sh" bash "$(dirname "$0")/test_loupe.sh"
fi
exec bash "$(dirname "$0")/test_loupe.sh"
