// The participant's responses during one trial: the adjust keys and the
// buttons "shorter" and "longer" step the comparison by one pixel, the
// finish keys and "done" end the trial. Each is taken only while the images
// are shown exactly (accepting()), and a key only when its press began
// during this trial, while they were shown: the repeats of a key held down
// from the screen before (another plugin's, or the trial before) do nothing
// until it is released and pressed again. A button held down repeats as the
// window's spin buttons do (window_description/form1.json, "spinRepeat").

import Form1 from '../window_description/form1.json';

const {firstMs: FirstRepeatMs, intervalMs: RepeatIntervalMs} = Form1.spinRepeat;

// The key of a keyboard event that its release names again, whatever the
// shift state did meanwhile.
const physicalKey = event => event.code || event.key;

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

    const action = key => {
      if (sameKey(key, keys.longer))
        return +1;
      if (sameKey(key, keys.shorter))
        return -1;
      return keys.finish.some(finish => sameKey(key, finish)) ? 'finish' : null;
    };
    listen(root, 'keydown', event => {
      const act = action(event.key);
      if (act === null)
        return;
      // The arrows and the space bar would scroll the page under the images.
      event.preventDefault();
      if (!event.repeat && this.accepting())
        this.pressedHere.add(physicalKey(event));
      if (!this.pressedHere.has(physicalKey(event)) || !this.accepting())
        return;
      if (act === 'finish')
        this.onFinish('keyboard');
      else
        this.onStep(act);
    });
    listen(root, 'keyup', event => this.pressedHere.delete(physicalKey(event)));
    // Keys released while the window had no focus are never heard.
    listen(window, 'blur', () => this.pressedHere.clear());

    if (buttons) {
      this.connectStepButton(listen, buttons.longer, +1);
      this.connectStepButton(listen, buttons.shorter, -1);
      listen(buttons.done, 'pointerdown', event => {
        if (this.pressed(event))
          this.onFinish(event.pointerType || 'mouse');
      });
      // A click with no pointer: the keyboard on a focused button, or
      // assistive technology.
      listen(buttons.done, 'click', event => {
        if (event.detail === 0 && this.accepting())
          this.onFinish('keyboard');
      });
    }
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
      this.onStep(increment);
      const repeat = () => {
        if (!this.accepting())
          return this.endHold();
        this.onStep(increment);
        this.hold.timer = setTimeout(repeat, RepeatIntervalMs);
      };
      this.hold = {pointer: event.pointerId, timer: setTimeout(repeat, FirstRepeatMs)};
    });
    const release = event => {
      if (this.hold?.pointer === event.pointerId)
        this.endHold();
    };
    for (const type of ['pointerup', 'pointercancel', 'pointerleave'])
      listen(button, type, release);
    listen(button, 'click', event => {
      if (event.detail === 0 && this.accepting())
        this.onStep(increment);
    });
  }

  endHold() {
    clearTimeout(this.hold?.timer);
    this.hold = null;
  }

  stop() {
    this.endHold();
    this.stopped.abort();
  }
}
