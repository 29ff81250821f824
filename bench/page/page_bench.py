#!/usr/bin/python3
"""Speed of the page in Chromium, WebKit and Firefox (device-pixel ratio 1):

    page_bench.py PAGE [--engines chromium,webkit,firefox] [--starts N] [--keys N]

- start: from opening the file to the first trial on screen: performance.now()
  in the first animation frame after the first trial has drawn both images,
  counted from the page's navigation start (the engine's WebAssembly compiled
  and instantiated on the way); the first, cold opening left out;
- key: from the observer's Up key in the comparison length (the moment the
  page receives its keydown) to the next animation frame after the handler
  has repainted the comparison canvas: the frame that puts the new pixels on
  the screen.

Prints one row a engine, as the README's table has them: medians over
STARTS openings (default 10) and the median and 95th percentile over KEYS
keys (default 100)."""

import argparse
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))
from browsers import ENGINES, launch  # noqa: E402
from page_driver import Page  # noqa: E402

arguments = argparse.ArgumentParser()
arguments.add_argument('page')
arguments.add_argument('--engines', default=','.join(ENGINES))
arguments.add_argument('--starts', type=int, default=10)
arguments.add_argument('--keys', type=int, default=100)
OPTIONS = arguments.parse_args()


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, round(fraction * (len(ordered) - 1)))]


def measure(engine):
    with launch(engine) as browser:
        page = Page(browser, OPTIONS.page)
        starts = []
        for _ in range(OPTIONS.starts):
            page.load()
            starts.append(page.script('return MuellerLyer.firstTrialShownMs;'))
        page.script('''
            window.keyTimes = [];
            const spinEdit = MuellerLyer.form.SpinEdit1, change = spinEdit.onChange;
            let pressed = 0;
            addEventListener('keydown', () => { pressed = performance.now(); }, true);
            spinEdit.onChange = () => {
              const start = pressed;
              change();
              requestAnimationFrame(() => keyTimes.push(performance.now() - start));
            };''')
        for _ in range(OPTIONS.keys):
            page.press('Up')
        keys = page.script('''
            await new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve)));
            return keyTimes;''')
    return statistics.median(starts), statistics.median(keys), percentile(keys, 0.95)


def main():
    size = os.path.getsize(OPTIONS.page)
    print(f'page: {OPTIONS.page}, {size / 1000:.0f} KB; {OPTIONS.starts} openings, {OPTIONS.keys} Up keys')
    print('| engine | opening to the first trial (median) | Up to the frame (median) | Up to the frame (95th percentile) |')
    print('|---|---|---|---|')
    for engine in OPTIONS.engines.split(','):
        start, key, key95 = measure(engine)
        print(f'| {engine} | {start:.0f} ms | {key:.1f} ms | {key95:.1f} ms |', flush=True)


main()
