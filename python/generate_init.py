"""Writes the module's face, mueller_lyer/__init__.py, from the window's
settings table ("settings" in window_description/form1.json): each function's keywords
in the table's order, with their defaults, types and documentation, so that
inspect.signature(), help(), editors and type checkers see ordinary Python
functions. The work itself is done by mueller_lyer/_calls.py and the
extension mueller_lyer._engine.

    generate_init.py FORM1_JSON SETTING_WORDS_JSON VERSION OUTPUT

SETTING_WORDS_JSON gives each setting's meaning, unit and range in the words
that every face uses (window_description/generate_setting_words.cmake).

Of the table's rows, those of the group "figure" are every drawing's
keywords: the script's name with "_" for "-" ("fin_angle"). Those of the
group "comparison" are comparison()'s own first arguments, named without the
group's word ("length", "height"). A row with words is a choice, typed by an
alias named after its keyword ("kind": Kind)."""

import json
import re
import sys
import textwrap

WIDTH = 79


def keyword(row):
    name = row['script']
    if row['group'] != 'figure':
        name = name.removeprefix(row['group'] + '-')
    return name.replace('-', '_')


def alias(row):
    return keyword(row).title().replace('_', '')


def default(row):
    """The default as a Python value: the word of a choice, an int for a
    field's text that is a plain decimal number, and the text otherwise."""
    value = row['default']
    if 'words' in row:
        return row['words'][value]
    if isinstance(value, str) and re.fullmatch(r'-?[1-9][0-9]*|0', value):
        return int(value)
    return value


def annotation(row):
    return f'Union[{alias(row)}, str]' if 'words' in row else 'Setting'


def type_words(row):
    if 'words' in row:
        return '{' + ', '.join(repr(word) for word in row['words']) + '}'
    return 'int or str'


def meaning(row):
    text = row['description']
    return text[0].upper() + text[1:] + '.'


def parameter_doc(row):
    head = f'    {keyword(row)} : {type_words(row)}, default {default(row)!r}'
    return [head, *textwrap.wrap(meaning(row), WIDTH, initial_indent=' ' * 8, subsequent_indent=' ' * 8)]


def field(row):
    extra = ''
    if 'words' in row:
        extra = f", words={tuple(row['words'])!r}"
    elif not isinstance(row['default'], str):
        extra = ', value=True'
    return (f"_calls.Field({keyword(row)!r}, {row['control']!r}, {row['setting']!r}, {row['script']!r}, "
            f"{default(row)!r}{extra})")


def paragraph(text, indent=4):
    return textwrap.wrap(text, WIDTH, initial_indent=' ' * indent, subsequent_indent=' ' * indent)


SETTINGS_RAISE = [
    ('ValueError', "A numeric setting's text that is not an integer (the message names the keyword and "
                   "gives the window's message), an int outside 32 bits, a word that a choice does "
                   'not offer, or a text that cannot be encoded (a lone surrogate; the message names '
                   'the keyword).'),
    ('TypeError', 'A value of another type.'),
]
SAVE_RAISE = [
    ('ValueError', 'Also a path holding a NUL character, refused as open() refuses it, before anything '
                   'is touched.'),
    ('OSError', 'The file could not be written: the OSError of the errno (FileNotFoundError, '
                'PermissionError, IsADirectoryError ...), with `filename` the path as given and, as '
                "`strerror`, the window's message with the system's reason beside it. Where nothing "
                'could be written, an earlier file of that name is as it was.'),
    ('IncompleteFileError', 'A subclass of OSError: the write failed after an earlier file had begun '
                            'to be written in place, so that it is now incomplete.'),
]
NUMBERS = ("Each numeric setting is an int within 32 bits (numpy's integers too) or a str, the text "
           "of the window's field, converted as the window converts it: '30', '+30', '$1E' and '0x1E' "
           'all stand for 30, and so does any of them after leading spaces.')

# name, first parameters ('figure' and 'comparison' stand for the table's
# rows), return annotation, summary, what it returns, what it raises, body.
FUNCTIONS = [
    ('test_figure', [], 'Picture',
     'The test figure, pixel for pixel as the window shows it.',
     ('numpy.ndarray', 'Shape (400, 400, 3), dtype uint8: red, green and blue, row 0 at the top. '
                       "No other array shares its pixels: it is the caller's to change."),
     SETTINGS_RAISE, 'return _calls.picture(_engine.test_figure, _FIGURE, locals())'),
    ('comparison', ['comparison'], 'Picture',
     'The comparison line, pixel for pixel as the window shows it: a main line without fins, in the '
     "frame and fill of the settings. The window reads the fin settings for it too, so a fin's text "
     'that is not an integer fails it; the other settings are not read.',
     ('numpy.ndarray', 'Shape (400, 400, 3), dtype uint8: red, green and blue, row 0 at the top.'),
     SETTINGS_RAISE, 'return _calls.picture(_engine.comparison, _COMPARISON, locals())'),
    ('bmp', [], 'bytes',
     'The 24-bit BMP file that the window saves of the test figure.',
     ('bytes', 'The 480054 bytes of the file.'),
     SETTINGS_RAISE, 'return _calls.encoded(_engine.bmp, _FIGURE, locals())'),
    ('png', [], 'bytes',
     'A lossless PNG file of the test figure, the bytes that mueller-lyer-render writes.',
     ('bytes', 'The PNG file: 400 x 400 pixels, 8-bit RGB.'),
     SETTINGS_RAISE, 'return _calls.encoded(_engine.png, _FIGURE, locals())'),
    ('save', ['path'], 'None',
     "Saves the test figure's file as `path`: a PNG when the name ends in .png (in any case), as "
     "mueller-lyer-render chooses, and the window's 24-bit BMP otherwise. The file is written as the "
     'window writes it: complete or not at all, an earlier file replaced only by a complete one.',
     None, SETTINGS_RAISE + SAVE_RAISE, '_calls.saved(path, _FIGURE, locals())'),
]
PATH_DOC = ['    path : str, bytes or path-like',
            '        The file, relative to the current folder unless absolute.']


def function(name, first, returns, summary, result, raises, body, figure, comparison):
    signature, docs = [], []
    for part in first:
        if part == 'path':
            signature.append('path: _PathName')
            docs += PATH_DOC
        else:
            for row in comparison:
                signature.append(f'{keyword(row)}: {annotation(row)} = {default(row)!r}')
                docs += parameter_doc(row)
    signature.append('*')
    for row in figure:
        signature.append(f'{keyword(row)}: {annotation(row)} = {default(row)!r}')
        docs += parameter_doc(row)
    lines = ['', '', '@_calls.not_a_test', f'def {name}(', *(f'    {part},' for part in signature),
             f') -> {returns}:']
    doc = [*paragraph(summary), '', '    Parameters', '    ----------', *docs]
    if result:
        doc += ['', '    Returns', '    -------', f'    {result[0]}', *paragraph(result[1], 8)]
    doc += ['', '    Raises', '    ------']
    for error, text in raises:
        doc += [f'    {error}', *paragraph(text, 8)]
    doc += ['', '    Notes', '    -----', *paragraph(NUMBERS)]
    doc[0] = '    """' + doc[0].lstrip()
    lines += [*doc, '    """', f'    {body}']
    return lines


MODULE = '''\
# Written from window_description/form1.json by python/generate_init.py: edit those.
"""Müller-Lyer illusion stimuli, drawn pixel for pixel as the experiment
window mueller-lyer draws them: the same settings give the same pixels as the
window and mueller-lyer-render, on every machine.

- test_figure(): the test figure, a numpy array (400, 400, 3) of uint8, RGB.
- comparison(): the comparison line, likewise.
- bmp(), png(): the test figure's file as bytes, the window's 24-bit BMP or a
  lossless PNG.
- save(): that file, written safely: complete or not at all.
- to_integer(): a field's text converted as the window converts it.
- settings_of(): the settings that a PNG of the module or the renderer
  records, which draw it again.
- degrees_to_pixels(), pixels_to_degrees(): sizes in degrees of visual angle
  and in pixels, for a viewing distance and a pixel pitch.

mueller_lyer.analysis, imported on its own, reads a jsPsych study's data and
gives the illusion's size per condition as a table and a plot (pandas and
matplotlib, the extra "analysis").

Every drawing takes the window's settings as keywords, with the window's
defaults. Each numeric setting is an int within 32 bits (numpy's integers
too) or a str, the text of the window's field, converted as the window
converts it. The drawing runs without the GIL, so threads draw in parallel,
and nothing is kept between calls.
"""

from __future__ import annotations

import os
from typing import Any, Dict, Literal, SupportsIndex, Union

import numpy
import numpy.typing

from . import _calls, _engine, _stimulus_record
from ._calls import IncompleteFileError, to_integer
from ._visual_angle import degrees_to_pixels, pixels_to_degrees
'''


SETTINGS_OF = '''

def settings_of(path: _PathName) -> Dict[str, Any]:
    """The settings that a PNG file records of its drawing, as keywords
    that draw it again.

    Every PNG that save() and mueller-lyer-render write records, in text
    chunks, the program and its version, the drawing and each setting that
    the drawing read, as given. For a test figure's file,
    test_figure(**settings_of(path)) gives the file's pixels exactly; for a
    comparison's file (mueller-lyer-render --image comparison), whose
    settings include length and height, comparison(**settings_of(path))
    does. A text that is a plain decimal number comes back as the int, any
    other as the str it was (' 30', '$1E'), and a choice as its word.

    Parameters
    ----------
    path : str, bytes or path-like
        The PNG file.

    Returns
    -------
    dict
        The keywords and their values, in the order of the settings table.

    Raises
    ------
    ValueError
        The file is not a PNG, is damaged, or holds no record of
        mueller-lyer (another program's PNG, or one whose text chunks were
        removed) or not all of it; the message names the file.
    OSError
        The file cannot be read.
    """
    return _stimulus_record.settings_of(path, _COMPARISON)'''


def module(table, version):
    figure = [row for row in table if row['group'] == 'figure']
    comparison = [row for row in table if row['group'] == 'comparison']
    choices = [row for row in figure if 'words' in row]
    names = sorted(['IncompleteFileError', 'Picture', 'Setting', 'to_integer', 'degrees_to_pixels',
                    'pixels_to_degrees', 'settings_of', *map(alias, choices), *(f[0] for f in FUNCTIONS)])
    lines = [MODULE, f'__version__ = {version!r}',
             '__all__ = [', *(f'    {name!r},' for name in names), ']', '']
    for row in choices:
        words = ', '.join(repr(word) for word in row['words'])
        about = paragraph(f"The words that {keyword(row)} takes: {row['meaning']}.", 0)
        about[0] = '"""' + about[0]
        about[-1] += '"""'
        lines += [f'{alias(row)} = Literal[{words}]', *about]
    lines += ['Setting = Union[str, SupportsIndex]',
              '"""A numeric setting: an int (any integer with __index__) or the text of the window\'s field."""',
              'Picture = numpy.typing.NDArray[numpy.uint8]',
              '"""A drawing: shape (400, 400, 3), red, green and blue, row 0 at the top."""',
              '_PathName = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]',
              '',
              '# The keywords and the window\'s controls that they fill.',
              '_FIGURE = (', *(f'    {field(row)},' for row in figure), ')',
              '_COMPARISON = (', *(f'    {field(row)},' for row in comparison), ') + _FIGURE']
    for entry in FUNCTIONS:
        lines += function(*entry, figure, comparison)
    lines.append(SETTINGS_OF)
    return '\n'.join(lines) + '\n'


def main():
    form1, setting_words, version, output = sys.argv[1:]
    with open(form1, encoding='utf-8') as file:
        table = json.load(file)['settings']
    with open(setting_words, encoding='utf-8') as file:
        words = json.load(file)
    for row in table:
        row['description'] = words[row['setting']]
    text = module(table, version)
    try:
        with open(output, encoding='utf-8') as file:
            if file.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(output, 'w', encoding='utf-8') as file:
        file.write(text)


if __name__ == '__main__':
    main()
