#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Weights exchanged with NumPy and scikit-learn through perceptron-batch export and import.

usage: numpy_exchange_test.py PERCEPTRON_BATCH DIGITS.csv.gz

Exits 77 (skipped) with the reason when NumPy or scikit-learn is not installed.
"""

import concurrent.futures
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77

try:
    import numpy as np
except ImportError:
    print("SKIPPED: NumPy is not installed (Debian's python3-numpy; tools/install-deps.sh)")
    sys.exit(SKIPPED)
try:
    from sklearn.linear_model import Perceptron
    from sklearn.model_selection import train_test_split
except ImportError:
    print("SKIPPED: scikit-learn is not installed (Debian's python3-sklearn; tools/install-deps.sh)")
    sys.exit(SKIPPED)

BATCH, DIGITS = sys.argv[1], sys.argv[2]
failures = []


def check(condition, text):
    print(("ok      " if condition else "FAILED  ") + text)
    if not condition:
        failures.append(text)


def batch(*arguments, expect=0):
    run = subprocess.run([BATCH, *arguments], capture_output=True, text=True)
    if run.returncode != expect:
        raise SystemExit("perceptron-batch %s: exit %d, expected %d\n%s%s"
                         % (" ".join(arguments), run.returncode, expect, run.stdout, run.stderr))
    return run


def write_set(path, inputs, labels):
    with open(path, "w") as out:
        for row, label in zip(inputs, labels):
            out.write(",".join("%d" % v for v in row) + ",%d\n" % label)


folder = tempfile.mkdtemp(prefix="numpy-exchange-")
path = lambda name: os.path.join(folder, name)

data = np.loadtxt(DIGITS, delimiter=",")
inputs, labels = data[:, :-1], data[:, -1].astype(int)
train_x, test_x, train_y, test_y = train_test_split(
    inputs, labels, test_size=0.3, random_state=0, stratify=labels)
write_set(path("train.csv"), train_x, train_y)
write_set(path("test.csv"), test_x, test_y)


def evaluated_classes(model):
    """The class perceptron-batch evaluate decides for each test example, one example a run."""
    def one(k):
        single = path("example-%d.csv" % k)
        write_set(single, test_x[k:k + 1], test_y[k:k + 1])
        confusion = json.loads(batch("evaluate", model, single, "--json").stdout)["confusion"]
        os.remove(single)
        return int(np.argmax(confusion[int(test_y[k])]))
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        return np.array(list(pool.map(one, range(len(test_y)))))


# 1. Trained by perceptron-batch, exported, and answered by scikit-learn.
batch("train", path("train.csv"), "--test", path("test.csv"), "--out", path("trained.prc"), "-q")
batch("export", path("trained.prc"), "--out", path("trained.npy"))
batch("export", path("trained.prc"), "--out", path("trained.csv"))
matrix = np.load(path("trained.npy"))
check(matrix.shape == (10, 65) and matrix.dtype == np.float64, "the .npy holds a 10 x 65 float64 matrix")
check(np.array_equal(matrix, np.loadtxt(path("trained.csv"), delimiter=","), equal_nan=False)
      and matrix.tobytes() == np.loadtxt(path("trained.csv"), delimiter=",").tobytes(),
      "the .csv holds the same doubles bit for bit")
learned = Perceptron()
learned.coef_, learned.intercept_ = matrix[:, :-1], matrix[:, -1]
learned.classes_ = np.arange(10)
decided = evaluated_classes(path("trained.prc"))
predicted = learned.predict(test_x)
check(np.array_equal(predicted, decided),
      "scikit-learn's predict gives evaluate's class for each of the %d test examples "
      "(%d differ)" % (len(test_y), int(np.sum(predicted != decided))))

# The Python script's predict decides as evaluate does.
batch("export", path("trained.prc"), "--out", path("trained.py"), "--function", "heaviside")
found = importlib.util.spec_from_file_location("trained", path("trained.py"))
script = importlib.util.module_from_spec(found)
found.loader.exec_module(script)
scripted = np.array([script.predict(row) for row in test_x])
check(np.array_equal(scripted, decided), "the exported script's predict gives evaluate's classes")
check(np.array_equal(script.weights_array(), matrix), "the script holds the same weights")

# 2. Fitted by scikit-learn, saved with numpy.save, imported and evaluated.
fitted = Perceptron(random_state=0).fit(train_x, train_y)
np.save(path("fitted.npy"), np.hstack([fitted.coef_, fitted.intercept_[:, None]]))
batch("import", path("fitted.npy"), "--out", path("fitted.prc"))
evaluation = json.loads(batch("evaluate", path("fitted.prc"), path("test.csv"), "--json").stdout)
score = fitted.score(test_x, test_y)
check(evaluation["correct"] == int(np.sum(fitted.predict(test_x) == test_y))
      and abs(evaluation["accuracy"] - score) < 1e-14,
      "evaluate gives scikit-learn's accuracy %.6f on the test part (evaluate: %d of %d)"
      % (score, evaluation["correct"], evaluation["examples"]))

# 3. Every header form NumPy writes imports, and the export gives NumPy's own bytes back. A .prc
# file holds 15 significant digits, so the weights here have no more.
original = np.random.default_rng(28).standard_normal((7, 5)) * 10.0 ** np.arange(-2, 3)
fifteen_digits = np.vectorize(lambda v: float("%.15g" % v))
original = fifteen_digits(original)
np.save(path("numpy.npy"), original)
batch("import", path("numpy.npy"), "--out", path("numpy.prc"))
batch("export", path("numpy.prc"), "--out", path("again.npy"))
with open(path("numpy.npy"), "rb") as a, open(path("again.npy"), "rb") as b:
    check(a.read() == b.read(), "numpy.save -> import -> export gives the same file, byte for byte")
batch("export", path("numpy.prc"), "--out", path("again.csv"))
check(np.loadtxt(path("again.csv"), delimiter=",", ndmin=2).tobytes() == original.tobytes(),
      "the .csv reads back in NumPy to the same doubles")

forms = {
    "version 2.0": (original, (2, 0)),
    "version 3.0": (original, (3, 0)),
    "big-endian >f8": (original.astype(">f8"), None),
    "float32": (original.astype(np.float32), None),
    "big-endian float32": (original.astype(">f4"), None),
    "Fortran order": (np.asfortranarray(original), None),
}
for name, (array, version) in forms.items():
    file = path("form.npy")
    with open(file, "wb") as out:
        np.lib.format.write_array(out, array, version=version)
    batch("import", file, "--out", path("form.prc"))
    batch("export", path("form.prc"), "--out", path("form-again.npy"))
    # float32 widens exactly to a double; the .prc in between keeps 15 digits of it.
    check(np.array_equal(np.load(path("form-again.npy")), fifteen_digits(array.astype(np.float64))),
          "a .npy of %s imports with its values" % name)

np.save(path("integers.npy"), np.arange(6).reshape(2, 3))
refused = batch("import", path("integers.npy"), "--out", path("integers.prc"), expect=1)
check("integers.npy" in refused.stderr and "<i8" in refused.stderr and
      not os.path.exists(path("integers.prc")),
      "an integer .npy is refused, naming the file and its type: " + refused.stderr.strip())

shutil.rmtree(folder)
print("%d passed, %d failed" % (10 + len(forms) - len(failures), len(failures)))
sys.exit(1 if failures else 0)
