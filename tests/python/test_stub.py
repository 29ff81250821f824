"""The type stub that editors read says what the module does: the same
functions, keywords, defaults and words."""

import ast
import os
import re
import typing

import mueller_lyer
import numpy
import pytest

STUB = os.path.join(os.path.dirname(mueller_lyer.__file__), '__init__.pyi')


def stub_functions():
    with open(STUB, encoding='utf-8') as file:
        tree = ast.parse(file.read())
    return {node.name: node for node in tree.body if isinstance(node, ast.FunctionDef)}


def module_keywords():
    with pytest.raises(TypeError) as raised:
        mueller_lyer.test_figure(no_such_setting=0)
    return re.search('the settings are (.*)$', str(raised.value)).group(1).split(', ')


def test_the_stub_has_the_modules_functions():
    public = {name for name in dir(mueller_lyer) if not name.startswith('_')}
    assert set(stub_functions()) == public


def test_the_stub_has_the_modules_settings():
    functions = stub_functions()
    for function in ('test_figure', 'comparison', 'bmp', 'save'):
        assert [argument.arg for argument in functions[function].args.kwonlyargs] == module_keywords(), function


def test_the_stubs_defaults_are_the_windows():
    arguments = stub_functions()['test_figure'].args
    defaults = {argument.arg: ast.literal_eval(value) for argument, value in zip(arguments.kwonlyargs,
                                                                                 arguments.kw_defaults)}
    assert numpy.array_equal(mueller_lyer.test_figure(**defaults), mueller_lyer.test_figure())
    for name in defaults.keys() - {'kind', 'fins'}:
        # Each keyword reaches a field of its own, whose text is converted.
        with pytest.raises(ValueError, match=re.escape(f"'{name}?'")):
            mueller_lyer.test_figure(**{**defaults, name: f'{name}?'})


@pytest.mark.parametrize('keyword, annotation', [('kind', '_Kind'), ('fins', '_Fins')])
def test_the_stubs_words_are_the_modules(keyword, annotation):
    namespace = {'Literal': typing.Literal}
    with open(STUB, encoding='utf-8') as file:
        tree = ast.parse(file.read())
    alias = next(node for node in tree.body if isinstance(node, ast.Assign) and node.targets[0].id == annotation)
    words = typing.get_args(eval(compile(ast.Expression(alias.value), STUB, 'eval'), namespace))
    for word in words:
        mueller_lyer.test_figure(**{keyword: word})
    with pytest.raises(ValueError) as raised:
        mueller_lyer.test_figure(**{keyword: '?'})
    assert str(raised.value) == f"{keyword} must be one of {', '.join(words)}, not '?'"
