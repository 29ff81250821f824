#!/usr/bin/python3
"""The page in a real browser: one engine at one device-pixel ratio.

    browser_test.py --engine chromium|webkit|firefox --ratio R --page PAGE
                    --renderer RENDERER [--window WxH] [--pictures DIR] [TESTS ...]

PAGE is build/web/mueller-lyer.html, RENDERER the native mueller-lyer-render,
whose files are the expected pixels. TESTS are unittest names (Pixels,
Exactness, Zoom, Window, Window.test_scenarios ...), all by default. The
scenarios are the table that the desktop window's tests run too
(tests/scenarios/window_scenarios.json). A screen comparison that fails
leaves its pictures in DIR."""

import argparse
import contextlib
import filecmp
import json
import math
import os
import re
import sys
import tempfile
import unittest

unittest.TestCase.maxDiff = None

from PIL import Image, ImageChops

from browsers import ENGINES, launch, wait_for_file
from page_driver import SIDE, WHITE, Page, Renderer, differences, fields_of, picture_differences

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
FACE = (240, 240, 240)

arguments = argparse.ArgumentParser()
arguments.add_argument('--engine', choices=ENGINES, required=True)
arguments.add_argument('--ratio', type=float, required=True)
arguments.add_argument('--page', required=True)
arguments.add_argument('--renderer', required=True)
arguments.add_argument('--window', default='1100x900')
arguments.add_argument('--pictures', default=os.path.join(tempfile.gettempdir(), 'failed-pictures'))
OPTIONS, TESTS = arguments.parse_known_args()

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

# Blue fins (the grey level 0xFF0000 makes the colour word 0xFFFF0000) over a
# one-pixel frame reaching the images' edges: a cut, a scaled or a smoothed
# image differs from the renderer's at its edges and at every fin, and where
# the images are hidden no blue may show.
BLUE = (0, 0, 255)
EDGE_TO_EDGE = {'name': 'blue fins, edge to edge', 'kind': 2,
                'fields': {'Edit9': '16711680', 'Edit8': '3', 'Edit1': '400', 'Edit2': '3', 'Edit12': '396',
                           'Edit4': '400'},
                'height': '398'}


def read(path):
    with open(path, encoding='utf-8') as file:
        return file.read()


def setUpModule():
    global page, renderer, browser, closing
    width, height = (int(side) for side in OPTIONS.window.split('x'))
    with contextlib.ExitStack() as starting:
        browser = starting.enter_context(launch(OPTIONS.engine, OPTIONS.ratio, window=(width, height)))
        page = Page(browser, OPTIONS.page)
        renderer = Renderer(OPTIONS.renderer)
        # Stopped by tearDownModule, which runs only when this ends well.
        closing = starting.pop_all()


def tearDownModule():
    closing.close()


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


def next_frames():
    """What the browser has drawn by the second frame from now is on the screen."""
    page.script('await new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve)));')


class ScreenChecks:
    """Whether what the screen shows of the images is exact or hidden, from
    its device pixels."""

    def assert_shown_exactly(self, where):
        ratio = page.script('return devicePixelRatio;')
        block = math.floor(ratio + 1e-6)
        state = page.state()
        for name, image in (('Image1', 'test'), ('Image2', 'comparison')):
            pixels = Image.frombytes('RGB', (SIDE, SIDE), renderer.for_state(image, state))

            def expected_on(shot, box):
                """The face around the canvas, the renderer's pixels as
                block x block squares on it, where the canvas stands."""
                left, top = box['canvas'][:2]
                origin = (math.floor(box['x'] * ratio + 1e-6), math.floor(box['y'] * ratio + 1e-6))
                expected = Image.new('RGB', shot.size, FACE)
                expected.paste(pixels.resize((SIDE * block,) * 2, Image.NEAREST),
                               (round(left) - origin[0], round(top) - origin[1]))
                return expected

            def shown(shot, box):
                return box['canvas'] and ImageChops.difference(shot, expected_on(shot, box)).getbbox() is None

            shot, box = page.screen(name, until=shown)
            self.assertIsNotNone(box['canvas'], f'{where}: {name} is hidden at ratio {ratio}')
            left, top, width, height = box['canvas']
            # On whole device pixels, k x k a stimulus pixel, to within the
            # layout's own unit (1/64 pixel in Blink and WebKit, 1/60 in Gecko).
            for value in (left, top):
                self.assertAlmostEqual(value, round(value), delta=0.05, msg=f'{where}: {name} at {box["canvas"]}')
            self.assertAlmostEqual(width, SIDE * block, delta=0.05, msg=f'{where}: {name} {box["canvas"]}')
            self.assertAlmostEqual(height, SIDE * block, delta=0.05, msg=f'{where}: {name} {box["canvas"]}')
            # Every device pixel of the place.
            self.assertEqual('', picture_differences(
                shot, expected_on(shot, box), OPTIONS.pictures,
                f'{OPTIONS.engine}-{OPTIONS.ratio}-{where}-{name}'.replace(' ', '_')))

    def assert_hidden_behind_the_notice(self, where):
        notice = page.script('''
            const box = ImageNotice.getBoundingClientRect(), places = [Image1, Image2].map(
              canvas => canvas.parentElement.getBoundingClientRect());
            return {shown: !ImageNotice.hidden && box.width > 0, text: ImageNotice.textContent,
                    covers: places.every(place => place.left > box.left - 0.5 && place.right < box.right + 0.5 &&
                                                  place.top > box.top - 0.5 && place.bottom < box.bottom + 0.5)};''')
        self.assertTrue(notice['shown'] and notice['covers'], f'{where}: {notice}')
        self.assertIn('表示倍率', notice['text'])
        def bluish(shot):
            return [(at % shot.width, at // shot.width) for at, (red, green, blue) in enumerate(shot.getdata())
                    if blue > max(red, green) + 64]

        for name in ('Image1', 'Image2'):
            shot, box = page.screen(name, until=lambda shot, box: not bluish(shot))
            self.assertIsNone(box['canvas'], f'{where}: {name} is shown')
            if bluish(shot):
                folder = os.path.join(OPTIONS.pictures, f'{OPTIONS.engine}-{OPTIONS.ratio}-{where}-{name}'.replace(' ', '_'))
                os.makedirs(folder, exist_ok=True)
                shot.save(os.path.join(folder, 'actual.png'))
                self.fail(f'{where}: stimulus pixels show in {name} at {bluish(shot)[:8]}, picture in {folder}')


class Exactness(ScreenChecks, unittest.TestCase):
    def test_shown_whole_at_whole_device_pixels_or_hidden(self):
        apply(EDGE_TO_EDGE)
        next_frames()
        if OPTIONS.ratio >= 1:
            self.assert_shown_exactly(f'ratio {OPTIONS.ratio}')
        else:
            self.assert_hidden_behind_the_notice(f'ratio {OPTIONS.ratio}')


class Zoom(ScreenChecks, unittest.TestCase):
    """Real browser zoom, keys to the browser's window, step by step from
    100 % down to 50 % (or the browser's least zoom: MiniBrowser's is 58 %),
    and up to 200 %: in a window of at least 2100 x 1100 (--window), where
    both images fit at 200 %."""

    def zoom(self, keys):
        """The ratio and the viewport's width after the keys; None where the
        zoom stays (the browser's limit)."""
        before = page.script('return innerWidth;')
        browser.zoom(keys)
        try:
            browser.wait('innerWidth !== args[0]', before, timeout=3)
        except TimeoutError:
            return None
        # Zoomed, the page may scroll to keep the focus in view, WebKit in a
        # later frame; the observer scrolls back to see the images.
        for _ in range(2):
            browser.wait('scrollX === 0 && scrollY === 0 || (scrollTo(0, 0), false)', timeout=3)
            next_frames()
        return page.script('return [devicePixelRatio, innerWidth];')

    def check(self, keys, start_width):
        zoomed = self.zoom(keys)
        if zoomed is None:
            return None
        ratio, width = zoomed
        where = f'{keys} to {start_width / width:.0%}'
        with self.subTest(where):
            # WebKit leaves zoom out of devicePixelRatio: any zoom is unseen there.
            if ratio >= 1 and (OPTIONS.engine != 'webkit' or width == start_width):
                self.assert_shown_exactly(where)
            else:
                self.assert_hidden_behind_the_notice(where)
        return width

    def zoom_through(self, keys, start_width, far_enough):
        width = start_width
        while width is not None and not far_enough(width):
            width = self.check(keys, start_width)

    def test_zoom_never_shows_a_cut_or_scaled_stimulus(self):
        apply(EDGE_TO_EDGE)
        next_frames()
        start_width = page.script('return innerWidth;')
        try:
            self.zoom_through('ctrl+minus', start_width, lambda width: width >= 2 * start_width - 1)
            self.assertEqual(self.check('ctrl+0', start_width), start_width)
            self.zoom_through('ctrl+plus', start_width, lambda width: width <= start_width / 2 + 1)
        finally:
            browser.zoom('ctrl+0')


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
                name = f'test-{len(os.listdir(browser.downloads))}.bmp'
                page.focus_as_by_tab('Edit3')
                page.type('c:\\stimuli\\' + name)
                page.click('Button3')
                saved = wait_for_file(os.path.join(browser.downloads, name))
                expected = os.path.join(renderer.folder.name, 'download-expected.bmp')
                with open(expected, 'wb') as file:
                    file.write(renderer.bmp('test', fields_of(state), kind=state['itemIndex']['RadioGroup1'],
                                            fins=state['itemIndex']['RadioGroup2']))
                self.assertEqual(os.path.getsize(saved), 480054)
                self.assertTrue(filecmp.cmp(saved, expected, shallow=False))
                self.assertEqual(page.state()['focus'], 'Button1')


# What axe-core reports that the window's design fixes (rule, element):
# the teal of "データの保存機能はありません" on the face colour, 4.2:1 where
# small text asks 4.5:1. docs/tests.md lists them.
AXE_EXCEPTIONS = {('color-contrast', '#Label32')}


class Loading(unittest.TestCase):
    def test_a_loading_line_until_the_window_stands(self):
        # In the markup, so shown before any script has run.
        self.assertRegex(read(OPTIONS.page), r'<p id="Loading" role="status">[^<]+</p>')
        page.load()
        self.assertEqual(page.script("return ['Loading', 'Unsupported'].map(id => document.getElementById(id).hidden);"),
                         [True, True])

    @unittest.skipUnless(OPTIONS.engine == 'chromium', 'only Chromium starts without WebAssembly here (--jitless)')
    def test_a_browser_without_webassembly_is_told(self):
        with launch('chromium', flags=['--js-flags=--jitless']) as plain:
            plain.open('file://' + os.path.abspath(OPTIONS.page))
            plain.wait("!document.getElementById('Unsupported').hidden")
            shown = plain.run('''
                return {loading: document.getElementById('Loading').hidden,
                        missing: document.getElementById('Missing').textContent,
                        text: document.getElementById('Unsupported').innerText,
                        window: document.getElementById('Form1') !== null};''')
        self.assertEqual((shown['loading'], shown['missing'], shown['window']), (True, 'WebAssembly', False))
        self.assertIn('Chrome・Edge 95、Firefox 100、Safari 15.2 以降', shown['text'])


# Counts the listeners added to the window and the document from now on
# and not removed (by removeEventListener or an aborted signal), then closes
# the window and starts it again, `cycles` times, through its buttons. Gives
# the listeners and the page's elements after the first cycle and after
# the last.
RESTART_CYCLES = '''
    const [cycles] = args;
    const live = new Set();
    const captures = options => typeof options === 'boolean' ? options : Boolean(options?.capture);
    const find = (target, type, listener, capture) => [...live].find(entry =>
        entry.target === target && entry.type === type && entry.listener === listener && entry.capture === capture);
    const {addEventListener, removeEventListener} = EventTarget.prototype;
    EventTarget.prototype.addEventListener = function (type, listener, options) {
      const capture = captures(options);
      if ((this === window || this === document) && listener && !options?.signal?.aborted &&
          !find(this, type, listener, capture)) {
        const entry = {target: this, type, listener, capture};
        live.add(entry);
        options?.signal?.addEventListener('abort', () => live.delete(entry));
      }
      return addEventListener.call(this, type, listener, options);
    };
    EventTarget.prototype.removeEventListener = function (type, listener, options) {
      live.delete(find(this, type, listener, captures(options)));
      return removeEventListener.call(this, type, listener, options);
    };
    const cycle = () => {
      document.getElementById('BitBtn1').click();
      document.getElementById('StartAgain').click();
    };
    const count = () => ({listeners: live.size, elements: document.getElementsByTagName('*').length});
    try {
      cycle();
      const first = count();
      for (let done = 1; done < cycles; ++done)
        cycle();
      return {first, last: count()};
    } finally {
      Object.assign(EventTarget.prototype, {addEventListener, removeEventListener});
    }'''


class Restarts(unittest.TestCase):
    def test_closing_and_starting_again_leaves_nothing_behind(self):
        page.load()
        counts = page.script(RESTART_CYCLES, 300)
        self.assertEqual(counts['last'], counts['first'])
        self.assertEqual(browser.errors(), [])
        if OPTIONS.engine == 'chromium':
            # Chromium also counts what is no longer in the page but still
            # held: nodes and listeners of windows gone.
            counters = []
            for cycles in (1, 300):
                page.script(RESTART_CYCLES, cycles)
                counters.append(settled_dom_counters())
            # What leaks grows with the cycles: 300 of them hold no more than
            # one. Fewer is garbage of the cycles before, collected late.
            self.assertLessEqual(counters[1]['jsEventListeners'], counters[0]['jsEventListeners'], counters)
            self.assertLess(counters[1]['nodes'], counters[0]['nodes'] + 100, counters)


def settled_dom_counters():
    """Chromium's counts of nodes and listeners once garbage collection has
    nothing more to take: one collection can leave what a finished task
    still held (a loaded machine shows it), so collect until two counts
    agree."""
    counts = None
    for _ in range(10):
        browser.devtools('HeapProfiler.collectGarbage')
        latest = browser.devtools('Memory.getDOMCounters')
        if latest == counts:
            break
        counts = latest
    return counts


class Window(unittest.TestCase):
    def test_one_small_file_that_fetches_nothing(self):
        self.assertLess(os.path.getsize(OPTIONS.page), 1_000_000)
        page.load()
        self.assertEqual(page.script("return performance.getEntriesByType('resource').map(entry => entry.name);"), [])
        self.assertEqual(browser.errors(), [])

    def test_layout_matches_the_windows_description(self):
        """Every control's place, size, caption, font and visibility, row by
        row from the window's description, which the desktop window reads
        too."""
        description = json.loads(read(os.path.join(SOURCE, 'window_description', 'form1.json')))
        colours = {name: 'rgb({}, {}, {})'.format(*bytes.fromhex(rgb[1:]))
                   for name, rgb in description['colours'].items()}
        page.open([0])
        for row in description['controls']:
            with self.subTest(row['name']):
                shown = page.script('''
                    const element = document.getElementById(args[0]);
                    const control = element.tagName === 'CANVAS' ? element.parentElement : element;
                    const box = control.getBoundingClientRect(), form = MuellerLyer.form.element.getBoundingClientRect();
                    const style = getComputedStyle(control);
                    return {bounds: [box.left - form.left, box.top - form.top, box.width, box.height],
                            hidden: control.hidden, colour: style.color, size: style.fontSize, family: style.fontFamily,
                            caption: element.tagName === 'FIELDSET' ? element.querySelector('legend').textContent
                                                                    : element.textContent};''', row['name'])
                if row.get('visible') is False:
                    self.assertTrue(shown['hidden'])
                    continue
                self.assertEqual(shown['bounds'], row['bounds'])
                if 'caption' in row:
                    self.assertEqual(shown['caption'], row['caption'].replace('&', ''))
                font = row.get('font', {'colour': None, 'height': description['window']['textHeight']})
                if font['colour']:
                    self.assertEqual(shown['colour'], colours[font['colour']])
                self.assertEqual(shown['size'], f"{font['height']}px")
                self.assertTrue(re.match(r'"?ＭＳ Ｐゴシック"?, "?MS PGothic"?, "?IPAPGothic', shown['family']),
                                shown['family'])

    def test_accessible_names(self):
        """axe-core finds nothing but the colours of the window's design
        (docs/tests.md); every field is named by its captions and its unit, and
        each image by what it shows, after every drawing."""
        page.open([0])
        axe = read(os.path.join(SOURCE, 'node_modules', 'axe-core', 'axe.min.js'))
        violations = page.script(axe + '''
            const {violations} = await axe.run(document, {resultTypes: ['violations']});
            return violations.flatMap(rule => rule.nodes.map(node => [rule.id, node.target.join(' ')]));''')
        self.assertEqual([found for found in violations if tuple(found) not in AXE_EXCEPTIONS], [])

        description = json.loads(read(os.path.join(SOURCE, 'window_description', 'form1.json')))
        captions = {row['name']: row.get('caption') for row in description['controls']}
        names = page.script('''
            const named = element => (element.getAttribute('aria-labelledby') ?? '').split(' ')
                .map(id => document.getElementById(id)?.textContent).join(' ');
            return Object.fromEntries([...document.querySelectorAll('#Form1 input[type=text]')]
                .map(input => [input.id, named(input)]));''')
        for row in description['controls']:
            if row['kind'] in ('edit', 'spinEdit'):
                labels = row['labels'] + ([row['unit']] if 'unit' in row else [])
                self.assertEqual(names[row['name']], ' '.join(captions[name] for name in labels), row['name'])

        page.focus_as_by_tab('Edit10')
        page.type('70')
        page.click('Button1')
        page.press('Up')
        alternatives = page.script("return ['Image1', 'Image2'].map(id => document.getElementById(id).ariaLabel ?? "
                                   "document.getElementById(id).getAttribute('aria-label'));")
        self.assertEqual(alternatives, [
            'テスト刺激: テスト図形の種類 内向図形のみ、矢羽 上下あり、被誘導領域（主線）の長さ（横） 150 pixels、'
            '矢羽の長さ 70 pixels、矢羽の角度 30 度',
            '比較刺激: 比較刺激の横の長さ 51 pixels、比較刺激の縦の長さ 1 pixels'])

    def test_no_caption_reaches_into_a_neighbour(self):
        """Each caption's ink (its text's line box, from the first glyph's
        ink to the last's, as this engine's font draws it) overlaps no other
        control or caption further than its place in the layout already
        does ("と" touches Edit4 by design)."""
        page.open([0])
        overlaps = page.script('''
            const form = MuellerLyer.form.element;
            const measure = document.createElement('canvas').getContext('2d');
            const inkBox = element => {
              const range = document.createRange();
              range.selectNodeContents(element);
              const box = range.getBoundingClientRect(), style = getComputedStyle(element);
              measure.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
              const ink = measure.measureText(element.textContent);
              return {left: box.left - ink.actualBoundingBoxLeft, right: box.left + ink.actualBoundingBoxRight,
                      top: box.top, bottom: box.bottom};
            };
            const overlap = (a, b) => [Math.min(a.right, b.right) - Math.max(a.left, b.left),
                                       Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top)];
            const controls = [...form.querySelectorAll('.control:not([hidden]):not(.label), .imagePlace')]
              .map(element => ({name: element.id || element.querySelector('canvas').id,
                                box: element.getBoundingClientRect()}));
            const captions = [...form.querySelectorAll('.label, legend')].map(element => ({
              name: element.id || `${element.parentElement.id} caption`, ink: inkBox(element),
              box: (element.tagName === 'LEGEND' ? element.parentElement : element).getBoundingClientRect(),
              within: element.parentElement.id}));
            const found = [];
            for (const caption of captions)
              for (const other of [...controls, ...captions.map(({name, ink}) => ({name, box: ink}))]) {
                if (other.name === caption.name || other.name === caption.within) continue;
                const [width, height] = overlap(caption.ink, other.box);
                const [placedWidth, placedHeight] = overlap(caption.box, other.box);
                if (width > 0 && height > 0 && (width > Math.max(placedWidth, 0) || height > Math.max(placedHeight, 0)))
                  found.push(`${caption.name} into ${other.name}: ${width.toFixed(1)} x ${height.toFixed(1)}`);
              }
            return found;''')
        self.assertEqual(overlaps, [])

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

    def test_each_trial_draws_either_start_length_half_the_time(self):
        """The page's own draw, not the tests' (page.open): over 600 trials
        started by "次の試行", each of the two start lengths comes about half
        the time, within five standard deviations of 300 (one run in two
        million falls outside)."""
        page.load()
        counts = page.script('''
            const form = MuellerLyer.form, counts = {};
            for (let trial = 0; trial < 600; ++trial) {
              form.Button1.click();
              counts[form.SpinEdit1.input.value] = (counts[form.SpinEdit1.input.value] ?? 0) + 1;
            }
            return counts;''')
        self.assertEqual(sorted(counts), ['250', '50'], f'start lengths drawn: {counts}')
        for length, count in counts.items():
            self.assertLessEqual(abs(count - 300), 61, f'the start length drawn from two equally likely outcomes: '
                                                       f'{length} came {count} times in 600 trials: {counts}')
        self.assertEqual(browser.errors(), [])

    def test_held_arrow_button_repeats_after_400_ms_then_every_100_ms(self):
        page.open([0])
        page.script('''
            const spinEdit = MuellerLyer.form.SpinEdit1, change = spinEdit.onChange;
            window.steps = [];
            // Timed from before the page sees the press, so that no step
            // can seem earlier than it came.
            document.addEventListener('mousedown', () => { window.pressedAt = performance.now(); },
                                      {capture: true, once: true});
            document.addEventListener('mouseup', () => { window.releasedAt = performance.now() - pressedAt; },
                                      {capture: true, once: true});
            spinEdit.onChange = () => { steps.push(performance.now() - pressedAt); change(); };''')
        browser.hold('#SpinEdit1Up', 1.06)
        steps, released = page.script('return [steps, releasedAt];')
        # One step a repeat and one at the release, over the field's 50.
        self.assertEqual(page.state()['texts']['SpinEdit1'], str(50 + len(steps)), steps)
        repeats = steps[:-1]
        # Each repeat no earlier than it is due, none missed but the one due
        # just before a release that came first on a loaded machine.
        due = [400 + 100 * index for index in range(20) if 400 + 100 * index < released]
        self.assertGreaterEqual(len(due), 7, released)
        self.assertIn(len(repeats), (len(due) - 1, len(due)), (steps, released))
        for at, due_at in zip(repeats, due):
            self.assertGreaterEqual(at, due_at - 1, steps)
        # And the first no later than the second is due: a first repeat at
        # 500 ms, with every later one 100 ms after it, would pass the rest.
        self.assertLess(repeats[0], due[1] - 1, f'the first repeat came {repeats[0]:.1f} ms after the press: {steps}')
        self.assertGreaterEqual(steps[-1], released - 1, steps)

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
    unittest.main(argv=[sys.argv[0], *TESTS])
