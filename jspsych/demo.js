// The demo study: instructions, then each test figure twice, once from each
// of the window's start lengths, in random order; at the end, the results by
// figure and their CSV file to download.

import jsPsychInstructions from '@jspsych/plugin-instructions';
import {initJsPsych} from 'jspsych';
import 'jspsych/css/jspsych.css';
import WindowDefaults from 'window_defaults.json';

import Form1 from '../window_description/form1.json';
import MuellerLyerPlugin from './mueller_lyer_plugin.js';

// The figures, as the plugin and as the window names them, in one order.
const KindSetting = Form1.settings.find(row => row.script === 'kind');
const Kinds = KindSetting.words;
const KindCaptions = Form1.controls.find(row => row.name === KindSetting.control).items;
const CsvFile = 'mueller-lyer.csv';

const jsPsych = initJsPsych({on_finish: () => showResults()});
// A global, as in a study written straight into a page: for the browser's
// console, and for the tests.
globalThis.jsPsych = jsPsych;

function adjustmentTrials() {
  return jsPsych.data.get().filter({trial_type: MuellerLyerPlugin.info.name});
}

// One row per figure: its trials, the mean length settled on and the mean
// difference from the main line.
function showResults() {
  const table = document.createElement('table');
  table.id = 'Results';
  const row = (cells, tag) => {
    const line = table.insertRow();
    for (const text of cells) {
      const cell = document.createElement(tag);
      cell.textContent = text;
      line.append(cell);
    }
  };
  row(['図形', '試行数', '調整後の長さ（平均）', '主線との差（平均）'], 'th');
  Kinds.forEach((kind, index) => {
    const trials = adjustmentTrials().filter({kind});
    if (trials.count() === 0)
      return;
    const mean = name => trials.select(name).mean().toFixed(1);
    row([KindCaptions[index], String(trials.count()), mean('final_length'), mean('difference')], 'td');
  });

  const save = document.createElement('button');
  save.id = 'SaveCsv';
  save.className = 'jspsych-btn';
  save.textContent = `結果を CSV で保存（${CsvFile}）`;
  save.addEventListener('click', () => adjustmentTrials().localSave('csv', CsvFile));

  const heading = document.createElement('h2');
  heading.textContent = '結果';
  jsPsych.getDisplayElement().replaceChildren(heading, table, save);
}

const instructions = {
  type: jsPsychInstructions,
  show_clickable_nav: true,
  button_label_previous: '戻る',
  button_label_next: '次へ',
  pages: [
    '<h2>ミュラー・リヤー錯視の測定（調整法）</h2>' +
    '<p>左に矢羽のついた図形、右に一本の線が出ます。</p>' +
    '<p>右の線の長さを、左の図形の横線と同じ長さに見えるように調整してください。</p>',
    '<p>↑キーで右の線が 1 ピクセル長く、↓キーで 1 ピクセル短くなります（押し続けると続けて変わります）。</p>' +
    '<p>同じ長さに見えたら Enter キーかスペースキーで決めてください。</p>' +
    `<p>全部で ${Kinds.length * WindowDefaults.start_lengths.length} 回です。</p>`,
  ],
};

const adjustments = {
  timeline: [{
    type: MuellerLyerPlugin,
    kind: jsPsych.timelineVariable('kind'),
    start_lengths: jsPsych.timelineVariable('start_lengths'),
    post_trial_gap: 500,
  }],
  timeline_variables: jsPsych.randomization.factorial({
    kind: Kinds,
    start_lengths: WindowDefaults.start_lengths.map(length => [length]),
  }),
  randomize_order: true,
};

jsPsych.run([instructions, adjustments]);
