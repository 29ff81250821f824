// What a trial shows: the test figure and the comparison, two canvases of
// the engine's 400 x 400 rasters, the prompt under them and, where the
// participant may have no keyboard, three buttons: shorter, longer, done.
// The rasters are shown as the page shows them, exactly or not at all
// (ExactImages), at the largest block of k x k device pixels a stimulus
// pixel, k no more than the device pixels a CSS pixel (so never larger than
// 400 x 400 CSS pixels), at which both fit the visible width and, as the
// trial stands when scrolled to its top, the visible height: side by side,
// or one above the other where the width does not allow it. Where no k
// fits, a notice that fills the visible part of the screen stands in their
// stead and says why.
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
import {ExactImages, ExactNotice, touchScreen} from '../web/exact_images.js';

const Gap = 24;

// The layouts, as the data names them.
const Layouts = {row: 'side_by_side', column: 'stacked'};
export const LayoutNames = Object.values(Layouts);

// When the buttons are shown: where the primary pointer is coarse (a
// browser does not say whether there is a keyboard; a touch screen stands
// for none), always or never.
export const ButtonChoices = ['auto', 'always', 'never'];

export function showsButtons(choice) {
  return choice === 'always' || (choice === 'auto' && touchScreen());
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
    this.notice = new ExactNotice({why: texts.notice_why, what: texts.notice_what}, language);
    // Over everything the participant can see, where touches scroll it as
    // any text: outside the images, whose touches are no gestures.
    Object.assign(this.notice.element.style, {
      position: 'fixed', zIndex: '2147483647', boxSizing: 'border-box', margin: '0', overflow: 'auto',
      overscrollBehavior: 'contain', padding: '2em max(1em, calc((100% - 36em) / 2))', textAlign: 'left',
      border: '0.125em solid #808080', background: '#ffffff', color: '#000000', lineHeight: '1.6',
    });
    this.element.append(this.images, this.notice.element);
    this.arrangement = null;
    if (texts.prompt !== '') {
      const prompt = document.createElement('div');
      prompt.className = 'mueller-lyer-prompt';
      prompt.innerHTML = texts.prompt;
      this.element.append(prompt);
    }
    this.buttons = withButtons ? this.createButtons(texts) : null;
    displayElement.replaceChildren(this.element);
    this.exact = new ExactImages(this.canvases, this.notice, {
      layout: pixels => this.layOut(pixels),
      onChange: block => {
        for (const button of Object.values(this.buttons ?? {}))
          button.disabled = block === 0;
        onChange(block);
      },
    });
    // jsPsych centres the trial in its display: the places move when the
    // trial's size changes (the prompt's font or pictures arriving) or the
    // display's width does, with no resize of the window to tell
    // ExactImages. The display's height follows the trial's own layout: a
    // ResizeObserver that saw it change inside its own callback would report
    // a loop, so a box of no height in the display stands for its width.
    this.displayWidth = document.createElement('div');
    this.displayWidth.setAttribute('aria-hidden', 'true');
    Object.assign(this.displayWidth.style, {flex: 'none', alignSelf: 'stretch', height: '0', margin: '0',
                                            visibility: 'hidden', pointerEvents: 'none'});
    container.append(this.displayWidth);
    this.resizes = new ResizeObserver(() => this.exact.update());
    this.resizes.observe(this.element);
    this.resizes.observe(this.displayWidth);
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

  // The visible part of the screen, in CSS pixels: the visual viewport
  // (where a pinch puts it), its width no more than jsPsych's display's.
  visibleSize() {
    const view = window.visualViewport ??
      {width: window.innerWidth, height: window.innerHeight, offsetLeft: 0, offsetTop: 0, scale: 1};
    return {width: Math.min(view.width, this.container.clientWidth), height: view.height, view};
  }

  // "side_by_side" or "stacked" while the images are shown, else null.
  get layout() {
    return this.exact.exact ? Layouts[this.arrangement] : null;
  }

  // Sizes the places for the largest block that fits and gives it, or 0
  // where none does (the places then share the width, under the notice).
  layOut(pixels) {
    const {width, height, view} = this.visibleSize();
    this.placeNotice(view);
    for (let block = Math.floor(pixels + 1e-6); block >= 1; --block) {
      // Whole CSS pixels, never less than the canvas: the layout rounds a
      // box to its own unit, which could cut a fraction of a device pixel.
      const side = Math.ceil(ImageSide * block / pixels - 1e-6);
      if (2 * side + Gap <= width && side <= height && this.arrange(side, 'row') <= height)
        return block;
      if (side <= width && 2 * side + Gap <= height && this.arrange(side, 'column') <= height)
        return block;
    }
    this.arrange(Math.max(0, Math.min(ImageSide, Math.floor((width - Gap) / 2))), 'row');
    return 0;
  }

  // Sizes the places and gives where the images' lower edge stands below
  // the top of jsPsych's display when it is scrolled to its top: what goes
  // before them there (a progress bar, jsPsych's centring) counts, the
  // participant's scrolling does not.
  arrange(side, direction) {
    this.arrangement = direction;
    this.images.style.flexDirection = direction;
    for (const place of this.places)
      Object.assign(place.style, {width: `${side}px`, height: `${side}px`});
    const images = this.images.getBoundingClientRect();
    const display = this.container.getBoundingClientRect();
    return images.bottom - display.top - this.container.clientTop + this.container.scrollTop - 1e-3;
  }

  // The notice fills what the participant sees. A fixed box stands in the
  // layout viewport: filling that fills the screen, but where the fingers
  // zoomed in, the visual viewport is a part of it. Its text is as large as
  // at 100 % where the page is zoomed out or shrunk to fit.
  placeNotice(view) {
    const scale = view.scale ?? 1;
    const shrunk = Math.min(1, scale) * Math.min(1, window.devicePixelRatio || 1);
    const place = scale > 1 + 1e-6
      ? {left: `${view.offsetLeft}px`, top: `${view.offsetTop}px`, width: `${view.width}px`, height: `${view.height}px`}
      : {left: '0', top: '0', width: '100%', height: '100%'};
    Object.assign(this.notice.element.style, {...place, fontSize: `${1 / shrunk}em`});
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
    this.displayWidth.remove();
    this.element.remove();
  }
}
