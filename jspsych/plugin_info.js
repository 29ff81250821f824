// The plugin's info: its parameters and the data it records, documented as
// jsPsych's own plugins document theirs. The figure's parameters and data
// come from the window's settings table (parameter_table.js), their
// defaults from the engine when the plugin is built (window_defaults.json),
// the citations from CITATION.cff (citations.json); the declarations and
// the package's README are written from this (declarations.js).

import {ParameterType} from 'jspsych';
import Citations from 'citations.json';
import WindowDefaults from 'window_defaults.json';

import {ButtonChoices, LayoutNames} from './adjustment_display.js';
import {PluginName} from './parameter_checks.js';
import {figureData, figureParameters} from './parameter_table.js';
import {ResponseDevices} from './adjustment_responses.js';
import {Languages} from './trial_texts.js';

// How a trial can end, as its data names it.
const EndReasons = ['response', 'hidden_timeout'];

export const info = {
  name: PluginName,
  version: MUELLER_LYER_VERSION,
  parameters: {
    ...figureParameters(WindowDefaults),
    /** The comparison's start lengths in pixels, one drawn at random for each trial (through jsPsych's
     * generator, so `jsPsych.randomization.setSeed` repeats the draws); one alone fixes it. */
    start_lengths: {type: ParameterType.FLOAT, array: true, default: WindowDefaults.start_lengths},
    /** The keys that make the comparison one pixel longer and one pixel shorter, as `KeyboardEvent.key`
     * names them; held, they repeat. */
    adjust_keys: {type: ParameterType.KEYS, array: true, default: ['ArrowUp', 'ArrowDown']},
    /** The keys that settle the comparison's length and end the trial. */
    finish_keys: {type: ParameterType.KEYS, array: true, default: ['Enter', ' ']},
    /** The buttons "shorter", "longer" and "done" under the images, for touch screens, mice and pens,
     * and from the keyboard (Tab, then Enter or the space bar): `"auto"` shows them where the primary
     * pointer is coarse (a touch screen), `"always"` or `"never"`. */
    buttons: {type: ParameterType.SELECT, options: ButtonChoices, default: 'auto'},
    /** The language of every text that the trial shows: `"ja"` (the desktop window's) or `"en"`; `null`
     * for the page's own (`<html lang>`) where it is one of them, Japanese where it is not. */
    language: {type: ParameterType.SELECT, options: Languages, default: null},
    /** HTML under the images; `null` for the language's, which names the study's adjust and finish keys
     * (and the buttons where they are shown; on a touch screen the buttons alone); `""` for none. */
    prompt: {type: ParameterType.HTML_STRING, default: null},
    /** Milliseconds for which the images may stay hidden behind the notice at a stretch before the trial
     * ends without a response (`ended_by` `"hidden_timeout"`); `null` for no limit, the trial then waits
     * until they can be shown. */
    hidden_timeout_ms: {type: ParameterType.FLOAT, default: null},
    /** The label of the button that makes the comparison one pixel longer; `null` for the language's. */
    longer_label: {type: ParameterType.STRING, default: null},
    /** The label of the button that makes the comparison one pixel shorter; `null` for the language's. */
    shorter_label: {type: ParameterType.STRING, default: null},
    /** The label of the button that ends the trial; `null` for the language's. */
    done_label: {type: ParameterType.STRING, default: null},
    /** The notice shown in the images' stead while they cannot be shown exactly: why, for every cause;
     * `null` for the language's, which names the cause found (browser zoom, a pinch, a page shrunk to fit
     * a phone, a window too small). */
    notice_why: {type: ParameterType.STRING, default: null},
    /** The notice's second paragraph: what to do, for every cause; `null` for the language's, which fits
     * the cause and the device (the zoom's reset key, or the browser's menu on a touch screen; undo the
     * pinch; a larger window, or the screen turned). */
    notice_what: {type: ParameterType.STRING, default: null},
    /** Shown while the drawing engine loads, if it has not loaded when the trial starts; `null` for the
     * language's. */
    loading_message: {type: ParameterType.STRING, default: null},
    /** Shown instead of the trial in a browser without WebAssembly or its exception handling, before the
     * study ends with an error; `null` for the language's. */
    unsupported_message: {type: ParameterType.STRING, default: null},
  },
  data: {
    /** The comparison's length when the trial ended, in pixels. */
    final_length: {type: ParameterType.INT},
    /** The comparison's length at the start, in pixels. */
    start_length: {type: ParameterType.INT},
    /** The number of one-pixel steps taken, longer and shorter together. */
    adjustments: {type: ParameterType.INT},
    /** Milliseconds from the moment both images were first shown to the finishing response; `null` when
     * the trial ended without one. */
    rt: {type: ParameterType.INT, nullable: true},
    /** `final_length` minus `main_length`: the illusion's size in pixels, not wrapped. */
    difference: {type: ParameterType.INT},
    /** Each one-pixel step in its order: the comparison's length after it (`lengths`) and its time in
     * milliseconds since both images were first shown (`times`), two lists of the same length. */
    steps: {
      type: ParameterType.COMPLEX,
      nested: {
        lengths: {type: ParameterType.INT, array: true},
        times: {type: ParameterType.INT, array: true},
      },
    },
    /** `window.devicePixelRatio` when the trial ended, as the browser reported it. */
    device_pixel_ratio: {type: ParameterType.FLOAT},
    /** The device pixels that each stimulus pixel took across and down when the trial ended (k of a k x k
     * block); 0 while the images were hidden. */
    pixel_block: {type: ParameterType.INT},
    /** How the images stood when the trial ended: `"side_by_side"` or `"stacked"` (one above the other);
     * `null` while they were hidden. */
    layout: {type: ParameterType.STRING, options: LayoutNames, nullable: true},
    /** Milliseconds during the trial when the images were hidden behind the notice, every stretch
     * together. */
    hidden_ms: {type: ParameterType.INT},
    /** What gave the finishing response: `"keyboard"`, `"mouse"`, `"touch"` or `"pen"`; `null` when the
     * trial ended without one. */
    response_device: {type: ParameterType.STRING, options: ResponseDevices, nullable: true},
    /** How the trial ended: `"response"` (a finish key or "done"), or `"hidden_timeout"` (the images stayed
     * hidden for `hidden_timeout_ms`). */
    ended_by: {type: ParameterType.STRING, options: EndReasons},
    ...figureData(),
  },
  citations: Citations,
};
