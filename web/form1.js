// The experiment window on the page: its controls from the layout, its event
// handlers, the trial cycle, saving and closing. Every drawing reads the
// fields afresh and goes through the engine; a handler's failure ends it
// where it occurs and is reported in one place, onEvent.

import {ControlBuilders} from './control_builders.js';
import {focusControl} from './controls.js';
import {Failure} from './engine.js';
import {ExactImages, ExactNotice, NoticeTexts} from './exact_images.js';
import Form1 from '../window_description/form1.json';
import {SpinEdit} from './spin_edit.js';

// The error box's title: the page's file name without its folder, cut
// before its first ".", every character after the first in lower case, as
// the desktop window titles it after its program file.
function programTitle(path) {
  const file = decodeURIComponent(path.slice(path.lastIndexOf('/') + 1));
  const name = file.split('.')[0];
  return name.charAt(0) + name.slice(1).toLowerCase();
}

// The description's controls by name.
const Rows = Object.fromEntries(Form1.controls.map(row => [row.name, row]));

export class TForm1 {
  // Builds the window inside `parent`, with the defaults in place and no
  // trial run yet.
  constructor({engine, seams, errorBox, onClose, parent}) {
    this.engine = engine;
    this.seams = seams;
    this.errorBox = errorBox;
    this.onClose = onClose;
    this.element = document.createElement('div');
    this.element.id = 'Form1';
    this.tabOrder = [];
    this.createControls();
    parent.append(this.element);
    this.images = new ExactImages([this.Image1, this.Image2], this.imageNotice);
    this.connectEvents();
  }

  // Removes the window from the page, with every listener and timer it
  // added outside its own elements.
  dispose() {
    this.images.dispose();
    this.SpinEdit1.dispose();
    this.SpinEdit2.dispose();
    this.element.remove();
  }

  // Every control from its row, each under its name, with the defaults in
  // place before any handler is attached.
  createControls() {
    const tabbed = [];
    const [width, height] = Form1.window.clientSize;
    Object.assign(this.element.style, {width: `${width}px`, height: `${height}px`});
    for (const row of Form1.controls) {
      const control = ControlBuilders[row.kind](row);
      this.element.append(control.element ?? control);
      this[row.name] = row.kind === 'image' ? control.querySelector('canvas') : control;
      if (row.tab !== undefined)
        tabbed.push({tab: row.tab, name: row.name});
    }
    this.tabOrder = tabbed.sort((a, b) => a.tab - b.tab).map(entry => entry.name);
    this.imageNotice = this.createImageNotice();
    for (const setting of Form1.settings) {
      const control = this[setting.control];
      if (control.tagName === 'FIELDSET')
        this.setItemIndex(control, setting.default);
      else
        (control.input ?? control).value = String(setting.default);
    }
    for (const spinEdit of [this.SpinEdit1, this.SpinEdit2])
      spinEdit.toInteger = text => this.engine.toInteger(text);
  }

  // Over both images, in their stead when they cannot be shown exactly.
  createImageNotice() {
    const notice = new ExactNotice(NoticeTexts.ja, 'ja');
    notice.element.id = 'ImageNotice';
    const [first, last] = ['Image1', 'Image2'].map(name => Form1.controls.find(row => row.name === name).bounds);
    Object.assign(notice.element.style, {
      left: `${first[0]}px`, top: `${first[1]}px`,
      width: `${last[0] + last[2] - first[0]}px`, height: `${Math.max(first[3], last[3])}px`,
    });
    this.element.append(notice.element);
    return notice;
  }

  // Each control's events run the handlers that the description names for
  // them: a button's click and a radio group's new choice (onClick), every
  // change of a field's or a spin edit's text (onChange). The close button
  // closes, as its kind does.
  connectEvents() {
    const handler = (row, name) => {
      if (typeof this[name] !== 'function')
        throw new Error(`the window's description has ${row.name} run ${name}, which the page does not have`);
      return () => this.onEvent(this[name]);
    };
    for (const row of Form1.controls) {
      const control = this[row.name];
      if (row.onClick)
        control.addEventListener(row.kind === 'radioGroup' ? 'change' : 'click', handler(row, row.onClick));
      if (row.onChange && control instanceof SpinEdit)
        control.onChange = handler(row, row.onChange);
      else if (row.onChange)
        control.addEventListener('input', handler(row, row.onChange));
      if (row.kind === 'bitBtn')
        control.addEventListener('click', () => this.onClose());
    }
  }

  // The event handlers, named as the desktop window's.
  FormCreate() {
    this.StartTrial();
  }

  Button1Click() {
    this.StartTrial();
  }

  RadioGroup1Click() {
    this.Button1Click();
  }

  RadioGroup2Click() {
    this.Button1Click();
  }

  SpinEdit1Change() {
    this.Button2Click();
  }

  SpinEdit2Change() {
    this.Button2Click();
  }

  Button2Click() {
    this.drawComparison();
  }

  Button3Click() {
    this.SaveTestStimulus();
  }

  // One trial: a random start length for the comparison, both figures drawn
  // from the current settings, and the observer's keys on the comparison.
  StartTrial() {
    const startLength = this.drawStartLength() === 0 ? this.Edit4 : this.Edit13;
    // When this changes SpinEdit1's text, its change event draws the
    // comparison inside the assignment, and reports its own failure there.
    this.SpinEdit1.value = this.engine.toInteger(startLength.value);
    this.drawTestFigure();
    this.drawComparison();
    this.activateControl(this.SpinEdit1.input);
  }

  // Any generator with two equally likely outcomes serves.
  drawStartLength() {
    return this.seams.draw ? this.seams.draw() : (Math.random() < 0.5 ? 0 : 1);
  }

  // The test figure as it stands, offered as a download: a page cannot write
  // to a path, so the file takes the last part of the save path as its name.
  SaveTestStimulus() {
    const name = this.engine.downloadName(this.Edit3.value);
    const file = new Blob([this.engine.testFigureBmp()], {type: 'image/bmp'});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    this.activateControl(this.Button1);
  }

  // A drawing leaves its image as far as it got (white when a field fails)
  // and shows it, failed or not.
  drawTestFigure() {
    this.passFields();
    let drawn = false;
    try {
      this.engine.drawTestFigure();
      drawn = true;
    } finally {
      this.paint(this.Image1, 0);
      this.describeImage(this.Image1, drawn);
    }
  }

  drawComparison() {
    this.passFields();
    let drawn = false;
    try {
      this.engine.drawComparison();
      drawn = true;
    } finally {
      this.paint(this.Image2, 1);
      this.describeImage(this.Image2, drawn);
    }
  }

  // An image's text alternative: its heading, then each choice and field
  // that the description names for it, as the window captions it, with the
  // value it now holds.
  describeImage(canvas, drawn) {
    const {labels: [heading], description} = Rows[canvas.id];
    const phrases = description.map(name => {
      const row = Rows[name];
      if (row.kind === 'radioGroup')
        return `${row.caption} ${row.items[this.itemIndex(this[name])]}`;
      const value = (this[name].input ?? this[name]).value;
      return [...row.labels.map(label => Rows[label].caption), value, Rows[row.unit].caption].join(' ');
    });
    canvas.setAttribute('aria-label', `${Rows[heading].caption}: ${phrases.join('、')}${drawn ? '' : '（描けません）'}`);
  }

  // Every setting's control as it stands: a field's text, a radio group's
  // item index, a spin edit's value.
  passFields() {
    this.engine.setFields(Object.fromEntries(Form1.settings.map(({control}) => [control, this.settingValue(control)])));
  }

  settingValue(name) {
    const control = this[name];
    if (control instanceof SpinEdit)
      return control.value;
    return control.tagName === 'FIELDSET' ? this.itemIndex(control) : control.value;
  }

  // Puts the rows that changed on the canvas.
  paint(canvas, image) {
    const {data, from, to} = this.engine.updatedImage(image);
    this.images.paint(canvas, data, from, to);
  }

  itemIndex(group) {
    return Number(group.querySelector('input:checked').value);
  }

  setItemIndex(group, index) {
    group.querySelectorAll('input')[index].checked = true;
  }

  // Gives the control the focus, which selects a field's text; while the
  // error box is up, the focus goes there when it is dismissed.
  activateControl(control) {
    if (this.errorBox.isOpen)
      this.errorBox.activateAfterwards(control);
    else if (document.activeElement !== control)
      focusControl(control);
  }

  // The edge of every event: runs its handler and reports its failure.
  onEvent(handler) {
    try {
      handler.call(this);
    } catch (failure) {
      this.reportFailure(failure instanceof Failure ? failure.report : String(failure?.message ?? failure));
    }
  }

  reportFailure(text) {
    // A held arrow button would go on stepping, and failing, behind the box.
    this.SpinEdit1.cancelPress();
    this.SpinEdit2.cancelPress();
    this.errorBox.show(programTitle(location.pathname), text);
  }

  // The control that a control of the tab order stands for: a radio group
  // is entered at its selected item; a hidden button never.
  focusTarget(name) {
    const control = this[name];
    if (control instanceof SpinEdit)
      return control.input;
    if (control.hidden)
      return null;
    if (control.tagName === 'FIELDSET')
      return control.querySelector('input:checked');
    return control;
  }

  // Tab and Shift+Tab move through the tab order, wrapping around.
  tab(backwards) {
    const focused = document.activeElement;
    const at = this.tabOrder.findIndex(name => this.focusTarget(name) === focused ||
                                       (this[name].tagName === 'FIELDSET' && this[name].contains(focused)));
    const count = this.tabOrder.length;
    for (let step = 1; step <= count; ++step) {
      const index = at < 0 ? (backwards ? count - step : step - 1)
                           : (at + (backwards ? -step : step) + count) % count;
      const target = this.focusTarget(this.tabOrder[index]);
      if (target) {
        focusControl(target);
        return;
      }
    }
  }

  // Keys of the whole window: Tab, and the access key of "閉じる(C)": Alt+C
  // from anywhere, the plain C on a button or a radio item, which take no
  // typed characters.
  keyDown(event) {
    // WebKitGTK names Shift+Tab's key 'Unidentified'; its code is Tab.
    if ((event.key === 'Tab' || event.code === 'Tab') && !event.altKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      this.tab(event.shiftKey);
      return;
    }
    const onButtonOrItem = event.target.tagName === 'BUTTON' ||
                           (event.target.tagName === 'INPUT' && event.target.type === 'radio');
    // The letter as typed; with Alt, some systems type another character,
    // so the key's place counts too.
    const isC = event.key.toLowerCase() === 'c' || (event.altKey && event.code === 'KeyC');
    if (isC && !event.ctrlKey && !event.metaKey && (event.altKey || onButtonOrItem)) {
      event.preventDefault();
      this.onClose();
    }
  }
}
