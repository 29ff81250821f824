#!/usr/bin/python3
"""Checks the README's table of settings against the window's settings
table (window_description/form1.json), which every other face is written
from: each setting with a script name has its row, with the window's
caption, that name, its default, and a meaning that begins with the
setting's words as every face gives them (setting_words.json, written by the
build) and names a choice's words; the start lengths and the file name show
their defaults. Prints each difference and fails.

    check_settings_table.py SOURCE_FOLDER SETTING_WORDS_JSON
"""

import json
import os
import re
import sys

ROW = re.compile(r'^\|([^|]*)\|([^|]*)\|([^|]*)\|(.*)\|\s*$')


def readme_rows(path):
    """{script name or first default: (caption cell, default cell, meaning
    cell)} of the table whose header begins with "window field"."""
    rows, inside = {}, False
    with open(path, encoding='utf-8') as file:
        for line in file:
            match = ROW.match(line)
            if not match:
                if inside:
                    break
                continue
            cells = [cell.strip() for cell in match.groups()]
            if cells[0] == 'window field':
                inside = True
            elif inside and not set(cells[0]) <= set('-'):
                script, default, meaning = cells[1].strip('`'), cells[2].strip('`'), cells[3]
                rows[script or default] = (cells[0], default, meaning)
    return rows


def caption(controls, name):
    """The window's caption of a control: a radio group's own, or the
    captions of a field's labels."""
    control = controls[name]
    if 'caption' in control:
        return control['caption']
    return ' '.join(controls[label]['caption'] for label in control.get('labels', []))


def main(source, setting_words):
    with open(os.path.join(source, 'window_description', 'form1.json'), encoding='utf-8') as file:
        description = json.load(file)
    settings = description['settings']
    controls = {control['name']: control for control in description['controls']}
    with open(setting_words, encoding='utf-8') as file:
        words_of = json.load(file)
    rows = readme_rows(os.path.join(source, 'README.md'))
    faults = []
    if not rows:
        faults.append('README.md has no table of settings (a header beginning "| window field |")')
    for setting in settings:
        name = setting.get('script')
        if name is None:
            # Shown by its default alone: the start lengths share one row.
            default = str(setting['default'])
            if not any(default in cell for _, cell, _ in rows.values()):
                faults.append(f'{setting["setting"]}: no row shows its default {default!r}')
            continue
        if name not in rows:
            faults.append(f'{name}: no row')
            continue
        shown, default, meaning = rows.pop(name)
        if shown != caption(controls, setting['control']):
            faults.append(f'{name}: window field {shown!r}, the window has {caption(controls, setting["control"])!r}')
        words = setting.get('words')
        expected = words[setting['default']] if words else str(setting['default'])
        if default != expected:
            faults.append(f'{name}: default {default!r}, the window has {expected!r}')
        if not meaning.startswith(words_of[setting['setting']]):
            faults.append(f'{name}: the meaning does not begin {words_of[setting["setting"]]!r}: {meaning!r}')
        for word in words or []:
            if f'`{word}`' not in meaning:
                faults.append(f'{name}: the meaning lacks `{word}`: {meaning!r}')
    named = {setting.get('script') for setting in settings}
    for name in rows:
        if re.fullmatch(r'[a-z-]+', name) and name not in named:
            faults.append(f'{name}: a row for a setting the window does not have')
    for fault in faults:
        print(f'README.md: {fault}')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
