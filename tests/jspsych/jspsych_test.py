#!/usr/bin/python3
"""The jsPsych plugin and its demo study in a real browser: one engine.

    jspsych_test.py --engine chromium|webkit|firefox --build BUILD --renderer RENDERER
                    [--ratio R] [--pictures DIR] [TESTS ...]

BUILD is build/web, which holds the plugin's two builds and the demo;
RENDERER is the native mueller-lyer-render, whose pictures are the expected
pixels. Each study is a page as a study writes it, on jsPsych 8 from
node_modules, driven by real keys, clicks and, in Chromium, touches
(tests/web/browsers.py). A screen comparison that fails leaves its pictures
in DIR."""

import argparse
import base64
import contextlib
import csv
import io
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE, 'tests', 'web'))

from browsers import ENGINES, launch, wait_for_file  # noqa: E402
from page_driver import SIDE, differences, picture_differences  # noqa: E402

arguments = argparse.ArgumentParser()
arguments.add_argument('--engine', choices=ENGINES, required=True)
arguments.add_argument('--build', required=True)
arguments.add_argument('--renderer', required=True)
arguments.add_argument('--ratio', type=float, default=1)
arguments.add_argument('--pictures', default=os.path.join(tempfile.gettempdir(), 'failed-pictures'))
OPTIONS, TESTS = arguments.parse_known_args()
BUILD = os.path.abspath(OPTIONS.build)
NODE_MODULES = os.path.join(SOURCE, 'node_modules')
JSPSYCH = os.path.join(NODE_MODULES, 'jspsych')

unittest.TestCase.maxDiff = None

# What jsPsych records of every trial besides the plugin's data.
JSPSYCH_FIELDS = ('trial_type', 'trial_index', 'plugin_version', 'time_elapsed')

# What the plugin records of how the trial was seen and answered.
VIEWING_FIELDS = ('device_pixel_ratio', 'pixel_block', 'hidden_ms', 'response_device', 'rt', 'steps')

# A phone as Chromium's DevTools emulate it: 375 x 667 CSS pixels, 3 device
# pixels each, a touch screen.
PHONE = {'width': 375, 'height': 667, 'deviceScaleFactor': 3}

# A Japanese character (kana, kanji, the full-width forms and punctuation):
# every text of a Japanese trial has one, no text of an English one.
JAPANESE = re.compile('[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]')

# The drawing parameters as the window's defaults set them.
DEFAULTS = {'kind': 'inward', 'fins': 'both', 'main_length': 150, 'main_width': 1, 'frame_brightness': 0,
            'fill_brightness': 255, 'fin_brightness': 0, 'frame_thickness': 1, 'fin_thickness': 1,
            'fin_length': 50, 'fin_angle': 30, 'pair_gap': 150, 'comparison_height': 1}

# Each kind, a fin placement, a framed bar and wide pens.
SETTINGS = [
    {'name': 'Brentano at 45 degrees', 'trial': {'kind': 'brentano', 'fin_angle': 45, 'start_lengths': [100]}},
    {'name': 'outward, fins at the top', 'trial': {'kind': 'outward', 'fins': 'top', 'start_lengths': [50]}},
    {'name': 'inward, fins at the bottom, a framed bar', 'trial': {
        'fins': 'bottom', 'main_width': 9, 'frame_thickness': 3, 'fill_brightness': 200, 'frame_brightness': 60,
        'comparison_height': 7, 'start_lengths': [250]}},
    {'name': 'stacked pair with wide pens', 'trial': {
        'kind': 'stacked', 'fin_thickness': 9, 'fin_brightness': 90, 'fin_length': 70, 'fin_angle': 60,
        'frame_thickness': 5, 'main_width': 14, 'pair_gap': 170, 'comparison_height': 12, 'start_lengths': [180]}},
]


def write_host_pages(folder):
    """Pages as studies write them: one loads the plugin by a script tag
    after jsPsych's (and html-keyboard-response's); "phone" is the same with
    a viewport tag; "module" imports its ES module (the test passes it in),
    `jspsych` mapped to the global that jsPsych's script defines; "jspsych7"
    loads it after jsPsych 7."""
    def head(jspsych, *scripts):
        return ('<!DOCTYPE html><html><head><meta charset="utf-8">'
                f'<link rel="stylesheet" href="file://{jspsych}/css/jspsych.css">'
                f'<script src="file://{jspsych}/dist/index.browser.js"></script>' +
                ''.join(f'<script src="file://{script}"></script>' for script in scripts))
    plugin = f'{BUILD}/jspsych-mueller-lyer.js'
    keyboard = f'{NODE_MODULES}/@jspsych/plugin-html-keyboard-response/dist/index.browser.js'
    shim = 'data:text/javascript,export const {ParameterType} = globalThis.jsPsychModule;'
    pages = {
        'script': head(JSPSYCH, keyboard, plugin),
        'phone': head(JSPSYCH, plugin) + '<meta name="viewport" content="width=device-width">',
        'module': head(JSPSYCH) + f'<script type="importmap">{json.dumps({"imports": {"jspsych": shim}})}</script>',
        'jspsych7': head(os.path.join(NODE_MODULES, 'jspsych7'), plugin),
    }
    for name, text in pages.items():
        with open(os.path.join(folder, f'{name}.html'), 'w', encoding='utf-8') as file:
            file.write(text + '</head><body></body></html>')


class Renderer:
    """mueller-lyer-render's pictures for the parameters that a trial used:
    its options are theirs, with '-' for '_'."""

    def __init__(self, folder):
        self.folder = folder
        self.cache = {}

    def pixels(self, image, used, length):
        options = [f'--{name.replace("_", "-")}={used[name]}' for name in DEFAULTS]
        options += [f'--image={image}', f'--comparison-length={length}']
        key = tuple(options)
        if key not in self.cache:
            output = os.path.join(self.folder, 'expected.png')
            subprocess.run([OPTIONS.renderer, *options, output], check=True, capture_output=True)
            self.cache[key] = Image.open(output).convert('RGB').tobytes()
        return self.cache[key]


def setUpModule():
    global browser, renderer, folder, closing
    with contextlib.ExitStack() as starting:
        folder = starting.enter_context(tempfile.TemporaryDirectory())
        write_host_pages(folder)
        renderer = Renderer(folder)
        browser = starting.enter_context(launch(OPTIONS.engine, OPTIONS.ratio))
        # Stopped by tearDownModule, which runs only when this ends well.
        closing = starting.pop_all()


def tearDownModule():
    closing.close()


# Acting as the observer does.
def press(*keys):
    browser.press(*keys)


def hold(keysym, seconds):
    """A key held down on the display's keyboard, which repeats it as a
    keyboard does (X's own autorepeat), then released. WebDriver's key
    actions do not repeat."""
    browser.focus_window()
    browser.display.run('xdotool', 'keydown', keysym)
    time.sleep(seconds)
    browser.display.run('xdotool', 'keyup', keysym)


def eventually(condition, seconds=3):
    """Whether a JavaScript expression becomes true within `seconds`."""
    try:
        browser.wait(condition, timeout=seconds)
        return True
    except TimeoutError:
        return False


def viewport_warnings():
    """The warnings on the console that name the viewport tag."""
    return [warning for warning in browser.run('return warnings;') if 'viewport' in warning]


def tab_to(name):
    """The Tab key, pressed until the button of that name has the focus."""
    for _ in range(6):
        if f'mueller-lyer-{name}' in browser.run('return document.activeElement.className;'):
            return
        press('Tab')
    raise AssertionError(f'Tab never reached the button "{name}"')


def run_study(trials, page='script', seed=None, simulate=None, display=None, setup=''):
    """Opens a host page and runs a timeline of trials: a list of their
    descriptions, or the JavaScript text of one (for values that JSON does
    not carry, such as NaN). A trial's `type` names the global of its plugin,
    jsPsychMuellerLyer unless told. `simulate` runs it in jsPsych's
    simulation mode of that name. `display` is the width in CSS pixels of
    jsPsych's display element, a div#display that holds a div#spacer 200
    pixels high above the trial (as a study's header or progress bar would
    stand there), instead of the page's body. `setup` is JavaScript run
    before jsPsych starts. The console's warnings are kept in
    window.warnings."""
    browser.open(f'file://{folder}/{page}.html')
    if page == 'module':
        with open(os.path.join(BUILD, 'jspsych-mueller-lyer.mjs'), encoding='utf-8') as file:
            module = file.read()
        browser.run('''
            const url = URL.createObjectURL(new Blob([args[0]], {type: 'text/javascript'}));
            window.jsPsychMuellerLyer = (await import(url)).default;''', module)
    browser.run(setup + '''
        const [trials, seed, simulate, width] = args;
        window.warnings = [];
        const warn = console.warn.bind(console);
        console.warn = (...parts) => { warnings.push(parts.join(' ')); warn(...parts); };
        let display_element;
        if (width !== null) {
          display_element = document.createElement('div');
          display_element.id = 'display';
          display_element.style.width = `${width}px`;
          display_element.innerHTML = '<div id="spacer" style="height: 200px; flex: none"></div>';
          document.body.append(display_element);
        }
        window.jsPsych = initJsPsych(display_element ? {display_element} : {});
        if (seed !== null) jsPsych.randomization.setSeed(seed);
        window.outcome = null;
        const timeline = new Function(`return ${trials}`)().map(
          trial => ({...trial, type: window[trial.type ?? 'jsPsychMuellerLyer']}));
        (simulate ? jsPsych.simulate(timeline, simulate) : jsPsych.run(timeline))
          .then(() => { outcome = {finished: true}; }, failure => { outcome = {error: failure.message}; });''',
                trials if isinstance(trials, str) else json.dumps(trials), seed, simulate, display)


def wait_for_trial(index):
    """Waits until the plugin's trial of that index shows its images, or the
    study has ended; gives the study's outcome, None while it runs."""
    browser.wait('''window.outcome || (jsPsych.data.get().filter({trial_type: 'mueller-lyer'}).count() === args[0] &&
                    document.querySelector('canvas.mueller-lyer-test'))''', index)
    return browser.run('return window.outcome ?? null;')


def wait_for_end():
    browser.wait('outcome')
    return browser.run('return outcome;')


def data():
    return browser.run('return jsPsych.data.get().values();')


def canvas(name):
    """The canvas's pixels: rows top to bottom, red, green, blue."""
    url = browser.run('return document.querySelector(`canvas.mueller-lyer-${args[0]}`).toDataURL();', name)
    return Image.open(io.BytesIO(base64.b64decode(url.split(',', 1)[1]))).convert('RGB').tobytes()


# Whether the notice stands in the images' stead, which are hidden: its
# paragraphs, the cause and the advice it gives, whether it fills the
# visible part of the screen (the visual viewport) and covers both places,
# and the time.
NOTICE_SHOWN = '''
    const notice = document.querySelector('.exactNotice'), box = notice.getBoundingClientRect();
    const view = visualViewport, canvases = [...document.querySelectorAll('canvas')];
    const near = (a, b) => Math.abs(a - b) < 0.5;
    return {notice: !notice.hidden && box.width > 0, text: notice.textContent, lang: notice.lang,
            paragraphs: [...notice.querySelectorAll('p')].map(paragraph => paragraph.textContent),
            cause: notice.dataset.cause ?? null, advice: notice.dataset.advice ?? null,
            visible: canvases.filter(canvas => getComputedStyle(canvas).visibility === 'visible').length,
            fills: near(box.left, view.offsetLeft) && near(box.top, view.offsetTop) &&
                   near(box.width, view.width) && near(box.height, view.height),
            covered: canvases.every(canvas => {
              const place = canvas.parentElement.getBoundingClientRect();
              return place.left > box.left - 0.5 && place.right < box.right + 0.5 &&
                     place.top > box.top - 0.5 && place.bottom < box.bottom + 0.5;
            }),
            font: parseFloat(getComputedStyle(notice).fontSize), scale: view.scale,
            trialFont: parseFloat(getComputedStyle(jsPsych.getDisplayElement()).fontSize),
            now: performance.now()};'''

# The texts that the trial shows now, each with the language of its
# element: every text node in a box that is rendered and visible.
VISIBLE_TEXTS = '''
    const found = [], walker = document.createTreeWalker(jsPsych.getDisplayElement(), NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement, text = node.textContent.trim();
      if (text && element.getClientRects().length > 0 && getComputedStyle(element).visibility === 'visible')
        found.push([element.closest('[lang]')?.lang ?? null, text]);
    }
    return found;'''



def wait_for_notice(shown):
    """Waits until the notice shows (True) or has gone (False)."""
    browser.wait("document.querySelector('.exactNotice').hidden === args[0]", not shown)


def used(trial):
    """The drawing parameters that a trial sets, over the defaults."""
    return {**DEFAULTS, **{name: value for name, value in trial.items() if name in DEFAULTS}}


class Trials(unittest.TestCase):
    def tearDown(self):
        self.assertEqual(browser.errors(), [])

    def assert_canvases(self, settings, length, where):
        self.assertEqual('', differences(canvas('test'), renderer.pixels('test', settings, length)),
                         f'{where}: test figure')
        self.assertEqual('', differences(canvas('comparison'), renderer.pixels('comparison', settings, length)),
                         f'{where}: comparison at {length}')

    def test_five_up_one_down_and_enter_record_104_with_every_parameter(self):
        trial = SETTINGS[0]['trial']
        run_study([trial])
        self.assertIsNone(wait_for_trial(0))
        self.assert_canvases(used(trial), 100, 'start')
        press('ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowDown')
        self.assert_canvases(used(trial), 104, 'adjusted')
        press('Enter')
        self.assertEqual(wait_for_end(), {'finished': True})
        [recorded] = data()
        viewing = {name: recorded.pop(name) for name in VIEWING_FIELDS}
        self.assertEqual({name: recorded.pop(name) for name in JSPSYCH_FIELDS}['trial_type'], 'mueller-lyer')
        self.assertEqual(recorded, {'final_length': 104, 'start_length': 100, 'adjustments': 6, 'difference': -46,
                                    'layout': 'side_by_side', 'ended_by': 'response', **used(trial)})
        self.assert_viewing(viewing, [101, 102, 103, 104, 105, 104], 'keyboard')
        self.assertEqual(viewing['hidden_ms'], 0)
        self.assertEqual(browser.run("return document.querySelectorAll('canvas').length;"), 0)

    def assert_viewing(self, viewing, lengths, device):
        """The steps' lengths, in whole milliseconds in their order up to the
        rt; the ratio as the browser gives it and the block as it stands there."""
        self.assertEqual(viewing['steps']['lengths'], lengths)
        times = viewing['steps']['times']
        self.assertEqual(len(times), len(lengths))
        self.assertTrue(all(isinstance(time, int) for time in [*times, viewing['rt']]), viewing)
        self.assertEqual(times, sorted(times))
        self.assertTrue(0 <= (times or [0])[0] and (times or [0])[-1] <= viewing['rt'], viewing)
        ratio = browser.run('return devicePixelRatio;')
        self.assertEqual(viewing['device_pixel_ratio'], ratio)
        self.assertEqual(viewing['pixel_block'], math.floor(browser.device_pixels_per_css_pixel() + 1e-6))
        self.assertEqual(viewing['response_device'], device)

    def test_canvases_hold_the_renderers_pixels(self):
        run_study([setting['trial'] for setting in SETTINGS])
        for index, setting in enumerate(SETTINGS):
            with self.subTest(setting['name']):
                self.assertIsNone(wait_for_trial(index))
                start = setting['trial']['start_lengths'][0]
                self.assert_canvases(used(setting['trial']), start, 'start')
                press('ArrowUp', 'ArrowUp')
                self.assert_canvases(used(setting['trial']), start + 2, 'two Up')
                press(' ')
        self.assertEqual(wait_for_end(), {'finished': True})
        self.assertEqual([trial['final_length'] for trial in data()],
                         [setting['trial']['start_lengths'][0] + 2 for setting in SETTINGS])

    def test_each_stimulus_pixel_a_whole_block_of_device_pixels_on_the_screen(self):
        trial = SETTINGS[3]['trial']
        run_study([trial])
        self.assertIsNone(wait_for_trial(0))
        browser.run('await new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve)));')
        ratio = browser.device_pixels_per_css_pixel()
        block = math.floor(ratio + 1e-6)
        for name in ('test', 'comparison'):
            with self.subTest(name):
                box = browser.run('''
                    const canvas = document.querySelector(`canvas.mueller-lyer-${args[0]}`);
                    const {left, top, width, height} = canvas.getBoundingClientRect();
                    return [left, top, width, height];''', name)
                left, top, width, _ = (value * ratio for value in box)
                # Starting on a device pixel, block x block device pixels a stimulus pixel.
                for value in (left, top):
                    self.assertAlmostEqual(value, round(value), delta=0.05, msg=f'{name} at {box}')
                self.assertAlmostEqual(width, SIDE * block, delta=0.05)
                shot = browser.screenshot(*box)
                expected = Image.frombytes('RGB', (SIDE, SIDE), renderer.pixels(name, used(trial), 180))
                expected = expected.resize((SIDE * block,) * 2, Image.NEAREST)
                self.assertEqual('', picture_differences(
                    shot, expected, OPTIONS.pictures, f'jspsych-{OPTIONS.engine}-{OPTIONS.ratio}-{name}'))

    def test_zoomed_out_the_images_are_hidden_and_no_key_counts_until_they_are_back(self):
        run_study([SETTINGS[3]['trial']])
        self.assertIsNone(wait_for_trial(0))
        before = browser.run('return [innerWidth, performance.now()];')
        try:
            browser.zoom('ctrl+minus')
            browser.wait('innerWidth !== args[0]', before[0])
            browser.run('await new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve)));')
            shown = browser.run(NOTICE_SHOWN)
            self.assertEqual((shown['notice'], shown['visible'], shown['covered'], shown['fills']),
                             (True, 0, True, True), shown)
            # Zoom, and the key that resets it on this platform.
            self.assertEqual((shown['cause'], shown['advice']), ('zoom', 'zoom'), shown)
            self.assertIn('表示倍率', shown['paragraphs'][0])
            self.assertIn('Ctrl+0', shown['paragraphs'][1])
            press('ArrowUp', 'ArrowUp', 'Enter')
            self.assertTrue(browser.run(NOTICE_SHOWN)['notice'])
            hidden_at_least = browser.run('return performance.now();') - shown['now']
        finally:
            browser.zoom('ctrl+0')
        browser.wait("document.querySelector('.exactNotice').hidden")
        hidden_at_most = browser.run('return performance.now();') - before[1]
        press('Enter')
        self.assertEqual(wait_for_end(), {'finished': True})
        [recorded] = data()
        self.assertEqual((recorded['final_length'], recorded['adjustments']), (180, 0))
        self.assertTrue(hidden_at_least <= recorded['hidden_ms'] <= hidden_at_most + 1,
                        (hidden_at_least, recorded['hidden_ms'], hidden_at_most))
        self.assert_viewing(recorded, [], 'keyboard')

    def test_the_es_module_runs_the_same_trial(self):
        trial = SETTINGS[3]['trial']
        run_study([trial], page='module')
        self.assertIsNone(wait_for_trial(0))
        self.assert_canvases(used(trial), 180, 'start')
        press('ArrowDown', 'Enter')
        self.assertEqual(wait_for_end(), {'finished': True})
        self.assertEqual({name: data()[0][name] for name in ('final_length', 'adjustments', 'difference')},
                         {'final_length': 179, 'adjustments': 1, 'difference': 29})

    def test_keys_steps_and_the_32_bit_wrap(self):
        # Each trial: its description, the keys pressed, and what it records.
        cases = [
            ({'start_lengths': [2147483647]}, ['ArrowUp', 'Enter'],
             {'final_length': -2147483648, 'adjustments': 1, 'difference': -2147483798}),
            ({'start_lengths': [-2147483648], 'main_length': -5}, ['ArrowDown', ' '],
             {'final_length': 2147483647, 'adjustments': 1, 'difference': 2147483652}),
            # The study's own keys: the arrows and Enter no longer act.
            ({'start_lengths': [10], 'adjust_keys': ['w', 's'], 'finish_keys': ['f']},
             ['ArrowUp', 'w', 'w', 's', 'Enter', 'f'], {'final_length': 11, 'adjustments': 3}),
        ]
        run_study([trial for trial, _, _ in cases])
        for index, (trial, keys, _) in enumerate(cases):
            self.assertIsNone(wait_for_trial(index), trial)
            press(*keys)
        self.assertEqual(wait_for_end(), {'finished': True})
        for (trial, _, expected), recorded in zip(cases, data(), strict=True):
            with self.subTest(trial=trial):
                self.assertEqual({name: recorded[name] for name in expected}, expected)

    def test_a_held_key_repeats_and_a_held_finish_key_does_not_end_the_next_trial(self):
        run_study([{'start_lengths': [20]}, {'start_lengths': [30]}])
        # Every key press the page sees, with the number of trials done then.
        browser.run('''
            window.seen = [];
            addEventListener('keydown', event => seen.push([event.key, jsPsych.data.get().count()]), true);''')
        self.assertIsNone(wait_for_trial(0))
        hold('Up', 1.0)
        # Enter ends this trial at once, and goes on repeating into the next.
        hold('Return', 1.0)
        self.assertIsNone(wait_for_trial(1))
        press('ArrowUp', 'Enter')
        self.assertEqual(wait_for_end(), {'finished': True})
        seen = browser.run('return seen;')
        ups = seen.count(['ArrowUp', 0])
        self.assertGreater(ups, 1, 'the display repeated no key')
        self.assertGreater(seen.count(['Enter', 1]), 1, 'no Enter repeated into the second trial')
        self.assertEqual([(trial['final_length'], trial['adjustments']) for trial in data()],
                         [(20 + ups, ups), (31, 1)])

    def test_a_key_held_from_the_screen_before_does_nothing_until_pressed_again(self):
        run_study([
            {'type': 'jsPsychHtmlKeyboardResponse', 'stimulus': '+', 'choices': ['ArrowUp']},
            {'start_lengths': [100]},
            {'start_lengths': [30], 'adjust_keys': ['w', 's'], 'finish_keys': ['ArrowDown']},
            {'start_lengths': [60]},
        ])
        # Every key press the page sees: its key, whether it repeats, and
        # the number of trials done then.
        browser.run('''
            window.seen = [];
            addEventListener('keydown', event => seen.push([event.key, event.repeat, jsPsych.data.get().count()]),
                             true);''')
        browser.wait("document.getElementById('jspsych-html-keyboard-response-stimulus')")
        # Up ends the first screen at once and repeats into the trial after it.
        hold('Up', 1.0)
        self.assertIsNone(wait_for_trial(0))
        press('Enter')
        self.assertIsNone(wait_for_trial(1))
        # Down, the finish key here, shortens in the next trial.
        hold('Down', 1.0)
        self.assertIsNone(wait_for_trial(2))
        hold('Up', 1.0)
        press('Enter')
        self.assertEqual(wait_for_end(), {'finished': True})
        seen = browser.run('return seen;')
        self.assertIn(['ArrowUp', True, 1], seen, 'no Up repeated into the trial after the first screen')
        self.assertIn(['ArrowDown', True, 3], seen, 'no Down repeated into the last trial')
        ups = sum(1 for key, _, done in seen if (key, done) == ('ArrowUp', 3))
        self.assertGreater(ups, 1, 'the display repeated no key')
        self.assertEqual([(trial['final_length'], trial['adjustments']) for trial in data()[1:]],
                         [(100, 0), (30, 0), (60 + ups, ups)])

    def assert_repeats(self, times, held, where):
        """A step at the press (times[0]) and one at each repeat due while
        the press was held (`held` ms), as the window's spin buttons
        repeat: the first 400 ms after the press, then every 100 ms. The
        times are whole milliseconds; a repeat due just before the release
        may have lost the race on a loaded machine."""
        repeats = [time - times[0] for time in times[1:]]
        due = [400 + 100 * index for index in range(60) if 400 + 100 * index < held]
        self.assertGreaterEqual(len(due), 6, f'{where}: held only {held:.0f} ms')
        self.assertIn(len(repeats), (len(due) - 1, len(due)),
                      f'{where}: {len(repeats)} repeats in {held:.0f} ms held, where one 400 ms after the press and '
                      f'then one every 100 ms make {len(due)}: {repeats}')
        for at, due_at in zip(repeats, due):
            self.assertGreaterEqual(at, due_at - 2, f'{where}: a repeat before it was due at {due_at} ms: {repeats}')
        self.assertLess(repeats[0], due[1] - 2, f'{where}: the first repeat came {repeats[0]} ms after the press: '
                                                f'{repeats}')

    def test_buttons_by_mouse_pen_and_touch(self):
        run_study([{'start_lengths': [50], 'buttons': 'always'}, {'start_lengths': [70], 'buttons': 'always'},
                   {'start_lengths': [10]}])
        self.assertIsNone(wait_for_trial(0))
        browser.click('.mueller-lyer-longer')
        browser.click('.mueller-lyer-longer')
        # The press and the release of the held button, as the page sees them.
        browser.run('''
            window.held = {};
            for (const type of ['pointerdown', 'pointerup'])
              addEventListener(type, () => { held[type] = performance.now(); }, true);''')
        browser.hold('.mueller-lyer-shorter', 1.1)
        held_ms = browser.run('return held.pointerup - held.pointerdown;')
        browser.click('.mueller-lyer-done')
        self.assertIsNone(wait_for_trial(1))
        # A pen and a finger as the browser reports them (Chromium's real
        # touches: Phone).
        browser.run('''
            for (const [name, pointerType] of [['longer', 'pen'], ['done', 'touch']]) {
              const button = document.querySelector(`.mueller-lyer-${name}`);
              for (const type of ['pointerdown', 'pointerup'])
                button.dispatchEvent(new PointerEvent(type, {pointerType, pointerId: 2, isPrimary: true, button: 0,
                                                             bubbles: true}));
            }''')
        self.assertIsNone(wait_for_trial(2))
        # A desktop's pointer is fine: no buttons unless asked for.
        self.assertEqual(browser.run("return document.querySelectorAll('button').length;"), 0)
        press('Enter')
        self.assertEqual(wait_for_end(), {'finished': True})
        held, touched, _ = data()
        lengths = held['steps']['lengths']
        self.assertEqual(lengths, [51, 52] + list(range(51, 51 - len(lengths) + 2, -1)))
        self.assert_repeats(held['steps']['times'][2:], held_ms, 'the shorter button held by the mouse')
        self.assert_viewing(held, lengths, 'mouse')
        self.assertEqual((held['final_length'], held['adjustments']), (lengths[-1], len(lengths)))
        self.assertEqual((touched['final_length'], touched['adjustments'], touched['response_device']), (71, 1, 'touch'))

    def test_buttons_from_the_keyboard_step_repeat_and_finish(self):
        """Tab to a button, then Enter or the space bar, as on the window's
        buttons: a step button steps (held, it repeats as when held by the
        mouse) and takes the finish keys for itself; "done" finishes."""
        run_study([{'start_lengths': [50], 'buttons': 'always'},
                   {'start_lengths': [70], 'buttons': 'always', 'finish_keys': ['f']}])
        self.assertIsNone(wait_for_trial(0))
        tab_to('longer')
        press('Enter', ' ')
        browser.run('''
            window.held = {};
            addEventListener('keydown', event => { if (!event.repeat) held.down = performance.now(); }, true);
            addEventListener('keyup', () => { held.up = performance.now(); }, true);''')
        hold('Return', 1.1)
        held_ms = browser.run('return held.up - held.down;')
        tab_to('done')
        press(' ')
        self.assertIsNone(wait_for_trial(1))
        # The finish key does nothing while a step button has the focus; an
        # adjust key steps there, and Enter steps "longer" and "shorter".
        tab_to('longer')
        press('f', 'ArrowUp', 'Enter', 'Shift+Tab', 'Enter')
        self.assertIsNone(browser.run('return outcome;'), 'a finish key ended the trial on a step button')
        tab_to('done')
        press('Enter')
        self.assertEqual(wait_for_end(), {'finished': True})
        [held, stepped] = data()
        lengths = held['steps']['lengths']
        self.assertEqual(lengths[:3], [51, 52, 53], 'Enter and the space bar on "longer" step once each')
        self.assertEqual(lengths, list(range(51, 51 + len(lengths))))
        self.assert_repeats(held['steps']['times'][2:], held_ms, 'Enter held on "longer"')
        self.assertEqual((held['adjustments'], held['response_device'], held['ended_by']),
                         (len(lengths), 'keyboard', 'response'))
        self.assertEqual((stepped['steps']['lengths'], stepped['response_device']), ([71, 72, 71], 'keyboard'))

    def assert_in_language(self, texts, language, where):
        """Every text shown is in the language, its element marked with it."""
        for lang, text in texts:
            self.assertEqual(lang, language, f'{where}: {text!r} marked as {lang}')
            self.assertEqual(bool(JAPANESE.search(text)), language == 'ja', f'{where}: {text!r} is not in {language}')

    def test_every_text_in_its_language_or_as_the_study_sets_it(self):
        """Each trial shown first where the images cannot fit (a display
        too narrow), so that the notice shows both its paragraphs, then
        wide enough: every text in the trial's language; the prompts name
        the study's keys."""
        notice = {'ja': ('ウィンドウが小さく', 'ウィンドウを広げる'), 'en': ('the window is too small', 'make the window larger')}
        cases = [
            ({}, 'ja', '矢印↑↓キーで調整、Enterキーかスペースキーで決定', []),
            ({'language': 'en', 'buttons': 'always'}, 'en',
             'Adjust with the buttons or the ↑ ↓ arrow keys; finish with "Done", Enter or the space bar',
             ['Shorter', 'Longer', 'Done']),
            ({'buttons': 'always', 'adjust_keys': ['w', 's'], 'finish_keys': ['f', 'Escape']}, 'ja',
             'ボタンかWキー（長く）とSキー（短く）で調整、「決定」ボタンかFキーかEscapeキーで決定', ['短く', '長く', '決定']),
            ({'language': 'en', 'adjust_keys': ['ArrowRight', 'ArrowLeft'], 'finish_keys': [' ']}, 'en',
             'Adjust with the → ← arrow keys; finish with the space bar', []),
            ({'language': 'en', 'buttons': 'always', 'prompt': '', 'done_label': 'Finished', 'notice_why': 'Why.'},
             'en', None, ['Shorter', 'Longer', 'Finished']),
        ]
        run_study([trial for trial, *_ in cases], display=700)
        seen = []
        for index, (trial, *_) in enumerate(cases):
            self.assertIsNone(wait_for_trial(index))
            wait_for_notice(True)
            hidden = {'notice': browser.run(NOTICE_SHOWN), 'texts': browser.run(VISIBLE_TEXTS)}
            browser.run("document.getElementById('display').style.width = '1000px';")
            wait_for_notice(False)
            seen.append((hidden, browser.run(VISIBLE_TEXTS)))
            press((trial.get('finish_keys') or ['Enter'])[0])
            browser.run("document.getElementById('display').style.width = '700px';")
        self.assertEqual(wait_for_end(), {'finished': True})
        for (trial, language, prompt, labels), (hidden, shown) in zip(cases, seen):
            with self.subTest(trial=trial):
                shown_notice = hidden['notice']
                self.assertEqual((shown_notice['cause'], shown_notice['advice'], shown_notice['lang']),
                                 ('small', 'small', language))
                why, what = notice[language]
                self.assertIn(trial.get('notice_why', why), shown_notice['paragraphs'][0])
                self.assertIn(what, shown_notice['paragraphs'][1])
                self.assert_in_language(hidden['texts'], language, 'the notice and what it covers')
                self.assert_in_language(shown, language, 'the trial shown')
                self.assertEqual([text for _, text in shown], ([prompt] if prompt else []) + labels)

        # A study that sets no language speaks the page's, where the trial
        # knows it.
        for lang, language in (('en-GB', 'en'), ('ja', 'ja'), ('de', 'ja')):
            with self.subTest(lang=lang):
                run_study([{}], setup=f'document.documentElement.lang = {json.dumps(lang)};')
                self.assertIsNone(wait_for_trial(0))
                self.assert_in_language(browser.run(VISIBLE_TEXTS), language, f'a page in {lang}')
                press('Enter')
                self.assertEqual(wait_for_end(), {'finished': True})

    def test_layout_whole_or_hidden_and_every_hidden_stretch_counted(self):
        """In a display 823 pixels wide, one short of two images and the gap
        between them, under 200 pixels of the study's own: not side by side,
        and one above the other would end below the screen, so hidden; at
        824 side by side. The trial is hidden at its start, shown, hidden
        again and shown: hidden_ms counts both stretches. Then the stacked
        images of a 700-pixel display would be cut as well: hidden, until
        hidden_timeout_ms ends the trial without a response."""
        run_study("""[{start_lengths: [100], on_start: () => { window.startedAt = performance.now(); },
                       on_finish: () => { document.getElementById('display').style.width = '700px'; }},
                      {start_lengths: [100], hidden_timeout_ms: 600}]""", display=823)
        browser.run("addEventListener('keydown', () => { window.pressedAt = performance.now(); }, true);")
        self.assertIsNone(wait_for_trial(0))
        browser.run('await new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve)));')
        shown = browser.run(NOTICE_SHOWN)
        self.assertEqual((shown['notice'], shown['visible'], shown['cause'], shown['fills']), (True, 0, 'small', True),
                         f'at 823 pixels, one short of two images and the gap, they are not shown side by side: {shown}')
        # Each stretch hidden lasts at least from when it is seen to when the
        # display widens again; the time shown between, from when the images
        # are seen to when it narrows.
        stretches = browser.run('''
            const display = document.getElementById('display'), notice = document.querySelector('.exactNotice');
            const frame = () => new Promise(resolve => requestAnimationFrame(resolve));
            const until = async hidden => { while (notice.hidden !== hidden) await frame(); return performance.now(); };
            const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
            const widen = async (width, ms) => { await sleep(ms); display.style.width = `${width}px`; return performance.now(); };
            const seen = performance.now(), shownAt = (await widen(824, 400), await until(true));
            const hiddenAt = await widen(823, 300), seenAgain = await until(false);
            const restored = await widen(824, 150);
            await until(true);
            const boxes = [...document.querySelectorAll('canvas')].map(canvas => {
              const {left, top, right, bottom} = canvas.getBoundingClientRect();
              return [left, top, right, bottom];
            });
            return {hidden: [shownAt - seen, restored - seenAgain], shown: hiddenAt - shownAt, boxes,
                    view: [visualViewport.width, visualViewport.height]};''')
        (left, top, right, bottom), second = stretches['boxes']
        self.assertEqual((second[1], second[0] - right), (top, 24), f'side by side at 824 pixels: {stretches}')
        self.assertLessEqual(bottom, stretches['view'][1] + 0.5, stretches)
        press('Enter')
        self.assertIsNone(wait_for_trial(1))
        timed = browser.run(NOTICE_SHOWN)
        self.assertEqual((timed['notice'], timed['visible']), (True, 0),
                         f'the stacked images, below the screen at 700 pixels, are hidden: {timed}')
        press('ArrowUp', 'Enter')
        self.assertTrue(eventually('outcome'), 'the trial hidden beyond its hidden_timeout_ms did not end')
        self.assertEqual(wait_for_end(), {'finished': True})
        [answered, timed_out] = data()
        self.assertEqual((answered['layout'], answered['pixel_block'], answered['ended_by']), ('side_by_side', 1, 'response'))
        least = sum(stretches['hidden'])
        most = browser.run('return pressedAt - startedAt;') - stretches['shown']
        self.assertTrue(least - 1 <= answered['hidden_ms'] <= most + 1,
                        f"hidden_ms {answered['hidden_ms']} counts both hidden stretches, {least:.0f} to {most:.0f} ms: "
                        f"{stretches['hidden']}")
        self.assertEqual({name: timed_out[name] for name in
                          ('ended_by', 'rt', 'response_device', 'layout', 'pixel_block', 'final_length', 'adjustments')},
                         {'ended_by': 'hidden_timeout', 'rt': None, 'response_device': None, 'layout': None,
                          'pixel_block': 0, 'final_length': 100, 'adjustments': 0})
        self.assertGreaterEqual(timed_out['hidden_ms'], 600)

    def test_aborted_leaves_nothing_behind(self):
        """jsPsych.abortExperiment() during a trial with a button held down:
        every listener outside the trial's own elements, every observer and
        every element that the trial added goes, and nothing more is drawn.
        What jsPsych had before the trial (its listeners, its display) is
        counted from the trial's on_start."""
        run_study("""[{start_lengths: [100], buttons: 'always', on_start: () => {
                         added.listeners.clear();
                         added.observers.clear();
                         added.elements = document.getElementsByTagName('*').length;
                       }}]""", setup='''
            window.added = {listeners: new Set(), observers: new Set(), draws: 0, elements: 0};
            const {addEventListener, removeEventListener} = EventTarget.prototype;
            const outside = target => [window, document, document.body, visualViewport].includes(target) ||
                                      target instanceof MediaQueryList;
            const entry = (target, type, listener, options) =>
              `${type} on ${target.constructor.name} ${typeof options === 'boolean' ? options : Boolean(options?.capture)}`;
            const listeners = new Map();
            EventTarget.prototype.addEventListener = function (type, listener, options) {
              if (outside(this) && !options?.signal?.aborted) {
                const key = {};
                added.listeners.add(key);
                listeners.set(key, [this, type, listener, entry(this, type, listener, options)]);
                options?.signal && addEventListener.call(options.signal, 'abort', () => added.listeners.delete(key));
              }
              return addEventListener.call(this, type, listener, options);
            };
            EventTarget.prototype.removeEventListener = function (type, listener, options) {
              for (const key of added.listeners) {
                const [target, kind, handler, name] = listeners.get(key);
                if (target === this && kind === type && handler === listener && name === entry(this, type, listener, options))
                  added.listeners.delete(key);
              }
              return removeEventListener.call(this, type, listener, options);
            };
            added.names = () => [...added.listeners].map(key => listeners.get(key)[3]);
            for (const Observer of [ResizeObserver, MutationObserver]) {
              const {observe, disconnect} = Observer.prototype;
              Observer.prototype.observe = function (...args) { added.observers.add(this); return observe.apply(this, args); };
              Observer.prototype.disconnect = function () { added.observers.delete(this); return disconnect.call(this); };
            }
            const {putImageData} = CanvasRenderingContext2D.prototype;
            CanvasRenderingContext2D.prototype.putImageData = function (...args) {
              ++added.draws;
              return putImageData.apply(this, args);
            };''')
        self.assertIsNone(wait_for_trial(0))
        left = browser.run('''
            const longer = document.querySelector('.mueller-lyer-longer');
            longer.dispatchEvent(new PointerEvent('pointerdown', {pointerId: 3, isPrimary: true, button: 0, bubbles: true}));
            await new Promise(resolve => setTimeout(resolve, 500));
            const during = {listeners: added.names().length, observers: added.observers.size, drawn: added.draws};
            jsPsych.abortExperiment('Ended.');
            const draws = added.draws;
            await new Promise(resolve => setTimeout(resolve, 350));
            return {during, listeners: added.names(), observers: [...added.observers].map(o => o.constructor.name),
                    drawn: added.draws - draws, elements: document.getElementsByTagName('*').length - added.elements};''')
        self.assertEqual(wait_for_end(), {'finished': True})
        during = left.pop('during')
        # The trial had added listeners and observers, and the held button drew.
        self.assertTrue(during['listeners'] > 0 and during['observers'] > 0 and during['drawn'] > 2, during)
        self.assertEqual(left, {'listeners': [], 'observers': [], 'drawn': 0, 'elements': 0},
                         'what an aborted trial left behind')

    def test_simulated_data_only_and_visual(self):
        trials = [
            {'start_lengths': [60, 240], 'main_length': 120},
            {'kind': 'outward', 'simulation_options': {'data': {'rt': 4321, 'final_length': 111}}},
            {'start_lengths': [-5], 'main_length': 2147483647},
        ]
        run_study(trials, seed='simulated', simulate='data-only')
        self.assertEqual(wait_for_end(), {'finished': True})
        simulated = data()
        for trial, recorded in zip(trials, simulated, strict=True):
            with self.subTest(trial=trial):
                start, final = recorded['start_length'], recorded['final_length']
                self.assertIn(start, trial.get('start_lengths', [50, 250]))
                step = 1 if final > start else -1
                self.assertEqual(recorded['steps']['lengths'], list(range(start + step, final + step, step)))
                self.assertEqual((recorded['adjustments'], recorded['difference']),
                                 (abs(final - start), final - recorded['main_length']))
                self.assert_viewing(recorded, recorded['steps']['lengths'], 'keyboard')
        self.assertLessEqual(abs(simulated[0]['difference']), 30)
        self.assertEqual((simulated[1]['rt'], simulated[1]['final_length'], simulated[1]['kind']),
                         (4321, 111, 'outward'))
        # Never thousands of steps.
        self.assertEqual(simulated[2]['final_length'], 995)
        # As a real trial shows them on this screen, answered.
        self.assertEqual({(trial['layout'], trial['ended_by']) for trial in simulated}, {('side_by_side', 'response')})

        # Where the images cannot be shown, a simulated participant can do
        # nothing either: the trial ends by its time limit, or cannot end.
        run_study([{'start_lengths': [70], 'hidden_timeout_ms': 2500}, {}], simulate='data-only', display=700)
        outcome = wait_for_end()
        self.assertIn('cannot show its figures on this screen (the window is too small)', outcome.get('error', ''),
                      outcome)
        [timed_out] = data()
        self.assertEqual({name: timed_out[name] for name in
                          ('ended_by', 'hidden_ms', 'rt', 'pixel_block', 'layout', 'response_device', 'final_length')},
                         {'ended_by': 'hidden_timeout', 'hidden_ms': 2500, 'rt': None, 'pixel_block': 0, 'layout': None,
                          'response_device': None, 'final_length': 70})

        run_study([{'start_lengths': [100], 'simulation_options': {'data': {'final_length': 97, 'rt': 900}}}],
                  simulate='visual')
        self.assertIsNone(wait_for_trial(0))
        self.assertEqual(wait_for_end(), {'finished': True})
        [shown] = data()
        self.assertEqual((shown['final_length'], shown['adjustments'], shown['response_device']), (97, 3, 'keyboard'))
        self.assert_viewing(shown, [99, 98, 97], 'keyboard')

    def test_another_jspsych_than_8_is_refused_at_once(self):
        run_study([{}], page='jspsych7')
        outcome = wait_for_end()
        self.assertIn('needs jsPsych 8, not jsPsych 7.3.4', outcome.get('error', ''), outcome)
        self.assertEqual(browser.run("return document.querySelectorAll('canvas').length;"), 0)

    @unittest.skipUnless(OPTIONS.engine == 'chromium', 'only Chromium starts without WebAssembly here (--jitless)')
    def test_a_browser_without_webassembly_shows_the_message_and_ends_the_study(self):
        global browser
        with launch('chromium', flags=['--js-flags=--jitless']) as plain:
            kept, browser = browser, plain
            try:
                run_study([{'language': 'en'}])
                outcome = wait_for_end()
                message = browser.run('''
                    const message = document.querySelector('.mueller-lyer-unsupported');
                    return message && [message.lang, message.textContent];''')
            finally:
                browser = kept
        self.assertIn('cannot run in this browser: it lacks WebAssembly', outcome.get('error', ''), outcome)
        self.assertEqual(message, ['en', 'This browser cannot run the study. Please open it in Chrome or Edge 95, '
                                         'Firefox 100, Safari 15.2 or later.'])

    def test_a_start_length_drawn_from_the_list_for_each_trial(self):
        trials = [{'start_lengths': [60, 61]}] * 8
        # jsPsych's seed makes the draws of this run the same every time.
        run_study(trials, seed='mueller-lyer')
        for index in range(len(trials)):
            self.assertIsNone(wait_for_trial(index))
            press('Enter')
        self.assertEqual(wait_for_end(), {'finished': True})
        self.assertEqual({trial['start_length'] for trial in data()}, {60, 61})

    def test_a_wrong_parameter_stops_the_study_naming_it_before_anything_is_shown(self):
        cases = [
            ('{main_length: 1.5}', 'main_length', '1.5'),
            ('{fin_angle: "abc"}', 'fin_angle', '"abc"'),
            ('{pair_gap: NaN}', 'pair_gap', 'NaN'),
            ('{main_width: 2147483648}', 'main_width', '2147483648'),
            ('{fill_brightness: "255"}', 'fill_brightness', '"255"'),
            ('{comparison_height: null}', 'comparison_height', 'null'),
            ('{kind: "sideways"}', 'kind', '"sideways"'),
            ('{fins: "Top"}', 'fins', '"Top"'),
            ('{start_lengths: []}', 'start_lengths', '[]'),
            ('{start_lengths: [100, 2.5]}', 'start_lengths[1]', '2.5'),
            # Not a list: jsPsych's own check, which names it too.
            ('{start_lengths: 100}', 'start_lengths', '100'),
            ('{adjust_keys: ["ArrowUp"]}', 'adjust_keys', '["ArrowUp"]'),
            ('{adjust_keys: ["ArrowUp", "arrowup"]}', 'adjust_keys', '["ArrowUp", "arrowup"]'),
            ('{finish_keys: ["Enter", "ArrowDown"]}', 'finish_keys', '["Enter", "ArrowDown"]'),
            ('{finish_keys: []}', 'finish_keys', '[]'),
            ('{prompt: 5}', 'prompt', '5'),
        ]
        # One page, a study of its own for each, in a display of its own.
        browser.open(f'file://{folder}/script.html')
        for trial, name, written in cases:
            with self.subTest(trial):
                outcome = browser.run('''
                    const display = document.createElement('div');
                    document.body.append(display);
                    const jsPsych = initJsPsych({display_element: display});
                    const trial = {type: jsPsychMuellerLyer, ...new Function(`return ${args[0]}`)()};
                    const shown = () => ({canvases: display.querySelectorAll('canvas').length,
                                          trials: jsPsych.data.get().count()});
                    const failed = jsPsych.run([trial]).then(() => ({finished: true}),
                                                             failure => ({error: failure.message, ...shown()}));
                    const waited = new Promise(resolve => setTimeout(() => resolve({running: true, ...shown()}), 5000));
                    const outcome = await Promise.race([failed, waited]);
                    display.remove();
                    return outcome;''', trial)
                self.assertIn('error', outcome)
                self.assertIn(f'"{name}"', outcome['error'])
                self.assertIn(written, outcome['error'])
                self.assertEqual((outcome['canvases'], outcome['trials']), (0, 0))


@unittest.skipUnless(OPTIONS.engine == 'chromium' and OPTIONS.ratio == PHONE['deviceScaleFactor'],
                     "a phone's screen, touches and pinches through Chromium's DevTools, at the phone's ratio")
class Phone(unittest.TestCase):
    """A phone's screen (PHONE) in Chromium at the phone's device-pixel
    ratio, with touches through DevTools. With a viewport tag the page is the
    screen's width: DevTools' desktop metrics give that width at the real
    ratio, where Blink lays out in device pixels as it does on a phone.
    (Its phone emulation would lay the page out at ratio 1 and scale it, which
    draws a box of 800/3 CSS pixels resampled.) Without the tag the page is
    zoomed out to fit, and a pinch zooms it: that takes the phone emulation,
    and both hide the images, so that no tap counts."""

    def setUp(self):
        browser.devtools('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})

    def tearDown(self):
        browser.devtools('Emulation.setTouchEmulationEnabled', {'enabled': False})
        browser.devtools('Emulation.clearDeviceMetricsOverride')
        self.assertEqual(browser.errors(), [])

    def emulate(self, mobile, **screen):
        """The phone, or a screen of its own size and ratio, by DevTools'
        metrics: a phone's (mobile) or a desktop's at the real ratio."""
        metrics = {**PHONE, 'deviceScaleFactor': PHONE['deviceScaleFactor'] if mobile else 0, **screen}
        browser.devtools('Emulation.setDeviceMetricsOverride', {**metrics, 'mobile': mobile})
        # The metrics hold from the next frame.
        browser.run('await new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve)));')

    def tap(self, selector):
        """A finger on the element's centre and off again; DevTools take the
        point in CSS pixels of the visual viewport."""
        x, y = browser.run('''
            const box = document.querySelector(args[0]).getBoundingClientRect(), view = visualViewport;
            return [(box.left + box.width / 2 - view.offsetLeft) * view.scale,
                    (box.top + box.height / 2 - view.offsetTop) * view.scale];''', selector)
        browser.devtools('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
        browser.devtools('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def drag_up(self, selector, distance):
        """A finger on the element's centre moved up by `distance` CSS
        pixels, slowly enough to be a scroll rather than a fling."""
        x, y = browser.run('''
            const box = document.querySelector(args[0]).getBoundingClientRect(), view = visualViewport;
            return [(box.left + box.width / 2 - view.offsetLeft) * view.scale,
                    (box.top + box.height / 2 - view.offsetTop) * view.scale];''', selector)
        browser.devtools('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
        for step in range(1, 9):
            browser.devtools('Input.dispatchTouchEvent',
                             {'type': 'touchMove', 'touchPoints': [{'x': x, 'y': y - distance * step / 8}]})
            time.sleep(0.02)
        browser.devtools('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def pinch(self, scale):
        """Two fingers apart or together about the visible part's centre."""
        x, y = browser.run('return [visualViewport.width / 2, visualViewport.height / 2];')
        browser.devtools('Input.synthesizePinchGesture', {'x': x, 'y': y, 'scaleFactor': scale})

    def assert_hidden_and_taps_do_nothing(self, where, cause):
        """The notice fills the screen, in the trial's language, with the
        cause found and no key to press; taps do nothing."""
        shown = browser.run(NOTICE_SHOWN)
        self.assertEqual((shown['notice'], shown['visible'], shown['covered'], shown['fills']), (True, 0, True, True),
                         f'{where}: {shown}')
        self.assertEqual((shown['cause'], shown['advice']), (cause, cause), where)
        self.assertTrue(all(JAPANESE.search(paragraph) for paragraph in shown['paragraphs']), shown['paragraphs'])
        self.assertNotRegex(shown['text'], 'Ctrl|⌘', f'{where}: keyboard advice on a touch screen')
        self.assertEqual(browser.run("return [...document.querySelectorAll('button')].map(b => b.disabled);"),
                         [True] * 3, where)
        self.tap('.mueller-lyer-longer')
        self.tap('.mueller-lyer-done')
        self.assertIsNone(browser.run('return window.outcome;'), where)

    def test_with_a_viewport_tag_both_images_on_the_screen_at_whole_device_pixels(self):
        self.emulate(mobile=False)
        run_study([{'start_lengths': [100]}], page='phone')
        self.assertIsNone(wait_for_trial(0))
        boxes = browser.run('''
            return [...document.querySelectorAll('canvas')].map(canvas => {
              const {left, top, right, bottom} = canvas.getBoundingClientRect();
              return [left, top, right, bottom];
            }).concat([[innerWidth, innerHeight, devicePixelRatio, visualViewport.scale]]);''')
        *boxes, (width, height, ratio, scale) = boxes
        self.assertEqual((ratio, scale), (PHONE['deviceScaleFactor'], 1))
        # The largest block at which both fit 375 CSS pixels: 2, one above the other.
        block = 2
        shot = Image.open(io.BytesIO(base64.b64decode(browser.devtools('Page.captureScreenshot')['data'])))
        for name, box in zip(('test', 'comparison'), boxes):
            with self.subTest(name):
                self.assertTrue(box[0] >= 0 and box[1] >= 0 and box[2] <= width and box[3] <= height, box)
                device = [value * ratio for value in box]
                for value in device:
                    self.assertAlmostEqual(value, round(value), delta=0.05, msg=f'{name} at {box}')
                self.assertAlmostEqual(device[2] - device[0], SIDE * block, delta=0.05)
                expected = Image.frombytes('RGB', (SIDE, SIDE), renderer.pixels(name, DEFAULTS, 100))
                self.assertEqual('', picture_differences(
                    shot.convert('RGB').crop(tuple(round(value) for value in device)),
                    expected.resize((SIDE * block,) * 2, Image.NEAREST), OPTIONS.pictures, f'jspsych-phone-{name}'))
        self.tap('.mueller-lyer-longer')
        self.tap('.mueller-lyer-longer')
        self.tap('.mueller-lyer-done')
        self.assertEqual(wait_for_end(), {'finished': True})
        [recorded] = data()
        self.assertEqual({name: recorded[name] for name in
                          ('final_length', 'adjustments', 'pixel_block', 'layout', 'device_pixel_ratio',
                           'response_device')},
                         {'final_length': 102, 'adjustments': 2, 'pixel_block': block, 'layout': 'stacked',
                          'device_pixel_ratio': 3, 'response_device': 'touch'})
        self.assertEqual(viewport_warnings(), [])

    def test_without_a_viewport_tag_or_pinch_zoomed_hidden_and_no_tap_counts(self):
        self.emulate(mobile=True)
        run_study([{'start_lengths': [100]}])
        self.assertIsNone(wait_for_trial(0))
        shrunk = browser.run(NOTICE_SHOWN)
        self.assertLess(shrunk['scale'], 0.5)
        self.assert_hidden_and_taps_do_nothing('without a viewport tag', 'fitted')
        # Its text as large on the screen as the trial's at scale 1.
        self.assertAlmostEqual(shrunk['font'] * shrunk['scale'], shrunk['trialFont'], delta=0.5)
        # The researcher is told what the page lacks.
        warnings = viewport_warnings()
        self.assertEqual(len(warnings), 1, f'one warning on the console names the missing viewport tag: {warnings}')
        self.assertIn('<meta name="viewport" content="width=device-width">', warnings[0])

        run_study([{'start_lengths': [100]}], page='phone')
        self.assertIsNone(wait_for_trial(0))
        self.pinch(2)
        browser.wait('visualViewport.scale > 1.5')
        self.assert_hidden_and_taps_do_nothing('pinch-zoomed', 'pinch')
        press('ArrowUp', 'Enter')
        self.pinch(0.5)
        browser.wait("document.querySelector('.exactNotice').hidden")
        self.tap('.mueller-lyer-done')
        self.assertEqual(wait_for_end(), {'finished': True})
        [recorded] = data()
        self.assertEqual((recorded['final_length'], recorded['adjustments']), (100, 0))
        self.assertGreater(recorded['hidden_ms'], 0)


    def test_the_notice_advises_for_the_device_and_scrolls(self):
        """A screen too small for the images, and a ratio below 1 (as a
        browser's zoom gives), on a touch screen: no key to press; on a Mac
        without one, its key for the zoom. On the small screen the notice,
        too long for it, scrolls under a finger: the images' touch-action
        none does not reach it."""
        user_agent = browser.run('return navigator.userAgent;')
        cases = [({'width': 250, 'height': 200}, True, None, 'small', 'small_touch'),
                 ({'deviceScaleFactor': 0.75}, True, None, 'zoom', 'zoom_touch'),
                 ({'deviceScaleFactor': 0.75}, False, 'macOS', 'zoom', 'zoom_mac')]
        try:
            for screen, touch, platform, cause, advice in cases:
                with self.subTest(screen=screen, touch=touch, platform=platform):
                    browser.devtools('Emulation.setTouchEmulationEnabled', {'enabled': touch, 'maxTouchPoints': 5})
                    if platform:
                        browser.devtools('Emulation.setUserAgentOverride', {
                            'userAgent': user_agent, 'platform': 'MacIntel', 'userAgentMetadata': {
                                'platform': platform, 'platformVersion': '14.0.0', 'architecture': 'arm',
                                'model': '', 'mobile': False}})
                    self.emulate(mobile=False, **screen)
                    run_study([{'start_lengths': [100], 'language': 'en'}], page='phone')
                    wait_for_notice(True)
                    shown = browser.run(NOTICE_SHOWN)
                    self.assertEqual((shown['cause'], shown['advice'], shown['fills']), (cause, advice, True), shown)
                    if touch:
                        self.assertNotRegex(shown['text'], 'Ctrl|⌘', 'keyboard advice on a touch screen')
                    else:
                        self.assertIn('(⌘+0)', shown['paragraphs'][1], "a Mac's key for the zoom")
                    if cause == 'small':
                        self.assertTrue(browser.run("const notice = document.querySelector('.exactNotice'); "
                                                    "return notice.scrollHeight > notice.clientHeight;"))
                        self.drag_up('.exactNotice p', 60)
                        self.assertTrue(eventually("document.querySelector('.exactNotice').scrollTop > 0"),
                                        'the notice does not scroll under a finger')
                    browser.run("jsPsych.abortExperiment('');")
                    self.assertEqual(wait_for_end(), {'finished': True})
        finally:
            browser.devtools('Emulation.setUserAgentOverride', {'userAgent': user_agent})

    def test_simulated_as_a_real_trial_on_each_screen(self):
        """Data-only simulation records the block, the layout and the device
        that a real trial on the same screen shows and answers with: the
        block the whole part of the device pixels a CSS pixel (1.5 gives
        1) where both images fit, else smaller."""
        screens = [
            # A phone sideways at ratio 2: 2 would not fit.
            ({'width': 667, 'height': 375, 'deviceScaleFactor': 2}, 1, 'side_by_side'),
            ({'width': 375, 'height': 667, 'deviceScaleFactor': 2}, 1, 'stacked'),
            # A tablet at 1.5, where 2 would fit one above the other.
            ({'width': 800, 'height': 1280, 'deviceScaleFactor': 1.5}, 1, 'side_by_side'),
        ]
        fields = ('pixel_block', 'layout', 'response_device', 'ended_by')
        for screen, block, layout in screens:
            with self.subTest(screen=screen):
                self.emulate(mobile=False, **screen)
                run_study([{'start_lengths': [100]}], page='phone', simulate='data-only')
                self.assertEqual(wait_for_end(), {'finished': True})
                [simulated] = data()
                run_study([{'start_lengths': [100]}], page='phone')
                self.assertIsNone(wait_for_trial(0))
                self.tap('.mueller-lyer-done')
                self.assertEqual(wait_for_end(), {'finished': True})
                [real] = data()
                expected = {'pixel_block': block, 'layout': layout, 'response_device': 'touch', 'ended_by': 'response'}
                self.assertEqual({name: real[name] for name in fields}, expected, 'the real trial')
                self.assertEqual({name: simulated[name] for name in fields}, expected, 'the simulated trial')
                # DevTools' ratio, as the browser gives it (in single precision).
                self.assertEqual(simulated['device_pixel_ratio'], real['device_pixel_ratio'])
                self.assertAlmostEqual(real['device_pixel_ratio'], screen['deviceScaleFactor'], places=6)


class Demo(unittest.TestCase):
    def test_the_demo_runs_to_its_csv_whose_rows_are_the_data(self):
        browser.open(f'file://{BUILD}/mueller-lyer-jspsych-demo.html')
        # One file: nothing is fetched.
        self.assertEqual(browser.run("return performance.getEntriesByType('resource').length;"), 0)
        press('ArrowRight', 'ArrowRight')
        for index in range(8):
            self.assertIsNone(wait_for_trial(index))
            press(*['ArrowUp'] * index, 'Enter')
        browser.wait("document.getElementById('SaveCsv')")
        recorded = browser.run("return jsPsych.data.get().filter({trial_type: 'mueller-lyer'}).values();")
        kinds = ('inward', 'outward', 'stacked', 'brentano')
        self.assertEqual(sorted((trial['kind'], trial['start_length']) for trial in recorded),
                         sorted((kind, start) for kind in kinds for start in (50, 250)))
        self.assertEqual([trial['adjustments'] for trial in recorded], list(range(8)))

        # The table: each figure's trials, mean length and mean difference.
        table = browser.run('''
            return [...document.querySelectorAll('#Results tr')].slice(1)
              .map(row => [...row.cells].map(cell => cell.textContent));''')
        captions = ('内向図形のみ', '外向図形のみ', '2つ上下に', 'ブレンターノ型')
        expected = []
        for kind, caption in zip(kinds, captions):
            trials = [trial for trial in recorded if trial['kind'] == kind]
            expected.append([caption, '2', *(f'{sum(trial[name] for trial in trials) / len(trials):.1f}'
                                             for name in ('final_length', 'difference'))])
        self.assertEqual(table, expected)

        browser.click('#SaveCsv')
        with open(wait_for_file(os.path.join(browser.downloads, 'mueller-lyer.csv')), encoding='utf-8',
                  newline='') as file:
            rows = list(csv.DictReader(file))
        # jsPsych writes a field that holds an object (steps) as its JSON.
        def cell(value):
            return json.dumps(value, separators=(',', ':')) if isinstance(value, dict) else str(value)
        self.assertEqual(rows, [{name: cell(value) for name, value in trial.items()} for trial in recorded])
        self.assertEqual(browser.errors(), [])


if __name__ == '__main__':
    unittest.main(argv=[sys.argv[0], *TESTS])
