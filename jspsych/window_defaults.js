// A step of the build, run by Node: writes the plugin's defaults, the desktop
// window's, as the engine holds and converts them, to the JSON file named by
// the first argument, so that the plugin's info states them without
// repeating them.
//
//     node window_defaults.mjs OUTPUT

import {writeFileSync} from 'node:fs';

import {PageEngine} from '../web/engine.js';
import {FinPlacements, IntegerParameters, Kinds, StartLengthFields} from './parameter_table.js';

const engine = await PageEngine.load();
const choices = engine.defaultChoices();
const field = number => engine.toInteger(engine.defaultText(number));
const defaults = {
  kind: Kinds[choices.figureKind],
  fins: FinPlacements[choices.finPlacement],
  start_lengths: StartLengthFields.map(field),
};
for (const parameter of IntegerParameters)
  defaults[parameter.name] = parameter.field ? field(parameter.field) : choices[parameter.choice];
writeFileSync(process.argv[2], `${JSON.stringify(defaults, null, 2)}\n`);
