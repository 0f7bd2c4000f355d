#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Set training on the hand-written digits beside scikit-learn's Perceptron, in one run.

    /usr/bin/python3 bench/set_training_peer.py build/default/bench/epoch_training_bench [rounds]

The C++ benchmark writes the split its training takes (seed 1, 30 % held out); scikit-learn's
Perceptron(max_iter=30, tol=None) is then fitted on the same training examples. The rounds
alternate between the two, so that both meet the same moments of load on a shared machine; each
figure is the median over the rounds, with the range beside it.
"""

import json
import statistics
import subprocess
import sys
import tempfile
import time

import numpy
from sklearn.datasets import load_digits
from sklearn.linear_model import Perceptron


def main():
    bench = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    with tempfile.NamedTemporaryFile("r", suffix=".split") as split_file:
        subprocess.run([bench, "--write_split=" + split_file.name], check=True)
        training, test = (numpy.array(line.split(), dtype=int) for line in split_file.read().splitlines())
    digits = load_digits()
    x, y = digits.data, digits.target

    ours, peer, peer_accuracy, our_accuracy = [], [], None, None
    for _ in range(rounds):
        result = subprocess.run(
            [bench, "--benchmark_filter=BM_DigitsThirtyEpochs", "--benchmark_format=json",
             "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"],
            check=True, capture_output=True, text=True)
        for run in json.loads(result.stdout)["benchmarks"]:
            if run.get("aggregate_name") == "median":
                ours.append((run["run_name"], run["real_time"]))
                our_accuracy = run["test_accuracy_percent"]
        times = []
        for _ in range(5):
            model = Perceptron(max_iter=30, tol=None, random_state=0)
            start = time.perf_counter()
            model.fit(x[training], y[training])
            times.append((time.perf_counter() - start) * 1000)
        peer.append(statistics.median(times))
        peer_accuracy = model.score(x[test], y[test]) * 100

    def line(name, values):
        return "%-40s median %7.2f ms  range %.2f - %.2f ms" % (
            name, statistics.median(values), min(values), max(values))

    for name in sorted({name for name, _ in ours}):
        values = [value for run, value in ours if run == name]
        print(line(name, values), " ratio to the peer %.2f" % (statistics.median(values) / statistics.median(peer)))
    print(line("sklearn Perceptron(max_iter=30).fit", peer))
    print("test accuracy: ours %.2f %%, scikit-learn %.2f %%" % (our_accuracy, peer_accuracy))


if __name__ == "__main__":
    main()
