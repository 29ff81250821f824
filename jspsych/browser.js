// The plugin for a <script> tag after jsPsych's own script: it defines the
// global jsPsychMuellerLyer, as jsPsych's own plugins do.

import MuellerLyerPlugin from './mueller_lyer_plugin.js';

globalThis.jsPsychMuellerLyer = MuellerLyerPlugin;
