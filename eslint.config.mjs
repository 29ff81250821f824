// ESLint for the page's modules and the tools and tests that drive browsers:
// every name must be declared, and everything declared used.
import js from '@eslint/js';
import globals from 'globals';

export default [
  {ignores: ['build/**']},
  js.configs.recommended,
  {rules: {'no-undef': 'error', 'no-unused-vars': 'error'}},
  {files: ['web/**/*.js'], languageOptions: {sourceType: 'module', globals: globals.browser}},
  {files: ['**/*.mjs'], languageOptions: {sourceType: 'module', globals: globals.node}},
  // The jsPsych plugin and its demo; its version is defined by the bundler.
  {
    files: ['jspsych/**/*.js'],
    languageOptions: {sourceType: 'module', globals: {...globals.browser, MUELLER_LYER_VERSION: 'readonly'}},
  },
  // Steps of the plugin's build, run by Node.
  {files: ['jspsych/window_defaults.js', 'jspsych/declarations.js'], languageOptions: {globals: globals.node}},
];
