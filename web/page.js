// Start-up of the page: load the engine, build the window and run its first
// trial; closing and starting again. window.MuellerLyer gives tests and
// users' own scripts the window (form), a seam for the trials' random draw
// (seams.draw: a function giving 0 or 1), restart(), and the time from
// opening the page to the first trial on screen (firstTrialShownMs).

import {missingFeature} from './browser_support.js';
import {PageEngine} from './engine.js';
import {ErrorBox} from './error_box.js';
import {TForm1} from './form1.js';

const MuellerLyer = {
  seams: {draw: null},
  engine: null,
  form: null,
  errorBox: null,
  firstTrialShownMs: null,
  ready: null,

  // Builds the window anew with its defaults and runs its first trial.
  restart() {
    this.form?.dispose();
    document.getElementById('Closed').hidden = true;
    this.form = new TForm1({engine: this.engine, seams: this.seams, errorBox: this.errorBox,
                            onClose: () => this.close(), parent: document.getElementById('Screen')});
    this.form.onEvent(this.form.FormCreate);
  },

  // A page cannot close itself: the window goes, and the page says that the
  // session has ended and offers to start again.
  close() {
    this.form.dispose();
    this.form = null;
    const closed = document.getElementById('Closed');
    closed.hidden = false;
    document.getElementById('StartAgain').focus();
  },
};

// Instead of the loading line, the window or a plain word on what the
// browser lacks.
function showUnsupported(missing) {
  document.getElementById('Loading').hidden = true;
  document.getElementById('Missing').textContent = missing;
  document.getElementById('Unsupported').hidden = false;
}

async function loadEngine() {
  const missing = missingFeature();
  if (missing) {
    showUnsupported(missing);
    throw new Error(`this browser lacks ${missing}`);
  }
  try {
    return await PageEngine.load();
  } catch (failure) {
    // WebAssembly there but not compiling (turned off, or out of memory).
    showUnsupported(`WebAssembly (${failure?.message ?? failure})`);
    throw failure;
  }
}

MuellerLyer.ready = (async () => {
  MuellerLyer.errorBox = new ErrorBox();
  MuellerLyer.engine = await loadEngine();
  document.getElementById('Loading').hidden = true;
  document.addEventListener('keydown', event => {
    if (!MuellerLyer.errorBox.isOpen)
      MuellerLyer.form?.keyDown(event);
  });
  document.getElementById('StartAgain').addEventListener('click', () => MuellerLyer.restart());
  MuellerLyer.restart();
  await new Promise(resolve => requestAnimationFrame(resolve));
  MuellerLyer.firstTrialShownMs = performance.now();
})();
window.MuellerLyer = MuellerLyer;
