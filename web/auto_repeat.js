// The repeat of a held press, as the window's spin buttons repeat
// (window_description/form1.json, "spinRepeat"): a first repeat 400 ms after
// the press, then one every 100 ms, until it is cancelled. Each repeat is
// due at a fixed time after the press, so that late timers do not add up.

import Form1 from '../window_description/form1.json';

const {firstMs: FirstRepeatMs, intervalMs: RepeatIntervalMs} = Form1.spinRepeat;

export class AutoRepeat {
  // onRepeat() runs at each repeat; the next one is due before it runs, so
  // that cancel() inside it (a failure, the end of a trial) stops them all.
  constructor(onRepeat) {
    this.onRepeat = onRepeat;
    this.at = performance.now();
    this.repeats = 0;
    this.timer = 0;
    this.schedule();
  }

  schedule() {
    const due = FirstRepeatMs + this.repeats * RepeatIntervalMs;
    this.timer = setTimeout(() => {
      ++this.repeats;
      this.schedule();
      this.onRepeat();
    }, Math.max(0, due - (performance.now() - this.at)));
  }

  cancel() {
    clearTimeout(this.timer);
  }
}
