#!/bin/sh
# Runs a Windows program under Wine: wine_run.sh WINE PROGRAM ARGUMENTS...
#
# A test program lists its tests at build time, each listing under a wineserver of its own that
# exits three seconds after its last program. Now and then a listing ends with status 1 before the
# program has printed a line: Wine could not start it (seen in a fresh build on a busy machine).
# A listing is only a question, so it is asked again; a program that cannot list its tests fails
# every time. Everything else runs once, exactly as asked.
wine=$1
shift
case " $* " in
*" --gtest_list_tests "*) ;;
*) exec "$wine" "$@" ;;
esac
attempts=3
while :; do
  listing=$("$wine" "$@")
  status=$?
  attempts=$((attempts - 1))
  if [ "$status" -eq 0 ] || [ -n "$listing" ] || [ "$attempts" -eq 0 ]; then
    printf '%s\n' "$listing"
    exit "$status"
  fi
  echo "wine_run.sh: Wine ended with status $status before the program printed anything;" \
    "listing again" >&2
done
