// What a trial shows: the test figure and the comparison side by side, two
// canvases of the engine's 400 x 400 rasters, and the prompt under them.
// The rasters are shown as the page shows them, exactly or not at all
// (ExactImages): each in a place of 400 x 400 CSS pixels, with a notice over
// both places when they cannot be.
//
//   +-- place ---+        +-- place ---+
//   |  test      |  24px  | comparison |
//   +------------+        +------------+
//                 prompt

import {ImageSide} from '../web/engine.js';
import {ExactImages, createExactNotice} from '../web/exact_images.js';

const Gap = 24;

export class AdjustmentDisplay {
  constructor(displayElement, engine, prompt) {
    this.engine = engine;
    this.element = document.createElement('div');
    this.element.className = 'mueller-lyer-trial';
    const images = document.createElement('div');
    images.className = 'mueller-lyer-images';
    Object.assign(images.style, {position: 'relative', display: 'flex', gap: `${Gap}px`});
    this.canvases = ['mueller-lyer-test', 'mueller-lyer-comparison'].map(name => {
      const place = document.createElement('div');
      // Never narrower than the raster: a place too small hides the images.
      Object.assign(place.style, {position: 'relative', flex: 'none', width: `${ImageSide}px`,
                                  height: `${ImageSide}px`});
      const canvas = document.createElement('canvas');
      canvas.className = name;
      canvas.width = ImageSide;
      canvas.height = ImageSide;
      place.append(canvas);
      images.append(place);
      return canvas;
    });
    // Centred, but in a window too narrow for both the places overflow to
    // the right, where the page scrolls, not to the left, where it cannot.
    images.firstElementChild.style.marginLeft = 'auto';
    images.lastElementChild.style.marginRight = 'auto';
    const notice = createExactNotice();
    Object.assign(notice.style, {
      position: 'absolute', left: '0', top: '0', right: '0', bottom: '0', boxSizing: 'border-box',
      padding: '120px 60px 0', border: '2px solid #808080', background: '#ffffff', lineHeight: '1.6',
    });
    images.append(notice);
    this.element.append(images);
    if (prompt !== null) {
      const caption = document.createElement('div');
      caption.className = 'mueller-lyer-prompt';
      caption.innerHTML = prompt;
      this.element.append(caption);
    }
    displayElement.replaceChildren(this.element);
    this.images = new ExactImages(this.canvases, notice);
    // jsPsych centres the trial in its display: the places move when the
    // trial's size changes (the prompt's font or pictures arriving) or the
    // display's does, with no resize of the window to tell ExactImages.
    this.layout = new ResizeObserver(() => this.images.update());
    this.layout.observe(this.element);
    this.layout.observe(displayElement);
  }

  // Puts the rows of image 0 (test) or 1 (comparison) that changed since it
  // was last painted on its canvas.
  paint(image) {
    const {data, from, to} = this.engine.updatedImage(image);
    this.images.paint(this.canvases[image], data, from, to);
  }

  remove() {
    this.layout.disconnect();
    this.images.dispose();
    this.element.remove();
  }
}
