// Every text that a trial shows, in each of its languages: Japanese, as the
// desktop window speaks (its caption under the comparison, the page's notice
// and messages), and English. A trial takes the set of its language; each
// text parameter that the study sets (not null) replaces one of them.

import {NoticeTexts, touchScreen} from '../web/exact_images.js';
import {adjustKeysPhrase, finishPhrase} from './key_names.js';

export const Languages = ['ja', 'en'];

// The study's texts: the parameters that replace the language's.
export const TextParameters = ['prompt', 'longer_label', 'shorter_label', 'done_label', 'notice_why', 'notice_what',
  'loading_message', 'unsupported_message'];

// The browsers named are those with WebAssembly exception handling:
// esbuild's targets (CMakeLists.txt). The notice has a text for each cause
// and each advice (NoticeTexts).
export const TrialTexts = {
  ja: {
    longer_label: '長く',
    shorter_label: '短く',
    done_label: '決定',
    notice_why: NoticeTexts.ja.why,
    notice_what: NoticeTexts.ja.what,
    loading_message: '読み込み中です…',
    unsupported_message: 'このブラウザーでは実験を開けません。Chrome・Edge 95、Firefox 100、Safari 15.2 以降のブラウザーで開いてください。',
  },
  en: {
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

// The prompt under the images, which names the study's keys (key_names.js)
// and labels: with the keys alone, "矢印↑↓キーで調整" being the window's own
// caption; with the buttons and the keys; with the buttons alone on a touch
// screen, where no keyboard is to be assumed, short enough for one line
// across a phone (the images take most of its height).
const Prompts = {
  ja: {
    keys: (adjust, finish) => `${adjust}で調整、${finish}で決定`,
    buttonsAndKeys: (adjust, finish) => `ボタンか${adjust}で調整、${finish}で決定`,
    buttons: done => `ボタンで調整して「${done}」`,
    button: label => `「${label}」ボタン`,
  },
  en: {
    keys: (adjust, finish) => `Adjust with ${adjust}; finish with ${finish}`,
    buttonsAndKeys: (adjust, finish) => `Adjust with the buttons or ${adjust}; finish with ${finish}`,
    buttons: done => `Adjust with the buttons, then "${done}"`,
    button: label => `"${label}"`,
  },
};

// The texts of a trial in its language, with those that the study set in
// their stead, and its prompt. `keys` are the trial's checked keys
// {adjust: [longer, shorter], finish, caseSensitive}; without them (a trial
// that cannot start) there is no prompt.
export function trialTexts(trial, language, {keys = null, withButtons = false} = {}) {
  const texts = {...TrialTexts[language]};
  for (const name of TextParameters) {
    if (name !== 'prompt' && trial[name] !== null)
      texts[name] = trial[name];
  }
  if (trial.prompt !== null)
    texts.prompt = trial.prompt;
  else if (keys !== null)
    texts.prompt = defaultPrompt(language, keys, withButtons ? (touchScreen() ? 'touch' : 'keys') : null, texts);
  return texts;
}

// The language's prompt for the keys and, where the trial shows them, the
// buttons (`buttons` "keys" where a keyboard may be, "touch" on a touch
// screen, null for none); `texts` give the buttons' labels.
export function defaultPrompt(language, {adjust, finish, caseSensitive}, buttons, texts) {
  const prompts = Prompts[language];
  if (buttons === 'touch')
    return prompts.buttons(texts.done_label);
  const adjustPhrase = adjustKeysPhrase(adjust, language, caseSensitive);
  const done = buttons ? [prompts.button(texts.done_label)] : [];
  const finishKeys = finishPhrase(finish, language, caseSensitive, done);
  return (buttons ? prompts.buttonsAndKeys : prompts.keys)(adjustPhrase, finishKeys);
}

// Every text that a trial with the default keys shows in the language,
// by name ("notice_why.zoom" for the notice's, "prompt.touch" for the
// prompt with buttons on a touch screen): for the documentation's checks.
export function shownTexts(language, defaultKeys) {
  const texts = TrialTexts[language];
  const shown = {};
  for (const [name, text] of Object.entries(texts)) {
    if (typeof text === 'string')
      shown[name] = text;
    else
      Object.entries(text).forEach(([key, each]) => { shown[`${name}.${key}`] = each; });
  }
  for (const buttons of [null, 'keys', 'touch'])
    shown[`prompt${buttons ? `.${buttons}` : ''}`] = defaultPrompt(language, defaultKeys, buttons, texts);
  return shown;
}
