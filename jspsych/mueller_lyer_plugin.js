// The adjustment trial as a jsPsych 8 plugin: the test figure and the
// comparison, drawn by the engine exactly as the desktop window draws them,
// shown exactly or hidden behind a notice; the participant lengthens and
// shortens the comparison one pixel at a time with keys or buttons and
// settles it with a finish key or "done"; the trial records the length, each
// step with its time, and what was seen and how the answer was given.

import {missingFeature} from '../web/browser_support.js';
import {PageEngine} from '../web/engine.js';
import {AdjustmentDisplay, showsButtons} from './adjustment_display.js';
import {AdjustmentResponses} from './adjustment_responses.js';
import {PluginName, checkedLanguage, checkedSettings} from './parameter_checks.js';
import {AdjustedControl, FigureSettings, WindowValues, isText} from './parameter_table.js';
import {info} from './plugin_info.js';
import {simulatedTrial} from './simulated_trial.js';
import {trialTexts} from './trial_texts.js';
import {ViewingRecord} from './viewing_record.js';

// The engine is loaded once, with the plugin, and serves every trial: each
// trial passes it all its settings afresh and draws on canvases of its own.
// A browser that cannot load it is told at its first trial.
const engineLoaded = missingFeature('en') === null ? PageEngine.load() : null;
engineLoaded?.catch(() => {});

// What a drawing reads, by control: the window's settings, with the
// trial's.
function engineInput(settings, comparisonLength) {
  const values = {...WindowValues, [AdjustedControl]: comparisonLength};
  for (const {name, row} of FigureSettings) {
    const value = settings.choices[name] ?? settings.integers[name];
    values[row.control] = isText(row) ? String(value) : value;
  }
  return values;
}

// The figure's settings as a trial used them, for its data.
function usedSettings(settings) {
  return Object.fromEntries(FigureSettings.map(({name}) => [name, settings.words[name] ?? settings.integers[name]]));
}

// A message of the trial's own in the display, in the trial's language.
function showMessage(displayElement, className, text, language, role) {
  const message = document.createElement('p');
  message.className = className;
  message.lang = language;
  message.setAttribute('role', role);
  message.textContent = text;
  displayElement.replaceChildren(message);
}

class MuellerLyerPlugin {
  static info = info;

  constructor(jsPsych) {
    // jsPsych 7 would run the trial and wait for ever for a result that
    // jsPsych 8 takes from trial()'s promise.
    const version = typeof jsPsych?.version === 'function' ? jsPsych.version() : 'of another kind';
    if (!/^8\./.test(version))
      throw new Error(`The "${PluginName}" plugin needs jsPsych 8, not jsPsych ${version}.`);
    this.jsPsych = jsPsych;
  }

  async trial(displayElement, trial, onLoad) {
    return this.show(displayElement, trial, await this.prepare(displayElement, trial), null, onLoad);
  }

  // The engine, once loaded, and the trial's checked settings; in a
  // browser that cannot run the trial, its message in the display and an
  // error that ends the study.
  async prepare(displayElement, trial) {
    const language = checkedLanguage(trial);
    const texts = trialTexts(trial, false);
    const missing = missingFeature('en');
    let engine = null;
    let failure = missing;
    if (missing === null) {
      // Settled (loaded or failed) already, or not: a promise settled
      // before comes first in a race.
      const settled = engineLoaded.then(() => true, () => true);
      if (!await Promise.race([settled, false]))
        showMessage(displayElement, 'mueller-lyer-loading', texts.loading_message, language, 'status');
      try {
        engine = await engineLoaded;
      } catch (error) {
        failure = `WebAssembly (${error?.message ?? error})`;
      }
    }
    if (failure !== null) {
      showMessage(displayElement, 'mueller-lyer-unsupported', texts.unsupported_message, language, 'alert');
      throw new Error(`The "${PluginName}" plugin cannot run in this browser: it lacks ${failure}.`);
    }
    const caseSensitive = this.jsPsych.getInitSettings().case_sensitive_responses;
    const sameKey = (a, b) => (caseSensitive ? a === b : a.toLowerCase() === b.toLowerCase());
    return {engine, language, sameKey, settings: checkedSettings(engine, trial, sameKey)};
  }

  // The trial, from the start length given (a simulation's) or one drawn.
  async show(displayElement, trial, {engine, language, sameKey, settings}, givenStart, onLoad) {
    const startLength = givenStart ?? settings.startLengths[
      this.jsPsych.randomization.randomInt(0, settings.startLengths.length - 1)];
    const withButtons = showsButtons(settings.buttons);
    const texts = trialTexts(trial, withButtons);

    const seen = new ViewingRecord();
    const display = new AdjustmentDisplay({
      displayElement, container: this.jsPsych.getDisplayContainerElement(), engine, texts, language, withButtons,
      onChange: block => seen.change(block, performance.now()),
    });
    let length = startLength;
    const input = engineInput(settings, length);
    engine.setFields(input);
    engine.drawTestFigure();
    display.paint(0);
    engine.drawComparison();
    display.paint(1);
    seen.draw(performance.now());
    onLoad();

    const minimumRt = this.jsPsych.getInitSettings().minimum_valid_rt ?? 0;
    const steps = {lengths: [], times: []};
    const outcome = await new Promise(resolve => {
      const responses = new AdjustmentResponses({
        root: this.jsPsych.getDisplayContainerElement(),
        keys: {longer: settings.longerKey, shorter: settings.shorterKey, finish: settings.finishKeys},
        sameKey,
        buttons: display.buttons,
        accepting: () => seen.shown && seen.since(performance.now()) >= minimumRt,
        onStep: increment => {
          // The window's 32-bit arithmetic: past the largest length comes
          // the most negative.
          length = (length + increment) | 0;
          steps.lengths.push(length);
          steps.times.push(seen.since(performance.now()));
          input[AdjustedControl] = length;
          engine.setFields(input);
          engine.drawComparison();
          display.paint(1);
        },
        onFinish: device => {
          responses.stop();
          resolve({rt: seen.since(performance.now()), device});
        },
      });
    });
    const block = seen.block;
    display.remove();

    return {
      final_length: length,
      start_length: startLength,
      adjustments: steps.lengths.length,
      rt: outcome.rt,
      difference: length - settings.integers.main_length,
      steps,
      device_pixel_ratio: window.devicePixelRatio,
      pixel_block: block,
      hidden_ms: seen.hiddenMs(performance.now()),
      response_device: outcome.device,
      ...usedSettings(settings),
    };
  }

  // jsPsych's simulation: "data-only" gives plausible data at once;
  // "visual" runs the trial from the simulated start length and presses
  // its keys at the simulated times.
  async simulate(trial, mode, options, onLoad) {
    const displayElement = this.jsPsych.getDisplayElement();
    const prepared = await this.prepare(displayElement, trial);
    const {data, keys} = simulatedTrial(this.jsPsych, prepared.settings, options?.data ?? {});
    const api = this.jsPsych.pluginAPI;
    if (mode === 'data-only') {
      onLoad();
      const merged = api.mergeSimulationData({...data, ...usedSettings(prepared.settings)}, options);
      api.ensureSimulationDataConsistency(trial, merged);
      return merged;
    }
    return this.show(displayElement, trial, prepared, data.start_length, () => {
      onLoad();
      data.steps.times.forEach(time => api.pressKey(keys.step, time));
      api.pressKey(keys.finish, data.rt);
    });
  }
}

export default MuellerLyerPlugin;
