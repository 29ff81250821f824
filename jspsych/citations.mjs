// A step of the build: the plugin's citations, APA and BibTeX, from its
// CITATION.cff, written as JSON for info.citations, as jsPsych's own plugins
// carry theirs.
//
//     node citations.mjs CITATION.cff OUTPUT

import {readFileSync, writeFileSync} from 'node:fs';

import {Cite} from '@citation-js/core';
import '@citation-js/plugin-bibtex';
import '@citation-js/plugin-cff';
import '@citation-js/plugin-csl';

const [source, output] = process.argv.slice(2);
const cited = new Cite(readFileSync(source, 'utf8'));
const citations = {
  apa: cited.format('bibliography', {format: 'text', template: 'apa', lang: 'en-US'}).trim(),
  bibtex: cited.format('bibtex', {format: 'text'}).trim(),
};
writeFileSync(output, `${JSON.stringify(citations, null, 2)}\n`);
