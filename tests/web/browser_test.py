#!/usr/bin/python3
"""The page in a real browser: headless Chromium at one device-pixel ratio.

    browser_test.py PAGE RENDERER RATIO [unittest options]

PAGE is build/web/mueller-lyer.html, RENDERER the native mueller-lyer-render,
whose files are the expected pixels. The scenarios are the table that the
desktop window's tests run too (tests/scenarios/window_scenarios.json)."""

import filecmp
import json
import math
import os
import re
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains

from PIL import Image

from page_driver import SIDE, WHITE, Page, Renderer, differences, fields_of

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
PAGE, RENDERER, RATIO = sys.argv[1], sys.argv[2], float(sys.argv[3])
FACE = (240, 240, 240)

# Settings beyond the defaults: every kind and fin placement, bars and
# frames, wide pens, colours that are not greys, hexadecimal and extreme
# texts, and fins where only exact extended arithmetic gives the right pixels.
SETTINGS = [
    {'name': 'defaults'},
    *({'name': f'kind {kind} fins {fins}', 'kind': kind, 'fins': fins, 'fields': {'Edit10': '35', 'Edit11': '40'}}
      for kind in range(4) for fins in range(3)),
    {'name': 'bar with a frame', 'fields': {'Edit2': '40', 'Edit7': '5', 'Edit5': '128', 'Edit6': '200'},
     'height': '30'},
    {'name': 'wide fins, stacked', 'kind': 2, 'fields': {'Edit8': '7', 'Edit9': '90', 'Edit10': '120', 'Edit11': '60'}},
    {'name': 'colours that are not greys', 'kind': 3, 'fields': {'Edit9': '300', 'Edit5': '-1', 'Edit7': '3'}},
    {'name': 'hexadecimal and signed texts', 'kind': 1, 'fields': {'Edit11': '$1E', 'Edit1': '-300', 'Edit10': ' +70'}},
    {'name': 'every setting at the 32-bit limit', 'kind': 3,
     'fields': {name: '2147483647' for name in ('Edit1', 'Edit2', 'Edit7', 'Edit8', 'Edit10', 'Edit11', 'Edit12')}},
    {'name': 'fin length 3 at 60 degrees', 'fields': {'Edit10': '3', 'Edit11': '60'}},
]


def differing_pixels(shown, expected):
    if shown.tobytes() == expected.tobytes():
        return []
    return [(x, y) for y in range(expected.height) for x in range(expected.width)
            if shown.getpixel((x, y)) != expected.getpixel((x, y))]


def read(path):
    with open(path, encoding='utf-8') as file:
        return file.read()


def setUpModule():
    global page, renderer, downloads
    downloads = tempfile.TemporaryDirectory()
    page = Page(PAGE, RATIO, downloads.name)
    renderer = Renderer(RENDERER)


def tearDownModule():
    page.close()


def apply(setting):
    """Types the setting's texts into the fields as they are, chooses its
    kind and fins, and runs a trial at the first start length."""
    page.open([0])
    page.script('''
        const [setting] = args, form = MuellerLyer.form;
        for (const [name, text] of Object.entries(setting.fields || {})) form[name].value = text;
        form.setItemIndex(form.RadioGroup1, setting.kind || 0);
        form.setItemIndex(form.RadioGroup2, setting.fins || 0);
        form.SpinEdit2.input.value = setting.height || '1';
        testDraws.left.push(0);
        form.Button1.click();''', setting)
    return page.state()


class Pixels(unittest.TestCase):
    def test_canvases_hold_the_renderers_pixels(self):
        for setting in SETTINGS:
            with self.subTest(setting['name']):
                state = apply(setting)
                for name, image in (('Image1', 'test'), ('Image2', 'comparison')):
                    self.assertEqual('', differences(page.image(name), renderer.for_state(image, state)), name)

    def test_the_download_is_the_renderers_file(self):
        for setting in (SETTINGS[0], SETTINGS[14]):
            with self.subTest(setting['name']):
                state = apply(setting)
                name = f'test-{len(os.listdir(downloads.name))}.bmp'
                page.focus_as_by_tab('Edit3')
                page.type('c:\\stimuli\\' + name)
                page.click('Button3')
                saved = os.path.join(downloads.name, name)
                deadline = time.monotonic() + 10
                while not os.path.exists(saved) and time.monotonic() < deadline:
                    time.sleep(0.05)
                expected = os.path.join(renderer.folder.name, 'download-expected.bmp')
                with open(expected, 'wb') as file:
                    file.write(renderer.bmp('test', fields_of(state), kind=state['itemIndex']['RadioGroup1'],
                                            fins=state['itemIndex']['RadioGroup2']))
                self.assertEqual(os.path.getsize(saved), 480054)
                self.assertTrue(filecmp.cmp(saved, expected, shallow=False))
                self.assertEqual(page.state()['focus'], 'Button1')

    def test_each_stimulus_pixel_is_a_whole_block_of_device_pixels(self):
        block = max(1, math.floor(RATIO))
        apply(SETTINGS[15])
        for name in ('Image1', 'Image2'):
            with self.subTest(name):
                raster = page.image(name)
                shot, box = page.screen(name)
                side = round(box['width'] * RATIO)
                self.assertEqual(shot.size, (side, side))
                left, top = round(box['canvasLeft'] * RATIO), round(box['canvasTop'] * RATIO)
                self.assertEqual(round(box['canvasWidth'] * RATIO), SIDE * block)
                # Centred, to the device pixel.
                self.assertLessEqual(abs(2 * left - (side - SIDE * block)), 1)
                self.assertLessEqual(abs(2 * top - (side - SIDE * block)), 1)
                # Every device pixel: the face colour around the canvas, and
                # each stimulus pixel as a block x block square of its colour.
                expected = Image.new('RGB', (side, side), FACE)
                blocks = Image.frombytes('RGB', (SIDE, SIDE), raster).resize((SIDE * block,) * 2, Image.NEAREST)
                expected.paste(blocks, (left, top))
                wrong = [f'device pixel ({x}, {y}): shown {shot.getpixel((x, y))}, expected {expected.getpixel((x, y))}'
                         for x, y in differing_pixels(shot, expected)]
                self.assertEqual([], wrong[:8], f'{len(wrong)} device pixels differ')


    def test_images_follow_a_change_of_the_ratio(self):
        """As browser zoom changes it: the ratio, and the width of the window
        in CSS pixels with it."""
        page.open([0])
        try:
            for ratio, block in ((3, 3), (1.25, 1), (2.5, 2)):
                page.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                    'width': round(2200 / ratio), 'height': 800, 'deviceScaleFactor': ratio, 'mobile': False})
                # The resize that zoom brings may come a few frames later.
                shown = page.script('''
                    const [block] = args;
                    for (let frame = 0; frame < 60; ++frame) {
                      await new Promise(resolve => requestAnimationFrame(resolve));
                      if (Math.abs(Image1.getBoundingClientRect().width * devicePixelRatio - 400 * block) < 0.01) break;
                    }
                    return [devicePixelRatio, Image1.getBoundingClientRect().width];''', block)
                self.assertAlmostEqual(shown[0], ratio, places=5)
                self.assertAlmostEqual(shown[1] * ratio, SIDE * block, places=2)
        finally:
            page.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})


class Window(unittest.TestCase):
    def test_one_small_file_that_fetches_nothing(self):
        self.assertLess(os.path.getsize(PAGE), 1_000_000)
        page.open([0])
        self.assertEqual(page.script("return performance.getEntriesByType('resource').map(entry => entry.name);"), [])

    def test_layout_matches_the_desktop_windows(self):
        """Every control's place, size, caption, font and visibility, row by
        row from the desktop window's layout table."""
        table = read(os.path.join(SOURCE, 'window', 'form1_layout.cpp'))
        rows = re.findall(r'\.name = "(\w+)",\s*\.bounds = \{(\d+), (\d+), (\d+), (\d+)\}(.*?)\},?\n', table, re.S)
        self.assertEqual(len(rows), 55)
        colours = {'Qt::blue': 'rgb(0, 0, 255)', 'Qt::black': 'rgb(0, 0, 0)', 'Qt::red': 'rgb(255, 0, 0)',
                   'Qt::darkCyan': 'rgb(0, 128, 128)'}
        page.open([0])
        for name, left, top, width, height, rest in rows:
            with self.subTest(name):
                shown = page.script('''
                    const element = document.getElementById(args[0]);
                    const control = element.tagName === 'CANVAS' ? element.parentElement : element;
                    const box = control.getBoundingClientRect(), form = MuellerLyer.form.element.getBoundingClientRect();
                    const style = getComputedStyle(control);
                    return {bounds: [box.left - form.left, box.top - form.top, box.width, box.height],
                            hidden: control.hidden, colour: style.color, size: style.fontSize, family: style.fontFamily,
                            caption: element.tagName === 'FIELDSET' ? element.querySelector('legend').textContent
                                                                    : element.textContent};''', name)
                if re.search(r'visible = false', rest):
                    self.assertTrue(shown['hidden'])
                    continue
                self.assertEqual(shown['bounds'], [int(left), int(top), int(width), int(height)])
                caption = re.search(r'\.caption = "([^"]*)"', rest)
                if caption:
                    self.assertEqual(shown['caption'], caption.group(1).replace('&', ''))
                font = re.search(r'\.font = (?:TFontEntry\{(Qt::\w+), (\d+)\}|(Blue19|Black19))', rest)
                if font:
                    colour, size = (font.group(1), font.group(2)) if font.group(1) else \
                        ({'Blue19': 'Qt::blue', 'Black19': 'Qt::black'}[font.group(3)], '19')
                    self.assertEqual((shown['colour'], shown['size']), (colours[colour], f'{size}px'))
                else:
                    self.assertEqual(shown['size'], '19px')
                self.assertTrue(shown['family'].startswith('"ＭＳ Ｐゴシック", "MS PGothic", IPAPGothic'), shown['family'])

    def test_scenarios(self):
        scenarios = json.loads(read(os.path.join(SOURCE, 'tests', 'scenarios', 'window_scenarios.json')))['scenarios']
        for scenario in scenarios:
            with self.subTest(scenario['name']):
                self.run_scenario(scenario)

    def run_scenario(self, scenario):
        page.open(scenario['draws'])
        images = {name: page.image(name) for name in ('Image1', 'Image2')}
        reports, trials_before = [], 0
        for number, step in enumerate(scenario['steps']):
            where = f'step {number}: {json.dumps(step, ensure_ascii=False)}'
            if 'focus' in step:
                page.focus_as_by_tab(step['focus'])
            elif 'key' in step:
                page.press(step['key'])
            elif 'type' in step:
                page.type(step['type'])
            elif 'paste' in step:
                page.paste(step['paste'])
            elif 'click' in step:
                page.click(step['click'], step.get('item', 0))
            reports += page.reports()
            if 'expect' not in step:
                continue
            expected, state = step['expect'], page.state()
            if 'closed' in expected:
                self.assertEqual(state['closed'], expected['closed'], where)
            if state['closed']:
                continue
            for name, text in expected.get('texts', {}).items():
                self.assertEqual(state['texts'][name], text, f'{where}: {name}')
            for name, index in expected.get('itemIndex', {}).items():
                self.assertEqual(state['itemIndex'][name], index, f'{where}: {name}')
            for key in ('focus', 'selected'):
                if key in expected:
                    self.assertEqual(state[key], expected[key], f'{where}: {key}')
            draws = page.draws()
            if 'trials' in expected:
                self.assertEqual(draws['taken'] - trials_before, expected['trials'], f'{where}: trials')
            trials_before = draws['taken']
            if 'reports' in expected:
                self.assertEqual([report['text'] for report in reports], expected['reports'], where)
            for report in reports:
                self.assertEqual((report['title'], report['modal'], report['focus']), ('mueller-lyer', True, 'ErrorBoxOK'))
            reports = []
            for name, kind in expected.get('images', {}).items():
                shown = page.image(name)
                wanted = {'white': lambda: WHITE, 'unchanged': lambda: images[name],
                          'drawn': lambda: renderer.for_state('test' if name == 'Image1' else 'comparison', state)}[kind]()
                self.assertEqual('', differences(shown, wanted), f'{where}: {name} {kind}')
            images = {name: page.image(name) for name in ('Image1', 'Image2')}
        self.assertEqual(page.draws()['left'], [], 'draws left over')
        self.assertEqual(page.draws()['beyond'], 0, 'trials beyond the draws')

    def test_held_arrow_button_repeats_after_400_ms_then_every_100_ms(self):
        page.open([0])
        page.script('''
            const spinEdit = MuellerLyer.form.SpinEdit1, change = spinEdit.onChange;
            window.steps = [];
            spinEdit.up.addEventListener('mousedown', () => { window.pressedAt = performance.now(); });
            spinEdit.onChange = () => { steps.push(performance.now() - pressedAt); change(); };''')
        ActionChains(page.driver).click_and_hold(page.element('SpinEdit1Up')).pause(1.06).release().perform()
        steps = page.script('return steps;')
        self.assertEqual(page.state()['texts']['SpinEdit1'], '58', steps)
        # Each repeat no earlier than it is due; the last step is the release.
        for index, at in enumerate(steps[:7]):
            self.assertGreaterEqual(at, 400 + 100 * index - 1, steps)
        self.assertGreaterEqual(steps[7], 1060 - 1, steps)

    def test_failure_dialog_is_modal_and_gives_the_focus_back(self):
        page.open([0])
        page.focus_as_by_tab('Edit10')
        page.type('x')
        page.focus_as_by_tab('SpinEdit1')
        page.press('Up')
        box = page.script('''
            const box = document.getElementById('ErrorBox');
            return {open: box.open, modal: box.matches(':modal'), title: ErrorBoxTitle.textContent,
                    text: ErrorBoxText.textContent, focus: document.activeElement.id,
                    icon: getComputedStyle(box.querySelector('.stopIcon')).display !== 'none'};''')
        self.assertEqual(box, {'open': True, 'modal': True, 'title': 'mueller-lyer', 'text': "'x' は整数ではありません.",
                               'focus': 'ErrorBoxOK', 'icon': True})
        # The window takes no input while the box is up.
        page.press('Up')
        self.assertEqual(page.script('return SpinEdit1.value;'), '51')
        self.assertEqual(len(page.reports()), 1)
        state = page.state()
        self.assertEqual((state['focus'], state['selected'], state['texts']['SpinEdit1']), ('SpinEdit1', '51', '51'))
        self.assertEqual(page.image('Image2'), WHITE)

    def test_closing_offers_to_start_again(self):
        page.open([1])
        page.click('BitBtn1')
        self.assertTrue(page.state()['closed'])
        self.assertEqual(page.script("return [Closed.hidden, document.activeElement.id];"), [False, 'StartAgain'])
        page.script('testDraws.left.push(0);')
        page.press('Enter')
        state = page.state()
        self.assertEqual((state['closed'], state['texts']['SpinEdit1'], state['focus'], state['texts']['Edit3']),
                         (False, '50', 'SpinEdit1', 'c:\\stimulus.bmp'))


if __name__ == '__main__':
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]])
