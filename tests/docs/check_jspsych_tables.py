#!/usr/bin/python3
"""Checks the tables of parameters and of data in docs/jspsych.md against
the plugin as built (plugin_info.json, written with its declarations): every
parameter but the figure's has a row (a row may name several) whose default
is the one the plugin declares and which names each option of a choice;
every text that a row quotes for a text parameter is one the trial shows;
every field of data has a row, the figure's in one row from the first to
the last; and no row names what the plugin does not have. A parameter or a
field added to the plugin's info is thus missing here until documented.
Prints each difference and fails.

    check_jspsych_tables.py DOCUMENT PLUGIN_INFO_JSON
"""

import json
import re
import sys

ROW = re.compile(r'^\|(.*)\|\s*$')
NAME = re.compile(r'`([a-z_]+)`')
QUOTED = re.compile(r'(?<!`)"([^"`]+)"(?!`)')


def tables(path):
    """{first header cell: [row cells]} of each table of the document."""
    found, current = {}, None
    with open(path, encoding='utf-8') as file:
        for line in file:
            match = ROW.match(line)
            if not match:
                current = None
                continue
            cells = [cell.strip() for cell in match.group(1).split(' | ')]
            if current is None:
                current = found.setdefault(cells[0], [])
            elif not set(cells[0]) <= set('-|'):
                current.append(cells)
    return found


def check_parameters(rows, info, faults):
    parameters = info['parameters']
    texts = {text for language in info['texts'].values() for text in language.values()}
    documented = set()
    for names_cell, default_cell, meaning in rows:
        names = NAME.findall(names_cell)
        for name in names:
            if name not in parameters or name in info['figure']:
                faults.append(f'parameters: a row for {name}, which the plugin has not (or a figure parameter)')
                continue
            documented.add(name)
            declared = parameters[name]
            try:
                shown = json.loads(default_cell.strip('`'))
            except json.JSONDecodeError:
                shown = default_cell
            if shown != declared.get('default'):
                faults.append(f'parameters: {name}: default {default_cell}, the plugin has '
                              f'{json.dumps(declared.get("default"), ensure_ascii=False)}')
            for option in declared.get('options', []):
                if f'`"{option}"`' not in meaning:
                    faults.append(f'parameters: {name}: the meaning does not name the option "{option}"')
            if 'default' in declared and declared['default'] is None:
                for quoted in QUOTED.findall(meaning):
                    if quoted not in texts:
                        faults.append(f'parameters: {name}: quotes "{quoted}", which no trial shows')
    for name in parameters:
        if name not in info['figure'] and name not in documented:
            faults.append(f'parameters: no row for {name}')


def check_data(rows, info, faults):
    data = info['data']
    figure = [name for name in info['figure'] if name in data]
    documented = set()
    for names_cell, _ in rows:
        names = NAME.findall(names_cell)
        if '…' in names_cell:
            if names != [figure[0], figure[-1]]:
                faults.append(f'data: the row {names_cell} should run from `{figure[0]}` to `{figure[-1]}`')
            documented.update(figure)
            continue
        for name in names:
            if name not in data:
                faults.append(f'data: a row for {name}, which the plugin does not record')
            documented.add(name)
    for name in data:
        if name not in documented:
            faults.append(f'data: no row for {name}')


def main(document, plugin_info):
    with open(plugin_info, encoding='utf-8') as file:
        info = json.load(file)
    found = tables(document)
    faults = []
    for header, check in (('parameter', check_parameters), ('field', check_data)):
        if header not in found:
            faults.append(f'no table whose header begins "| {header} |"')
        else:
            check(found[header], info, faults)
    for fault in faults:
        print(f'{document}: {fault}')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
