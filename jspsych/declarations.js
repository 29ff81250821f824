// A step of the build, run by Node: the plugin's TypeScript declarations and
// its package's README, written from its info (plugin_info.js), and the
// info with the trial's texts as JSON, which the documentation's tables are
// checked against (tests/docs/check_jspsych_tables.py) and the faces test
// compares with the other faces (tests/faces). Each
// parameter and each field of data is documented once: the figure's from
// the window's settings table (its meaning, unit, range and words), the
// others by the JSDoc comments of plugin_info.js, read with TypeScript's
// parser.
//
//     node declarations.cjs PLUGIN_INFO_SOURCE README_TEMPLATE DECLARATIONS README INFO_JSON

import {readFileSync, writeFileSync} from 'node:fs';

import ts from 'typescript';
// Each setting's meaning, unit and range in the words of every face
// (window_description/generate_setting_words.cmake).
import SettingWords from 'setting_words.json';

import {FigureSettings} from './parameter_table.js';
import {info} from './plugin_info.js';
import {Languages, shownTexts} from './trial_texts.js';

const [source, readmeTemplate, declarationsPath, readmePath, infoPath] = process.argv.slice(2);

const quoted = words => words.map(word => `\`"${word}"\``);
const listed = words => `${words.slice(0, -1).join(', ')} or ${words.at(-1)}`;
const sentence = text => `${text.charAt(0).toUpperCase()}${text.slice(1)}`;

// A setting's meaning with its unit and range: "length of the main line, in
// pixels", "grey of the fins, 0 black to 255 white".
const described = row => SettingWords[row.setting];

// The documentation of each parameter and field of data, by name.
function documentation() {
  const parameters = {};
  const data = {};
  for (const {name, row} of FigureSettings) {
    parameters[name] = row.words
      ? `${sentence(described(row))}. One of ${listed(quoted(row.words))}.`
      : `${sentence(described(row))}. Any 32-bit integer, drawn as the desktop window draws it.`;
    data[name] = `As the trial used it: ${described(row)}.`;
  }
  // The JSDoc comment before each property of the object literals
  // "parameters" and "data" (and those nested in them) of plugin_info.js.
  const file = ts.createSourceFile(source, readFileSync(source, 'utf8'), ts.ScriptTarget.Latest, true);
  const visit = (node, into) => {
    if (ts.isPropertyAssignment(node)) {
      const name = node.name.getText(file);
      const [comment] = ts.getJSDocCommentsAndTags(node);
      if (into && comment)
        into[name] = ts.getTextOfJSDocComment(comment.comment).replace(/\s*\n\s*/g, ' ');
      const inside = {parameters, data}[name] ?? into;
      ts.forEachChild(node, child => visit(child, inside));
      return;
    }
    ts.forEachChild(node, child => visit(child, into));
  };
  visit(file, null);
  for (const [kind, names, documented] of [['parameter', info.parameters, parameters], ['data', info.data, data]]) {
    const missing = Object.keys(names).filter(name => !documented[name]);
    if (missing.length > 0)
      throw new Error(`${source}: no JSDoc for the ${kind} ${missing.join(', ')}`);
  }
  return {parameters, data};
}

const docs = documentation();

// A JSDoc comment, indented.
function comment(text, indent) {
  return text ? `${indent}/** ${text} */\n` : '';
}

// A value of info as a TypeScript type, jsPsych's declarations' way: each
// member readonly, literals as literal types, `type` as ParameterType's
// member. `notes` documents members by name.
function typeOf(value, indent, notes = {}, key = null) {
  if (key === 'type')
    return `ParameterType.${value}`;
  if (Array.isArray(value))
    return `readonly [${value.map(item => typeOf(item, indent)).join(', ')}]`;
  if (value !== null && typeof value === 'object') {
    const inner = `${indent}    `;
    const members = Object.entries(value).map(([name, member]) =>
      `${comment(notes[name], inner)}${inner}readonly ${name}: ${typeOf(member, inner, {}, name)};\n`);
    return `{\n${members.join('')}${indent}}`;
  }
  return JSON.stringify(value);
}

const literals = words => words.map(word => JSON.stringify(word)).join(' | ');
const scalars = {INT: 'number', FLOAT: 'number', STRING: 'string', HTML_STRING: 'string', KEYS: 'string',
  SELECT: 'string', BOOL: 'boolean'};

// The TypeScript type of a field of data as the trial records it: a
// figure's word, or one of its options, as the literal it is; `null` too
// where the field may be null.
function dataType(name, field) {
  const setting = FigureSettings.find(entry => entry.name === name);
  if (setting?.row.words)
    return literals(setting.row.words);
  if (field.nested)
    return `{${Object.entries(field.nested).map(([inner, member]) => ` ${inner}: ${dataType(inner, member)};`).join('')} }`;
  const type = field.options ? literals(field.options) : scalars[field.type];
  return `${field.array ? `${type}[]` : type}${field.nullable ? ' | null' : ''}`;
}

// The TypeScript type of a parameter as a study may give it: a choice as
// one of its literals, a list as any list (readonly or not), `null` where
// that is the default; each also a timeline variable or a function that
// gives the value, as jsPsych evaluates them.
function parameterType(field) {
  const type = field.options ? literals(field.options) : scalars[field.type];
  const value = `${field.array ? `readonly ${field.options ? `(${type})` : type}[]` : type}${field.default === null ? ' | null' : ''}`;
  return `Parameter<${value}>`;
}

const declarations = `// The jsPsych plugin ${info.name} ${info.version}: its parameters and data.
import { JsPsych, JsPsychPlugin, ParameterType, TrialType } from "jspsych";

declare const info: {
    readonly name: ${JSON.stringify(info.name)};
    readonly version: ${JSON.stringify(info.version)};
    readonly parameters: ${typeOf(info.parameters, '    ', docs.parameters)};
    readonly data: ${typeOf(info.data, '    ', docs.data)};
    readonly citations: {
        readonly apa: string;
        readonly bibtex: string;
    };
};
type Info = typeof info;

// jsPsych's own parameters of every trial (post_trial_gap, on_finish, ...),
// as its declarations give them, but for the index signature through which
// any name would pass; and what jsPsych takes for a parameter's value.
type TimelineNode = Extract<Parameters<JsPsych["run"]>[0], readonly unknown[]>[number];
type JsPsychTrial = Extract<TimelineNode, { type: unknown }>;
type Parameter<T> = T | (() => T) | ReturnType<JsPsych["timelineVariable"]>;
type JsPsychTrialParameters = Omit<{
    [K in keyof JsPsychTrial as string extends K ? never : number extends K ? never : K]: JsPsychTrial[K];
}, "type">;

/**
 * A trial of the plugin as a study describes it: every parameter by its name and type, the choices as
 * their literals, with jsPsych's own parameters of a trial; a misspelt name or a value outside its
 * choices is an error: \`{type: MuellerLyerPlugin, kind: "outward"} satisfies MuellerLyerTrial\`.
 */
export type MuellerLyerTrial = JsPsychTrialParameters & {
    type: typeof MuellerLyerPlugin;
    /** Values that jsPsych adds to the trial's data. */
    data?: Parameter<Record<string, unknown>>;
${Object.entries(info.parameters).map(([name, field]) =>
    `${comment(docs.parameters[name], '    ')}    ${name}?: ${parameterType(field)};\n`).join('')}};

/** The data of one trial, besides jsPsych's own fields. */
export interface MuellerLyerData {
${Object.entries(info.data).map(([name, field]) =>
    `${comment(docs.data[name], '    ')}    ${name}: ${dataType(name, field)};\n`).join('')}}

/**
 * The Müller-Lyer illusion measured by the method of adjustment: the test figure and a comparison line,
 * drawn exactly as the desktop window draws them, each stimulus pixel a whole block of device pixels or
 * both hidden behind a notice; the participant lengthens and shortens the comparison one pixel at a time
 * with keys or on-screen buttons and settles it with a finish key or "done".
 */
declare class MuellerLyerPlugin implements JsPsychPlugin<Info> {
    private jsPsych;
    static info: Info;
    constructor(jsPsych: JsPsych);
    trial(display_element: HTMLElement, trial: TrialType<Info>, on_load: () => void): Promise<MuellerLyerData>;
    simulate(trial: TrialType<Info>, simulation_mode: "data-only" | "visual", simulation_options: any,
        on_load: () => void): Promise<MuellerLyerData>;
}
export default MuellerLyerPlugin;
`;
writeFileSync(declarationsPath, declarations);

// The README's tables; a "|" inside a cell would end it.
const cell = text => String(text).replaceAll('|', '\\|');
const shownDefault = value => (value === null ? '`null`' : `\`${JSON.stringify(value)}\``);
const typeName = field => `${field.type}${field.array ? ' list' : ''}`;
const table = (head, rows) => [`| ${head.join(' | ')} |`, `|${head.map(() => '---|').join('')}`,
  ...rows.map(row => `| ${row.map(cell).join(' | ')} |`)].join('\n');
const readme = readFileSync(readmeTemplate, 'utf8')
  .replace('@PARAMETERS@', table(['parameter', 'type', 'default', 'meaning'], Object.entries(info.parameters)
    .map(([name, field]) => [`\`${name}\``, typeName(field), shownDefault(field.default), docs.parameters[name]])))
  .replace('@DATA@', table(['field', 'type', 'meaning'], Object.entries(info.data)
    .map(([name, field]) => [`\`${name}\``, typeName(field), docs.data[name]])))
  .replaceAll('@VERSION@', info.version)
  .replace('@APA@', info.citations.apa)
  .replace('@BIBTEX@', info.citations.bibtex);
writeFileSync(readmePath, readme);

// The parameters and data as info declares them and as they are documented,
// the names of the figure's among them, and every text that a trial shows
// in each language.
const figure = FigureSettings.map(({name}) => name);
const defaultKeys = {adjust: info.parameters.adjust_keys.default, finish: info.parameters.finish_keys.default,
  caseSensitive: false};
const texts = Object.fromEntries(Languages.map(language => [language, shownTexts(language, defaultKeys)]));
writeFileSync(infoPath, `${JSON.stringify({parameters: info.parameters, data: info.data, docs, figure, texts})}\n`);
