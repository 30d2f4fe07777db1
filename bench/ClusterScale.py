#!/usr/bin/env python3
"""The state space on 1, 2 and 4 ranks of zandorim-mpi (2 threads each) against zandorim-cli
with the same cores, on Kanban-PT-00005 and GPPP-PT-C0001N0000000100: the wall time, the peak
memory of a rank, the bytes sent between ranks per marking, and a model of the cost on k
machines from those bytes and a network's speed.

    bench/ClusterScale.py [--build build] [--models DIR] [--ranks 1 2 4] [--threads 2]

The ranks run on this machine (mpirun --bind-to none --oversubscribe, as root too). Each run
is made once; on a loaded machine repeat it and take the least times."""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

MODELS = [("Kanban-PT-00005", "mcc/Kanban-PT-00005.pnml"),
          ("GPPP-PT-C0001N0000000100", "mcc-large/GPPP-PT-C0001N0000000100.pnml")]


def timed(command):
    """Runs the command under /usr/bin/time: its output, wall seconds and peak RSS in MB."""
    start = time.monotonic()
    run = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, capture_output=True, text=True)
    seconds = time.monotonic() - start
    if run.returncode != 0:
        sys.exit("failed: " + " ".join(command) + "\n" + run.stderr)
    rss = int(run.stderr.strip().splitlines()[-1]) / 1024.0
    return run.stdout, seconds, rss


def figure(pattern, text):
    match = re.search(pattern, text)
    return match.group(1) if match else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--models", default=os.path.join(os.path.dirname(__file__), "..", "..", "shared", "models"))
    parser.add_argument("--ranks", type=int, nargs="+", default=[1, 2, 4])
    parser.add_argument("--threads", type=int, default=2)
    parser.add_argument("--only", help="a model's name: run that one alone")
    args = parser.parse_args()
    cli = os.path.join(args.build, "src", "cli", "zandorim-cli")
    mpi = os.path.join(args.build, "src", "cluster", "zandorim-mpi")
    env_root = ["--allow-run-as-root"] if os.geteuid() == 0 else []
    work = tempfile.mkdtemp(prefix="zandorim-cluster-")
    for name, path in MODELS:
        if args.only and args.only != name:
            continue
        net = os.path.join(work, name + ".net")
        subprocess.run([cli, "import", os.path.join(args.models, path), "-o", net], check=True, capture_output=True)
        print(f"== {name}")
        single = {}
        for ranks in args.ranks:
            threads = ranks * args.threads
            out, seconds, rss = timed([cli, "reach", net, "--stats", "--threads", str(threads)])
            single[ranks] = (out, float(figure(r"time ([0-9.]+) s", out)), rss)
        print(f"{'ranks':>5} {'threads':>7} {'time s':>8} {'cli s':>8} {'ratio':>6} {'rank MB':>8} "
              f"{'cli MB':>8} {'ratio':>6} {'B/marking':>9}  same counts")
        base_rss = single[min(args.ranks)][2]
        for ranks in args.ranks:
            command = ["mpirun"] + env_root + ["--oversubscribe", "--bind-to", "none", "-np", str(ranks), mpi, "reach",
                                               net, "--stats", "--threads", str(args.threads), "--traffic"]
            out, _, _ = timed(command)
            seconds = float(figure(r"time ([0-9.]+) s", out))
            rank_mb = float(figure(r"peak memory of a rank ([0-9.]+) MB", out))
            per_marking = float(figure(r"([0-9.]+) bytes a marking", out))
            cli_out, cli_seconds, cli_rss = single[ranks]
            same = figure(r"(nodes .*)", out) == figure(r"(nodes .*)", cli_out) and \
                figure(r"(largest counts .*)", out) == figure(r"(largest counts .*)", cli_out) and \
                figure(r"(levels .*)", out) == figure(r"(levels .*)", cli_out)
            print(f"{ranks:>5} {args.threads:>7} {seconds:>8.2f} {cli_seconds:>8.2f} {seconds / cli_seconds:>6.2f} "
                  f"{rank_mb:>8.1f} {base_rss:>8.1f} {rank_mb / base_rss:>6.2f} {per_marking:>9.2f}  "
                  f"{'yes' if same else 'NO'}")
            if ranks == max(args.ranks):
                edges = int(figure(r"nodes ([0-9]+)", out)) - 1
                markings = int(figure(r"distinct markings ([0-9]+)", out))
                sent = per_marking * markings
                # Every edge's successor goes to its owner: a share (r - 1) / r of them leave.
                per_edge = sent / (edges * (ranks - 1) / ranks) if ranks > 1 else 0.0
                compute = seconds * ranks  # rank-seconds of work, taken as shared evenly
                rounds = int(figure(r"([0-9]+) rounds", out))
                latency = 50e-6  # a collective's latency between machines, three of them a round
                print(f"   cost model: {per_edge:.1f} bytes an edge that leaves its rank, {edges} edges, "
                      f"{compute:.0f} rank-seconds of work, {rounds} rounds")
                for gbits in (1, 10, 100):
                    row = []
                    for k in (2, 4, 8, 16, 32, 64):
                        # Each machine sends its share of the crossing edges over its own link.
                        network = edges * (k - 1) / k * per_edge / k / (gbits * 1e9 / 8)
                        row.append(f"k={k}: {compute / k + network + 3 * rounds * latency:.1f} s")
                    print(f"   {gbits:>3} Gb/s: " + ", ".join(row))


if __name__ == "__main__":
    main()
