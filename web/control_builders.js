// The builder of each kind of control in the layout's rows.

import {createBitBtn, createButton, createEdit, createImage, createLabel, createRadioGroup} from './controls.js';
import {SpinEdit} from './spin_edit.js';

export const ControlBuilders = {
  label: createLabel,
  image: createImage,
  edit: createEdit,
  spinEdit: row => new SpinEdit(row),
  radioGroup: createRadioGroup,
  button: createButton,
  bitBtn: createBitBtn,
};
