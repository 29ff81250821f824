// The error box: a modal dialog with the program's title, the stop icon, the
// failure's text and one OK button. While it is up the window takes no
// input. Reports that come while it is up (a trial can fail twice) wait
// their turn; when the last is dismissed, the focus returns to the control
// that had it, or to the one the program has made active meanwhile.

import {focusControl} from './controls.js';

export class ErrorBox {
  constructor() {
    this.dialog = document.getElementById('ErrorBox');
    this.title = document.getElementById('ErrorBoxTitle');
    this.text = document.getElementById('ErrorBoxText');
    this.waiting = [];
    this.returnTo = null;
    this.dialog.addEventListener('close', () => this.showNext());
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
  }

  // Where the focus goes once the last box is dismissed.
  activateAfterwards(control) {
    this.returnTo = control;
  }

  showNext() {
    const report = this.waiting.shift();
    if (report) {
      this.title.textContent = report.title;
      this.text.textContent = report.text;
      this.dialog.showModal();
      document.getElementById('ErrorBoxOK').focus();
    } else if (this.returnTo?.isConnected) {
      focusControl(this.returnTo);
    }
  }
}
