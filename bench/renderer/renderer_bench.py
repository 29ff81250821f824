#!/usr/bin/python3
"""The renderer's whole process beside a durable copy of the same bytes:

    renderer_bench.py RENDERER [--runs N] [--folder DIR]

Each round runs `RENDERER render.bmp` (the default test figure, 480054
bytes, written safely over the file of the round before) and
`dd if=reference.bmp of=copy.bmp bs=480054 conv=fsync` (the same bytes
written and flushed to the disk), in alternating order so that a drift of
the machine's load falls on both alike. For each process: the wall-clock
time from fork to exit, as this script sees it, and its processor time
(user and system, from the kernel's accounting of the child). Prints the
medians over N rounds (default 200) and the median of the rounds' ratios.
The files are written in a new folder inside DIR (default: the current
folder), which should be on the disk to measure (/tmp may be memory)."""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import tempfile
import time

arguments = argparse.ArgumentParser()
arguments.add_argument('renderer')
arguments.add_argument('--runs', type=int, default=200)
arguments.add_argument('--folder', default='.')
OPTIONS = arguments.parse_args()


def timed(command):
    """Wall-clock and processor seconds of one process."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(command, check=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    folder = tempfile.mkdtemp(prefix='renderer-bench-', dir=OPTIONS.folder)
    try:
        render = [OPTIONS.renderer, os.path.join(folder, 'render.bmp')]
        subprocess.run(render, check=True)
        reference = os.path.join(folder, 'reference.bmp')
        shutil.copyfile(render[1], reference)
        size = os.path.getsize(reference)
        copy = ['dd', f'if={reference}', f'of={os.path.join(folder, "copy.bmp")}', f'bs={size}', 'count=1',
                'conv=fsync', 'status=none']
        timed(copy)
        rounds = []
        for run in range(OPTIONS.runs):
            pair = (render, copy) if run % 2 == 0 else (copy, render)
            times = dict(zip(('render', 'copy') if run % 2 == 0 else ('copy', 'render'), map(timed, pair)))
            rounds.append(times)
    finally:
        shutil.rmtree(folder)

    def median(name, index):
        return statistics.median(times[name][index] for times in rounds)

    def ratio(index):
        return statistics.median(times['render'][index] / times['copy'][index] for times in rounds
                                 if times['copy'][index] > 0)

    print(f'{OPTIONS.runs} rounds of {OPTIONS.renderer} and dd conv=fsync of the same {size} bytes')
    print('| process | wall clock (median) | processor time (median) |')
    print('|---|---|---|')
    print(f'| the renderer | {median("render", 0) * 1e3:.2f} ms | {median("render", 1) * 1e3:.2f} ms |')
    print(f'| dd conv=fsync | {median("copy", 0) * 1e3:.2f} ms | {median("copy", 1) * 1e3:.2f} ms |')
    print(f'| ratio (median of the rounds) | {ratio(0):.2f} | {ratio(1):.2f} |')


main()
