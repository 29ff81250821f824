// Stimulus images shown exactly or not at all. Each canvas holds a raster of
// stimulus pixels and stands in its place, an element of the raster's size
// in CSS pixels. A raster is shown only whole, each stimulus pixel a k x k
// block of device pixels, k the whole part of the device-pixel ratio, the
// canvas centred in its place and starting on a device pixel:
//
//   ratio 1 (k = 1)     ratio 1.5 (k = 1)       ratio 2 (k = 2)
//   +--------+          +------------+          +--------+
//   |########|          |  ########  |          |##|##|##|   one stimulus
//   |########|          |  ########  |          |##|##|##|   pixel: 2 x 2
//   +--------+          +------------+          +--------+   device pixels
//
// Where that cannot be (a ratio under 1, as zoom below 100 % gives; a zoom
// that the browser does not report; a place smaller than the canvas in device
// pixels) every canvas is hidden and the notice says why and what to do:
// a cut or scaled stimulus would mislead the observer without a sign.
//
// Used by the page and by the jsPsych plugin alike:
//
//   const images = new ExactImages([canvas1, canvas2], createExactNotice());
//   images.paint(canvas1, imageData);          // the raster, or rows of it
//   images.dispose();                          // when the canvases go
//
// It follows zoom, resizes and moves to another screen by itself; update()
// places the canvases again after a change of layout it cannot see.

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

export class ExactImages {
  // canvases: each inside its place (its parent element, positioned, of the
  // raster's size in CSS pixels); notice: the element shown instead of them.
  constructor(canvases, notice) {
    this.canvases = canvases;
    this.notice = notice;
    this.painted = new WeakSet();
    this.frame = 0;
    this.ratioQuery = null;
    this.followedRatio = 0;
    this.exact = false;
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
    this.update();
  }

  // Stops following the window: the canvases and the notice stay as they are.
  dispose() {
    window.removeEventListener('resize', this.onResize);
    this.ratioQuery?.removeEventListener('change', this.onRatioChange);
    this.ratioQuery = null;
    cancelAnimationFrame(this.frame);
    this.probe.remove();
  }

  // Puts the raster's rows from .. to (not included) on the canvas; a canvas
  // not painted before takes every row.
  paint(canvas, image, from = 0, to = image.height) {
    const context = canvas.getContext('2d');
    if (!this.painted.has(canvas))
      context.putImageData(image, 0, 0);
    else if (from < to)
      context.putImageData(image, 0, 0, 0, from, image.width, to - from);
    this.painted.add(canvas);
  }

  // Places every canvas for the device-pixel ratio as it stands, or hides
  // them all behind the notice.
  update() {
    this.followRatio();
    const ratio = window.devicePixelRatio || 1;
    const block = Math.floor(ratio + 1e-6);
    const placements = block >= 1 && !this.zoomedUnseen()
      ? this.canvases.map(canvas => this.placement(canvas, ratio, block)) : [];
    this.exact = placements.length === this.canvases.length && placements.every(Boolean);
    this.notice.hidden = this.exact;
    this.canvases.forEach((canvas, index) => {
      // Not display: none, which lets WebKit drop a canvas's pixels.
      canvas.style.visibility = this.exact ? '' : 'hidden';
      if (this.exact)
        Object.assign(canvas.style, placements[index]);
    });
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

// The notice shown instead of the images: why they are hidden and what to do,
// in the window's language. Its place over the images is the caller's.
export function createExactNotice() {
  const notice = document.createElement('div');
  notice.className = 'exactNotice';
  notice.setAttribute('role', 'status');
  notice.hidden = true;
  const why = document.createElement('p');
  why.textContent = 'この表示倍率では刺激を正確に表示できないため、刺激を隠しています。' +
    '刺激の1画素を画面の整数個の画素で表示できる倍率でないと、図形が切れたり伸び縮みしたりして見えるためです。';
  const what = document.createElement('p');
  what.textContent = 'ブラウザの表示倍率を100%に戻してください（Ctrl+0、Macでは⌘+0）。';
  notice.append(why, what);
  return notice;
}
