// The plugin's figure parameters, read from the window's settings table
// (window_description/form1.json, "settings"): one for each setting that draws the
// figures, the test figure's and the comparison's height, named by its
// script name with "_" for "-". A setting with words is a choice among
// them; any other is an integer, which the engine takes as the text of the
// window's field (Edit1 .. Edit13) or as one of the choices it is given
// besides (engine.setFields). The comparison's length is what the observer
// adjusts, from one of the start lengths (the "trial" settings). The
// defaults, converted by the engine as the window converts its fields, are
// written when the plugin is built (window_defaults.js); the documentation
// of each parameter is written from the same rows (declarations.js).

import {ParameterType} from 'jspsych';
import Form1 from '../window_description/form1.json';

// The setting that the observer adjusts.
const Adjusted = 'ComparisonLength';

const FieldControl = /^Edit(\d+)$/;

// The engine's name of a choice: the setting's, from a small letter.
const choiceName = setting => setting.charAt(0).toLowerCase() + setting.slice(1);

// Each figure parameter in the table's order: its name, its row, and where
// the engine takes it: field (the number of its Edit) or choice.
export const FigureSettings = Form1.settings
  .filter(row => (row.group === 'figure' || row.group === 'comparison') && row.setting !== Adjusted)
  .map(row => {
    const field = FieldControl.exec(row.control);
    return {
      name: row.script.replaceAll('-', '_'),
      row,
      ...(field ? {field: Number(field[1])} : {choice: choiceName(row.setting)}),
    };
  });

// The window's fields in their order, Edit1 .. EditN, with their texts.
export const FieldDefaults = Form1.settings
  .filter(row => FieldControl.test(row.control))
  .sort((a, b) => Number(FieldControl.exec(a.control)[1]) - Number(FieldControl.exec(b.control)[1]))
  .map(row => row.default);

// The fields of the comparison's start lengths, in the table's order.
export const StartLengthFields = Form1.settings
  .filter(row => row.group === 'trial')
  .map(row => Number(FieldControl.exec(row.control)[1]));

// The engine's name of the adjusted length among its choices.
export const AdjustedChoice = choiceName(Adjusted);

// The parameters' entries in info.parameters, with the defaults given
// ({name: value}). The integers are declared FLOAT, not INT: jsPsych
// truncates an INT parameter before the plugin sees it (1.5 would draw as
// 1, "abc" as NaN), and a value that is not an integer must stop the trial
// instead (parameter_checks.js).
export function figureParameters(defaults) {
  return Object.fromEntries(FigureSettings.map(({name, row}) => [name, row.words
    ? {type: ParameterType.SELECT, options: row.words, default: defaults[name]}
    : {type: ParameterType.FLOAT, default: defaults[name]}]));
}

// Their entries in info.data: each as the trial used it.
export function figureData() {
  return Object.fromEntries(FigureSettings.map(({name, row}) => [name, {
    type: row.words ? ParameterType.STRING : ParameterType.INT,
  }]));
}
