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
// Where no whole k can be (fewer than one device pixel a CSS pixel, as zoom
// below 100 % gives; a page zoomed out or pinch-zoomed on a touch screen; a
// zoom that the browser does not report; a place smaller than the canvas in
// device pixels) every canvas is hidden and the notice says why and what to
// do: a cut or scaled stimulus would mislead the observer without a sign.
//
// Used by the page and by the jsPsych plugin alike:
//
//   const images = new ExactImages([canvas1, canvas2], createExactNotice(NoticeTexts.ja),
//                                  {layout, onChange});
//   images.paint(canvas1, imageData);          // the raster, or rows of it
//   images.dispose();                          // when the canvases go
//
// layout(pixelsPerCssPixel) chooses k (0 for none) and may size the places
// for it; by default k is the whole part of the device pixels a CSS pixel
// and the places stay as they are. onChange(k) hears each change between
// shown at k and hidden (0), the first included. It follows zoom, resizes,
// pinches and moves to another screen by itself; update() places the
// canvases again after a change of layout it cannot see.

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

// Device pixels a CSS pixel, and whether a whole block can be had at all.
// A page zoomed by pinching, or zoomed out to fit a phone's screen (no
// viewport tag), is scaled by the compositor as the fingers move: even a
// whole scale is passing, so the images wait until it is undone.
function screenScale() {
  const ratio = window.devicePixelRatio || 1;
  const scale = window.visualViewport?.scale ?? 1;
  return {pixels: ratio * scale, unscaled: Math.abs(scale - 1) < 1e-6};
}

function wholePart(pixels) {
  return Math.floor(pixels + 1e-6);
}

export class ExactImages {
  // canvases: each inside its place (its parent element, positioned);
  // notice: the element shown instead of them.
  constructor(canvases, notice, {layout = wholePart, onChange = () => {}} = {}) {
    this.canvases = canvases;
    this.notice = notice;
    this.layout = layout;
    this.onChange = onChange;
    this.painted = new WeakSet();
    this.frame = 0;
    this.ratioQuery = null;
    this.followedRatio = 0;
    this.block = null;
    this.probe = this.createZoomProbe();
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

  // Stops following the window: the canvases and the notice stay as they are.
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
    // A canvas in the processor's memory: where the browser draws in
    // software (WebKit on a software GL), a canvas of the graphics card
    // makes each put a texture upload of many times the drawing's cost.
    const context = canvas.getContext('2d', {willReadFrequently: true});
    if (!this.painted.has(canvas))
      context.putImageData(image, 0, 0);
    else if (from < to)
      context.putImageData(image, 0, 0, 0, from, image.width, to - from);
    this.painted.add(canvas);
  }

  // Places every canvas for the screen as it stands, or hides them all
  // behind the notice.
  update() {
    this.followRatio();
    const {pixels, unscaled} = screenScale();
    const block = this.layout(pixels);
    const placements = block >= 1 && unscaled && !this.zoomedUnseen()
      ? this.canvases.map(canvas => this.placement(canvas, pixels, block)) : [];
    const exact = placements.length === this.canvases.length && placements.every(Boolean);
    this.notice.hidden = exact;
    this.canvases.forEach((canvas, index) => {
      // Not display: none, which lets WebKit drop a canvas's pixels.
      canvas.style.visibility = exact ? '' : 'hidden';
      if (exact)
        Object.assign(canvas.style, placements[index]);
    });
    const shown = exact ? block : 0;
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

  // An invisible box of one layout unit, measured to see a zoom that
  // devicePixelRatio leaves out.
  createZoomProbe() {
    const probe = document.createElement('div');
    probe.setAttribute('aria-hidden', 'true');
    Object.assign(probe.style, {
      position: 'absolute', left: '0', top: '0', width: `${LayoutUnit}px`, height: '1px',
      visibility: 'hidden', pointerEvents: 'none',
    });
    document.body.append(probe);
    return probe;
  }
}

// What the notice says, in the window's language (Japanese) and in English:
// why the images are hidden, and what to do.
export const NoticeTexts = {
  ja: {
    why: 'この表示倍率では刺激を正確に表示できないため、刺激を隠しています。' +
      '刺激の1画素を画面の整数個の画素で表示できる倍率でないと、図形が切れたり伸び縮みしたりして見えるためです。',
    what: 'ブラウザの表示倍率を100%に戻してください（Ctrl+0、Macでは⌘+0）。' +
      '指で拡大・縮小した場合は元の大きさに戻し、画面が狭すぎる場合は広げてください。',
  },
  en: {
    why: 'The figures are hidden because they cannot be shown exactly at this zoom: unless each of their ' +
      'pixels covers a whole number of the screen\'s pixels, they look cut or stretched.',
    what: 'Set the browser\'s zoom back to 100 % (Ctrl+0, on a Mac ⌘+0). If you zoomed with your fingers, ' +
      'zoom back to the normal size; if the window is too narrow, widen it.',
  },
};

// The notice shown instead of the images: why they are hidden and what to
// do, in the language `lang` of its texts {why, what}. Its place over the
// images is the caller's.
export function createExactNotice({why, what}, lang) {
  const notice = document.createElement('div');
  notice.className = 'exactNotice';
  notice.lang = lang;
  notice.setAttribute('role', 'status');
  notice.hidden = true;
  notice.append(...[why, what].map(text => {
    const paragraph = document.createElement('p');
    paragraph.textContent = text;
    return paragraph;
  }));
  return notice;
}
