#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A set of real size for the set training: 60,000 examples of 28 x 28 whole numbers 0..255,
ten classes, each example a noisy copy of its class's prototype. The seed is fixed, so every run
writes the same file.

    /usr/bin/python3 bench/large_set.py OUT.csv [examples]
"""

import sys

import numpy

SIDE = 28
CLASSES = 10
SEED = 20270102


def prototypes(random):
    """Ten pictures of a few soft strokes each, 0..255."""
    ys, xs = numpy.mgrid[0:SIDE, 0:SIDE]
    pictures = numpy.zeros((CLASSES, SIDE, SIDE))
    for c in range(CLASSES):
        for _ in range(4):
            (y0, x0), (y1, x1) = random.uniform(5, SIDE - 5, size=(2, 2))
            for t in numpy.linspace(0.0, 1.0, 12):
                y, x = y0 + t * (y1 - y0), x0 + t * (x1 - x0)
                pictures[c] += numpy.exp(-((ys - y) ** 2 + (xs - x) ** 2) / 3.0)
        pictures[c] = numpy.clip(pictures[c] * 255.0 / 1.2, 0, 255)
    return pictures.reshape(CLASSES, SIDE * SIDE)


def examples(count, base, random):
    """Each example: its prototype, faded by a random contrast, shifted by up to one pixel, a
    share of another class mixed in, and noise; rounded and cut to 0..255."""
    labels = random.integers(0, CLASSES, size=count)
    pictures = base[labels].reshape(count, SIDE, SIDE)
    shifts = random.integers(-1, 2, size=(count, 2))
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            chosen = (shifts[:, 0] == dy) & (shifts[:, 1] == dx)
            pictures[chosen] = numpy.roll(pictures[chosen], (dy, dx), axis=(1, 2))
    pictures = pictures.reshape(count, SIDE * SIDE)
    others = base[(labels + random.integers(1, CLASSES, size=count)) % CLASSES]
    mix = random.uniform(0.0, 0.4, size=(count, 1))
    contrast = random.uniform(0.6, 1.0, size=(count, 1))
    pictures = contrast * ((1 - mix) * pictures + mix * others)
    pictures += random.normal(0.0, 70.0, size=pictures.shape)
    return numpy.clip(numpy.rint(pictures), 0, 255).astype(numpy.int64), labels


def write(path, count=60000):
    random = numpy.random.default_rng(SEED)
    base = prototypes(random)
    with open(path, "w") as out:
        for start in range(0, count, 5000):
            pictures, labels = examples(min(5000, count - start), base, random)
            table = numpy.concatenate([pictures, labels[:, None]], axis=1)
            out.write("\n".join(",".join(map(str, row)) for row in table.tolist()))
            out.write("\n")


if __name__ == "__main__":
    write(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 60000)
