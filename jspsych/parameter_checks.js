// The checks of a trial's parameters, made before anything is shown. Each
// value is checked as the study wrote it; the first that is wrong stops the
// trial with an error that names the parameter and the value. A drawing
// parameter is an integer exactly when the engine converts its decimal text,
// as the window converts a field's text.

import {Failure} from '../web/engine.js';
import {ButtonChoices} from './adjustment_display.js';
import {FigureSettings} from './parameter_table.js';
import {Languages, TextParameters} from './trial_texts.js';

export const PluginName = 'mueller-lyer';

// A value as the study would have written it: a text in quotes, so that the
// number 150 and the text "150" differ.
function written(value) {
  if (typeof value === 'string')
    return JSON.stringify(value);
  if (Array.isArray(value))
    return `[${value.map(written).join(', ')}]`;
  if (value !== null && typeof value === 'object') {
    try {
      return JSON.stringify(value);
    } catch {
      return String(value);
    }
  }
  return String(value);
}

function fail(name, value, expected) {
  throw new Error(`The "${name}" parameter of the "${PluginName}" plugin must be ${expected}, not ${written(value)}.`);
}

function integer(engine, name, value) {
  if (typeof value === 'number') {
    try {
      return engine.toInteger(String(value));
    } catch (failure) {
      if (!(failure instanceof Failure))
        throw failure;
    }
  }
  fail(name, value, 'a 32-bit integer');
}

function choice(name, value, options) {
  const index = options.indexOf(value);
  if (index < 0)
    fail(name, value, `one of ${options.map(written).join(', ')}`);
  return index;
}

function keyList(name, value) {
  if (!Array.isArray(value) || value.some(key => typeof key !== 'string' || key === ''))
    fail(name, value, 'a list of key names');
  return value;
}

// The language of the page, as its root element's lang names it ("en-GB"
// is "en"), where it is one of the trial's; else the window's, Japanese.
function pageLanguage() {
  const [primary] = document.documentElement.lang.toLowerCase().split('-');
  return Languages.includes(primary) ? primary : Languages[0];
}

// The language of a trial, the page's unless the study sets one; checked
// first, as the trial speaks in it even where it cannot run.
export function checkedLanguage(trial) {
  if (trial.language === null)
    return pageLanguage();
  choice('language', trial.language, Languages);
  return trial.language;
}

// The drawing's settings, the start lengths, the keys, the buttons and the
// texts of a trial, or the error of its first wrong parameter. sameKey(a, b)
// compares two key names as jsPsych's keyboard listener will.
export function checkedSettings(engine, trial, sameKey) {
  const settings = {choices: {}, integers: {}, words: {}};
  for (const {name, row} of FigureSettings) {
    if (row.words) {
      settings.choices[name] = choice(name, trial[name], row.words);
      settings.words[name] = trial[name];
    } else {
      settings.integers[name] = integer(engine, name, trial[name]);
    }
  }

  if (!Array.isArray(trial.start_lengths) || trial.start_lengths.length === 0)
    fail('start_lengths', trial.start_lengths, 'a list of one or more 32-bit integers');
  settings.startLengths = trial.start_lengths.map((value, index) => integer(engine, `start_lengths[${index}]`, value));

  const adjustKeys = keyList('adjust_keys', trial.adjust_keys);
  if (adjustKeys.length !== 2 || sameKey(adjustKeys[0], adjustKeys[1]))
    fail('adjust_keys', adjustKeys, 'two different keys (longer, shorter)');
  const finishKeys = keyList('finish_keys', trial.finish_keys);
  if (finishKeys.length === 0 || finishKeys.some(key => adjustKeys.some(adjust => sameKey(key, adjust))))
    fail('finish_keys', finishKeys, 'one or more keys, none of them an adjust key');
  [settings.longerKey, settings.shorterKey] = adjustKeys;
  settings.finishKeys = finishKeys;

  choice('buttons', trial.buttons, ButtonChoices);
  settings.buttons = trial.buttons;
  const timeout = trial.hidden_timeout_ms;
  if (timeout !== null && !(typeof timeout === 'number' && timeout >= 0 && Number.isFinite(timeout)))
    fail('hidden_timeout_ms', timeout, 'a number of milliseconds, 0 or more, or null');
  settings.hiddenTimeoutMs = timeout;
  for (const name of TextParameters) {
    if (trial[name] !== null && typeof trial[name] !== 'string')
      fail(name, trial[name], 'a text or null');
  }
  return settings;
}
