// Stimulus images shown exactly or not at all. Each canvas holds a raster of
// stimulus pixels and stands in its place, an element at least as large as
// the raster shown at the chosen block size. A raster is shown only whole,
// each stimulus pixel a k x k block of device pixels, the canvas centred in
// its place and starting on a device pixel:
//
//   1 device pixel a CSS pixel   1.5 (k = 1)            2 (k = 2)
//   +--------+                   +------------+          +--------+
//   |########|                   |  ########  |          |##|##|##|   one stimulus
//   |########|                   |  ########  |          |##|##|##|   pixel: 2 x 2
//   +--------+                   +------------+          +--------+   device pixels
//
// The device pixels a CSS pixel are devicePixelRatio x visualViewport.scale.
// Where no whole k can be, every canvas is hidden and the notice says why
// and what to do, for the cause found (below): a cut or scaled
// stimulus would mislead the observer without a sign.
//
// Used by the page and by the jsPsych plugin alike:
//
//   const notice = new ExactNotice(NoticeTexts.ja, 'ja');
//   const images = new ExactImages([canvas1, canvas2], notice, {layout, onChange});
//   images.paint(canvas1, imageData);          // the raster, or rows of it
//   images.dispose();                          // when the canvases go
//
// layout(pixelsPerCssPixel) chooses k (0 for none) and may size the places
// for it; by default k is the whole part of the device pixels a CSS pixel
// and the places stay as they are. onChange(k) hears each change between
// shown at k and hidden (0), the first included. It follows zoom, resizes,
// pinches and moves to another screen by itself; update() places the
// canvases again after a change of layout it cannot see.

// Why the images are hidden, in the order they are looked for:
// - "pinch": the page is zoomed in by the fingers (visualViewport.scale
//   above 1), which the compositor scales as they move: even a whole scale
//   is passing, so the images wait until it is undone;
// - "fitted": the page is zoomed out to fit the screen (scale below 1), as a
//   phone shows a page without a viewport tag;
// - "zoom": fewer than one device pixel a CSS pixel (browser zoom below
//   100 %), or a zoom that the browser leaves out of its ratio;
// - "small": a whole block could be had, but the images do not fit the
//   visible part of the window at any (a window too narrow or too low).

// A whole zoom factor keeps a box of 1/64 pixel (WebKit's layout unit) at
// its width; any other factor rounds it away or changes it.
const LayoutUnit = 1 / 64;

// Engines that measure boxes in device pixels for ResizeObserver (Blink,
// Gecko) count page zoom in devicePixelRatio; WebKit has neither, and lays a
// zoomed page out in zoomed units instead. This tells those apart without
// naming a browser.
function zoomLeftOutOfRatio() {
  return typeof ResizeObserverEntry === 'undefined' ||
         !('devicePixelContentBoxSize' in ResizeObserverEntry.prototype);
}

// Device pixels a CSS pixel, and the visual viewport's scale.
function screenScale() {
  const ratio = window.devicePixelRatio || 1;
  const scale = window.visualViewport?.scale ?? 1;
  return {pixels: ratio * scale, scale};
}

function wholePart(pixels) {
  return Math.floor(pixels + 1e-6);
}

export class ExactImages {
  // canvases: each inside its place (its parent element, positioned);
  // notice: an ExactNotice, shown instead of them.
  constructor(canvases, notice, {layout = wholePart, onChange = () => {}} = {}) {
    this.canvases = canvases;
    this.notice = notice;
    this.layout = layout;
    this.onChange = onChange;
    // Each canvas painted so far, with its context.
    this.contexts = new WeakMap();
    this.frame = 0;
    this.ratioQuery = null;
    this.followedRatio = 0;
    this.block = null;
    this.probe = this.createZoomProbe(canvases[0].parentElement);
    for (const canvas of canvases)
      Object.assign(canvas.style, {position: 'absolute', imageRendering: 'pixelated'});
    this.onResize = () => {
      this.update();
      // The ratio can settle after the resize that zoom brings.
      cancelAnimationFrame(this.frame);
      this.frame = requestAnimationFrame(() => this.update());
    };
    this.onRatioChange = () => this.update();
    window.addEventListener('resize', this.onResize);
    window.visualViewport?.addEventListener('resize', this.onResize);
    window.visualViewport?.addEventListener('scroll', this.onResize);
    this.update();
  }

  get exact() {
    return this.block > 0;
  }

  // Stops following the window: the canvases and the notice stay as they
  // are; nothing of this is left outside them.
  dispose() {
    window.removeEventListener('resize', this.onResize);
    window.visualViewport?.removeEventListener('resize', this.onResize);
    window.visualViewport?.removeEventListener('scroll', this.onResize);
    this.ratioQuery?.removeEventListener('change', this.onRatioChange);
    this.ratioQuery = null;
    cancelAnimationFrame(this.frame);
    this.probe.remove();
  }

  // Puts the raster's rows from .. to (not included) on the canvas; a canvas
  // not painted before takes every row.
  paint(canvas, image, from = 0, to = image.height) {
    const context = this.contexts.get(canvas);
    if (!context) {
      // A canvas in the processor's memory: where the browser draws in
      // software (WebKit on a software GL), a canvas of the graphics card
      // makes each put a texture upload of many times the drawing's cost.
      const created = canvas.getContext('2d', {willReadFrequently: true});
      created.putImageData(image, 0, 0);
      this.contexts.set(canvas, created);
    } else if (from < to) {
      context.putImageData(image, 0, 0, 0, from, image.width, to - from);
    }
  }

  // Places every canvas for the screen as it stands, or hides them all
  // behind the notice, which says why.
  update() {
    this.followRatio();
    const {pixels, scale} = screenScale();
    const block = this.layout(pixels);
    let cause = null;
    let placements = [];
    if (Math.abs(scale - 1) >= 1e-6)
      cause = scale > 1 ? 'pinch' : 'fitted';
    else if (pixels < 1 - 1e-6 || this.zoomedUnseen())
      cause = 'zoom';
    else if (block < 1)
      cause = 'small';
    else {
      placements = this.canvases.map(canvas => this.placement(canvas, pixels, block));
      if (!placements.every(Boolean))
        cause = 'small';
    }
    this.notice.show(cause);
    this.canvases.forEach((canvas, index) => {
      // Not display: none, which lets WebKit drop a canvas's pixels; hidden,
      // within its place, where it cannot widen the page (which a phone
      // would shrink further to fit).
      canvas.style.visibility = cause === null ? '' : 'hidden';
      Object.assign(canvas.style, cause === null ? placements[index]
        : {left: '0', top: '0', width: '100%', height: '100%'});
    });
    const shown = cause === null ? block : 0;
    if (shown !== this.block) {
      this.block = shown;
      this.onChange(shown);
    }
  }

  // The canvas's style that puts its raster at `block` device pixels a
  // stimulus pixel, centred in its place on a whole device pixel; null when
  // the place is too small for it.
  placement(canvas, ratio, block) {
    const place = canvas.parentElement.getBoundingClientRect();
    const side = canvas.width * block;
    if (side > place.width * ratio + 1e-3 || canvas.height * block > place.height * ratio + 1e-3)
      return null;
    // Document coordinates, which scrolling does not move.
    const placeLeft = (place.left + window.scrollX) * ratio;
    const placeTop = (place.top + window.scrollY) * ratio;
    const left = Math.round(placeLeft + (place.width * ratio - side) / 2) - placeLeft;
    const top = Math.round(placeTop + (place.height * ratio - canvas.height * block) / 2) - placeTop;
    return {
      left: `${left / ratio}px`,
      top: `${top / ratio}px`,
      width: `${side / ratio}px`,
      height: `${canvas.height * block / ratio}px`,
    };
  }

  // devicePixelRatio changes without a resize when the window moves to a
  // screen of another density: a query for the present ratio says when.
  followRatio() {
    const ratio = window.devicePixelRatio || 1;
    if (this.followedRatio === ratio)
      return;
    this.ratioQuery?.removeEventListener('change', this.onRatioChange);
    this.ratioQuery = matchMedia(`(resolution: ${ratio}dppx)`);
    this.ratioQuery.addEventListener('change', this.onRatioChange);
    this.followedRatio = ratio;
  }

  zoomedUnseen() {
    return zoomLeftOutOfRatio() && this.probe.getBoundingClientRect().width !== LayoutUnit;
  }

  // An invisible box of one layout unit in the first canvas's place,
  // measured to see a zoom that devicePixelRatio leaves out.
  createZoomProbe(place) {
    const probe = document.createElement('div');
    probe.setAttribute('aria-hidden', 'true');
    Object.assign(probe.style, {
      position: 'absolute', left: '0', top: '0', width: `${LayoutUnit}px`, height: '1px',
      visibility: 'hidden', pointerEvents: 'none',
    });
    place.append(probe);
    return probe;
  }
}

// Whether the primary pointer is a finger: no keyboard is to be assumed.
export function touchScreen() {
  return matchMedia('(pointer: coarse)').matches;
}

// The platform's key for the browser's zoom: Command on Apple's, Ctrl on
// the others.
function applePlatform() {
  // "macOS" from userAgentData, "MacIntel", "iPhone", "iPad" from platform.
  return /^(mac|iphone|ipad|ipod)/i.test(navigator.userAgentData?.platform ?? navigator.platform ?? '');
}

// The advice for a cause on this device: the key that resets the zoom where
// there is a keyboard, the browser's menu where there is none; a window to
// make larger, or a screen to turn.
export function noticeAdvice(cause) {
  if (cause === 'zoom')
    return touchScreen() ? 'zoom_touch' : applePlatform() ? 'zoom_mac' : 'zoom';
  if (cause === 'small' && touchScreen())
    return 'small_touch';
  return cause;
}

// What the notice says, in the window's language (Japanese) and in English:
// why the images are hidden (for each cause), and what to do (for each
// advice).
export const NoticeTexts = {
  ja: {
    why: {
      zoom: 'この表示倍率では刺激を正確に表示できないため、刺激を隠しています。' +
        '刺激の1画素を画面の整数個の画素で表示できる倍率でないと、図形が切れたり伸び縮みしたりして見えるためです。',
      small: 'ウィンドウが小さく、2つの刺激を欠けることなく同時に表示できないため、刺激を隠しています。',
      pinch: '指で拡大されているため、刺激を隠しています。' +
        '拡大したままでは刺激の1画素が画面の整数個の画素にならず、図形が切れたり伸び縮みしたりして見えるためです。',
      fitted: 'ページが画面に合わせて縮小表示されているため、刺激を隠しています。' +
        '縮小したままでは刺激の1画素が画面の整数個の画素にならず、図形が切れたり伸び縮みしたりして見えるためです。',
    },
    what: {
      zoom: 'ブラウザの表示倍率を100%に戻してください（Ctrl+0）。',
      zoom_mac: 'ブラウザの表示倍率を100%に戻してください（⌘+0）。',
      zoom_touch: 'ブラウザの設定かメニューで表示倍率を100%に戻してください。',
      small: 'ウィンドウを広げるか最大化してください。刺激が収まると、すぐに表示されます。',
      small_touch: '画面の向きを変えてください（縦向きなら横向きに、横向きなら縦向きに）。刺激が収まると、すぐに表示されます。',
      pinch: '2本の指で元の大きさに戻してください。すぐに刺激が表示されます。',
      fitted: 'このページでは、この画面に刺激を表示できません。実験の担当者に知らせるか、パソコンで参加してください。',
    },
  },
  en: {
    why: {
      zoom: 'The figures are hidden because they cannot be shown exactly at this zoom: unless each of their ' +
        'pixels covers a whole number of the screen\'s pixels, they look cut or stretched.',
      small: 'The figures are hidden because the window is too small to show both of them whole at once.',
      pinch: 'The figures are hidden because the page is zoomed in with the fingers: zoomed, their pixels do not ' +
        'cover whole numbers of the screen\'s pixels, and they look cut or stretched.',
      fitted: 'The figures are hidden because the page is shrunk to fit the screen: shrunk, their pixels do not ' +
        'cover whole numbers of the screen\'s pixels, and they look cut or stretched.',
    },
    what: {
      zoom: 'Please set the browser\'s zoom back to 100 % (Ctrl+0).',
      zoom_mac: 'Please set the browser\'s zoom back to 100 % (⌘+0).',
      zoom_touch: 'Please set the browser\'s zoom back to 100 % in its settings or its menu.',
      small: 'Please make the window larger, or maximise it: the figures come back as soon as they fit.',
      small_touch: 'Please turn the screen the other way (upright to sideways, or sideways to upright): the figures ' +
        'come back as soon as they fit.',
      pinch: 'Please zoom back out to the normal size with two fingers: the figures come back at once.',
      fitted: 'This page cannot show the figures on this screen. Please tell the researcher, or take part on a ' +
        'computer.',
    },
  },
};

// The notice shown instead of the images: why they are hidden and what to
// do, in the language `lang` of its texts {why, what}: each a text for every
// cause, or one for each cause and advice as NoticeTexts gives them. Its
// place over the images is the caller's; `element` is it, its data-cause
// and data-advice the cause it states and the advice it gives.
export class ExactNotice {
  constructor({why, what}, lang) {
    this.texts = {why, what};
    this.element = document.createElement('div');
    this.element.className = 'exactNotice';
    this.element.lang = lang;
    this.element.setAttribute('role', 'status');
    this.element.hidden = true;
    this.paragraphs = [why, what].map(() => document.createElement('p'));
    this.element.append(...this.paragraphs);
  }

  // Shown for the cause, or hidden (null). Only a text that changes is
  // set: each would lay the page out again.
  show(cause) {
    this.element.hidden = cause === null;
    if (cause === null)
      return;
    const advice = noticeAdvice(cause);
    const pick = (texts, key) => (typeof texts === 'string' ? texts : texts[key]);
    [pick(this.texts.why, cause), pick(this.texts.what, advice)].forEach((text, index) => {
      if (this.paragraphs[index].textContent !== text)
        this.paragraphs[index].textContent = text;
    });
    for (const [name, value] of Object.entries({cause, advice})) {
      if (this.element.dataset[name] !== value)
        this.element.dataset[name] = value;
    }
  }
}
