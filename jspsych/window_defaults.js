// A step of the build, run by Node: writes the plugin's defaults, the desktop
// window's (window_description/form1.json), as the engine converts them, to the JSON file
// named by the first argument, so that the plugin's info states them without
// repeating them: each figure parameter's, and start_lengths.
//
//     node window_defaults.mjs OUTPUT

import {writeFileSync} from 'node:fs';

import {PageEngine} from '../web/engine.js';
import {FigureSettings, StartLengthSettings, isText} from './parameter_table.js';

const engine = await PageEngine.load();
const value = row => isText(row) ? engine.toInteger(row.default) : row.default;
const defaults = {};
for (const {name, row} of FigureSettings)
  defaults[name] = row.words ? row.words[row.default] : value(row);
defaults.start_lengths = StartLengthSettings.map(value);
writeFileSync(process.argv[2], `${JSON.stringify(defaults, null, 2)}\n`);
