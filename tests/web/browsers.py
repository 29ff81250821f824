"""Three browser engines driven one way, for any page's tests.

    with launch('webkit', ratio=2) as browser:
        browser.open('file:///.../page.html')
        browser.press('Shift+Tab')
        shot = browser.screenshot(88, 8, 400, 400)

- Chromium: Debian's chromium through chromedriver (Selenium);
- WebKit: MiniBrowser through WebKitWebDriver (Selenium);
- Firefox: firefox-esr over WebDriver BiDi, through puppeteer-core
  (firefox_bridge.mjs), as Debian has no geckodriver.

Each browser runs with its window (1100 x 900 CSS pixels unless told) on a
virtual X display of its own, so that real browser zoom (Ctrl+minus sent to the
display, not to the page) works in all three. The device-pixel ratio is set
at launch: Chromium's --force-device-scale-factor, GDK_SCALE for WebKit
(whole ratios only), Firefox's layout.css.devPixelsPerPx.

Keys are named as in KeyboardEvent.key ('ArrowUp', 'Tab', 'Enter', ' ',
'a'), combinations joined by '+' ('Shift+Tab', 'Alt+c', 'Control+minus' for
zoom()). Points are CSS pixels of the page's viewport. Screenshots are PIL
images of device pixels read from the X display's own framebuffer: what the
screen shows, not a picture that the browser renders again for the driver
(Firefox's leaves zoom out)."""

import contextlib
import ctypes
import json
import math
import os
import mmap
import shutil
import signal
import struct
import subprocess
import tempfile
import time

from PIL import Image, ImageChops
from selenium import webdriver
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.remote.remote_connection import RemoteConnection

ENGINES = ('chromium', 'webkit', 'firefox')
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))

WINDOW = (1100, 900)
MINI_BROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser'

# WebDriver's codes for the keys that are not characters. Its RETURN is the
# main keyboard's Enter, its ENTER the keypad's.
SELENIUM_KEYS = {
    'ArrowUp': Keys.ARROW_UP, 'ArrowDown': Keys.ARROW_DOWN, 'ArrowLeft': Keys.ARROW_LEFT,
    'ArrowRight': Keys.ARROW_RIGHT, 'Tab': Keys.TAB, 'Enter': Keys.RETURN, 'NumpadEnter': Keys.ENTER, 'Backspace': Keys.BACKSPACE,
    'Escape': Keys.ESCAPE, 'Shift': Keys.SHIFT, 'Alt': Keys.ALT, 'Control': Keys.CONTROL,
    'Meta': Keys.META, 'Home': Keys.HOME, 'End': Keys.END, 'Delete': Keys.DELETE,
}

# Errors of the page, kept from the moment the hooks are in: uncaught
# exceptions, rejected promises nobody handled, console.error.
ERROR_HOOKS = '''
    if (!window.driverErrors) {
      window.driverErrors = [];
      const keep = text => window.driverErrors.push(String(text));
      addEventListener('error', event => keep(event.error?.stack ?? event.message));
      addEventListener('unhandledrejection', event => keep(event.reason?.stack ?? event.reason));
      const error = console.error.bind(console);
      console.error = (...parts) => { keep(parts.join(' ')); error(...parts); };
    }'''


def end_with_this_process():
    """Run in a child before it starts: the child is stopped when this
    process ends, even when it is killed (a test's timeout), so that no
    display, driver or browser outlives its test."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def can_set_ratio(engine, ratio):
    """Whether the engine can be launched at this device-pixel ratio."""
    return engine != 'webkit' or float(ratio).is_integer()


@contextlib.contextmanager
def launch(engine, ratio=1, downloads=None, window=WINDOW, flags=()):
    """A browser of the engine at the device-pixel ratio, its window of
    `window` CSS pixels, closed on leaving. Downloads go to `downloads` (a
    folder), or to a folder of its own. `flags` are more command-line
    arguments, for Chromium only."""
    if flags and engine != 'chromium':
        raise ValueError(f'{engine} takes no command-line flags here')
    browser = {'chromium': Chromium, 'webkit': WebKit, 'firefox': Firefox}[engine](ratio, downloads, window, flags)
    try:
        yield browser
    finally:
        browser.close()


class VirtualDisplay:
    """An X display of its own, large enough for the window at the ratio,
    its framebuffer kept in a file (an XWD image) that gives the screen's
    pixels at any moment."""

    def __init__(self, ratio, window, folder):
        width, height = (math.ceil(side * max(ratio, 1)) + 200 for side in window)
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ['Xvfb', '-displayfd', str(write), '-screen', '0', f'{width}x{height}x24', '-dpi', '96',
             '-nolisten', 'tcp', '-fbdir', folder], pass_fds=(write,), preexec_fn=end_with_this_process,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            self.name = ':' + answer.readline().strip()
        if self.name == ':':
            raise RuntimeError('Xvfb did not start')
        with open(os.path.join(folder, 'Xvfb_screen0'), 'rb') as file:
            self.framebuffer = mmap.mmap(file.fileno(), 0, access=mmap.ACCESS_READ)
        header = struct.unpack('>25I', self.framebuffer[:100])
        header_size, depth, self.width, self.height = header[0], header[3], header[4], header[5]
        byte_order, bits_per_pixel, self.bytes_per_line, colours = header[7], header[11], header[12], header[19]
        if (depth, bits_per_pixel, byte_order) != (24, 32, 0):
            raise RuntimeError(f'unexpected framebuffer: depth {depth}, {bits_per_pixel} bits, order {byte_order}')
        self.pixels_at = header_size + 12 * colours

    def run(self, *command):
        subprocess.run(command, check=True, env={**os.environ, 'DISPLAY': self.name})

    def picture(self, box):
        """The screen's device pixels in box (left, top, right, bottom)."""
        screen = Image.frombuffer('RGB', (self.width, self.height), self.framebuffer[self.pixels_at:], 'raw',
                                  'BGRX', self.bytes_per_line, 1)
        return screen.crop(box)

    def close(self):
        self.framebuffer.close()
        self.server.terminate()
        self.server.wait()


class Browser:
    """What every engine offers; the engines below fill in the rest.
    Everything a browser starts (its display, its driver, the browser) is
    stopped by close(), in the reverse order, also when a start fails."""

    engine = None

    def __init__(self, ratio, downloads, window, flags=()):
        self.ratio = ratio
        self.window = window
        self.flags = tuple(flags)
        self.stopping = contextlib.ExitStack()
        try:
            self.home = tempfile.mkdtemp(prefix=f'{self.engine}-')
            self.stopping.callback(shutil.rmtree, self.home, ignore_errors=True)
            self.downloads = downloads or os.path.join(self.home, 'downloads')
            os.makedirs(self.downloads, exist_ok=True)
            self.display = VirtualDisplay(ratio, window, self.home)
            self.stopping.callback(self.display.close)
            self.env = {**os.environ, 'DISPLAY': self.display.name, 'HOME': self.home}
            self.start()
            # The display draws its pointer into the screen's pixels: it rests
            # in the window's corner, on the browser's own bar, never over the
            # page. (Out of the window, Firefox would lose the focus.)
            self.display.run('xdotool', 'mousemove', '5', '5')
        except BaseException:
            self.stopping.close()
            raise

    def close(self):
        self.stopping.close()

    def open(self, url):
        """Loads the page and starts keeping its errors."""
        self.navigate(url)
        self.run(ERROR_HOOKS)

    def focus_window(self):
        """Makes the browser's window the active one of the display, where
        the page has the focus: Firefox takes a key for a button only then,
        and its downloads take it away. With no window manager the display's
        focus follows the pointer (into the window's corner, clear of the
        page), and Firefox becomes active at a real key, which it keeps for
        itself: Escape."""
        if self.run('return document.hasFocus();'):
            return
        self.display.run('xdotool', 'key', 'Escape')
        self.wait('document.hasFocus()')

    def find_viewport(self):
        """Where the viewport's top-left device pixel is on the screen now (the
        browser's bars, such as MiniBrowser's for downloads, move it): found
        by a mark, for a moment, in a colour no browser uses, 40 CSS pixels
        into the viewport (a whole number of device pixels at the ratios
        tested, and clear of any shadow that the browser casts over the
        viewport's edge)."""
        ratio = self.device_pixels_per_css_pixel()
        self.run('''
            const mark = document.createElement('div');
            mark.id = 'driverViewportMark';
            mark.style.cssText = 'position: fixed; left: 40px; top: 40px; width: 6px; height: 6px;' +
                                 'z-index: 2147483647; background: #ff00fe; pointer-events: none';
            document.documentElement.append(mark);''')
        offset = round(40 * ratio)
        # The viewport starts at the window's left edge, below the browser's
        # bars: first look near there, then on the whole screen.
        near = (0, 0, min(self.display.width, round(200 * ratio)), min(self.display.height, round(600 * ratio)))
        everywhere = (0, 0, self.display.width, self.display.height)
        try:
            deadline = time.monotonic() + 10
            seen = None
            while time.monotonic() < deadline:
                for region in (near, everywhere):
                    # Red at 255, green at 0, blue at 254: only the mark.
                    red, green, blue = self.display.picture(region).split()
                    mark = Image.eval(red, lambda value: 255 if value == 255 else 0)
                    mark = ImageChops.multiply(mark, Image.eval(green, lambda value: 255 if value == 0 else 0))
                    mark = ImageChops.multiply(mark, Image.eval(blue, lambda value: 255 if value == 254 else 0))
                    box = mark.getbbox()
                    if box:
                        # A read taken while the browser was still painting
                        # the mark can miss its first rows: the same box in
                        # two reads in a row is the mark whole.
                        if box == seen:
                            return box[0] - offset, box[1] - offset
                        seen = box
                        break
                time.sleep(0.05)
            raise RuntimeError(f'{self.engine}: the mark of the viewport never showed on the screen')
        finally:
            self.run("document.getElementById('driverViewportMark').remove();")

    def errors(self):
        return self.run('return window.driverErrors ?? [];')

    # Acting as a user does.
    def press(self, *combinations):
        """Each combination pressed and released in turn: 'Up', 'Shift+Tab'."""
        actions = []
        for combination in combinations:
            keys = combination.split('+') if len(combination) > 1 else [combination]
            actions += [{'key': 'down', 'value': key} for key in keys]
            actions += [{'key': 'up', 'value': key} for key in reversed(keys)]
        self.focus_window()
        self.perform(actions)

    def type(self, text):
        self.focus_window()
        self.perform([{'key': step, 'value': character} for character in text for step in ('down', 'up')])

    def paste(self, text):
        """Pastes text into the focused field as a user does, through the
        clipboard: copied with Ctrl+C from a field of the driver's own, then
        Ctrl+V where the focus and the selection were. (A paste event that a
        script makes carries no text in Firefox.)"""
        self.run('''
            const [text] = args, target = document.activeElement;
            window.driverPasteInto = {target, from: target.selectionStart, to: target.selectionEnd};
            const source = document.createElement('textarea');
            source.id = 'driverClipboardSource';
            source.value = text;
            source.style.cssText = 'position: fixed; left: 0; top: 0; opacity: 0';
            document.documentElement.append(source);
            source.focus();
            source.select();''', text)
        self.press('Control+c')
        self.run('''
            document.getElementById('driverClipboardSource').remove();
            const {target, from, to} = window.driverPasteInto;
            delete window.driverPasteInto;
            target.focus();
            target.setSelectionRange(from, to);''')
        self.press('Control+v')

    def centre(self, selector):
        """The centre of the first element that the CSS selector finds."""
        return self.run('''
            const box = document.querySelector(args[0]).getBoundingClientRect();
            return [box.left + box.width / 2, box.top + box.height / 2];''', selector)

    def click(self, selector):
        x, y = self.centre(selector)
        self.perform([{'pointer': 'move', 'x': x, 'y': y}, {'pointer': 'down'}, {'pointer': 'up'}])

    def hold(self, selector, seconds):
        """The left button pressed over the element and released there `seconds` later."""
        x, y = self.centre(selector)
        self.perform([{'pointer': 'move', 'x': x, 'y': y}, {'pointer': 'down'}, {'pause': seconds},
                      {'pointer': 'up'}])

    def zoom(self, keys):
        """Browser zoom as the user sets it, with keys to the browser's window
        rather than the page: 'ctrl+minus', 'ctrl+plus', 'ctrl+0'."""
        self.focus_window()
        self.display.run('xdotool', 'key', '--clearmodifiers', keys)

    def device_pixels_per_css_pixel(self):
        return self.run('return devicePixelRatio;')

    def screenshot(self, x, y, width, height, timeout=5):
        """Device pixels of a rectangle of the viewport (CSS pixels), from the
        device pixel where it starts to the one where it ends, once the screen
        holds still there: the same in two reads a frame apart, or the last
        read after `timeout` seconds. The rectangle must lie in the viewport:
        what is outside it is not the page's."""
        inside = self.run('''
            const [x, y, width, height] = args;
            return x > -0.5 && y > -0.5 && x + width < innerWidth + 0.5 && y + height < innerHeight + 0.5;''',
                          x, y, width, height)
        if not inside:
            raise ValueError(f'{self.engine}: {(x, y, width, height)} is not all in the viewport')
        ratio = self.device_pixels_per_css_pixel()
        left, top = self.find_viewport()
        box = (left + math.floor(x * ratio + 1e-6), top + math.floor(y * ratio + 1e-6),
               left + math.ceil((x + width) * ratio - 1e-6), top + math.ceil((y + height) * ratio - 1e-6))
        deadline = time.monotonic() + timeout
        shot = self.display.picture(box)
        while True:
            time.sleep(0.04)
            again = self.display.picture(box)
            if ImageChops.difference(shot, again).getbbox() is None or time.monotonic() > deadline:
                return again
            shot = again

    def wait(self, condition, *args, timeout=10):
        """Waits, frame by frame, until a JavaScript expression over args is
        true; fails after `timeout` seconds."""
        if not self.run(f'''
                const deadline = performance.now() + {timeout * 1000};
                while (!({condition})) {{
                  if (performance.now() > deadline) return false;
                  await new Promise(resolve => requestAnimationFrame(resolve));
                }}
                return true;''', *args):
            raise TimeoutError(f'{self.engine}: still not {condition} after {timeout} s')


class SeleniumBrowser(Browser):
    """An engine behind a WebDriver server (chromedriver, WebKitWebDriver)."""

    def navigate(self, url):
        self.driver.get(url)

    def run(self, body, *args):
        """Runs an async function body in the page and returns its value;
        an exception in it fails here with its stack."""
        result = self.driver.execute_async_script(
            'const done = arguments[arguments.length - 1];'
            f'(async (...args) => {{ {body} }})(...Array.from(arguments).slice(0, -1))'
            '.then(value => done({value}), failure => done({failure: String(failure?.stack ?? failure)}));',
            *args)
        if 'failure' in result:
            raise RuntimeError(f'{self.engine}: {result["failure"]}')
        return result.get('value')

    def perform(self, actions):
        builder = ActionBuilder(self.driver)
        keys, pointer = builder.key_action, builder.pointer_action
        for action in actions:
            # Each step is one tick; the other device pauses through it.
            if 'key' in action:
                value = SELENIUM_KEYS.get(action['value'], action['value'])
                (keys.key_down if action['key'] == 'down' else keys.key_up)(value)
                pointer.pause(0)
            elif action.get('pointer') == 'move':
                pointer.move_to_location(round(action['x']), round(action['y']))
                keys.pause(0)
            elif 'pointer' in action:
                (pointer.pointer_down if action['pointer'] == 'down' else pointer.pointer_up)()
                keys.pause(0)
            else:
                pointer.pause(action['pause'])
                keys.pause(action['pause'])
        builder.perform()

    def connect(self, service, options, connection=RemoteConnection):
        self.service = service
        service.start()
        self.stopping.callback(service.stop)
        self.driver = webdriver.Remote(connection(service.service_url), options=options)
        self.stopping.callback(self.driver.quit)


class Chromium(SeleniumBrowser):
    engine = 'chromium'

    def start(self):
        ratio, window = self.ratio, self.window
        options = webdriver.ChromeOptions()
        for argument in ('--no-sandbox', f'--force-device-scale-factor={ratio}', '--window-position=0,0',
                         f'--window-size={window[0]},{window[1]}', '--disable-gpu', '--font-render-hinting=none',
                         f'--user-data-dir={self.home}/profile', '--no-first-run', '--password-store=basic',
                         *self.flags):
            options.add_argument(argument)
        # No bar saying that software controls it: its shadow falls on the page.
        options.add_experimental_option('excludeSwitches', ['enable-automation'])
        options.add_experimental_option('prefs', {
            'download.default_directory': self.downloads, 'download.prompt_for_download': False})
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.chromium.remote_connection import ChromiumRemoteConnection
        self.connect(Service('/usr/bin/chromedriver', env=self.env,
                             popen_kw={'preexec_fn': end_with_this_process}), options,
                     lambda url: ChromiumRemoteConnection(url, 'goog', 'chrome'))

    def devtools(self, command, parameters=None):
        """A command of Chromium's DevTools protocol, and its result."""
        return self.driver.execute('executeCdpCommand', {'cmd': command, 'params': parameters or {}})['value']


class WebKit(SeleniumBrowser):
    engine = 'webkit'

    def start(self):
        if not can_set_ratio('webkit', self.ratio):
            raise ValueError(f'WebKit takes whole device-pixel ratios only, not {self.ratio}')
        from selenium.webdriver.webkitgtk.options import Options
        from selenium.webdriver.webkitgtk.service import Service
        options = Options()
        options.binary_location = MINI_BROWSER
        options.add_argument('--automation')
        # MiniBrowser saves downloads in its home.
        self.env['HOME'] = self.downloads
        self.env['GDK_SCALE'] = str(int(self.ratio))
        self.connect(Service('/usr/bin/WebKitWebDriver', env=self.env,
                             popen_kw={'preexec_fn': end_with_this_process}), options)
        self.driver.set_window_rect(0, 0, *self.window)

    def device_pixels_per_css_pixel(self):
        # WebKit leaves page zoom out of devicePixelRatio; its window's outer
        # width stays, while the viewport's width in CSS pixels follows zoom.
        return self.run('return devicePixelRatio * outerWidth / innerWidth;')


class Firefox(Browser):
    engine = 'firefox'

    def start(self):
        self.bridge = subprocess.Popen(['node', os.path.join(HERE, 'firefox_bridge.mjs')], cwd=SOURCE,
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                       preexec_fn=end_with_this_process)
        self.stopping.callback(self.end_bridge)
        self.call('launch', executablePath='/usr/bin/firefox-esr', env=self.env, width=self.window[0],
                  height=self.window[1], prefs={
                      'layout.css.devPixelsPerPx': str(self.ratio),
                      'browser.download.dir': self.downloads, 'browser.download.folderList': 2,
                      'browser.download.useDownloadDir': True, 'browser.download.always_ask_before_handling_new_types': False,
                      'browser.download.start_downloads_in_tmp_dir': False,
                      # No downloads panel over the page after each download.
                      'browser.download.alwaysOpenPanel': False,
                  })

    def call(self, op, **request):
        self.bridge.stdin.write(json.dumps({'op': op, **request}) + '\n')
        self.bridge.stdin.flush()
        answer = json.loads(self.bridge.stdout.readline() or '{"error": "the bridge has ended"}')
        if 'error' in answer:
            raise RuntimeError(f'firefox {op}: {answer["error"]}')
        return answer['value']

    def navigate(self, url):
        self.call('goto', url=url)

    def run(self, body, *args):
        return self.call('run', body=body, args=list(args))

    def perform(self, actions):
        self.call('actions', actions=actions)

    def end_bridge(self):
        """Closes the browser; the bridge ends with its input."""
        try:
            self.call('close')
        finally:
            self.bridge.stdin.close()
            self.bridge.wait()


def wait_for_file(path, timeout=10):
    """A downloaded file, once it is complete: there, not empty, no partial
    file of the browser's beside it (NAME.part, NAME.crdownload), and of the
    same size in two looks."""
    folder, name = os.path.split(path)
    deadline, size = time.monotonic() + timeout, None
    while time.monotonic() < deadline:
        partial = any(other.startswith(name + '.') for other in os.listdir(folder))
        now = os.path.getsize(path) if os.path.exists(path) else None
        if not partial and now and now == size:
            return path
        size = now
        time.sleep(0.1)
    raise TimeoutError(f'{path} did not arrive')
