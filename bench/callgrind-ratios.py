#!/usr/bin/env python3
"""Instruction counts of each benchmark pair under callgrind, which machine load does not move.

    bench/callgrind-ratios.py BUILD/bench/zw_bench_view_list [more benchmark programs] [-k REGEX]

Each benchmark of a pair runs alone under callgrind for one iteration, counting only its
timed part (the loop over zwbench::counted, outside zwbench::pause); the script prints the
instructions per iteration of the framework and of its peer, and their ratio.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile


def pairs_of(program):
    env = dict(os.environ, ZW_BENCH_LIST_PAIRS="1")
    out = subprocess.run([program], env=env, capture_output=True, text=True, check=True).stdout
    return [tuple(line.split()) for line in out.splitlines() if len(line.split()) == 2]


def instructions(program, name, work):
    """Instructions per iteration of one benchmark, or None when it did not run."""
    counts = os.path.join(work, "callgrind.out")
    report = os.path.join(work, "run.json")
    for path in (counts, report):
        if os.path.exists(path):
            os.remove(path)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    subprocess.run(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                    "--callgrind-out-file=" + counts, program,
                    "--benchmark_filter=^" + re.escape(name) + "$",
                    "--benchmark_min_time=0", "--benchmark_out_format=json",
                    "--benchmark_out=" + report],
                   env=env, capture_output=True, text=True)
    try:
        with open(report) as f:
            runs = [b for b in json.load(f)["benchmarks"] if b.get("run_type") == "iteration"]
        with open(counts) as f:
            total = next(int(line.split()[1]) for line in f
                         if line.startswith(("summary:", "totals:")))
    except (OSError, ValueError, StopIteration, KeyError):
        return None
    if not runs or runs[0].get("error_occurred"):
        return None
    iterations = sum(int(r["iterations"]) for r in runs)
    return total / iterations if iterations > 0 else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("programs", nargs="+")
    parser.add_argument("-k", "--filter", default="", help="only pairs whose names match")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        print(f"{'framework':36} {'peer':36} {'Ir/iter':>14} {'peer Ir/iter':>14} {'ratio':>7}")
        for program in args.programs:
            for ours, peer in pairs_of(program):
                if args.filter and not re.search(args.filter, ours + " " + peer):
                    continue
                a = instructions(program, ours, work)
                b = instructions(program, peer, work)
                if a is None or b is None or b <= 0:
                    print(f"{ours:36} {peer:36} {'(did not run)':>14}")
                    continue
                print(f"{ours:36} {peer:36} {a:14.0f} {b:14.0f} {a / b:7.3f}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
