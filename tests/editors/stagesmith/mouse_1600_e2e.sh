#!/bin/sh
# The mouse session on a 1600 x 1000 screen.
SESSION_SCREEN=1600x1000x24
. "$(dirname "$0")/mouse_session.sh"
