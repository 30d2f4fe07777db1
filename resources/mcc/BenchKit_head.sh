#!/bin/sh
# The model-checking contest's entry point. Its harness runs this script in the model's folder
# (model.pnml and the formula files) with BK_EXAMINATION, BK_TIME_CONFINEMENT (seconds),
# BK_MEMORY_CONFINEMENT (MB) and BK_INPUT (the model's name) set. zandorim-cli mcc without
# operands reads them, answers the examination and prints the contest's lines as it finds
# them; DO_NOT_COMPETE for an examination it does not enter. Options given to this script
# (--threads N, for one) go to zandorim-cli.
exec zandorim-cli mcc "$@"
