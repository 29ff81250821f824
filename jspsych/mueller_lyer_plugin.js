// The adjustment trial as a jsPsych 8 plugin: the test figure and the
// comparison, drawn by the engine exactly as the desktop window draws them,
// shown exactly or hidden behind a notice; the participant lengthens and
// shortens the comparison one pixel at a time with keys or buttons and
// settles it with a finish key or "done"; the trial records the length, each
// step with its time, and what was seen and how the answer was given.

import {missingFeature} from '../web/browser_support.js';
import {PageEngine} from '../web/engine.js';
import {touchScreen} from '../web/exact_images.js';
import {AdjustmentDisplay, showsButtons} from './adjustment_display.js';
import {AdjustmentResponses} from './adjustment_responses.js';
import {PluginName, checkedLanguage, checkedSettings} from './parameter_checks.js';
import {AdjustedControl, FigureSettings, WindowValues, isText} from './parameter_table.js';
import {info} from './plugin_info.js';
import {simulatedTrial} from './simulated_trial.js';
import {trialTexts} from './trial_texts.js';
import {watchRemoval} from './trial_removal.js';
import {ViewingRecord} from './viewing_record.js';
import {warnOfMissingViewportTag} from './viewport_warning.js';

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
  return message;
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
    const prepared = await this.prepare(displayElement, trial);
    return prepared && this.show(displayElement, trial, prepared, null, onLoad);
  }

  // The engine, once loaded, and the trial's checked settings; in a
  // browser that cannot run the trial, its message in the display and an
  // error that ends the study; null if jsPsych ended the trial while the
  // engine loaded.
  async prepare(displayElement, trial) {
    const language = checkedLanguage(trial);
    const texts = trialTexts(trial, language);
    const missing = missingFeature('en');
    let engine = null;
    let failure = missing;
    if (missing === null) {
      // Settled (loaded or failed) already, or not: a promise settled
      // before comes first in a race.
      const settled = engineLoaded.then(() => true, () => true);
      const loading = await Promise.race([settled, false]) ? null
        : showMessage(displayElement, 'mueller-lyer-loading', texts.loading_message, language, 'status');
      try {
        engine = await engineLoaded;
      } catch (error) {
        failure = `WebAssembly (${error?.message ?? error})`;
      }
      if (loading !== null && !loading.isConnected)
        return null;
    }
    if (failure !== null) {
      showMessage(displayElement, 'mueller-lyer-unsupported', texts.unsupported_message, language, 'alert');
      throw new Error(`The "${PluginName}" plugin cannot run in this browser: it lacks ${failure}.`);
    }
    const caseSensitive = this.jsPsych.getInitSettings().case_sensitive_responses;
    const sameKey = (a, b) => (caseSensitive ? a === b : a.toLowerCase() === b.toLowerCase());
    const settings = checkedSettings(engine, trial, sameKey);
    const keys = {adjust: [settings.longerKey, settings.shorterKey], finish: settings.finishKeys, caseSensitive};
    const withButtons = showsButtons(settings.buttons);
    return {engine, language, sameKey, settings, withButtons,
            texts: trialTexts(trial, language, {keys, withButtons})};
  }

  // The trial's display in jsPsych's, the images drawn at their start;
  // onChange as AdjustmentDisplay's.
  display(displayElement, {engine, language, withButtons, texts}, onChange) {
    return new AdjustmentDisplay({
      displayElement, container: this.jsPsych.getDisplayContainerElement(), engine, texts, language, withButtons,
      onChange,
    });
  }

  // The trial, from the start length given (a simulation's) or one drawn.
  // It ends at a finish key or "done", when the images have stayed hidden
  // for hidden_timeout_ms, or when jsPsych empties its display (the study
  // aborted it), which leaves nothing of it behind.
  async show(displayElement, trial, prepared, givenStart, onLoad) {
    const {engine, sameKey, settings} = prepared;
    const startLength = givenStart ?? settings.startLengths[
      this.jsPsych.randomization.randomInt(0, settings.startLengths.length - 1)];
    warnOfMissingViewportTag();

    let end = null;
    const ended = new Promise(resolve => { end = resolve; });
    const seen = new ViewingRecord();
    let hiddenTimer = 0;
    // A timer can come a little early by performance.now()'s clock: the
    // trial ends only once the stretch has lasted its time.
    const hiddenTimeout = () => {
      const left = settings.hiddenTimeoutMs - seen.hiddenFor(performance.now());
      if (left > 0)
        hiddenTimer = setTimeout(hiddenTimeout, left);
      else
        end({endedBy: 'hidden_timeout', rt: null, device: null});
    };
    const display = this.display(displayElement, prepared, block => {
      seen.change(block, performance.now());
      clearTimeout(hiddenTimer);
      if (block === 0 && settings.hiddenTimeoutMs !== null)
        hiddenTimer = setTimeout(hiddenTimeout, settings.hiddenTimeoutMs);
    });
    const stopWatching = watchRemoval(displayElement, display.element, () => end(null));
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
      onFinish: device => end({endedBy: 'response', rt: seen.since(performance.now()), device}),
    });
    const outcome = await ended;
    const now = performance.now();
    responses.stop();
    clearTimeout(hiddenTimer);
    stopWatching();
    const block = seen.block;
    const layout = display.layout;
    display.remove();
    if (outcome === null)
      return undefined;

    return {
      final_length: length,
      start_length: startLength,
      adjustments: steps.lengths.length,
      rt: outcome.rt,
      difference: length - settings.integers.main_length,
      steps,
      device_pixel_ratio: window.devicePixelRatio,
      pixel_block: block,
      layout,
      hidden_ms: seen.hiddenMs(now),
      response_device: outcome.device,
      ended_by: outcome.endedBy,
      ...usedSettings(settings),
    };
  }

  // What a trial would show on this screen now: its display laid out and
  // taken away at once, before the browser paints it.
  screenChoice(displayElement, prepared) {
    const display = this.display(displayElement, prepared, () => {});
    const choice = {block: display.exact.block, layout: display.layout, cause: display.notice.element.dataset.cause,
                    device: prepared.withButtons && touchScreen() ? 'touch' : 'keyboard'};
    display.remove();
    return choice;
  }

  // jsPsych's simulation: "data-only" gives plausible data at once, with
  // what a real trial would show on this screen; "visual" runs the trial
  // from the simulated start length and presses its keys at the simulated
  // times.
  async simulate(trial, mode, options, onLoad) {
    const displayElement = this.jsPsych.getDisplayElement();
    const prepared = await this.prepare(displayElement, trial);
    if (prepared === null)
      return undefined;
    const screen = mode === 'data-only' ? this.screenChoice(displayElement, prepared) : null;
    const {data, keys} = simulatedTrial(this.jsPsych, prepared.settings, options?.data ?? {}, screen);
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
