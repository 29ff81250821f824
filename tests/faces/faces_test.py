#!/usr/bin/python3
"""Every face of the program gives each setting the same default and the
same caption or meaning, each read from the face as it was built:

- the desktop window (window_face: its controls' texts and the names that
  assistive technology hears) and the page (in Chromium: its controls'
  values and computed accessible names) show each setting's default, named
  by its caption first and its unit last;
- the Python module's signatures and documentation, the jsPsych plugin's
  parameters (its info and documentation, plugin_info.json) and the
  renderer's options (--help) give each setting they offer the window's
  default and its meaning, unit and range in the words of setting_words.json;
- the Python module's mueller_lyer.analysis reads each column of the
  plugin's data (its info's `data`) in the plugin's order, with its type,
  its choices and whether the plugin may record null there.

A change in the window's description reaches all of them, or this names the
face that missed it.

    faces_test.py --window WINDOW_FACE --page PAGE --renderer RENDERER \
        --python PYTHON_PACKAGE_FOLDER --plugin-info PLUGIN_INFO \
        --setting-words SETTING_WORDS
"""

import argparse
import inspect
import json
import os
import re
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE, 'tests', 'web'))

from browsers import launch  # noqa: E402
from page_driver import Page  # noqa: E402

ARGUMENTS = None


def sentence(text):
    return text[0].upper() + text[1:]


def decimal(text):
    """A field's default as scripts take it: a plain decimal text as its
    number."""
    return int(text) if re.fullmatch(r'-?[0-9]+', text) else text


class Description:
    """The window's description, and each setting's words as the build wrote
    them."""

    def __init__(self, setting_words):
        with open(os.path.join(SOURCE, 'window_description', 'form1.json'), encoding='utf-8') as file:
            description = json.load(file)
        with open(setting_words, encoding='utf-8') as file:
            self.words = json.load(file)
        self.settings = description['settings']
        self.controls = {control['name']: control for control in description['controls']}

    def caption(self, row):
        """The setting's caption: a radio group's own, a field's first label
        (a later one joins it to the caption before it, as "と" the two
        start lengths)."""
        control = self.controls[row['control']]
        if control['kind'] == 'radioGroup':
            return control['caption']
        return self.controls[control['labels'][0]]['caption']

    def unit(self, row):
        unit = self.controls[row['control']].get('unit')
        return self.controls[unit]['caption'] if unit else ''

    def script_default(self, row):
        """The default as a script gives it: a choice's word, a field's text
        as its number."""
        if 'words' in row:
            return row['words'][row['default']]
        return decimal(row['default']) if isinstance(row['default'], str) else row['default']


def window_face(program):
    run = subprocess.run([program], capture_output=True, text=True, check=True,
                         env={**os.environ, 'QT_QPA_PLATFORM': 'offscreen'})
    return json.loads(run.stdout)


def page_face(page_file, rows):
    with launch('chromium') as browser:
        page = Page(browser, page_file)
        shown = {}
        for row in rows:
            control = row['control']
            value = page.script('return MuellerLyer.form.settingValue(args[0]);', control)
            element = browser.driver.find_element('id', control)
            shown[row['setting']] = {'value': value, 'name': element.accessible_name}
        return shown


def python_face(folder):
    """{keyword: (default, documentation)} of test_figure() and of
    comparison()'s own keywords."""
    sys.path.insert(0, folder)
    import mueller_lyer
    keywords = {}
    for function in (mueller_lyer.test_figure, mueller_lyer.comparison):
        documentation = inspect.getdoc(function)
        for name, parameter in inspect.signature(function).parameters.items():
            if parameter.default is inspect.Parameter.empty or name in keywords:
                continue
            # "name : type, default 30" and the lines indented under it.
            match = re.search(rf'^{name} : .*\n((?:    .*\n?)+)', documentation, re.MULTILINE)
            keywords[name] = (parameter.default, ' '.join(match.group(1).split()) if match else None)
    return keywords


def renderer_face(program):
    """{option: (default, text)} of the renderer's --help."""
    run = subprocess.run([program, '--help'], capture_output=True, text=True, check=True)
    options = {}
    for match in re.finditer(r'^\s+--([a-z-]+) \S+\s+(.*) \(default (.*)\)$', run.stdout, re.MULTILINE):
        options[match.group(1)] = (match.group(3), match.group(2))
    return options


class Faces(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.description = Description(ARGUMENTS.setting_words)
        cls.window = window_face(ARGUMENTS.window)
        cls.page = page_face(ARGUMENTS.page, cls.description.settings)
        cls.python = python_face(ARGUMENTS.python)
        with open(ARGUMENTS.plugin_info, encoding='utf-8') as file:
            cls.plugin = json.load(file)
        cls.renderer = renderer_face(ARGUMENTS.renderer)

    def assertNoFaults(self, faults):
        self.assertFalse(faults, '\n' + '\n'.join(faults))

    def test_the_window_and_the_page_show_each_setting_alike(self):
        faults = []
        for row in self.description.settings:
            setting = row['setting']
            window, page = self.window[setting], self.page[setting]
            # Every trial sets the comparison's length to a start length:
            # its own default is never seen.
            if setting != 'ComparisonLength':
                for face, shown in (('the window', window), ('the page', page)):
                    if str(shown['value']) != str(row['default']):
                        faults.append(f'{setting}: {face} starts at {shown["value"]!r}, '
                                      f'the description has {row["default"]!r}')
            caption, unit = self.description.caption(row), self.description.unit(row)
            for face, shown in (('the window', window), ('the page', page)):
                if not shown['name'].startswith(caption) or not shown['name'].endswith(unit):
                    faults.append(f'{setting}: {face} names {row["control"]} {shown["name"]!r}, '
                                  f'not its caption {caption!r} first and its unit {unit!r} last')
        self.assertNoFaults(faults)

    def test_scripts_give_each_setting_its_default_and_its_words(self):
        faults = []
        words = self.description.words
        plugin = self.plugin['parameters']
        plugin_docs = self.plugin['docs']['parameters']
        for row in self.description.settings:
            if 'script' not in row:
                continue
            setting, default = row['setting'], self.description.script_default(row)
            meaning = words[setting]
            if 'words' in row:
                meaning += ': ' + ', '.join(row['words'][:-1]) + ' or ' + row['words'][-1]

            keyword = row['script'].removeprefix('comparison-') if row['group'] == 'comparison' else row['script']
            keyword = keyword.replace('-', '_')
            if keyword not in self.python:
                faults.append(f'{setting}: the Python module has no keyword {keyword}')
            else:
                shown, documentation = self.python[keyword]
                if shown != default:
                    faults.append(f'{setting}: Python\'s {keyword} defaults to {shown!r}, the window to {default!r}')
                if documentation != sentence(words[setting]) + '.':
                    faults.append(f'{setting}: Python documents {keyword} as {documentation!r}, '
                                  f'not {sentence(words[setting]) + "."!r}')

            option = row['script']
            if option not in self.renderer:
                faults.append(f'{setting}: the renderer has no option --{option}')
            else:
                shown, text = self.renderer[option]
                if shown != str(default):
                    faults.append(f'{setting}: the renderer\'s --{option} defaults to {shown!r}, the window to {default!r}')
                if text != meaning:
                    faults.append(f'{setting}: the renderer describes --{option} as {text!r}, not {meaning!r}')

            # The comparison's length is what the participant adjusts, from
            # a start length; no parameter sets it.
            if setting == 'ComparisonLength':
                continue
            name = row['script'].replace('-', '_')
            if name not in plugin:
                faults.append(f'{setting}: the plugin has no parameter {name}')
                continue
            if plugin[name].get('default') != default:
                faults.append(f'{setting}: the plugin\'s {name} defaults to {plugin[name].get("default")!r}, '
                              f'the window to {default!r}')
            if not plugin_docs[name].startswith(sentence(words[setting]) + '.'):
                faults.append(f'{setting}: the plugin documents {name} as {plugin_docs[name]!r}, '
                              f'which does not begin {sentence(words[setting]) + "."!r}')

        starts = [decimal(row['default']) for row in self.description.settings if row['group'] == 'trial']
        if plugin['start_lengths'].get('default') != starts:
            faults.append(f'start lengths: the plugin\'s start_lengths default to '
                          f'{plugin["start_lengths"].get("default")!r}, the window\'s fields to {starts!r}')
        self.assertNoFaults(faults)

    def test_the_analysis_reads_the_plugins_data_as_the_plugin_records_them(self):
        from mueller_lyer import analysis

        read = analysis._COLUMNS
        kinds = {'INT': 'int', 'FLOAT': 'float', 'COMPLEX': 'steps'}
        faults = []
        data = self.plugin['data']
        order = [name for name in read if name in data]
        if order != list(data):
            faults.append(f'the analysis reads the columns {order}, the plugin records {list(data)}')
        for name, column in data.items():
            # A choice that the plugin leaves unlisted (kind, fins) takes the
            # window's words, which the test above holds to the description.
            wanted = tuple(column['options']) if 'options' in column else kinds.get(column['type'], tuple)
            kind = read.get(name)
            if kind != wanted and not (wanted is tuple and isinstance(kind, tuple)):
                faults.append(f'{name}: the plugin records {column}, the analysis reads {kind!r}')
            if column.get('nullable', False) != (name in analysis._NULLABLE):
                faults.append(f"{name}: the plugin {'may record' if column.get('nullable') else 'never records'} "
                              f"null, the analysis {'takes' if name in analysis._NULLABLE else 'refuses'} an empty cell")
        self.assertNoFaults(faults)


if __name__ == '__main__':
    parser = argparse.ArgumentParser()
    for option in ('--window', '--page', '--renderer', '--python', '--plugin-info', '--setting-words'):
        parser.add_argument(option, required=True)
    ARGUMENTS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest])
