#!/usr/bin/env bash
# The road follower on a 3840x2160 desktop at a toolkit scale of 2: the picture's device
# pixels are the road's, so the same roads measure the same.
export TORVENIK_SCREEN_SIZE=3840x2160 QT_SCALE_FACTOR=2
exec "$TORVENIK_SRC/tools/with_desktop.sh" bash "$(dirname "$0")/test_follow_road.sh"
