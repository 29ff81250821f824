// The adjustment trial as a jsPsych plugin: the test figure and the
// comparison side by side, drawn by the engine exactly as the desktop window
// draws them; the observer lengthens and shortens the comparison one pixel
// at a time and settles it with a finish key; the trial records the length.

import {ParameterType} from 'jspsych';
import WindowDefaults from 'window_defaults.json';

import {PageEngine} from '../web/engine.js';
import Form1 from '../layout/form1.json';
import {AdjustmentDisplay} from './adjustment_display.js';
import {PluginName, checkedSettings} from './parameter_checks.js';
import {FieldCount, FinPlacements, IntegerParameters, Kinds} from './parameter_table.js';

// The engine is made once, when the plugin is loaded, and serves every
// trial: each trial passes it all its settings afresh and draws on canvases
// of its own.
const engineLoaded = PageEngine.load();

// The window's caption under its comparison.
const AdjustCaption = Form1.controls.find(row => row.name === 'Label7').caption;

// The drawing parameters are declared FLOAT, not INT: jsPsych truncates an
// INT parameter before the plugin sees it (1.5 would draw as 1, "abc" as
// NaN), and a value that is not an integer must stop the trial instead.
const integerParameters = Object.fromEntries(IntegerParameters.map(({name, description}) => [
  name, {type: ParameterType.FLOAT, default: WindowDefaults[name], description: `${description} Any 32-bit integer.`},
]));

const info = {
  name: PluginName,
  version: MUELLER_LYER_VERSION,
  parameters: {
    kind: {
      type: ParameterType.SELECT, options: Kinds, default: WindowDefaults.kind,
      description: 'The test figure: the inward or the outward figure alone, the two stacked, or the Brentano figure.',
    },
    fins: {
      type: ParameterType.SELECT, options: FinPlacements, default: WindowDefaults.fins,
      description: 'Where the single figures carry their fins; the stacked pair and the Brentano figure carry all.',
    },
    ...integerParameters,
    start_lengths: {
      type: ParameterType.FLOAT, array: true, default: WindowDefaults.start_lengths,
      description: 'The comparison\'s start lengths, one chosen at random for each trial; one alone fixes it.',
    },
    adjust_keys: {
      type: ParameterType.KEYS, array: true, default: ['ArrowUp', 'ArrowDown'],
      description: 'The keys that make the comparison one pixel longer and one pixel shorter; held, they repeat.',
    },
    finish_keys: {
      type: ParameterType.KEYS, array: true, default: ['Enter', ' '],
      description: 'The keys that settle the comparison\'s length and end the trial.',
    },
    prompt: {
      type: ParameterType.HTML_STRING, default: AdjustCaption,
      description: 'HTML shown under the two images; null shows nothing.',
    },
  },
  data: {
    final_length: {type: ParameterType.INT, description: 'The comparison\'s length when the trial ended, in pixels.'},
    start_length: {type: ParameterType.INT, description: 'The comparison\'s length at the start, in pixels.'},
    adjustments: {type: ParameterType.INT, description: 'The number of one-pixel steps taken, longer or shorter.'},
    rt: {type: ParameterType.INT, description: 'Milliseconds from the first drawing to the finish key.'},
    difference: {
      type: ParameterType.INT,
      description: 'final_length minus main_length: the illusion\'s size in pixels, not wrapped.',
    },
    kind: {type: ParameterType.STRING, description: 'The test figure, as used.'},
    fins: {type: ParameterType.STRING, description: 'The fin placement, as used.'},
    ...Object.fromEntries(IntegerParameters.map(({name}) => [
      name, {type: ParameterType.INT, description: `The parameter ${name}, as used.`},
    ])),
  },
};

// The field texts of a drawing: the window's, with the trial's settings.
function fieldTexts(integers) {
  const texts = [];
  for (let number = 1; number <= FieldCount; ++number)
    texts.push(Form1.settings.find(row => row.control === `Edit${number}`).default);
  for (const {name, field} of IntegerParameters) {
    if (field)
      texts[field - 1] = String(integers[name]);
  }
  return texts;
}

class MuellerLyerPlugin {
  static info = info;

  constructor(jsPsych) {
    this.jsPsych = jsPsych;
  }

  async trial(displayElement, trial, onLoad) {
    const engine = await engineLoaded;
    const caseSensitive = this.jsPsych.getInitSettings().case_sensitive_responses;
    const sameKey = (a, b) => (caseSensitive ? a === b : a.toLowerCase() === b.toLowerCase());
    const settings = checkedSettings(engine, trial, sameKey);

    const startLength = settings.startLengths[
      this.jsPsych.randomization.randomInt(0, settings.startLengths.length - 1)];
    const texts = fieldTexts(settings.integers);
    const choices = {
      figureKind: settings.figureKind,
      finPlacement: settings.finPlacement,
      comparisonLength: startLength,
      comparisonHeight: settings.integers.comparison_height,
    };
    const display = new AdjustmentDisplay(displayElement, engine, settings.prompt);
    engine.setFields(texts, choices);
    engine.drawTestFigure();
    display.paint(0);
    engine.drawComparison();
    display.paint(1);
    onLoad();

    const keyboard = this.jsPsych.pluginAPI;
    let adjustments = 0;
    const step = increment => {
      // The window's 32-bit arithmetic: past the largest length comes the
      // most negative.
      choices.comparisonLength = (choices.comparisonLength + increment) | 0;
      ++adjustments;
      engine.setFields(texts, choices);
      engine.drawComparison();
      display.paint(1);
    };
    const stepper = (key, increment) => keyboard.getKeyboardResponse({
      callback_function: () => step(increment),
      valid_responses: [key],
      persist: true,
      allow_held_key: true,
    });
    const listeners = [stepper(settings.longerKey, +1), stepper(settings.shorterKey, -1)];
    // Started after the first drawing, so its rt is counted from there; a
    // finish key still held from the trial before does not count.
    const {rt} = await new Promise(resolve => {
      listeners.push(keyboard.getKeyboardResponse({
        callback_function: resolve,
        valid_responses: settings.finishKeys,
        persist: false,
        allow_held_key: false,
      }));
    });
    listeners.forEach(listener => keyboard.cancelKeyboardResponse(listener));
    display.remove();

    return {
      final_length: choices.comparisonLength,
      start_length: startLength,
      adjustments,
      rt,
      difference: choices.comparisonLength - settings.integers.main_length,
      kind: Kinds[settings.figureKind],
      fins: FinPlacements[settings.finPlacement],
      ...settings.integers,
    };
  }
}

export default MuellerLyerPlugin;
