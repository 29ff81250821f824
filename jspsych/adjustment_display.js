// What a trial shows: the test figure and the comparison side by side, two
// canvases of the engine's 400 x 400 rasters, and the prompt under them.

import {ImageSide} from '../web/engine.js';

export class AdjustmentDisplay {
  constructor(displayElement, engine, prompt) {
    this.engine = engine;
    this.element = document.createElement('div');
    this.element.className = 'mueller-lyer-trial';
    const images = document.createElement('div');
    images.className = 'mueller-lyer-images';
    Object.assign(images.style, {display: 'flex', justifyContent: 'center', gap: '24px'});
    this.canvases = ['mueller-lyer-test', 'mueller-lyer-comparison'].map(name => {
      const canvas = document.createElement('canvas');
      canvas.className = name;
      canvas.width = ImageSide;
      canvas.height = ImageSide;
      images.append(canvas);
      return canvas;
    });
    this.element.append(images);
    if (prompt !== null) {
      const caption = document.createElement('div');
      caption.className = 'mueller-lyer-prompt';
      caption.innerHTML = prompt;
      this.element.append(caption);
    }
    this.painted = [false, false];
    displayElement.replaceChildren(this.element);
  }

  // Puts the rows of image 0 (test) or 1 (comparison) that changed since it
  // was last painted on its canvas; the first painting puts them all.
  paint(image) {
    const {data, from, to} = this.engine.updatedImage(image);
    const context = this.canvases[image].getContext('2d');
    if (!this.painted[image])
      context.putImageData(data, 0, 0);
    else if (from < to)
      context.putImageData(data, 0, 0, 0, from, ImageSide, to - from);
    this.painted[image] = true;
  }

  remove() {
    this.element.remove();
  }
}
