#!/bin/sh
# Runs a tool for help2man: "man-page-help.sh TOOL OPTION". The tool's usage
# lines ("usage: tool ..." and the lines under it) are handed over in the
# form help2man makes the synopsis of ("Usage: ..." and "  or:  ...").
tool=$1
shift
if [ "$1" = "--help" ]; then
  "$tool" --help | sed -e '1s/^usage: /Usage: /' -e '2,/^$/s/^       \([^ ]\)/  or:  \1/'
else
  exec "$tool" "$@"
fi
