#!/usr/bin/env python3
"""Counts the verdicts `zandorim-cli mcc` gives on the contest models of a folder laid out as
the contest hands them to a tool (model.pnml, EXAMINATION.xml, oracle-XX.out), and how many
of them are right, per examination, at the contest's limits scaled down, and which techniques
decided the right ones (the TECHNIQUES of their lines).

    python3 bench/MccScale.py CLI MODELS [--examinations UB,RC,RF] [--jobs 4]
                              [--seconds 30] [--memory-gb 5] [--time-limit] [--threads 2]
                              [--mcc-option OPTION ...]

Each run is one model and one examination, killed after --seconds, in --memory-gb of address
space, --jobs runs at once. With --time-limit the run is also told its time (a little less than
--seconds), so that it stops itself and prints what it decided. A verdict is right when it
equals the oracle's; a `?` in the oracle (no consensus) counts neither way.
"""
import argparse
import concurrent.futures
import os
import re
import resource
import subprocess
import sys

EXAMINATIONS = {
    "SS": "StateSpace", "RD": "ReachabilityDeadlock", "OS": "OneSafe", "QL": "QuasiLiveness",
    "L": "Liveness", "SM": "StableMarking", "UB": "UpperBounds", "RC": "ReachabilityCardinality",
    "RF": "ReachabilityFireability", "CTLC": "CTLCardinality", "CTLF": "CTLFireability",
    "LTLC": "LTLCardinality", "LTLF": "LTLFireability",
}


def key(line):
    """The answer's name and value, without the year a formula file puts in its ids."""
    words = line.split()
    if len(words) < 3 or words[0] not in ("FORMULA", "STATE_SPACE"):
        return None
    if words[2] == "CANNOT_COMPUTE":
        return None
    return re.sub(r"-20[0-9][0-9]-", "-", words[1]), words[2]


def technique(line):
    """The techniques a line names, e.g. "RANDOM_WALK"."""
    words = line.split()
    return " ".join(words[words.index("TECHNIQUES") + 1:]) if "TECHNIQUES" in words else ""


def oracle(folder, code):
    path = os.path.join(folder, "oracle-%s.out" % code)
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        lines = f.read().splitlines()[1:]
    return dict(k for k in map(key, lines) if k)


def run(args, folder, code):
    limit = args.memory_gb << 30
    command = [args.cli, "mcc", folder, EXAMINATIONS[code], "--threads", str(args.threads),
               "--memory-limit", str((args.memory_gb << 10) * 4 // 5)]
    if args.time_limit:
        command += ["--time-limit", str(max(1, args.seconds - 2))]
    command += args.mcc_option
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=args.seconds,
                              preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))
        out = done.stdout
    except subprocess.TimeoutExpired as e:
        out = e.stdout.decode() if isinstance(e.stdout, bytes) else (e.stdout or "")
    given = dict(k for k in map(key, out.splitlines()) if k)
    expected = oracle(folder, code)
    right = sum(1 for n, v in given.items() if expected.get(n) == v)
    by = {}
    for line in out.splitlines():
        k = key(line)
        if k and expected.get(k[0]) == k[1]:
            by[technique(line)] = by.get(technique(line), 0) + 1
    wrong = [(n, v, expected.get(n)) for n, v in given.items()
             if n in expected and expected[n] != "?" and expected[n] != v]
    return code, os.path.basename(folder), len(given), right, wrong, len(expected), by


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("models")
    parser.add_argument("--examinations", default="SS,RD,OS,QL,L,SM,UB,RC,RF")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seconds", type=int, default=30)
    parser.add_argument("--memory-gb", type=int, default=5)
    parser.add_argument("--threads", type=int, default=2)
    parser.add_argument("--time-limit", action="store_true")
    parser.add_argument("--mcc-option", action="append", default=[],
                        help="passed on to mcc, e.g. --mcc-option=--no-stubborn")
    args = parser.parse_args()
    codes = args.examinations.split(",")
    folders = sorted(os.path.join(args.models, d) for d in os.listdir(args.models)
                     if os.path.isdir(os.path.join(args.models, d)))
    totals = {c: [0, 0, 0, 0] for c in codes}
    techniques = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        runs = [pool.submit(run, args, f, c) for c in codes for f in folders]
        for r in concurrent.futures.as_completed(runs):
            code, model, given, right, wrong, asked, by = r.result()
            for name, count in by.items():
                techniques[(code, name)] = techniques.get((code, name), 0) + count
            t = totals[code]
            t[0] += given
            t[1] += right
            t[2] += len(wrong)
            t[3] += asked
            print("%-4s %-40s given %3d right %3d of %3d" % (code, model, given, right, asked), flush=True)
            for n, v, e in wrong:
                print("WRONG %s %s (oracle %s)" % (n, v, e), flush=True)
    print("\nexamination  given  right  wrong  asked")
    for c in codes:
        print("%-12s %5d  %5d  %5d  %5d" % ((c,) + tuple(totals[c])))
    print("%-12s %5d  %5d  %5d  %5d" % (("total",) + tuple(sum(t[i] for t in totals.values()) for i in range(4))))
    print("\nright verdicts by the techniques that decided them")
    for (c, name), count in sorted(techniques.items()):
        print("%-12s %-40s %5d" % (c, name, count))
    return 1 if any(t[2] for t in totals.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
