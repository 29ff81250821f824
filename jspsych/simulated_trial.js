// The data of a simulated trial, as jsPsych's simulation modes ask of a
// plugin: a participant who starts from a start length drawn as in a real
// trial, steps one pixel at a time towards a length near the main line's,
// and finishes with the first finish key. What the study gives in
// simulation_options.data stands instead of what would be drawn.

// Steps beyond this are left out: a simulated participant gives up on a
// comparison thousands of pixels away, where a real one would hold the key
// for minutes.
const MostSteps = 1000;

// A length drawn near the main line's stays inside the 32-bit range:
// clamped at its ends, not wrapped around them.
const clampTo32Bits = value => Math.max(-2147483648, Math.min(2147483647, value));

// settings: the trial's checked settings (parameter_checks.js); given:
// simulation_options.data or {}. Gives the trial's data before jsPsych
// merges `given` in, and the keys that would be pressed.
export function simulatedTrial(jsPsych, settings, given) {
  const random = jsPsych.randomization;
  const start = given.start_length ?? settings.startLengths[random.randomInt(0, settings.startLengths.length - 1)];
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
  const ratio = window.devicePixelRatio || 1;
  return {
    data: {
      final_length: final,
      start_length: start,
      adjustments: count,
      rt,
      difference: final - main,
      steps,
      device_pixel_ratio: ratio,
      pixel_block: Math.max(1, Math.floor(ratio + 1e-6)),
      hidden_ms: 0,
      response_device: 'keyboard',
    },
    keys: {step: increment > 0 ? settings.longerKey : settings.shorterKey, finish: settings.finishKeys[0]},
  };
}
