// What the participant could see during a trial: the block at which the
// images are shown (0 while they are hidden behind the notice), how long
// they were hidden in all, and when they were first shown once drawn, the
// time origin of the trial's rt and of its steps. Times are
// performance.now()'s.

export class ViewingRecord {
  constructor() {
    this.block = 0;
    this.hiddenSince = null;
    this.hidden = 0;
    this.drawn = false;
    this.firstShown = null;
  }

  // The images are now shown at `block`, or hidden (0).
  change(block, now) {
    if (block > 0) {
      this.hidden += this.hiddenFor(now);
      this.hiddenSince = null;
      if (this.drawn)
        this.firstShown ??= now;
    } else {
      this.hiddenSince = now;
    }
    this.block = block;
  }

  // Both images are drawn: shown from now on, if they are shown at all.
  draw(now) {
    this.drawn = true;
    if (this.block > 0)
      this.firstShown = now;
  }

  get shown() {
    return this.block > 0;
  }

  // Whole milliseconds since the images were first shown.
  since(now) {
    return Math.round(now - this.firstShown);
  }

  // Milliseconds for which the images have been hidden at this stretch; 0
  // while they are shown.
  hiddenFor(now) {
    return this.hiddenSince === null ? 0 : now - this.hiddenSince;
  }

  hiddenMs(now) {
    return Math.round(this.hidden + this.hiddenFor(now));
  }
}
