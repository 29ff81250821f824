// The plugin's figure parameters, read from the window's settings table
// (window_description/form1.json, "settings"): one for each setting that draws the
// figures, the test figure's and the comparison's height, named by its
// script name with "_" for "-". A setting with words is a choice among
// them; any other is an integer, which the engine takes under the name of
// its control (engine.setFields): as the text of a window's field where the
// window's default is a text, as a number otherwise. The comparison's
// length is what the observer
// adjusts, from one of the start lengths (the "trial" settings). The
// defaults, converted by the engine as the window converts its fields, are
// written when the plugin is built (window_defaults.js); the documentation
// of each parameter is written from the same rows (declarations.js).

import {ParameterType} from 'jspsych';
import Form1 from '../window_description/form1.json';

// The setting that the observer adjusts.
const Adjusted = 'ComparisonLength';

// Each figure parameter in the table's order: its name and its row.
export const FigureSettings = Form1.settings
  .filter(row => (row.group === 'figure' || row.group === 'comparison') && row.setting !== Adjusted)
  .map(row => ({name: row.script.replaceAll('-', '_'), row}));

// Whether the engine takes a setting as a field's text: the window's
// default of a field is its text, of a choice or a spin edit a number.
export const isText = row => typeof row.default === 'string';

// Every setting at the window's default, by the name of its control, as
// the engine takes them.
export const WindowValues = Object.fromEntries(Form1.settings.map(row => [row.control, row.default]));

// The rows of the comparison's start lengths, in the table's order.
export const StartLengthSettings = Form1.settings.filter(row => row.group === 'trial');

// The control of the adjusted length.
export const AdjustedControl = Form1.settings.find(row => row.setting === Adjusted).control;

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
