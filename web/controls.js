// The simple kinds of control of the window, each built from a row of the
// layout by one helper, with the behaviours the experiment relies on.

import {ImageSide} from './engine.js';
import Form1 from '../window_description/form1.json';

// A caption's "&" marks its access key, which is underlined, not shown.
function captionNodes(caption) {
  const at = caption.indexOf('&');
  if (at < 0 || at + 1 >= caption.length)
    return [document.createTextNode(caption)];
  const key = document.createElement('u');
  key.textContent = caption[at + 1];
  return [document.createTextNode(caption.slice(0, at)), key, document.createTextNode(caption.slice(at + 2))];
}

// Gives a control the keyboard focus as the program or the Tab key does: a
// field's whole text is then selected (selectOnEntry).
export function focusControl(element) {
  element.focus();
}

// Entering a field other than by a mouse press selects its whole text, so
// that typing replaces it; a mouse press leaves the caret where it fell.
function selectOnEntry(input) {
  let pressed = false;
  // A left press on a field without the focus gives it the focus at once.
  input.addEventListener('mousedown', event => {
    pressed = event.button === 0 && document.activeElement !== input;
  });
  input.addEventListener('focus', () => {
    if (!pressed)
      input.select();
    pressed = false;
  });
}

// A paste inserts the clipboard's plain text as one edit, as typing would,
// but past any filter of typed characters; the field then raises its change.
function pasteAsText(input, onPaste) {
  input.addEventListener('paste', event => {
    const text = event.clipboardData?.getData('text/plain');
    if (text === undefined)
      return;
    event.preventDefault();
    onPaste(true);
    try {
      if (!document.execCommand('insertText', false, text)) {
        input.setRangeText(text, input.selectionStart, input.selectionEnd, 'end');
        input.dispatchEvent(new Event('input'));
      }
    } finally {
      onPaste(false);
    }
  });
}

function placeControl(element, row) {
  const [left, top, width, height] = row.bounds;
  element.id = row.name;
  element.classList.add('control');
  Object.assign(element.style, {left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px`});
  if (row.font) {
    element.style.color = Form1.colours[row.font.colour];
    element.style.fontSize = `${row.font.height}px`;
  }
  element.hidden = row.visible === false;
  return element;
}

export function createLabel(row) {
  const label = placeControl(document.createElement('span'), row);
  label.classList.add('label');
  label.textContent = row.caption;
  return label;
}

// An image's place in the layout, with the canvas that shows its raster at
// whole device pixels (TForm1.placeImages).
export function createImage(row) {
  const place = placeControl(document.createElement('div'), row);
  place.removeAttribute('id');
  place.classList.add('imagePlace');
  const canvas = document.createElement('canvas');
  canvas.id = row.name;
  // Its text alternative follows each drawing (TForm1.describeImages).
  canvas.setAttribute('role', 'img');
  canvas.width = ImageSide;
  canvas.height = ImageSide;
  place.append(canvas);
  return place;
}

// onPaste(true) comes before a paste's text goes in, onPaste(false) after.
export function createEdit(row, onPaste = () => {}) {
  const input = placeControl(document.createElement('input'), row);
  input.type = 'text';
  // Named by its caption and its unit, as they stand beside it.
  if (row.labels)
    input.setAttribute('aria-labelledby', [...row.labels, row.unit].filter(Boolean).join(' '));
  input.spellcheck = false;
  input.autocomplete = 'off';
  selectOnEntry(input);
  pasteAsText(input, onPaste);
  return input;
}

export function createButton(row) {
  const button = placeControl(document.createElement('button'), row);
  button.type = 'button';
  const caption = document.createElement('span');
  caption.append(...captionNodes(row.caption));
  button.append(caption);
  return button;
}

// The close button: the close glyph left of its caption.
export function createBitBtn(row) {
  const button = createButton(row);
  button.classList.add('bitBtn');
  const glyph = document.createElement('span');
  glyph.className = 'closeGlyph';
  glyph.setAttribute('aria-hidden', 'true');
  button.prepend(glyph);
  button.setAttribute('aria-keyshortcuts', 'Alt+C');
  return button;
}

// A framed caption over one column of radio items, spread evenly over its
// height. The browser's own radio buttons give one tab stop at the selected
// item and a change only when another item is chosen; the arrow keys are
// the group's own, as WebKit's stop at the first and the last item: they
// move the focus and the selection to the next (Down, Right) or previous
// (Up, Left) item, wrapping around.
function moveInGroup(group, event) {
  const step = {ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1}[event.key];
  if (!step || event.altKey || event.ctrlKey || event.metaKey || event.target.type !== 'radio')
    return;
  event.preventDefault();
  const items = [...group.querySelectorAll('input')];
  const next = items[(items.indexOf(event.target) + step + items.length) % items.length];
  next.focus();
  next.checked = true;
  next.dispatchEvent(new Event('change', {bubbles: true}));
}

export function createRadioGroup(row) {
  const group = placeControl(document.createElement('fieldset'), row);
  group.classList.add('radioGroup');
  const legend = document.createElement('legend');
  legend.textContent = row.caption;
  group.append(legend);
  row.items.forEach((caption, index) => {
    const label = document.createElement('label');
    const item = document.createElement('input');
    item.type = 'radio';
    item.name = row.name;
    item.value = String(index);
    label.append(item, caption);
    group.append(label);
  });
  group.addEventListener('keydown', event => moveInGroup(group, event));
  return group;
}
