#!/usr/bin/python3
"""The jsPsych plugin and its demo study in a real browser.

    jspsych_test.py BUILD RENDERER [unittest options]

BUILD is build/web, which holds the plugin's two builds and the demo;
RENDERER is the native mueller-lyer-render, whose pictures are the expected
pixels. Each study runs jsPsych 8 from node_modules, as a study would load
it, and is driven by real keys."""

import base64
import csv
import io
import json
import os
import sys
import tempfile
import time
import unittest
import subprocess

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page_driver import differences

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
BUILD, RENDERER = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
JSPSYCH = os.path.join(SOURCE, 'node_modules', 'jspsych')

KEYS = {'Up': Keys.ARROW_UP, 'Down': Keys.ARROW_DOWN, 'Enter': Keys.ENTER, 'Space': Keys.SPACE,
        'Right': Keys.ARROW_RIGHT}

# What a trial records besides its own data.
JSPSYCH_FIELDS = ('trial_type', 'trial_index', 'plugin_version', 'time_elapsed')

# The drawing parameters as the window's defaults set them.
DEFAULTS = {'kind': 'inward', 'fins': 'both', 'main_length': 150, 'main_width': 1, 'frame_brightness': 0,
            'fill_brightness': 255, 'fin_brightness': 0, 'frame_thickness': 1, 'fin_thickness': 1,
            'fin_length': 50, 'fin_angle': 30, 'pair_gap': 150, 'comparison_height': 1}

# A kind, a fin placement, and wide pens, bars and grey levels.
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


def host_pages(folder):
    """Two pages as a study writes them: one loads the plugin by a script tag
    after jsPsych's, the other imports its ES module, jsPsych mapped to the
    global that jsPsych's script defines."""
    head = (f'<!DOCTYPE html><html><head><meta charset="utf-8">'
            f'<link rel="stylesheet" href="file://{JSPSYCH}/css/jspsych.css">'
            f'<script src="file://{JSPSYCH}/dist/index.browser.js"></script>')
    shim = 'data:text/javascript,export const {ParameterType} = globalThis.jsPsychModule;'
    pages = {
        'script': head + f'<script src="file://{BUILD}/jspsych-mueller-lyer.js"></script></head><body></body></html>',
        'module': head + '<script type="importmap">' + json.dumps({'imports': {'jspsych': shim}}) +
                  '</script></head><body></body></html>',
    }
    for name, text in pages.items():
        with open(os.path.join(folder, f'{name}.html'), 'w', encoding='utf-8') as file:
            file.write(text)


class Browser:
    def __init__(self, downloads):
        options = webdriver.ChromeOptions()
        for argument in ('--headless=new', '--no-sandbox', '--window-size=1100,900', '--disable-gpu'):
            options.add_argument(argument)
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        self.driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})

    def close(self):
        self.driver.quit()

    def open(self, path):
        self.driver.get('file://' + path)

    def script(self, body, *arguments):
        """Runs an async function body in the page and returns its result."""
        result = self.driver.execute_async_script(
            'const done = arguments[arguments.length - 1];'
            f'(async (...args) => {{ {body} }})(...Array.from(arguments).slice(0, -1))'
            '.then(done, failure => done({scriptFailure: String(failure && failure.stack || failure)}));',
            *arguments)
        if isinstance(result, dict) and 'scriptFailure' in result:
            raise AssertionError(result['scriptFailure'])
        return result

    def keys(self, *names):
        for name in names:
            ActionChains(self.driver).send_keys(KEYS.get(name, name)).perform()

    def hold(self, name):
        ActionChains(self.driver).key_down(KEYS[name]).perform()

    def release(self, name):
        ActionChains(self.driver).key_up(KEYS[name]).perform()

    def click(self, element_id):
        ActionChains(self.driver).move_to_element(self.driver.find_element('id', element_id)).click().perform()


class Renderer:
    """mueller-lyer-render's pictures for the parameters a trial used."""

    def __init__(self):
        self.folder = tempfile.TemporaryDirectory()
        self.cache = {}

    def pixels(self, image, used, length):
        options = [f'--{name.replace("_", "-")}={used[name]}' for name in DEFAULTS]
        options += [f'--image={image}', f'--comparison-length={length}']
        key = tuple(options)
        if key not in self.cache:
            output = os.path.join(self.folder.name, 'expected.png')
            subprocess.run([RENDERER, *options, output], check=True, capture_output=True)
            self.cache[key] = Image.open(output).convert('RGB').tobytes()
        return self.cache[key]


def setUpModule():
    global browser, renderer, folder
    folder = tempfile.TemporaryDirectory()
    host_pages(folder.name)
    os.mkdir(os.path.join(folder.name, 'downloads'))
    browser = Browser(os.path.join(folder.name, 'downloads'))
    renderer = Renderer()


def tearDownModule():
    browser.close()


def run_study(trials, page='script', seed=None):
    """Opens a host page and runs a timeline of the plugin's trials: a list
    of their descriptions, or the JavaScript text of one (for values that
    JSON does not carry, such as NaN)."""
    browser.open(os.path.join(folder.name, f'{page}.html'))
    if page == 'module':
        with open(os.path.join(BUILD, 'jspsych-mueller-lyer.mjs'), encoding='utf-8') as file:
            module = file.read()
        browser.script('''
            const url = URL.createObjectURL(new Blob([args[0]], {type: 'text/javascript'}));
            window.jsPsychMuellerLyer = (await import(url)).default;''', module)
    browser.script('''
        const [trials, seed] = args;
        window.jsPsych = initJsPsych();
        if (seed !== null) jsPsych.randomization.setSeed(seed);
        window.outcome = null;
        jsPsych.run(new Function(`return ${trials}`)().map(trial => ({type: jsPsychMuellerLyer, ...trial})))
          .then(() => { outcome = {finished: true}; }, failure => { outcome = {error: failure.message}; });''',
                   trials if isinstance(trials, str) else json.dumps(trials), seed)


def wait_for_trial(index):
    """Waits until the trial of that index shows its images, or the study ends."""
    return browser.script('''
        const [index] = args;
        for (let frame = 0; frame < 600; ++frame) {
          if (outcome || (jsPsych.data.get().count() === index && document.querySelector('canvas.mueller-lyer-test')))
            break;
          await new Promise(resolve => setTimeout(resolve, 5));
        }
        return {outcome, shown: Boolean(document.querySelector('canvas'))};''', index)


def wait_for_end():
    return browser.script('''
        for (let frame = 0; frame < 600 && !outcome; ++frame) await new Promise(resolve => setTimeout(resolve, 5));
        return outcome;''')


def data():
    return browser.script('return jsPsych.data.get().values();')


def canvas(name):
    """The canvas's pixels: rows top to bottom, red, green, blue."""
    url = browser.script('return document.querySelector(`canvas.mueller-lyer-${args[0]}`).toDataURL();', name)
    return Image.open(io.BytesIO(base64.b64decode(url.split(',', 1)[1]))).convert('RGB').tobytes()


def used(trial):
    """The drawing parameters that a trial's description sets, over the defaults."""
    return {**DEFAULTS, **{name: value for name, value in trial.items() if name in DEFAULTS}}


class Trials(unittest.TestCase):
    def assertCanvases(self, settings, length, where):
        self.assertEqual('', differences(canvas('test'), renderer.pixels('test', settings, length)),
                         f'{where}: test figure')
        self.assertEqual('', differences(canvas('comparison'), renderer.pixels('comparison', settings, length)),
                         f'{where}: comparison at {length}')

    def test_five_up_one_down_and_enter_record_104_with_every_parameter(self):
        trial = SETTINGS[0]['trial']
        run_study([trial])
        self.assertEqual(wait_for_trial(0), {'outcome': None, 'shown': True})
        self.assertCanvases(used(trial), 100, 'start')
        browser.keys('Up', 'Up', 'Up', 'Up', 'Up', 'Down')
        self.assertCanvases(used(trial), 104, 'adjusted')
        browser.keys('Enter')
        self.assertEqual(wait_for_end(), {'finished': True})
        [recorded] = data()
        rt = recorded.pop('rt')
        self.assertIsInstance(rt, int)
        self.assertTrue(0 <= rt <= recorded['time_elapsed'], rt)
        self.assertEqual({name: recorded.pop(name) for name in JSPSYCH_FIELDS}['trial_type'], 'mueller-lyer')
        self.assertEqual(recorded, {'final_length': 104, 'start_length': 100, 'adjustments': 6, 'difference': -46,
                                    **used(trial)})
        self.assertIsNone(browser.script("return document.querySelector('canvas');"))

    def test_canvases_hold_the_renderers_pixels(self):
        run_study([setting['trial'] for setting in SETTINGS])
        for index, setting in enumerate(SETTINGS):
            with self.subTest(setting['name']):
                self.assertEqual(wait_for_trial(index)['outcome'], None)
                start = setting['trial']['start_lengths'][0]
                self.assertCanvases(used(setting['trial']), start, 'start')
                browser.keys('Up', 'Up')
                self.assertCanvases(used(setting['trial']), start + 2, 'two Up')
                browser.keys('Space')
        self.assertEqual(wait_for_end(), {'finished': True})
        self.assertEqual([trial['final_length'] for trial in data()],
                         [setting['trial']['start_lengths'][0] + 2 for setting in SETTINGS])

    def test_the_es_module_runs_the_same_trial(self):
        trial = SETTINGS[3]['trial']
        run_study([trial], page='module')
        self.assertEqual(wait_for_trial(0)['outcome'], None)
        self.assertCanvases(used(trial), 180, 'start')
        browser.keys('Down', 'Enter')
        self.assertEqual(wait_for_end(), {'finished': True})
        self.assertEqual({name: data()[0][name] for name in ('final_length', 'adjustments', 'difference')},
                         {'final_length': 179, 'adjustments': 1, 'difference': 29})

    def test_keys_steps_and_the_32_bit_wrap(self):
        # Each trial: its description, the keys pressed, and what it records.
        cases = [
            ({'start_lengths': [2147483647]}, ['Up', 'Enter'],
             {'final_length': -2147483648, 'adjustments': 1, 'difference': -2147483798}),
            ({'start_lengths': [-2147483648], 'main_length': -5}, ['Down', 'Space'],
             {'final_length': 2147483647, 'adjustments': 1, 'difference': 2147483652}),
            # The study's own keys: the arrows and Enter no longer act.
            ({'start_lengths': [10], 'adjust_keys': ['w', 's'], 'finish_keys': ['f']},
             ['Up', 'w', 'w', 's', 'Enter', 'f'], {'final_length': 11, 'adjustments': 3}),
            # A held key repeats; Enter is still held when the next trial starts.
            ({'start_lengths': [20]}, ['hold Up', 'hold Up', 'hold Up', 'release Up', 'hold Enter'],
             {'final_length': 23, 'adjustments': 3}),
            # The held Enter repeats into this trial, and does not end it.
            ({'start_lengths': [30]}, ['hold Enter', 'release Enter', 'Up', 'Enter'],
             {'final_length': 31, 'adjustments': 1}),
        ]
        run_study([trial for trial, _, _ in cases])
        for index, (trial, keys, expected) in enumerate(cases):
            self.assertEqual(wait_for_trial(index)['outcome'], None, trial)
            for key in keys:
                action, _, name = key.rpartition(' ')
                {'hold': browser.hold, 'release': browser.release, '': browser.keys}[action](name)
        self.assertEqual(wait_for_end(), {'finished': True})
        for (trial, _, expected), recorded in zip(cases, data(), strict=True):
            with self.subTest(trial=trial):
                self.assertEqual({name: recorded[name] for name in expected}, expected)

    def test_a_start_length_drawn_from_the_list_for_each_trial(self):
        trials = [{'start_lengths': [60, 61]}] * 8
        # jsPsych's seed makes the draws of this run the same every time.
        run_study(trials, seed='mueller-lyer')
        for index in range(len(trials)):
            self.assertEqual(wait_for_trial(index)['outcome'], None)
            browser.keys('Enter')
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
        for trial, name, written in cases:
            with self.subTest(trial):
                run_study(f'[{trial}]')
                outcome = wait_for_end()
                self.assertIn('error', outcome)
                self.assertIn(f'"{name}"', outcome['error'])
                self.assertIn(written, outcome['error'])
                self.assertEqual(browser.script("return [document.querySelectorAll('canvas').length, "
                                                "jsPsych.data.get().count()];"), [0, 0])


class Demo(unittest.TestCase):
    def test_the_demo_runs_to_its_csv_whose_rows_are_the_data(self):
        browser.open(os.path.join(BUILD, 'mueller-lyer-jspsych-demo.html'))
        # One file: nothing is fetched.
        self.assertEqual(browser.script("return performance.getEntriesByType('resource').length;"), 0)
        browser.keys('Right', 'Right')
        for index in range(8):
            shown = browser.script('''
                const [index] = args;
                for (let frame = 0; frame < 600; ++frame) {
                  if (jsPsych.data.get().filter({trial_type: 'mueller-lyer'}).count() === index &&
                      document.querySelector('canvas.mueller-lyer-test')) return true;
                  await new Promise(resolve => setTimeout(resolve, 5));
                }
                return false;''', index)
            self.assertTrue(shown, f'trial {index}')
            browser.keys(*['Up'] * index, 'Enter')
        self.assertTrue(browser.script('''
            for (let frame = 0; frame < 600 && !document.getElementById('SaveCsv'); ++frame)
              await new Promise(resolve => setTimeout(resolve, 5));
            return Boolean(document.getElementById('SaveCsv'));'''))
        recorded = browser.script("return jsPsych.data.get().filter({trial_type: 'mueller-lyer'}).values();")
        self.assertEqual(sorted((trial['kind'], trial['start_length']) for trial in recorded),
                         sorted((kind, start) for kind in ('inward', 'outward', 'stacked', 'brentano')
                                for start in (50, 250)))
        self.assertEqual([trial['adjustments'] for trial in recorded], list(range(8)))

        # The table: each figure's mean length and difference.
        table = browser.script('''
            return [...document.querySelectorAll('#Results tr')].slice(1)
              .map(row => [...row.cells].map(cell => cell.textContent));''')
        captions = {'inward': '内向図形のみ', 'outward': '外向図形のみ', 'stacked': '2つ上下に', 'brentano': 'ブレンターノ型'}
        expected = []
        for kind, caption in captions.items():
            trials = [trial for trial in recorded if trial['kind'] == kind]
            mean = lambda name: f'{sum(trial[name] for trial in trials) / len(trials):.1f}'
            expected.append([caption, '2', mean('final_length'), mean('difference')])
        self.assertEqual(table, expected)

        browser.click('SaveCsv')
        saved = os.path.join(folder.name, 'downloads', 'mueller-lyer.csv')
        deadline = time.monotonic() + 10
        while not os.path.exists(saved) and time.monotonic() < deadline:
            time.sleep(0.05)
        with open(saved, encoding='utf-8', newline='') as file:
            rows = list(csv.DictReader(file))
        self.assertEqual(rows, [{name: str(value) for name, value in trial.items()} for trial in recorded])


if __name__ == '__main__':
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]])
