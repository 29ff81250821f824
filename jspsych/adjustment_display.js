// What a trial shows: the test figure and the comparison, two canvases of
// the engine's 400 x 400 rasters, the prompt under them and, where the
// participant may have no keyboard, three buttons: shorter, longer, done.
// The rasters are shown as the page shows them, exactly or not at all
// (ExactImages), at the largest block of k x k device pixels a stimulus
// pixel, k no more than the device pixels a CSS pixel (so never larger than
// 400 x 400 CSS pixels), at which both fit the visible width, side by side
// or one above the other where the width does not allow it; the largest at
// which they fit the visible height as well, if one does. A notice over
// both places stands in their stead when they cannot be shown exactly.
//
//   +-- place ---+        +-- place ---+          +-- place ---+
//   |  test      |  24px  | comparison |    or    |  test      |
//   +------------+        +------------+          +------------+
//                 prompt                                24px
//         [shorter] [longer]  [done]              +-- place ---+
//                                                 | comparison |
//                                                 +------------+
//                                                    prompt
//                                              [shorter] [longer] [done]

import {ImageSide} from '../web/engine.js';
import {ExactImages, createExactNotice} from '../web/exact_images.js';

const Gap = 24;

// When the buttons are shown: where the primary pointer is coarse (a
// browser does not say whether there is a keyboard; a touch screen stands
// for none), always or never.
export const ButtonChoices = ['auto', 'always', 'never'];

export function showsButtons(choice) {
  return choice === 'always' || (choice === 'auto' && matchMedia('(pointer: coarse)').matches);
}

// Each button's class and the text that labels it.
const Buttons = [
  {name: 'shorter', label: 'shorter_label'},
  {name: 'longer', label: 'longer_label'},
  {name: 'done', label: 'done_label'},
];

// Taps on the images and the buttons are neither zoom nor scroll, nor a
// selection or a menu held open.
const Untouchable = {touchAction: 'none', userSelect: 'none', webkitUserSelect: 'none', webkitTouchCallout: 'none'};

export class AdjustmentDisplay {
  // container: jsPsych's display container, whose width bounds the images;
  // texts: the trial's (trial_texts.js); withButtons: whether to show them;
  // onChange(k): as ExactImages's, k = 0 while the images are hidden.
  constructor({displayElement, container, engine, texts, language, withButtons, onChange}) {
    this.engine = engine;
    this.container = container;
    this.element = document.createElement('div');
    this.element.className = 'mueller-lyer-trial';
    this.element.lang = language;
    this.images = document.createElement('div');
    this.images.className = 'mueller-lyer-images';
    Object.assign(this.images.style, {position: 'relative', display: 'flex', justifyContent: 'center',
                                      alignItems: 'center', gap: `${Gap}px`, ...Untouchable});
    this.places = [];
    this.canvases = ['mueller-lyer-test', 'mueller-lyer-comparison'].map(name => {
      const place = document.createElement('div');
      Object.assign(place.style, {position: 'relative', flex: 'none'});
      const canvas = document.createElement('canvas');
      canvas.className = name;
      canvas.width = ImageSide;
      canvas.height = ImageSide;
      place.append(canvas);
      this.images.append(place);
      this.places.push(place);
      return canvas;
    });
    const notice = createExactNotice({why: texts.notice_why, what: texts.notice_what}, language);
    Object.assign(notice.style, {
      position: 'absolute', left: '0', top: '0', right: '0', bottom: '0', boxSizing: 'border-box',
      overflow: 'auto', padding: '2em 1em', border: '2px solid #808080', background: '#ffffff', lineHeight: '1.6',
    });
    this.images.append(notice);
    this.element.append(this.images);
    if (texts.prompt !== '') {
      const prompt = document.createElement('div');
      prompt.className = 'mueller-lyer-prompt';
      prompt.innerHTML = texts.prompt;
      this.element.append(prompt);
    }
    this.buttons = withButtons ? this.createButtons(texts) : null;
    displayElement.replaceChildren(this.element);
    this.exact = new ExactImages(this.canvases, notice, {
      layout: pixels => this.layOut(pixels),
      onChange: block => {
        for (const button of Object.values(this.buttons ?? {}))
          button.disabled = block === 0;
        onChange(block);
      },
    });
    // jsPsych centres the trial in its display: the places move when the
    // trial's size changes (the prompt's font or pictures arriving) or the
    // display's does, with no resize of the window to tell ExactImages.
    this.resizes = new ResizeObserver(() => this.exact.update());
    this.resizes.observe(this.element);
    this.resizes.observe(container);
  }

  createButtons(texts) {
    const row = document.createElement('div');
    row.className = 'mueller-lyer-buttons';
    Object.assign(row.style, {display: 'flex', flexWrap: 'wrap', justifyContent: 'center', gap: '12px',
                              marginTop: '12px'});
    const buttons = {};
    for (const {name, label} of Buttons) {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = `jspsych-btn mueller-lyer-${name}`;
      button.textContent = texts[label];
      // A finger's width, at least.
      Object.assign(button.style, {minWidth: '6em', minHeight: '48px', margin: '0', ...Untouchable});
      row.append(button);
      buttons[name] = button;
    }
    this.element.append(row);
    return buttons;
  }

  // The part of the display that is visible, in CSS pixels: the visual
  // viewport, no wider than jsPsych's display.
  visibleSize() {
    const view = window.visualViewport ?? {width: window.innerWidth, height: window.innerHeight};
    return {width: Math.min(view.width, this.container.clientWidth), height: view.height};
  }

  // Sizes the places for the largest block that fits and gives it, or 0
  // where none does (the places then share the width, under the notice).
  // Both images should be seen at once: the largest block at which they
  // fit the visible height as well is taken first, if there is one.
  layOut(pixels) {
    const {width, height} = this.visibleSize();
    const largest = Math.floor(pixels + 1e-6);
    for (const tall of [height, Infinity]) {
      for (let block = largest; block >= 1; --block) {
        // Whole CSS pixels, never less than the canvas: the layout rounds a
        // box to its own unit, which could cut a fraction of a device pixel.
        const side = Math.ceil(ImageSide * block / pixels - 1e-6);
        if (2 * side + Gap <= width && side <= tall)
          return this.arrange(side, 'row', block);
        if (side <= width && 2 * side + Gap <= tall)
          return this.arrange(side, 'column', block);
      }
    }
    return this.arrange(Math.max(0, Math.min(ImageSide, Math.floor((width - Gap) / 2))), 'row', 0);
  }

  arrange(side, direction, block) {
    this.images.style.flexDirection = direction;
    for (const place of this.places)
      Object.assign(place.style, {width: `${side}px`, height: `${side}px`});
    return block;
  }

  // Puts the rows of image 0 (test) or 1 (comparison) that changed since it
  // was last painted on its canvas.
  paint(image) {
    const {data, from, to} = this.engine.updatedImage(image);
    this.exact.paint(this.canvases[image], data, from, to);
  }

  remove() {
    this.resizes.disconnect();
    this.exact.dispose();
    this.element.remove();
  }
}
