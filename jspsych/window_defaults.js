// A step of the build, run by Node: writes the plugin's defaults, the desktop
// window's (layout/form1.json), as the engine converts them, to the JSON file named by
// the first argument, so that the plugin's info states them without
// repeating them.
//
//     node window_defaults.mjs OUTPUT

import {writeFileSync} from 'node:fs';

import Form1 from '../layout/form1.json';
import {PageEngine} from '../web/engine.js';
import {FinPlacements, IntegerParameters, Kinds, StartLengthFields} from './parameter_table.js';

const engine = await PageEngine.load();
const setting = control => Form1.settings.find(row => row.control === control).default;
const choices = {
  figureKind: setting('RadioGroup1'), finPlacement: setting('RadioGroup2'),
  comparisonLength: setting('SpinEdit1'), comparisonHeight: setting('SpinEdit2'),
};
const field = number => engine.toInteger(setting(`Edit${number}`));
const defaults = {
  kind: Kinds[choices.figureKind],
  fins: FinPlacements[choices.finPlacement],
  start_lengths: StartLengthFields.map(field),
};
for (const parameter of IntegerParameters)
  defaults[parameter.name] = parameter.field ? field(parameter.field) : choices[parameter.choice];
writeFileSync(process.argv[2], `${JSON.stringify(defaults, null, 2)}\n`);
