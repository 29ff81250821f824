#!/usr/bin/python3
"""Speed of the page and of the jsPsych plugin in Chromium, WebKit and
Firefox (device-pixel ratio 1), beside the leanest page that shows the same
comparison (fill_rect_peer.html: a canvas cleared and the line drawn with
fillRect on each key):

    page_bench.py BUILD [--engines chromium,webkit,firefox] [--starts N] [--keys N] [--rounds N]

BUILD is build/web, which holds the page, the plugin's script build and the
jsPsych that node_modules has. The three pages are served from this machine
(127.0.0.1) cross-origin isolated, where every engine's performance.now()
counts in steps of 5 to 20 microseconds rather than 100 to 1000.

- start: from opening the page to its first trial on screen (the first
  animation frame after the first trial has drawn both images, from the
  navigation's start), median of STARTS openings (default 10) after a first,
  cold one left out, with the moments the page had been parsed and its
  script run (DOMContentLoaded); and compiling the engine's WebAssembly
  alone, the page's own bytes (with a custom section of its own each time,
  so that no engine takes it from a cache of compiled modules), median of 5.
- a key's work: Up and Down, alternately, as real keys of the X display's
  keyboard (xdotool), 30 ms apart, KEYS of them (default 60) into each page
  in turn, in ROUNDS rounds (default 5) that change the pages' order. The
  work of a key is the processor time that the engine's content process
  (Chromium's renderer, WebKit's web process, Firefox's web content) spends
  on it, all its threads together, read from the kernel's accounting
  (/proc/PID/task/*/schedstat, in nanoseconds) over the run, less the same
  process's time over a stretch as long without keys just before (a caret
  that blinks, timers). The ratio to the peer is taken within each round;
  the median of the rounds is given, with their range. The whole browser's
  time (every process but the X server and the driver) is printed beside.
- a key's redraw, the page's and the plugin's own work: what a step does
  once the key is known, timed in the page (trimmed mean of each run's
  keys; the ratio to the peer within each round, the median of the rounds):
  the page's change of the comparison length after its field holds the new
  text (the fields passed to the engine, the drawing, the changed rows put
  on the canvas, the image's text alternative); the plugin's and the
  peer's whole key handler, as they set no text.
- a key's handlers: from the keydown reaching the window (capture) to its
  end (bubbling back to the window), in the page, trimmed mean: the
  page's with the new text of its field.
- key -> frame: from that keydown to the next animation frame after the
  handlers, which paints the new comparison; median and 95th percentile of
  every key of every round, beside the engine's frame interval (the median
  of 60 intervals between animation frames of the idle peer)."""

import argparse
import functools
import http.server
import os
import re
import shutil
import statistics
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE, 'tests', 'web'))
from browsers import ENGINES, launch  # noqa: E402

arguments = argparse.ArgumentParser()
arguments.add_argument('build')
arguments.add_argument('--engines', default=','.join(ENGINES))
arguments.add_argument('--starts', type=int, default=10)
arguments.add_argument('--keys', type=int, default=60)
arguments.add_argument('--rounds', type=int, default=5)
OPTIONS = arguments.parse_args()

KEY_GAP_MS = 30

# The plugin's trial as a study writes it, on a page of its own.
PLUGIN_PAGE = '''<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<link rel="stylesheet" href="jspsych/css/jspsych.css">
<script src="jspsych/dist/index.browser.js"></script>
<script src="jspsych-mueller-lyer.js"></script>
</head><body><script>
  window.jsPsych = initJsPsych();
  window.ready = new Promise(resolve => {
    jsPsych.run([{type: jsPsychMuellerLyer, start_lengths: [150], language: 'en', buttons: 'never',
                  on_load: () => requestAnimationFrame(resolve)}]);
  });
</script></body></html>
'''

# Each page's readiness. The page's redraw of a key is timed apart from the
# rest of its handler: the comparison length's change, after its text is set.
SUBJECTS = {
    'peer': ('peer.html', 'await new Promise(resolve => requestAnimationFrame(resolve));'),
    'page': ('page.html', '''
        await MuellerLyer.ready;
        const spinEdit = MuellerLyer.form.SpinEdit1, change = spinEdit.onChange;
        window.redrawTimes = [];
        spinEdit.onChange = () => {
          const start = performance.now();
          change();
          redrawTimes.push(performance.now() - start);
        };'''),
    'plugin': ('plugin.html', 'await ready;'),
}

# Times of each key, kept in the page: its handlers, and to the next frame.
KEY_HOOKS = '''
    window.keyTimes = [];
    let pressed = 0;
    addEventListener('keydown', () => { pressed = performance.now(); }, true);
    addEventListener('keydown', () => {
      const start = pressed, handled = performance.now();
      requestAnimationFrame(() => keyTimes.push([handled - start, performance.now() - start]));
    });'''

COMPILE = '''
    const [base64, times] = args;
    const bytes = Uint8Array.from(atob(base64), character => character.charCodeAt(0));
    const spent = [];
    for (let i = 0; i < times; ++i) {
      // A custom section (id 0) named by the run: other bytes than any
      // module compiled before, the same code.
      const name = new TextEncoder().encode(`bench${Date.now()}-${i}`);
      const module = new Uint8Array(bytes.length + 3 + name.length);
      module.set(bytes);
      module.set([0, 1 + name.length, name.length, ...name], bytes.length);
      const start = performance.now();
      await WebAssembly.compile(module);
      spent.push(performance.now() - start);
    }
    return spent;'''

FRAME_INTERVALS = '''
    const stamps = [];
    await new Promise(resolve => {
      const next = stamp => { stamps.push(stamp); stamps.length > 60 ? resolve() : requestAnimationFrame(next); };
      requestAnimationFrame(next);
    });
    return stamps.slice(1).map((stamp, i) => stamp - stamps[i]);'''


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    """Files of one folder, cross-origin isolated."""

    def end_headers(self):
        self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
        self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    def log_message(self, *_):
        pass


def make_site(folder):
    build = os.path.abspath(OPTIONS.build)
    shutil.copyfile(os.path.join(build, 'mueller-lyer.html'), os.path.join(folder, 'page.html'))
    shutil.copyfile(os.path.join(HERE, 'fill_rect_peer.html'), os.path.join(folder, 'peer.html'))
    shutil.copyfile(os.path.join(build, 'jspsych-mueller-lyer.js'), os.path.join(folder, 'jspsych-mueller-lyer.js'))
    shutil.copytree(os.path.join(SOURCE, 'node_modules', 'jspsych'), os.path.join(folder, 'jspsych'))
    with open(os.path.join(folder, 'plugin.html'), 'w', encoding='utf-8') as file:
        file.write(PLUGIN_PAGE)
    with open(os.path.join(folder, 'page.html'), encoding='utf-8') as file:
        return re.search(r'data:application/octet-stream;base64,([A-Za-z0-9+/=]+)', file.read()).group(1)


# Processor time from the kernel's accounting.
def children(root):
    parents = {}
    for name in os.listdir('/proc'):
        if name.isdigit():
            try:
                with open(f'/proc/{name}/stat') as file:
                    parents[int(name)] = int(file.read().rsplit(')', 1)[1].split()[1])
            except OSError:
                pass
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        kids = [child for child, parent in parents.items() if parent == pid]
        found += kids
        todo += kids
    return found


def command_line(pid):
    try:
        with open(f'/proc/{pid}/cmdline', 'rb') as file:
            words = file.read().replace(b'\0', b' ').decode(errors='replace').split()
        with open(f'/proc/{pid}/comm') as file:
            return file.read().strip(), words
    except OSError:
        return '', []


def is_content(pid):
    name, words = command_line(pid)
    return ('--type=renderer' in words and '--extension-process' not in words) or \
        name.startswith('WebKitWebProces') or ('-isForBrowser' in words and words[-1] == 'tab')


def is_browser(pid):
    name, _ = command_line(pid)
    return name not in ('Xvfb', 'chromedriver', 'WebKitWebDriver', 'node', 'xdotool', '')


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            for task in os.listdir(f'/proc/{pid}/task'):
                try:
                    with open(f'/proc/{pid}/task/{task}/schedstat') as file:
                        total += int(file.read().split()[0])
                except OSError:
                    pass
        except OSError:
            pass
    return total / 1e9


def trimmed_mean(values):
    ordered = sorted(values)
    cut = len(ordered) // 10
    kept = ordered[cut:len(ordered) - cut]
    return sum(kept) / len(kept)


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, round(fraction * (len(ordered) - 1)))]


def key_run(browser, url, ready):
    """One page's keys: processor seconds a key (content, browser), and the
    page's times of each key."""
    browser.open(url)
    browser.run(ready + KEY_HOOKS)
    browser.focus_window()
    time.sleep(0.3)
    processes = children(os.getpid())
    content = [pid for pid in processes if is_content(pid)]
    whole = [pid for pid in processes if is_browser(pid)]
    stretch = OPTIONS.keys * KEY_GAP_MS / 1000
    idle = [cpu_seconds(content), cpu_seconds(whole), time.monotonic()]
    time.sleep(stretch)
    idle = [cpu_seconds(content) - idle[0], cpu_seconds(whole) - idle[1], time.monotonic() - idle[2]]
    busy = [cpu_seconds(content), cpu_seconds(whole), time.monotonic()]
    browser.display.run('xdotool', 'key', '--delay', str(KEY_GAP_MS), *(['Up', 'Down'] * (OPTIONS.keys // 2)))
    # The last key's frame, then the count stops, before the driver reads.
    time.sleep(0.1)
    busy = [cpu_seconds(content) - busy[0], cpu_seconds(whole) - busy[1], time.monotonic() - busy[2]]
    times = browser.run('return [keyTimes, window.redrawTimes ?? keyTimes.map(([handlers]) => handlers)];')
    if not len(times[0]) == len(times[1]) == OPTIONS.keys // 2 * 2:
        raise RuntimeError(f'{url}: {len(times[0])} of {OPTIONS.keys // 2 * 2} keys reached the page')
    per_key = [(busy[i] - idle[i] * busy[2] / idle[2]) / len(times[0]) for i in (0, 1)]
    return per_key, times[0], trimmed_mean(times[1])


def measure(engine, site, base64):
    with launch(engine) as browser:
        page = f'{site}/page.html'
        starts = []
        for _ in range(OPTIONS.starts + 1):
            browser.open(page)
            starts.append(browser.run('''
                await MuellerLyer.ready;
                const navigation = performance.getEntriesByType('navigation')[0];
                return [navigation.domInteractive, navigation.domContentLoadedEventEnd,
                        MuellerLyer.firstTrialShownMs];'''))
        compiles = browser.run(COMPILE, base64, 5)
        browser.open(f'{site}/peer.html')
        frame = statistics.median(browser.run(FRAME_INTERVALS))
        names = list(SUBJECTS)
        rounds = []
        for round_number in range(OPTIONS.rounds):
            order = names[round_number % len(names):] + names[:round_number % len(names)]
            rounds.append({name: key_run(browser, f'{site}/{SUBJECTS[name][0]}', SUBJECTS[name][1])
                           for name in order})
    return {'start': [statistics.median(start[i] for start in starts[1:]) for i in range(3)],
            'compile': statistics.median(compiles), 'frame': frame, 'rounds': rounds}


def report(engine, result):
    rounds = result['rounds']

    def cpu(name, which=0):
        return statistics.median(run[name][0][which] for run in rounds) * 1e3

    def ratio(name, which=0):
        ratios = sorted(run[name][0][which] / run['peer'][0][which] for run in rounds)
        return f'{statistics.median(ratios):.2f} ({ratios[0]:.2f} – {ratios[-1]:.2f})'

    def redraw_ratio(name):
        ratios = sorted(run[name][2] / run['peer'][2] for run in rounds)
        return f'{statistics.median(ratios):.2f} ({ratios[0]:.2f} – {ratios[-1]:.2f})'

    def keys(name, index):
        return [times[index] for run in rounds for times in run[name][1]]

    parsed, scripts_run, shown = result['start']
    print(f'\n{engine}: opening to the first trial {shown:.0f} ms (median; the page parsed at {parsed:.0f} ms, '
          f'its script run at {scripts_run:.0f} ms); compiling the engine\'s WebAssembly alone '
          f'{result["compile"]:.1f} ms; frame interval {result["frame"]:.1f} ms')
    print('| | redraw a key | × the peer | handlers a key | content process a key | × the peer '
          '| whole browser a key | × the peer | key → frame (median) | key → frame (95th percentile) |')
    print('|---|---|---|---|---|---|---|---|---|---|')
    for name in SUBJECTS:
        ratios = ('', '', '') if name == 'peer' else (redraw_ratio(name), ratio(name), ratio(name, 1))
        redraw = statistics.median(run[name][2] for run in rounds)
        print(f'| {name} | {redraw * 1e3:.0f} µs | {ratios[0]} | {trimmed_mean(keys(name, 0)) * 1e3:.0f} µs '
              f'| {cpu(name):.2f} ms | {ratios[1]} | {cpu(name, 1):.2f} ms | {ratios[2]} '
              f'| {statistics.median(keys(name, 1)):.1f} ms | {percentile(keys(name, 1), 0.95):.1f} ms |', flush=True)


def main():
    with tempfile.TemporaryDirectory() as folder:
        base64 = make_site(folder)
        server = http.server.ThreadingHTTPServer(('127.0.0.1', 0),
                                                 functools.partial(IsolatedHandler, directory=folder))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        site = f'http://127.0.0.1:{server.server_port}'
        print(f'{OPTIONS.keys} keys into each page in {OPTIONS.rounds} rounds; load average '
              f'{os.getloadavg()[0]:.1f}')
        try:
            for engine in OPTIONS.engines.split(','):
                report(engine, measure(engine, site, base64))
        finally:
            server.shutdown()


main()
