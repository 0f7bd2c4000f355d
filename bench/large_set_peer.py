#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The set training at real size beside scikit-learn's Perceptron, in one run.

    /usr/bin/python3 bench/large_set_peer.py build/default [rounds]

bench/large_set.py writes the set (60,000 examples of 784 whole numbers 0..255, ten classes, a
fixed seed) into a temporary folder. Each round then runs, one after the other so that both meet
the same moments of load on a shared machine:
  - ours: `perceptron-batch train SET --epochs 10` as a process, from its start to its exit,
    reading the CSV included, with its peak memory (/usr/bin/time's maximum resident set);
  - our reading alone (large_set_bench's BM_ReadLargeSet) and the bare read of the bytes;
  - the peer, in a Python process of its own: numpy.loadtxt of the same file, then
    Perceptron(max_iter=10, tol=None, n_jobs=-1).fit on the training examples of our tool's
    split (large_set_bench writes it), scored on its test examples.
Each figure is the median over the rounds, with the range beside it.
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

import numpy
from sklearn.linear_model import Perceptron

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import large_set  # noqa: E402

EXAMPLES = 60000
INPUTS = 784
SET_DOUBLES_MB = EXAMPLES * (INPUTS + 1) * 8 / 1e6


def run_ours(batch, data, out, folder):
    """Wall time (ms), peak memory (MB) and test accuracy (%) of one training process, the
    memory as /usr/bin/time tells it (its child is the tool alone)."""
    measure = os.path.join(folder, "time")
    start = time.perf_counter()
    result = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", measure,
                             batch, "train", data, "--epochs", "10", "-o", out, "-q", "--json"],
                            capture_output=True, text=True)
    elapsed = (time.perf_counter() - start) * 1000
    if result.returncode not in (0, 3):
        raise SystemExit("perceptron-batch train failed with %d" % result.returncode)
    with open(measure) as told:
        peak_kib = int(told.read().split()[-1])
    return elapsed, peak_kib * 1024 / 1e6, json.loads(result.stdout)["test"]["accuracy"] * 100


def run_reader(bench, data):
    result = subprocess.run(
        [bench, "--set=" + data, "--benchmark_filter=BM_Read", "--benchmark_format=json"],
        check=True, capture_output=True, text=True)
    times = {run["run_name"]: run["real_time"] for run in json.loads(result.stdout)["benchmarks"]}
    return times["BM_ReadLargeSet/iterations:3/real_time"], times["BM_ReadBytesFloor/iterations:3/real_time"]


def run_peer(data, split_path):
    """numpy.loadtxt and the fit on our split, timed, in this process; prints them as JSON."""
    with open(split_path) as split_file:
        training, test = (numpy.array(line.split(), dtype=int) for line in split_file.read().splitlines())
    start = time.perf_counter()
    table = numpy.loadtxt(data, delimiter=",")
    loaded = time.perf_counter()
    x, y = table[:, :-1], table[:, -1].astype(int)
    model = Perceptron(max_iter=10, tol=None, n_jobs=-1, random_state=0)
    model.fit(x[training], y[training])
    fitted = time.perf_counter()
    print(json.dumps({"load_ms": (loaded - start) * 1000, "fit_ms": (fitted - loaded) * 1000,
                      "accuracy": model.score(x[test], y[test]) * 100}))


def main():
    if sys.argv[1] == "--peer":
        run_peer(sys.argv[2], sys.argv[3])
        return
    build = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    batch = os.path.join(build, "batch", "perceptron-batch")
    bench = os.path.join(build, "bench", "large_set_bench")
    with tempfile.TemporaryDirectory(prefix="large_set_") as folder:
        data = os.path.join(folder, "large.csv")
        large_set.write(data, EXAMPLES)
        split_path = os.path.join(folder, "split")
        subprocess.run([bench, "--set=" + data, "--write_split=" + split_path], check=True)
        with open(split_path) as split_file:
            training, test = (numpy.array(line.split(), dtype=int) for line in split_file.read().splitlines())
        print("set: %d examples x %d inputs, %.1f MB of text; split %d training / %d test"
              % (EXAMPLES, INPUTS, os.path.getsize(data) / 1e6, len(training), len(test)))

        ours, memory, reads, floors, loads, fits, totals = [], [], [], [], [], [], []
        our_accuracy = peer_accuracy = None
        for _ in range(rounds):
            elapsed, peak, our_accuracy = run_ours(batch, data, os.path.join(folder, "out.per"), folder)
            ours.append(elapsed)
            memory.append(peak)
            read, floor = run_reader(bench, data)
            reads.append(read)
            floors.append(floor)

            # The peer in a process of its own, as ours runs, so that neither side meets the
            # other's threads or memory; its interpreter's start and imports are not counted.
            result = subprocess.run([sys.executable, os.path.abspath(__file__), "--peer", data, split_path],
                                    check=True, capture_output=True, text=True)
            figures = json.loads(result.stdout)
            loads.append(figures["load_ms"])
            fits.append(figures["fit_ms"])
            totals.append(figures["load_ms"] + figures["fit_ms"])
            peer_accuracy = figures["accuracy"]

    def line(name, values, unit="ms"):
        return "%-52s median %8.1f %s  range %.1f - %.1f" % (
            name, statistics.median(values), unit, min(values), max(values))

    median = statistics.median
    print(line("ours: perceptron-batch train, end to end", ours))
    print(line("peer: numpy.loadtxt + Perceptron.fit", totals))
    print(line("  numpy.loadtxt", loads))
    print(line("  Perceptron(max_iter=10, tol=None, n_jobs=-1).fit", fits))
    print(line("ours: reading the CSV (BM_ReadLargeSet)", reads))
    print(line("floor: the bytes alone, one thread (BM_ReadBytesFloor)", floors))
    print(line("ours: peak memory of the process", memory, "MB"))
    print("end to end: the peer takes %.2f x our time (target >= 4)" % (median(totals) / median(ours)))
    print("reading: %.3f x numpy.loadtxt / 5 (target <= 1.0)" % (median(reads) / (median(loads) / 5)))
    print("peak memory: %.3f x the set's doubles, %.1f MB (target <= 1.5)" % (median(memory) / SET_DOUBLES_MB, SET_DOUBLES_MB))
    print("test accuracy: ours %.2f %%, scikit-learn %.2f %% (difference %.2f points, target <= 0.5)"
          % (our_accuracy, peer_accuracy, our_accuracy - peer_accuracy))


if __name__ == "__main__":
    main()
