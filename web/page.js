// Start-up of the page: load the engine, build the window and run its first
// trial; closing and starting again. window.MuellerLyer gives tests and
// users' own scripts the window (form), a seam for the trials' random draw
// (seams.draw: a function giving 0 or 1), restart(), and the time from
// opening the page to the first trial on screen (firstTrialShownMs).

import {PageEngine} from './engine.js';
import {ErrorBox} from './error_box.js';
import {ProgramCaption, TForm1} from './form1.js';

const MuellerLyer = {
  seams: {draw: null},
  engine: null,
  form: null,
  errorBox: null,
  firstTrialShownMs: null,
  ready: null,

  // Builds the window anew with its defaults and runs its first trial.
  restart() {
    this.form?.element.remove();
    document.getElementById('Closed').hidden = true;
    this.form = new TForm1(this.engine, this.seams, this.errorBox, () => this.close());
    document.getElementById('Screen').append(this.form.element);
    this.form.placeImages();
    this.form.onEvent(this.form.FormCreate);
  },

  // A page cannot close itself: the window goes, and the page says that the
  // session has ended and offers to start again.
  close() {
    this.form.element.remove();
    this.form = null;
    const closed = document.getElementById('Closed');
    closed.hidden = false;
    document.getElementById('StartAgain').focus();
  },
};

// The images follow every change of the device-pixel ratio: browser zoom,
// or the window moved to another screen.
function followPixelRatio() {
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
    MuellerLyer.form?.placeImages();
    followPixelRatio();
  }, {once: true});
}

MuellerLyer.ready = (async () => {
  document.title = ProgramCaption;
  MuellerLyer.errorBox = new ErrorBox();
  MuellerLyer.engine = await PageEngine.load();
  document.addEventListener('keydown', event => {
    if (!MuellerLyer.errorBox.isOpen)
      MuellerLyer.form?.keyDown(event);
  });
  document.getElementById('StartAgain').addEventListener('click', () => MuellerLyer.restart());
  // The ratio can settle after the resize that zoom brings: once more on
  // the next frame.
  window.addEventListener('resize', () => {
    MuellerLyer.form?.placeImages();
    requestAnimationFrame(() => MuellerLyer.form?.placeImages());
  });
  followPixelRatio();
  MuellerLyer.restart();
  await new Promise(resolve => requestAnimationFrame(resolve));
  MuellerLyer.firstTrialShownMs = performance.now();
})();
window.MuellerLyer = MuellerLyer;
