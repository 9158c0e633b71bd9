#!/usr/bin/env bash
# The frozen-screen test on a 3840x2160 desktop at a toolkit scale of 2: the picture shows
# one picture pixel on one device pixel, so the same road and straight distance measure
# the same as on the live desktop.
export TORVENIK_SCREEN_SIZE=3840x2160 QT_SCALE_FACTOR=2
exec "$TORVENIK_SRC/tools/with_desktop.sh" bash "$(dirname "$0")/test_frozen_measurement.sh"
