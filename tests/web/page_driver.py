"""The page as its tests and the benchmark drive it, in any engine of
browsers.py: opening it from disk, fixing the trials' random draws, acting
through real keys and clicks, and reading the canvases, the screen and the
error boxes."""

import base64
import io
import os
import subprocess
import tempfile
import time

from PIL import Image, ImageChops

SIDE = 400
WHITE = bytes([255]) * (SIDE * SIDE * 3)

# The scenario table's names of keys, as KeyboardEvent.key names them.
KEYS = {'Up': 'ArrowUp', 'Down': 'ArrowDown', 'Left': 'ArrowLeft', 'Right': 'ArrowRight', 'Space': ' ',
        'KeypadEnter': 'NumpadEnter', 'C': 'c', 'Alt+C': 'Alt+c'}

# The renderer's option for each field the drawings read.
RENDER_OPTIONS = {
    'Edit1': '--main-length', 'Edit2': '--main-width', 'Edit5': '--frame-brightness',
    'Edit6': '--fill-brightness', 'Edit7': '--frame-thickness', 'Edit8': '--fin-thickness',
    'Edit9': '--fin-brightness', 'Edit10': '--fin-length', 'Edit11': '--fin-angle', 'Edit12': '--pair-gap',
}
KINDS = ['inward', 'outward', 'stacked', 'brentano']
FINS = ['both', 'top', 'bottom']


class Page:
    def __init__(self, browser, page):
        self.browser = browser
        self.url = 'file://' + os.path.abspath(page)
        self.load()

    def load(self):
        """Opens the page afresh, in the active window as a user has it, and
        waits for its first trial."""
        self.browser.open(self.url)
        self.browser.focus_window()
        self.script('await MuellerLyer.ready;')

    def script(self, body, *arguments):
        """Runs an async function body in the page and returns its result."""
        return self.browser.run(body, *arguments)

    def open(self, draws):
        """Starts the window again, its trials drawing `draws` in turn."""
        self.script('''
            const [draws] = args;
            window.testDraws = {left: draws.slice(), taken: 0, beyond: 0};
            MuellerLyer.seams.draw = () => {
              ++testDraws.taken;
              if (testDraws.left.length === 0) { ++testDraws.beyond; return 0; }
              return testDraws.left.shift();
            };
            MuellerLyer.restart();''', list(draws))

    def draws(self):
        return self.script('return testDraws;')

    # Acting as the user does.
    def press(self, key):
        self.browser.press(KEYS.get(key, key))

    def type(self, text):
        self.browser.type(text)

    def paste(self, text):
        self.browser.paste(text)

    def click(self, name, item=0):
        """A click on a control, or on the item of a radio group."""
        if self.script('return document.getElementById(args[0]).tagName;', name) == 'FIELDSET':
            self.browser.click(f'#{name} label:nth-of-type({item + 1}) input')
        else:
            self.browser.click(f'#{name}')

    def focus_as_by_tab(self, name):
        self.script('MuellerLyer.form.focusTarget(args[0]).focus();', name)

    # Reading what the page shows.
    def reports(self):
        """The error boxes now up, each dismissed in turn by Enter on OK."""
        reports = []
        while self.script("return document.getElementById('ErrorBox').open;"):
            if len(reports) > 10:
                raise RuntimeError(f'the error box stays up: {reports[-1]}')
            reports.append(self.script('''
                return {title: document.getElementById('ErrorBoxTitle').textContent,
                        text: document.getElementById('ErrorBoxText').textContent,
                        modal: document.getElementById('ErrorBox').matches(':modal'),
                        focus: document.activeElement.id};'''))
            self.press('Enter')
        return reports

    def state(self):
        return self.script('''
            const form = MuellerLyer.form;
            if (!form) return {closed: true};
            const focused = document.activeElement;
            const texts = {}, itemIndex = {};
            for (const input of form.element.querySelectorAll('input[type=text]')) texts[input.id] = input.value;
            for (const group of form.element.querySelectorAll('fieldset')) itemIndex[group.id] = form.itemIndex(group);
            return {
              closed: false, texts, itemIndex,
              focus: focused.type === 'radio' ? focused.name : focused.id,
              selected: focused.type === 'text' ? focused.value.substring(focused.selectionStart, focused.selectionEnd) : null,
              comparisonLength: form.SpinEdit1.value, comparisonHeight: form.SpinEdit2.value,
            };''')

    def image(self, name):
        """The canvas's pixels as it holds them: rows top to bottom, red, green, blue."""
        # A PNG holds the canvas's pixels losslessly, and crosses quickly.
        url = self.script('return document.getElementById(args[0]).toDataURL("image/png");', name)
        png = base64.b64decode(url.split(',', 1)[1])
        return Image.open(io.BytesIO(png)).convert('RGB').tobytes()

    def screen(self, name, until=None, timeout=5):
        """The device pixels of an image's place and the canvas's place in
        device pixels of the viewport (None where it is not shown), once
        until(picture, box) holds if given: the browser's own passing
        bubbles (Chromium's zoom level) may cover the page for a while, and
        the canvas may still be on its way to its place. The place is first
        scrolled into view, as the observer would. After `timeout`
        seconds, the last look."""
        deadline = time.monotonic() + timeout
        while True:
            box = self.script('''
                const canvas = document.getElementById(args[0]), ratio = devicePixelRatio;
                // Zoomed, WebKit may restore an earlier scroll after the page
                // was scrolled back: the observer scrolls to the image again.
                canvas.parentElement.scrollIntoView({block: 'nearest', inline: 'nearest'});
                const place = canvas.parentElement.getBoundingClientRect(), shown = canvas.getBoundingClientRect();
                return {x: place.left, y: place.top, width: place.width, height: place.height, ratio,
                        canvas: getComputedStyle(canvas).visibility !== 'visible' ? null
                          : [shown.left * ratio, shown.top * ratio, shown.width * ratio, shown.height * ratio]};''', name)
            shot = self.browser.screenshot(box['x'], box['y'], box['width'], box['height'])
            if until is None or until(shot, box) or time.monotonic() > deadline:
                return shot, box

def fields_of(state):
    """The renderer's options for the window's fields as they stand."""
    return {name: state['texts'][name] for name in RENDER_OPTIONS}


class Renderer:
    """What mueller-lyer-render draws for the same fields: the expected pixels."""

    def __init__(self, program):
        self.program = program
        self.cache = {}
        self.folder = tempfile.TemporaryDirectory()

    def bmp(self, image, fields, kind=0, fins=0, length=150, height=1):
        arguments = [f'{RENDER_OPTIONS[name]}={text}' for name, text in sorted(fields.items())]
        arguments += [f'--kind={KINDS[kind]}', f'--fins={FINS[fins]}', f'--image={image}',
                      f'--comparison-length={length}', f'--comparison-height={height}']
        key = tuple(arguments)
        if key not in self.cache:
            output = os.path.join(self.folder.name, 'expected.bmp')
            if os.path.exists(output):
                os.remove(output)
            run = subprocess.run([self.program, *arguments, output], capture_output=True)
            # A field that is not an integer: the window's image stays white.
            if run.returncode == 0:
                with open(output, 'rb') as file:
                    self.cache[key] = file.read()
            else:
                self.cache[key] = None
            if run.returncode not in (0, 1):
                raise RuntimeError(f'{self.program} {arguments}: {run.stderr.decode()}')
        return self.cache[key]

    def pixels(self, image, fields, **choices):
        """Rows top to bottom, red, green, blue; white when a field fails."""
        file = self.bmp(image, fields, **choices)
        if file is None:
            return WHITE
        return Image.open(io.BytesIO(file)).convert('RGB').tobytes()

    def for_state(self, image, state):
        return self.pixels(image, fields_of(state), kind=state['itemIndex']['RadioGroup1'],
                           fins=state['itemIndex']['RadioGroup2'], length=state['comparisonLength'],
                           height=state['comparisonHeight'])


def differences(actual, expected, limit=8):
    """The pixels that differ, named and shown: '' when none do."""
    if actual == expected:
        return ''
    lines, count = [], 0
    for at in range(0, len(expected), 3):
        if actual[at:at + 3] != expected[at:at + 3]:
            count += 1
            if len(lines) < limit:
                pixel = at // 3
                lines.append(f'  ({pixel % SIDE}, {pixel // SIDE}): shown {tuple(actual[at:at + 3])}, '
                             f'expected {tuple(expected[at:at + 3])}')
    return f'{count} pixels differ, first:\n' + '\n'.join(lines)


def picture_differences(actual, expected, folder, name, limit=8):
    """Two pictures of device pixels compared: '' when equal; otherwise the
    first pixels that differ, named, and the actual, expected and difference
    pictures left as PNG files in folder/name/."""
    if actual.size != expected.size:
        return f'{name}: the picture is {actual.size}, expected {expected.size}'
    box = ImageChops.difference(actual, expected).getbbox()
    if box is None:
        return ''
    wrong = [(x, y) for y in range(box[1], box[3]) for x in range(box[0], box[2])
             if actual.getpixel((x, y)) != expected.getpixel((x, y))]
    where = os.path.join(folder, name)
    os.makedirs(where, exist_ok=True)
    actual.save(os.path.join(where, 'actual.png'))
    expected.save(os.path.join(where, 'expected.png'))
    ImageChops.difference(actual, expected).point(lambda value: 255 if value else 0).save(
        os.path.join(where, 'difference.png'))
    lines = [f'  ({x}, {y}): shown {actual.getpixel((x, y))}, expected {expected.getpixel((x, y))}'
             for x, y in wrong[:limit]]
    return (f'{name}: {len(wrong)} device pixels differ within {box}, first:\n' + '\n'.join(lines) +
            f'\n  pictures in {where}')
