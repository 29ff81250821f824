// Every text that a trial shows, in each of its languages: Japanese, as the
// desktop window speaks (its caption under the comparison, the page's notice
// and messages), and English. A trial takes the set of its `language`; each
// text parameter that the study sets replaces one of them.

import Form1 from '../window_description/form1.json';
import {NoticeTexts} from '../web/exact_images.js';

export const Languages = ['ja', 'en'];

// The window's caption under its comparison.
const AdjustCaption = Form1.controls.find(row => row.name === 'Label7').caption;

// The browsers named are those with WebAssembly exception handling:
// esbuild's targets (CMakeLists.txt).
export const TrialTexts = {
  ja: {
    prompt: AdjustCaption,
    prompt_buttons: 'ボタンか矢印↑↓キーで調整',
    longer_label: '長く',
    shorter_label: '短く',
    done_label: '決定',
    notice_why: NoticeTexts.ja.why,
    notice_what: NoticeTexts.ja.what,
    loading_message: '読み込み中です…',
    unsupported_message: 'このブラウザーでは実験を開けません。Chrome・Edge 95、Firefox 100、Safari 15.2 以降のブラウザーで開いてください。',
  },
  en: {
    prompt: 'Adjust with the ↑ ↓ arrow keys',
    prompt_buttons: 'Adjust with the buttons or ↑ ↓ keys',
    longer_label: 'Longer',
    shorter_label: 'Shorter',
    done_label: 'Done',
    notice_why: NoticeTexts.en.why,
    notice_what: NoticeTexts.en.what,
    loading_message: 'Loading…',
    unsupported_message: 'This browser cannot run the study. Please open it in Chrome or Edge 95, Firefox 100, ' +
      'Safari 15.2 or later.',
  },
};

// The parameters that replace them: all but the prompt of a trial with
// buttons, which replaces the prompt.
export const TextParameters = Object.keys(TrialTexts.ja).filter(name => name !== 'prompt_buttons');

// The texts of a trial: its language's, with those that the study set
// (not null) in their stead. The prompt of a trial with buttons names them.
export function trialTexts(trial, withButtons) {
  const texts = {...TrialTexts[trial.language]};
  texts.prompt = withButtons ? texts.prompt_buttons : texts.prompt;
  delete texts.prompt_buttons;
  for (const name of TextParameters) {
    if (trial[name] !== null)
      texts[name] = trial[name];
  }
  return texts;
}
