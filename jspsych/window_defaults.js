// A step of the build, run by Node: writes the plugin's defaults, the desktop
// window's (window_description/form1.json), as the engine converts them, to the JSON file
// named by the first argument, so that the plugin's info states them without
// repeating them: each figure parameter's, and start_lengths.
//
//     node window_defaults.mjs OUTPUT

import {writeFileSync} from 'node:fs';

import {PageEngine} from '../web/engine.js';
import {FieldDefaults, FigureSettings, StartLengthFields} from './parameter_table.js';

const engine = await PageEngine.load();
const field = number => engine.toInteger(FieldDefaults[number - 1]);
const defaults = {};
for (const {name, row, field: number} of FigureSettings) {
  if (row.words)
    defaults[name] = row.words[row.default];
  else
    defaults[name] = number ? field(number) : row.default;
}
defaults.start_lengths = StartLengthFields.map(field);
writeFileSync(process.argv[2], `${JSON.stringify(defaults, null, 2)}\n`);
