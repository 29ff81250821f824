// Firefox for tests/web/browsers.py, driven over WebDriver BiDi by
// puppeteer-core (Debian has no geckodriver). One JSON request a line on
// standard input, one JSON answer a line on standard output:
//
//   {"op": "launch", "executablePath": ..., "prefs": {...}, "env": {...}, "width": W, "height": H}
//   {"op": "goto", "url": ...}
//   {"op": "run", "body": ..., "args": [...]}   an async function body; its value
//   {"op": "actions", "actions": [...]}        keys, pointer and pauses, in order
//   {"op": "close"}
//
// answered by {"value": ...} or {"error": "message"}.

import puppeteer from 'puppeteer-core';
import {createInterface} from 'node:readline';

let browser = null;
let page = null;

// Keys as WebDriver's code points, which puppeteer passes on as they are:
// the keypad's Enter, which puppeteer does not name, and the main
// keyboard's, which puppeteer would send as the keypad's (\uE007).
const WEBDRIVER_KEYS = {Enter: '\uE006', NumpadEnter: '\uE007'};
const bidiKey = name => WEBDRIVER_KEYS[name] ?? name;

const operations = {
  async launch({executablePath, prefs, env, width, height}) {
    browser = await puppeteer.launch({
      browser: 'firefox', executablePath, headless: false, env, defaultViewport: null,
      args: [`--width=${width}`, `--height=${height}`], extraPrefsFirefox: prefs,
    });
    [page] = await browser.pages();
    return null;
  },

  async goto({url}) {
    await page.goto(url, {waitUntil: 'load'});
    return null;
  },

  run({body, args}) {
    return page.evaluate(`(async (...args) => { ${body} })(...${JSON.stringify(args)})`);
  },

  // The actions of browsers.py, one after another as a user makes them.
  async actions({actions}) {
    for (const action of actions) {
      if (action.key === 'down')
        await page.keyboard.down(bidiKey(action.value));
      else if (action.key === 'up')
        await page.keyboard.up(bidiKey(action.value));
      else if (action.pointer === 'move')
        await page.mouse.move(action.x, action.y);
      else if (action.pointer === 'down')
        await page.mouse.down();
      else if (action.pointer === 'up')
        await page.mouse.up();
      else if ('pause' in action)
        await new Promise(resolve => setTimeout(resolve, action.pause * 1000));
    }
    return null;
  },

  async close() {
    await browser?.close();
    browser = null;
    return null;
  },
};

// Requests run one at a time, in the order they came; the end of the input
// closes the browser. (Killed, puppeteer closes it on SIGTERM.)
let queue = Promise.resolve();
const requests = createInterface({input: process.stdin});
requests.on('close', () => { queue = queue.then(() => operations.close()); });
requests.on('line', line => {
  queue = queue.then(async () => {
    const request = JSON.parse(line);
    let answer;
    try {
      answer = {value: (await operations[request.op](request)) ?? null};
    } catch (failure) {
      answer = {error: String(failure?.stack ?? failure)};
    }
    process.stdout.write(`${JSON.stringify(answer)}\n`);
  });
});
