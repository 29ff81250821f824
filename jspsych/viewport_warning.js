// A page without a viewport tag is laid out about 980 pixels wide on a
// phone and zoomed out to fit its screen, where no figure can be shown
// exactly: every trial's figures stay hidden behind the notice. Only the
// researcher can mend that, so the browser's console tells them.

import {touchScreen} from '../web/exact_images.js';
import {PluginName} from './parameter_checks.js';

export function warnOfMissingViewportTag() {
  if (touchScreen() && document.querySelector('meta[name="viewport"]') === null) {
    console.warn(`The page has no viewport meta tag: a phone lays it out about 980 pixels wide and zooms it out to ` +
      `fit, where the "${PluginName}" plugin cannot show its figures exactly, and they stay hidden. Add ` +
      `<meta name="viewport" content="width=device-width"> to the page's <head>.`);
  }
}
