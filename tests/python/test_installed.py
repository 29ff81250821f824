"""The module as pip installed it: the wheel's package in the environment's
own site-packages, known to importlib.metadata with the project's version,
its types and its one dependency, and free of numpy's C interface."""

import importlib.metadata
import os
import re
import subprocess
import sys

import mueller_lyer

SOURCE = os.path.join(os.path.dirname(__file__), '..', '..')


def project_version():
    with open(os.path.join(SOURCE, 'CMakeLists.txt'), encoding='utf-8') as file:
        return re.search(r'project\(\w+ VERSION ([0-9.]+)', file.read()).group(1)


def test_the_module_is_the_installed_package():
    venv = os.environ.get('MUELLER_VENV')
    if venv:
        assert sys.prefix == os.path.realpath(venv) or sys.prefix == venv, sys.prefix
        assert mueller_lyer.__file__.startswith(sys.prefix + os.sep), mueller_lyer.__file__
    distribution = importlib.metadata.distribution('mueller-lyer')
    assert distribution.version == mueller_lyer.__version__ == project_version()
    assert distribution.metadata['Requires-Python'] == '>=3.9'
    assert sorted(re.sub('[ ()\'"]', '', need) for need in distribution.requires) == [
        'matplotlib>=3.6;extra==analysis', 'numpy>=1.21', 'pandas>=1.5;extra==analysis', 'scipy>=1.10;extra==analysis']
    assert distribution.metadata.get_all('Provides-Extra') == ['analysis']
    files = {str(file) for file in distribution.files}
    assert {'mueller_lyer/__init__.py', 'mueller_lyer/py.typed', 'mueller_lyer/_engine.pyi',
            'mueller_lyer/analysis.py'} <= files, files


def test_the_packages_page_is_its_own_readme_and_stands_alone():
    # An index shows the description alone: it links nowhere and shows no
    # picture, as a relative link or picture would lead nowhere there.
    distribution = importlib.metadata.distribution('mueller-lyer')
    with open(os.path.join(SOURCE, 'python', 'README.md'), encoding='utf-8') as file:
        readme = file.read()
    assert distribution.metadata.get_payload().strip() == readme.strip()
    assert distribution.metadata['Description-Content-Type'] == 'text/markdown'
    assert not re.search(r'\]\(|<a |<img |^\[[^]]+\]:', readme, re.MULTILINE), 'a link or a picture'
    for section in ('## Installing', '## An example', '## The functions'):
        assert section in readme


def test_the_extension_needs_no_numpy():
    # The pixels reach numpy through the buffer protocol, which every numpy
    # reads: the extension itself imports nothing of numpy.
    script = ('import importlib.util, sys\n'
              'sys.modules["numpy"] = None\n'
              'location = importlib.util.spec_from_file_location("mueller_lyer._engine", sys.argv[1])\n'
              'engine = importlib.util.module_from_spec(location)\n'
              'location.loader.exec_module(engine)\n'
              'pixels = memoryview(engine.test_figure({"Edit1": "100"}))\n'
              'assert (pixels.shape, pixels.format, pixels.readonly) == ((400, 400, 3), "B", False)\n'
              'assert (pixels[199, 150, 0], pixels[0, 0, 0]) == (0, 255)\n')
    run = subprocess.run([sys.executable, '-B', '-c', script, mueller_lyer._engine.__file__],
                         capture_output=True, text=True, check=False)
    assert run.returncode == 0, run.stderr
