#!/bin/sh
# The mouse session on a 1024 x 768 screen.
SESSION_SCREEN=1024x768x24
. "$(dirname "$0")/mouse_session.sh"
