"""The functions are ordinary Python functions whose keywords, defaults and
documentation come from the window's settings table (window_description/form1.json):
what inspect, help(), a wrong call and pytest see of them."""

import inspect
import json
import os
import pydoc
import re
import subprocess
import sys
import typing

import mueller_lyer
import numpy
import pytest

FORM1 = os.path.join(os.path.dirname(__file__), '..', '..', 'window_description', 'form1.json')
with open(FORM1, encoding='utf-8') as file:
    TABLE = json.load(file)['settings']
FIGURE = [row for row in TABLE if row['group'] == 'figure']
DRAWINGS = [mueller_lyer.test_figure, mueller_lyer.comparison, mueller_lyer.bmp, mueller_lyer.png,
            lambda **settings: mueller_lyer.save(os.devnull, **settings)]


def keyword(row):
    return row['script'].replace('-', '_')


def test_the_signature_shows_the_windows_defaults():
    parameters = inspect.signature(mueller_lyer.test_figure).parameters
    assert parameters['fin_angle'].default == 30
    assert parameters['fin_angle'].kind is inspect.Parameter.KEYWORD_ONLY
    assert parameters['kind'].default == 'inward'
    defaults = {name: parameter.default for name, parameter in parameters.items()}
    assert numpy.array_equal(mueller_lyer.test_figure(**defaults), mueller_lyer.test_figure())
    comparison = inspect.signature(mueller_lyer.comparison).parameters
    assert [(name, p.default) for name, p in comparison.items()][:2] == [('length', 150), ('height', 1)]


@pytest.mark.parametrize('row', FIGURE, ids=keyword)
def test_each_settings_keyword_reaches_its_own_field(row):
    # A text that the window would refuse, in one field at a time: every
    # drawing names that keyword, so each keyword fills its own control.
    name = keyword(row)
    if 'words' in row:
        with pytest.raises(ValueError, match=f"^{name} must be one of {', '.join(row['words'])}, not '[?]'$"):
            mueller_lyer.test_figure(**{name: '?'})
        return
    readers = DRAWINGS if row['control'] in {'Edit5', 'Edit6', 'Edit7', 'Edit8', 'Edit9', 'Edit10', 'Edit11'} \
        else DRAWINGS[:1] + DRAWINGS[2:]
    for draw in readers:
        with pytest.raises(ValueError, match=re.escape(f"{name} is not an integer: '{name}?' は整数ではありません.")):
            draw(**{name: f'{name}?'})


def test_help_gives_each_parameter_its_meaning_and_range():
    text = pydoc.render_doc(mueller_lyer.save, renderer=pydoc.plaintext)
    assert 'save(path' in text and 'fin_angle' in text
    for row in FIGURE:
        assert re.search(rf'^ *{keyword(row)} : .*, default ', text, re.MULTILINE), keyword(row)
        # The table's words, however the line is wrapped.
        assert ' '.join(row['meaning'].split()[1:4]) in ' '.join(text.split()), keyword(row)
    assert 'Angle between a fin and the main line, in degrees.' in text
    assert "{'inward', 'outward', 'stacked', 'brentano'}, default 'inward'" in text
    assert 'PyCapsule' not in text


@pytest.mark.parametrize('call, message', [
    (lambda: mueller_lyer.test_figure('inward'), 'test_figure() takes 0 positional arguments but 1 was given'),
    (lambda: mueller_lyer.test_figure(fin_angel=45), "test_figure() got an unexpected keyword argument 'fin_angel'"),
    (lambda: mueller_lyer.comparison(1, 2, 3), 'comparison() takes from 0 to 2 positional arguments but 3 were given'),
    (lambda: mueller_lyer.save(), "save() missing 1 required positional argument: 'path'"),
])
def test_a_wrong_call_is_refused_as_python_refuses_it(call, message):
    with pytest.raises(TypeError, match=f'^{re.escape(message)}$'):
        call()


@pytest.mark.parametrize('alias, name', [(mueller_lyer.Kind, 'kind'), (mueller_lyer.Fins, 'fins')])
def test_the_public_aliases_hold_the_tables_words(alias, name):
    (row,) = (row for row in FIGURE if keyword(row) == name)
    assert list(typing.get_args(alias)) == row['words']


def test_pytest_collects_none_of_the_modules_functions(tmp_path):
    # Imported into a test file, test_figure is not taken for a test, so
    # that even a run that makes warnings errors passes.
    test = tmp_path / 'test_imports.py'
    test.write_text('from mueller_lyer import *\nfrom mueller_lyer import test_figure\n\n'
                    'def test_drawing():\n    assert test_figure().shape == (400, 400, 3)\n')
    run = subprocess.run([sys.executable, '-B', '-m', 'pytest', '-W', 'error', '-p', 'no:cacheprovider', '-q',
                          str(test)], capture_output=True, text=True, cwd=tmp_path, check=False)
    assert run.returncode == 0, run.stdout + run.stderr
    assert '1 passed' in run.stdout and 'warning' not in run.stdout, run.stdout
