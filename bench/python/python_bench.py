#!/usr/bin/python3
"""Speed of the Python module beside the engine's own C++ figure:

    python_bench.py BUILD [ROUNDS]

BUILD is build/release (the module in BUILD/python, as the build folder
holds it, the C++ benchmarks in BUILD/bench/mueller-lyer-bench). In each of ROUNDS rounds (default 5), one
after another on the same machine:

- C++: the engine's benchmark of the inward figure at the window's defaults
  (TestFigure/Inward/Defaults: a drawing into an image that it reuses), as
  Google Benchmark measures it;
- test_figure(): the same figure from Python, each call a new array, its
  allocation and the white of its 480000 bytes included; once dropped at
  once (the memory of the last array serves the next), once kept, as a
  script that makes a stimulus set keeps them: fresh memory each time,
  beside numpy.full of the same white array, kept alike;
- bmp(): the test figure's BMP file as bytes, beside test_figure(), and
  png(), the renderer's PNG encoder;
- PIL: the same lines as a Python user would draw them without the module,
  Image.new and ImageDraw.line, alone and with numpy.asarray for the array
  that test_figure() gives (PIL's lines are not the window's pixels);
- analysis: read_jspsych() and summarise() of a study of 10 000 trials in
  jsPsych's CSV (the demo study's trials again and again, its instructions
  between every eight), beside pandas.read_csv of the same file alone;
- import: `import mueller_lyer` in a fresh interpreter, beside `import
  numpy`, the one module it needs (pandas is not imported until
  mueller_lyer.analysis is).

Times are CPU time (Google Benchmark's cpu_time, Python's thread_time, a
child's user and system time), which other work on a busy machine stretches
less than the clock; each ratio is taken within its round, and the medians
of the rounds are printed."""

import csv
import json
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time
import timeit

BUILD = os.path.abspath(sys.argv[1])
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
sys.path.insert(0, os.path.join(BUILD, 'python'))

import mueller_lyer  # noqa: E402
import numpy  # noqa: E402
import pandas  # noqa: E402
from mueller_lyer import analysis  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402

CPP_FIGURE = 'TestFigure/Inward/Defaults'
DEMO_STUDY = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'python', 'demo_study',
                          'demo-study.json')
STUDY_TRIALS = 10_000


def pil_image():
    # The inward figure at the defaults: the main line from column 124 to 273
    # of row 199, and fins 43 across and 25 up and down, pointing inward.
    image = Image.new('RGB', (400, 400), 'white')
    draw = ImageDraw.Draw(image)
    draw.line([(124, 199), (273, 199)], fill='black')
    for x, dx in ((124, 43), (273, -43)):
        for dy in (-25, 25):
            draw.line([(x, 199), (x + dx, 199 + dy)], fill='black')
    return image


def pil_array():
    return numpy.asarray(pil_image())


def white_array():
    return numpy.full((400, 400, 3), 255, numpy.uint8)


def kept_seconds(call, count=200):
    """Seconds per call whose arrays are all kept: the median of 5 batches."""
    def batch():
        arrays = []
        for _ in range(count):
            arrays.append(call())
    return statistics.median(timeit.repeat(batch, number=1, repeat=5, timer=time.thread_time)) / count


def cpp_seconds():
    """The C++ figure: seconds per iteration, one repetition."""
    with tempfile.NamedTemporaryFile(suffix='.json') as out:
        subprocess.run([os.path.join(BUILD, 'bench', 'mueller-lyer-bench'),
                        f'--benchmark_filter=^{CPP_FIGURE}$',
                        '--benchmark_repetitions=1', '--benchmark_report_aggregates_only=false',
                        '--benchmark_min_time=0.5', f'--benchmark_out={out.name}', '--benchmark_out_format=json'],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env={**os.environ, 'QT_QPA_PLATFORM': 'offscreen'})
        runs = json.load(out)['benchmarks']
    (run,) = runs
    return run['cpu_time'] * {'ns': 1e-9, 'us': 1e-6, 'ms': 1e-3, 's': 1}[run['time_unit']]


def python_seconds(call):
    """Seconds per call: the median of 7 batches of about 0.1 s each."""
    timer = timeit.Timer(call, timer=time.thread_time)
    number, _ = timer.autorange()
    return statistics.median(timer.repeat(7, number)) / number


def write_study(path):
    """A study of STUDY_TRIALS trials in jsPsych's CSV: the demo study's
    rows, its trials again and again, each object cell as its JSON."""
    with open(DEMO_STUDY, encoding='utf-8') as file:
        records = json.load(file)
    instructions = [record for record in records if record['trial_type'] != 'mueller-lyer']
    trials = [record for record in records if record['trial_type'] == 'mueller-lyer']
    rows = []
    while len(rows) < STUDY_TRIALS * 9 // 8:
        rows += instructions + trials
    columns = list(dict.fromkeys(name for record in records for name in record))
    with open(path, 'w', encoding='utf-8', newline='') as file:
        writer = csv.DictWriter(file, columns, quoting=csv.QUOTE_ALL)
        writer.writeheader()
        for index, row in enumerate(rows):
            writer.writerow({**{name: json.dumps(value, separators=(',', ':')) if isinstance(value, (dict, list))
                                else value for name, value in row.items()}, 'trial_index': index})


def analysis_seconds(call):
    """CPU seconds of one call: the median of 5."""
    return statistics.median(timeit.repeat(call, number=1, repeat=5, timer=time.process_time))


def import_seconds(module, count=15):
    """CPU seconds (user and system) of a fresh interpreter that imports
    `module`, the median of `count`, with the module of the build."""
    environment = {**os.environ, 'PYTHONPATH': os.path.join(BUILD, 'python')}
    times = []
    for _ in range(count):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        subprocess.run([sys.executable, '-B', '-c', f'import {module}'], check=True, env=environment)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        times.append(after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime)
    return statistics.median(times)


def main():
    assert numpy.array_equal(mueller_lyer.test_figure()[199, 124:274], numpy.zeros((150, 3)))
    folder = tempfile.TemporaryDirectory()
    study = os.path.join(folder.name, 'study.csv')
    write_study(study)
    summary = analysis.summarise(analysis.read_jspsych(study))
    assert summary['n'].sum() == STUDY_TRIALS, summary
    rounds = []
    for _ in range(ROUNDS):
        rounds.append({'figure': cpp_seconds(), 'module': python_seconds(mueller_lyer.test_figure),
                       'full': python_seconds(white_array),
                       'kept': kept_seconds(mueller_lyer.test_figure), 'white': kept_seconds(white_array),
                       'bmp': python_seconds(mueller_lyer.bmp), 'png': python_seconds(mueller_lyer.png),
                       'pil': python_seconds(pil_image), 'pil_array': python_seconds(pil_array),
                       'analysis': analysis_seconds(lambda: analysis.summarise(analysis.read_jspsych(study))),
                       'read_csv': analysis_seconds(lambda: pandas.read_csv(study)),
                       'import': import_seconds('mueller_lyer'), 'numpy': import_seconds('numpy')})

    def median(key, over=None):
        return statistics.median(r[key] / (r[over] if over else 1) for r in rounds)

    def spread(key, over):
        ratios = [r[key] / r[over] for r in rounds]
        return f'{statistics.median(ratios):.2f} (rounds {min(ratios):.2f} – {max(ratios):.2f})'

    microseconds = lambda key: f'{median(key) * 1e6:.1f} µs'  # noqa: E731
    print(f'medians of {ROUNDS} rounds, CPU time\n')
    print('| benchmark | median | ratio | aim |')
    print('|---|---|---|---|')
    print(f'| C++: inward figure, defaults, into an image it reuses | {microseconds("figure")} | | |')
    print(f'| Python: `test_figure()`, defaults, a new array each call | {microseconds("module")} | '
          f'{spread("module", "figure")} × the C++ figure | ≤ 2 |')
    print(f'| Python: `numpy.full` of a white array of that shape, the least a new picture costs | '
          f'{microseconds("full")} | `test_figure()` takes {spread("module", "full")} × this | |')
    print(f'| Python: `test_figure()`, every array kept (200 in a list) | {microseconds("kept")} | '
          f'{median("kept", "white"):.2f} × `numpy.full` of a white array, kept alike ({microseconds("white")}) | |')
    print(f'| Python: `bmp()`, defaults, the 480054 bytes of the BMP file | {microseconds("bmp")} | '
          f'{spread("bmp", "module")} × `test_figure()` | ≤ 3 |')
    print(f'| Python: `png()`, defaults, the renderer\'s PNG | {microseconds("png")} | '
          f'{median("png", "module"):.0f} × `test_figure()` | |')
    print(f'| Python: the same lines with PIL, `Image.new` and `ImageDraw.line` | '
          f'{microseconds("pil")} | {median("pil", "module"):.1f} × `test_figure()` | |')
    print(f'| Python: the same with PIL, then `numpy.asarray` for an array | '
          f'{microseconds("pil_array")} | {median("pil_array", "module"):.1f} × `test_figure()` | |')
    milliseconds = lambda key: f'{median(key) * 1e3:.0f} ms'  # noqa: E731
    print(f'| Python: `read_jspsych()` and `summarise()` of {STUDY_TRIALS} trials in CSV | '
          f'{milliseconds("analysis")} | {spread("analysis", "read_csv")} × `pandas.read_csv` of the file '
          f'({milliseconds("read_csv")}) | well under 1 s |')
    print(f'| Python: `import mueller_lyer`, a fresh interpreter | {milliseconds("import")} | '
          f'{spread("import", "numpy")} × `import numpy` ({milliseconds("numpy")}) | no more than before |')


if __name__ == '__main__':
    main()
