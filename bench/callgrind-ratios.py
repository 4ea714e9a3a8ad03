#!/usr/bin/env python3
"""Instruction counts of each benchmark pair under callgrind, which machine load does not move.

    bench/callgrind-ratios.py BUILD/bench/zw_bench_view_list [more benchmark programs] [-k REGEX]
                              [--min-time SECONDS]

Each benchmark of a pair runs alone under callgrind, counting only its timed part (the loop over zwbench::counted, outside zwbench::pause); the script prints the
instructions per iteration of the framework and of its peer, and their ratio.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

# Seconds of (slowed-down) running for each benchmark: a few iterations at least, so the
# first iteration's one-time costs weigh little.
MIN_TIME = "0.05"


def pairs_of(program):
    env = dict(os.environ, ZW_BENCH_LIST_PAIRS="1")
    out = subprocess.run([program], env=env, capture_output=True, text=True, check=True).stdout
    return [tuple(line.split()) for line in out.splitlines() if len(line.split()) == 2]


def instructions(program, name, work, min_time=MIN_TIME):
    """Instructions per iteration of one benchmark, or None when it did not run."""
    counts = os.path.join(work, "callgrind.out")
    iterations_file = os.path.join(work, "iterations")
    for path in (counts, iterations_file):
        if os.path.exists(path):
            os.remove(path)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", ZW_BENCH_ITERATIONS_FILE=iterations_file)
    run = subprocess.run(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                          "--callgrind-out-file=" + counts, program,
                          "--benchmark_filter=^" + re.escape(name) + "$",
                          "--benchmark_min_time=" + min_time],
                         env=env, capture_output=True, text=True)
    if "ERROR OCCURRED" in run.stdout:
        return None
    try:
        with open(iterations_file) as f:
            iterations = int(f.read().split()[0])
        with open(counts) as f:
            total = next(int(line.split()[1]) for line in f
                         if line.startswith(("summary:", "totals:")))
    except (OSError, ValueError, IndexError, StopIteration):
        return None
    return total / iterations if iterations > 0 else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("programs", nargs="+")
    parser.add_argument("-k", "--filter", default="", help="only pairs whose names match")
    parser.add_argument("--min-time", default=MIN_TIME,
                        help="seconds each benchmark runs (slowed down); more when a first "
                             "iteration's one-time work would dominate (default %(default)s)")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        print(f"{'framework':36} {'peer':36} {'Ir/iter':>14} {'peer Ir/iter':>14} {'ratio':>7}")
        for program in args.programs:
            for ours, peer in pairs_of(program):
                if args.filter and not re.search(args.filter, ours + " " + peer):
                    continue
                a = instructions(program, ours, work, args.min_time)
                b = instructions(program, peer, work, args.min_time)
                if a is None or b is None or b <= 0:
                    print(f"{ours:36} {peer:36} {'(did not run)':>14}")
                    continue
                print(f"{ours:36} {peer:36} {a:14.0f} {b:14.0f} {a / b:7.3f}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
