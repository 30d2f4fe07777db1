#!/bin/sh
# The examinations of the mcc-scale models at the contest's scaled-down limits (30 s a run,
# 5 GB, four runs at once), with stubborn sets and without them; the deadlock by default.
#   sh bench/StubbornScale.sh build/src/cli/zandorim-cli tests/data/models/mcc-scale [RD,RC,RF]
cli=${1:?the zandorim-cli program}
models=${2:?the mcc-scale folder}
examinations=${3:-RD}
for option in "" "--no-stubborn"; do
  echo "== $examinations ${option:-with stubborn sets}"
  python3 "$(dirname "$0")/MccScale.py" "$cli" "$models" --examinations "$examinations" --jobs 4 --seconds 30 \
    --time-limit ${option:+--mcc-option=$option}
done
