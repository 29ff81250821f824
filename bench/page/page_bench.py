#!/usr/bin/python3
"""Speed of the page in headless Chromium (device-pixel ratio 1):

    page_bench.py PAGE [STARTS [KEYS]]

- start: from opening the file to the first trial on screen: performance.now()
  in the first animation frame after the first trial has drawn both images,
  counted from the page's navigation start (the engine's WebAssembly compiled
  and instantiated on the way);
- key: from the observer's Up key in the comparison length (the moment the
  page receives its keydown) to the repainted comparison canvas: the
  handler's end, and the next animation frame, when the browser puts the new
  pixels on screen.

Medians over STARTS openings (default 7) and KEYS keys (default 60)."""

import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))
from page_driver import Page  # noqa: E402

PAGE = sys.argv[1]
STARTS = int(sys.argv[2]) if len(sys.argv) > 2 else 7
KEYS = int(sys.argv[3]) if len(sys.argv) > 3 else 60


def main():
    page = Page(PAGE, 1)
    starts = []
    for _ in range(STARTS):
        page.driver.get('file://' + os.path.abspath(PAGE))
        starts.append(page.script('await MuellerLyer.ready; return MuellerLyer.firstTrialShownMs;'))
    page.script('''
        window.keyTimes = [];
        const spinEdit = MuellerLyer.form.SpinEdit1, change = spinEdit.onChange;
        let pressed = 0;
        window.addEventListener('keydown', () => { pressed = performance.now(); }, true);
        spinEdit.onChange = () => {
          const start = pressed;
          change();
          const painted = performance.now();
          requestAnimationFrame(() => keyTimes.push([painted - start, performance.now() - start]));
        };''')
    for _ in range(KEYS):
        page.press('Up')
    times = page.script('''
        await new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        return keyTimes;''')
    page.close()
    print(f'start, opening to the first trial on screen: median {statistics.median(starts):.1f} ms '
          f'(min {min(starts):.1f}, max {max(starts):.1f}, {len(starts)} openings)')
    painted = [t[0] for t in times]
    framed = [t[1] for t in times]
    print(f'key, Up to the comparison canvas repainted: median {statistics.median(painted):.2f} ms '
          f'(min {min(painted):.2f}, max {max(painted):.2f}, {len(painted)} keys)')
    print(f'key, Up to the next animation frame: median {statistics.median(framed):.2f} ms '
          f'(min {min(framed):.2f}, max {max(framed):.2f})')


main()
