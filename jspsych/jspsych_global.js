// What the plugin imports from jsPsych, in the <script> build: the global
// that jsPsych's own script defines.

const jsPsych = globalThis.jsPsychModule;
if (jsPsych === undefined)
  throw new Error('jsPsychMuellerLyer needs jsPsych 8: load its script before this one.');

export const {ParameterType} = jsPsych;
