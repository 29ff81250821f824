// The participant's responses during one trial: the adjust keys and the
// buttons "shorter" and "longer" step the comparison by one pixel, the
// finish keys and "done" end the trial. Each is taken only while the images
// are shown exactly (accepting()), and a key only when its press began
// during this trial, while they were shown: the repeats of a key held down
// from the screen before (another plugin's, or the trial before) do nothing
// until it is released and pressed again.
//
// A button is pressed by the primary pointer (mouse, finger, pen) or, with
// the focus on it, by Enter or the space bar, as the window's push buttons
// are. A step button held down by either steps at once and then repeats as
// the window's spin buttons do (AutoRepeat); a key's own repeats are not
// counted besides. While a step button has the focus, Enter and the space
// bar are its own, and no finish key ends the trial: a participant stepping
// from the keyboard would end it with the key that steps.

import {AutoRepeat} from '../web/auto_repeat.js';

// What can give the finishing response, as the data names it.
export const ResponseDevices = ['keyboard', 'mouse', 'touch', 'pen'];

// The device of a pointer event: a pointer of another kind counts as a mouse.
const pointerDevice = event => (ResponseDevices.includes(event.pointerType) ? event.pointerType : 'mouse');

// The key of a keyboard event that its release names again, whatever the
// shift state did meanwhile.
const physicalKey = event => event.code || event.key;

// The keys that press a focused button.
const pressesButton = event => event.key === 'Enter' || event.key === ' ';

export class AdjustmentResponses {
  // root: where jsPsych listens for keys; keys: {longer, shorter, finish
  // (a list)}; sameKey(a, b): whether two key names are one key, as jsPsych
  // compares them; buttons: {shorter, longer, done} or null; onStep(+1 or
  // -1); onFinish(device): "keyboard", "mouse", "touch" or "pen".
  constructor({root, keys, sameKey, buttons, accepting, onStep, onFinish}) {
    this.accepting = accepting;
    this.onStep = onStep;
    this.onFinish = onFinish;
    this.pressedHere = new Set();
    this.hold = null;
    this.stopped = new AbortController();
    const listen = (target, type, listener) => target.addEventListener(type, listener, {signal: this.stopped.signal});
    const steps = buttons ? new Map([[buttons.longer, +1], [buttons.shorter, -1]]) : new Map();

    const action = key => {
      if (sameKey(key, keys.longer))
        return +1;
      if (sameKey(key, keys.shorter))
        return -1;
      return keys.finish.some(finish => sameKey(key, finish)) ? 'finish' : null;
    };
    listen(root, 'keydown', event => {
      if (buttons && pressesButton(event) && (steps.has(event.target) || event.target === buttons.done))
        return this.buttonKeyDown(event, steps.get(event.target) ?? 'finish');
      const act = action(event.key);
      if (act === null)
        return;
      // The arrows and the space bar would scroll the page under the images.
      event.preventDefault();
      if (!event.repeat && this.accepting())
        this.pressedHere.add(physicalKey(event));
      if (!this.pressedHere.has(physicalKey(event)) || !this.accepting())
        return;
      if (act !== 'finish')
        this.onStep(act);
      else if (!steps.has(document.activeElement))
        this.onFinish('keyboard');
    });
    listen(root, 'keyup', event => {
      this.pressedHere.delete(physicalKey(event));
      if (this.hold?.key === physicalKey(event))
        this.endHold();
      // The space bar clicks a button on its release.
      if (buttons && pressesButton(event) && (steps.has(event.target) || event.target === buttons.done))
        event.preventDefault();
    });
    // Keys released while the window had no focus are never heard.
    listen(window, 'blur', () => {
      this.pressedHere.clear();
      this.endHold();
    });

    if (buttons) {
      for (const [button, increment] of steps)
        this.connectStepButton(listen, button, increment);
      listen(buttons.done, 'pointerdown', event => {
        if (this.pressed(event))
          this.onFinish(pointerDevice(event));
      });
      // A click with no pointer and no key of ours: assistive technology.
      listen(buttons.done, 'click', event => {
        if (event.detail === 0 && this.accepting())
          this.onFinish('keyboard');
      });
    }
  }

  // Enter or the space bar on a focused button: a step button steps and
  // repeats until the key is released or the focus leaves it; "done"
  // finishes. The browser's click for the key, and the key's own repeats,
  // are not taken.
  buttonKeyDown(event, act) {
    event.preventDefault();
    if (event.repeat || this.hold !== null || !this.accepting())
      return;
    if (act === 'finish')
      return this.onFinish('keyboard');
    this.startHold({key: physicalKey(event), button: event.target}, act);
  }

  // A press of the primary button, finger or pen, while responses are taken.
  pressed(event) {
    if (event.button !== 0)
      return false;
    // No focus, no selection, no mouse events emulated from a touch.
    event.preventDefault();
    return this.accepting();
  }

  connectStepButton(listen, button, increment) {
    listen(button, 'pointerdown', event => {
      if (this.hold !== null || !this.pressed(event))
        return;
      // Released, the finger's capture would keep pointerleave from firing.
      if (button.hasPointerCapture?.(event.pointerId))
        button.releasePointerCapture(event.pointerId);
      this.startHold({pointer: event.pointerId, button}, increment);
    });
    const release = event => {
      if (this.hold?.pointer === event.pointerId)
        this.endHold();
    };
    for (const type of ['pointerup', 'pointercancel', 'pointerleave'])
      listen(button, type, release);
    listen(button, 'focusout', () => {
      if (this.hold?.button === button && this.hold.key !== undefined)
        this.endHold();
    });
    // A click with no pointer and no key of ours: assistive technology.
    listen(button, 'click', event => {
      if (event.detail === 0 && this.accepting())
        this.onStep(increment);
    });
  }

  // One step now, and more while held, as long as responses are taken.
  startHold(hold, increment) {
    this.onStep(increment);
    this.hold = {...hold, repeat: new AutoRepeat(() => (this.accepting() ? this.onStep(increment) : this.endHold()))};
  }

  endHold() {
    this.hold?.repeat.cancel();
    this.hold = null;
  }

  stop() {
    this.endHold();
    this.stopped.abort();
  }
}
