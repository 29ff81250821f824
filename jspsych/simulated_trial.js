// The data of a simulated trial, as jsPsych's simulation modes ask of a
// plugin: a participant who starts from a start length drawn as in a real
// trial, steps one pixel at a time towards a length near the main line's,
// and finishes with the first finish key, on the screen as a real trial
// would use it. What the study gives in simulation_options.data stands
// instead of what would be drawn.

import {PluginName} from './parameter_checks.js';

// Steps beyond this are left out: a simulated participant gives up on a
// comparison thousands of pixels away, where a real one would hold the key
// for minutes.
const MostSteps = 1000;

// A length drawn near the main line's stays inside the 32-bit range:
// clamped at its ends, not wrapped around them.
const clampTo32Bits = value => Math.max(-2147483648, Math.min(2147483647, value));

// Where a real trial could not show its figures, its participant could do
// nothing: the trial ends when hidden_timeout_ms have passed, or never.
const HiddenCauses = {
  pinch: 'the page is zoomed in', fitted: 'the page is shrunk to fit the screen (it has no viewport tag)',
  zoom: 'the browser\'s zoom is not 100 %', small: 'the window is too small',
};

// settings: the trial's checked settings (parameter_checks.js); given:
// simulation_options.data or {}; screen: what a real trial would show on
// this screen {block, layout, cause, device} (data-only), or null when the
// trial is run (visual). Gives the trial's data before jsPsych merges
// `given` in, and the keys that would be pressed.
export function simulatedTrial(jsPsych, settings, given, screen) {
  const random = jsPsych.randomization;
  const start = given.start_length ?? settings.startLengths[random.randomInt(0, settings.startLengths.length - 1)];
  const ratio = window.devicePixelRatio || 1;
  if (screen?.block === 0)
    return {data: hiddenTrial(settings, start, ratio, screen), keys: null};
  const main = settings.integers.main_length;
  let final = given.final_length ??
    clampTo32Bits(main + Math.round(random.sampleNormal(0, Math.max(1, Math.abs(main) * 0.04))));
  if (Math.abs(final - start) > MostSteps)
    final = start + Math.sign(final - start) * MostSteps;
  const count = Math.abs(final - start);
  const increment = Math.sign(final - start);
  // About 100 ms a step, as a held key repeats, after a second of looking.
  const rt = given.rt ?? Math.round(random.sampleExGaussian(1000 + 100 * count, 150, 1 / 300, true));
  const steps = {lengths: [], times: []};
  for (let step = 1; step <= count; ++step) {
    steps.lengths.push(start + increment * step);
    steps.times.push(Math.round(rt * step / (count + 1)));
  }
  return {
    data: {
      final_length: final,
      start_length: start,
      adjustments: count,
      rt,
      difference: final - main,
      steps,
      device_pixel_ratio: ratio,
      pixel_block: screen?.block ?? null,
      layout: screen?.layout ?? null,
      hidden_ms: 0,
      response_device: screen?.device ?? 'keyboard',
      ended_by: 'response',
    },
    keys: {step: increment > 0 ? settings.longerKey : settings.shorterKey, finish: settings.finishKeys[0]},
  };
}

// A trial whose figures stay hidden: it ends by its time limit, as a real
// one would; without one a real trial would wait for ever, and so the
// simulation fails, saying why.
function hiddenTrial(settings, start, ratio, screen) {
  if (settings.hiddenTimeoutMs === null) {
    throw new Error(`A simulated "${PluginName}" trial cannot show its figures on this screen (${HiddenCauses[screen.cause]}), ` +
      'and a real trial would wait until they can be shown: make the window larger or set the zoom to 100 %, or ' +
      'set hidden_timeout_ms.');
  }
  return {
    final_length: start,
    start_length: start,
    adjustments: 0,
    rt: null,
    difference: start - settings.integers.main_length,
    steps: {lengths: [], times: []},
    device_pixel_ratio: ratio,
    pixel_block: 0,
    layout: null,
    hidden_ms: Math.round(settings.hiddenTimeoutMs),
    response_device: null,
    ended_by: 'hidden_timeout',
  };
}
