"""The page in headless Chromium, as the browser tests and the benchmark
drive it: opening it from disk at a device-pixel ratio, fixing the trials'
random draws, acting through real keys and clicks, and reading the
canvases, the screen and the error boxes."""

import base64
import io
import os
import subprocess
import tempfile

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

SIDE = 400
WHITE = bytes([255]) * (SIDE * SIDE * 3)

# WebDriver's RETURN is the main keyboard's Enter; its ENTER is the keypad's.
KEYS = {
    'Up': Keys.ARROW_UP, 'Down': Keys.ARROW_DOWN, 'Left': Keys.ARROW_LEFT, 'Right': Keys.ARROW_RIGHT,
    'Tab': Keys.TAB, 'Space': Keys.SPACE, 'Enter': Keys.RETURN, 'KeypadEnter': Keys.ENTER,
    'Backspace': Keys.BACKSPACE, 'Escape': Keys.ESCAPE, 'C': 'c',
}
MODIFIED_KEYS = {'Shift+Tab': (Keys.SHIFT, Keys.TAB), 'Alt+C': (Keys.ALT, 'c')}

# The renderer's option for each field the drawings read.
RENDER_OPTIONS = {
    'Edit1': '--main-length', 'Edit2': '--main-width', 'Edit5': '--frame-brightness',
    'Edit6': '--fill-brightness', 'Edit7': '--frame-thickness', 'Edit8': '--fin-thickness',
    'Edit9': '--fin-brightness', 'Edit10': '--fin-length', 'Edit11': '--fin-angle', 'Edit12': '--pair-gap',
}
KINDS = ['inward', 'outward', 'stacked', 'brentano']
FINS = ['both', 'top', 'bottom']


class Page:
    def __init__(self, page, ratio, downloads=None):
        options = webdriver.ChromeOptions()
        for argument in ('--headless=new', '--no-sandbox', f'--force-device-scale-factor={ratio}',
                         '--window-size=1100,800', '--disable-gpu', '--font-render-hinting=none'):
            options.add_argument(argument)
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        if downloads:
            self.driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
        self.driver.get('file://' + os.path.abspath(page))
        self.script('await MuellerLyer.ready;')
        self.ratio = ratio

    def close(self):
        self.driver.quit()

    def script(self, body, *arguments):
        """Runs an async function body in the page and returns its result."""
        return self.driver.execute_async_script(
            'const done = arguments[arguments.length - 1];'
            f'(async (...args) => {{ {body} }})(...Array.from(arguments).slice(0, -1))'
            '.then(done, failure => done({failure: String(failure && failure.stack || failure)}));',
            *arguments)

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

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    # Acting as the user does.
    def press(self, key):
        if key in MODIFIED_KEYS:
            modifier, pressed = MODIFIED_KEYS[key]
            ActionChains(self.driver).key_down(modifier).send_keys(pressed).key_up(modifier).perform()
        else:
            ActionChains(self.driver).send_keys(KEYS[key]).perform()

    def type(self, text):
        ActionChains(self.driver).send_keys(text).perform()

    def paste(self, text):
        self.script('''
            const data = new DataTransfer();
            data.setData('text/plain', args[0]);
            document.activeElement.dispatchEvent(
              new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));''', text)

    def click(self, name, item=0):
        if self.script('return document.getElementById(args[0]).tagName;', name) == 'FIELDSET':
            target = self.element(name).find_elements(By.CSS_SELECTOR, 'input')[item]
        else:
            target = self.element(name)
        ActionChains(self.driver).move_to_element(target).click().perform()

    def focus_as_by_tab(self, name):
        self.script('focusControl(MuellerLyer.form.focusTarget(args[0]));', name)

    # Reading what the page shows.
    def reports(self):
        """The error boxes now up, each dismissed in turn by Enter on OK."""
        reports = []
        while self.script("return document.getElementById('ErrorBox').open;"):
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

    def screen(self, name):
        """The device pixels of an image's place, with the canvas's place in them."""
        box = self.script('''
            const canvas = document.getElementById(args[0]);
            const place = canvas.parentElement.getBoundingClientRect(), shown = canvas.getBoundingClientRect();
            return {x: place.left, y: place.top, width: place.width, height: place.height,
                    canvasLeft: shown.left - place.left, canvasTop: shown.top - place.top, canvasWidth: shown.width};''', name)
        shot = self.driver.execute_cdp_cmd('Page.captureScreenshot', {
            'format': 'png',
            'clip': {'x': box['x'], 'y': box['y'], 'width': box['width'], 'height': box['height'], 'scale': 1}})
        return Image.open(io.BytesIO(base64.b64decode(shot['data']))).convert('RGB'), box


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
