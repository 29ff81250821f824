// A spin edit: an integer field with up and down arrow buttons at its right
// end. Up and Down step it by one in 32-bit arithmetic that wraps around; the
// arrow buttons step on release and repeat while held, 400 ms after the press
// and every 100 ms after that; only digits, signs and the decimal separator
// can be typed, while a paste is taken as it is.

import {AutoRepeat} from './auto_repeat.js';
import {beep} from './beep.js';
import {createEdit, focusControl} from './controls.js';
import {Failure} from './engine.js';

export class SpinEdit {
  constructor(row) {
    this.input = createEdit(row, pasting => { this.pasting = pasting; });
    this.input.classList.add('spinEdit');
    this.element = document.createDocumentFragment();
    this.up = this.createArrow(row, 'Up', +1);
    this.down = this.createArrow(row, 'Down', -1);
    this.element.append(this.input, this.up, this.down);
    // Reads a text as the window's fields convert it; set by the form.
    this.toInteger = null;
    // Raised on every change of the text; set by the form once the defaults
    // are in place.
    this.onChange = null;
    // The text last read and its value (get value()).
    this.read = null;
    this.pasting = false;
    this.press = null;
    this.decimalSeparator = (1.5).toLocaleString().charAt(1);

    this.input.addEventListener('beforeinput', event => this.filterTyping(event));
    this.input.addEventListener('input', () => this.changed());
    this.input.addEventListener('keydown', event => this.keyDown(event));
    // Listeners on the document and the window outlive the field: dispose()
    // removes them.
    this.outside = new AbortController();
    const outside = {signal: this.outside.signal};
    document.addEventListener('mouseup', event => this.release(event), outside);
    window.addEventListener('blur', () => this.cancelPress(), outside);
  }

  // Leaves nothing behind when the window goes: no listener outside the
  // field, no repeat pending.
  dispose() {
    this.cancelPress();
    this.outside.abort();
  }

  // The arrow buttons share the field's right end, up above down, inside
  // its frame.
  createArrow(row, direction, step) {
    const [left, top, width, height] = row.bounds;
    const arrow = document.createElement('button');
    arrow.type = 'button';
    arrow.id = `${row.name}${direction}`;
    arrow.tabIndex = -1;
    arrow.className = `control spinArrow spin${direction}`;
    arrow.setAttribute('aria-label', step > 0 ? '1 増やす' : '1 減らす');
    const half = Math.floor((height - 4) / 2);
    const arrowWidth = 16;
    Object.assign(arrow.style, {
      left: `${left + width - 2 - arrowWidth}px`,
      top: `${direction === 'Up' ? top + 2 : top + 2 + half}px`,
      width: `${arrowWidth}px`,
      height: `${direction === 'Up' ? half : height - 4 - half}px`,
    });
    arrow.addEventListener('mousedown', event => this.pressArrow(event, arrow, step));
    arrow.addEventListener('mouseover', () => { if (this.press?.arrow === arrow) this.press.over = true; });
    arrow.addEventListener('mouseout', () => { if (this.press?.arrow === arrow) this.press.over = false; });
    return arrow;
  }

  // The text as an integer. The last text read or set is kept with its
  // value: a key reads the value before and after its step, the other spin
  // edit's too, and each conversion is a call into the engine.
  get value() {
    const text = this.input.value;
    if (this.read?.text !== text)
      this.read = {text, value: this.converted(text)};
    return this.read.value;
  }

  // The text becomes the value in decimal; a new text raises the change.
  set value(value) {
    const text = String(value);
    if (this.input.value === text)
      return;
    this.input.value = text;
    // A 32-bit integer's decimal reads back as itself.
    if ((value | 0) === value)
      this.read = {text, value};
    this.changed();
  }

  converted(text) {
    try {
      return this.toInteger(text);
    } catch (failure) {
      // A text that is not an integer reads as 0, and is no failure.
      if (failure instanceof Failure)
        return 0;
      throw failure;
    }
  }

  stepBy(increment) {
    this.value = (this.value + increment) | 0;
  }

  changed() {
    this.onChange?.();
  }

  filterTyping(event) {
    if (this.pasting || !event.inputType.startsWith('insert') || event.data === null)
      return;
    const accepted = character => (character >= '0' && character <= '9') || character === '+' ||
      character === '-' || character === this.decimalSeparator;
    if (![...event.data].every(accepted)) {
      event.preventDefault();
      beep();
    }
  }

  keyDown(event) {
    if (event.altKey || event.ctrlKey || event.metaKey)
      return;
    if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      event.preventDefault();
      this.stepBy(event.key === 'ArrowUp' ? 1 : -1);
    } else if (event.key === 'Enter') {
      event.preventDefault();
      beep();
    }
  }

  pressArrow(event, arrow, step) {
    if (event.button !== 0)
      return;
    // The arrow takes no focus itself; the field takes it if it lacks it.
    event.preventDefault();
    if (document.activeElement !== this.input)
      focusControl(this.input);
    this.cancelPress();
    // A failure reported during a repeated step cancels the press, and with
    // it the next step.
    const press = {arrow, step, over: true};
    press.repeat = new AutoRepeat(() => {
      if (press.over)
        this.stepBy(step);
    });
    this.press = press;
  }

  release(event) {
    if (event.button !== 0 || !this.press)
      return;
    const {arrow, step} = this.press;
    this.cancelPress();
    if (arrow.contains(event.target))
      this.stepBy(step);
  }

  cancelPress() {
    this.press?.repeat.cancel();
    this.press = null;
  }
}
