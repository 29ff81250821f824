// The error box: a modal dialog with the program's title, the stop icon, the
// failure's text and one OK button. While it is up the window takes no
// input. Reports that come while it is up (a trial can fail twice) wait
// their turn: OK shows the next one in the same box, which stays up between
// them, so that no key reaches the window in between; when the last is
// dismissed, the focus returns at once to the control that had it, or to
// the one the program has made active meanwhile.

import {focusControl} from './controls.js';

export class ErrorBox {
  constructor() {
    this.dialog = document.getElementById('ErrorBox');
    this.title = document.getElementById('ErrorBoxTitle');
    this.text = document.getElementById('ErrorBoxText');
    this.waiting = [];
    this.returnTo = null;
    // OK (the form's submission) and Escape (the dialog's cancel) dismiss
    // the report shown; neither lets the browser close the box on its own.
    const dismiss = event => {
      event.preventDefault();
      this.dismiss();
    };
    this.dialog.querySelector('form').addEventListener('submit', dismiss);
    this.dialog.addEventListener('cancel', dismiss);
  }

  get isOpen() {
    return this.dialog.open;
  }

  show(title, text) {
    this.waiting.push({title, text});
    if (this.isOpen)
      return;
    this.returnTo = document.activeElement;
    this.showNext();
    this.dialog.showModal();
    document.getElementById('ErrorBoxOK').focus();
  }

  // Where the focus goes once the last box is dismissed.
  activateAfterwards(control) {
    this.returnTo = control;
  }

  showNext() {
    const report = this.waiting.shift();
    this.title.textContent = report.title;
    this.text.textContent = report.text;
  }

  dismiss() {
    if (this.waiting.length > 0) {
      this.showNext();
      return;
    }
    this.dialog.close();
    if (this.returnTo?.isConnected)
      focusControl(this.returnTo);
  }
}
