"""The module's types check ordinary code: mypy --strict accepts the
Python examples of the README, the package's README and docs/python.md, and
typed_usage.py (and refuses its wrong lines), and stubtest finds the
extension's stub equal to the extension. The examples run, with the demo
study's data at hand as the worked example names them."""

import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, '..', '..')
DOCUMENTS = ['README.md', os.path.join('python', 'README.md'), os.path.join('docs', 'python.md')]


def mypy(tmp_path, *arguments):
    # The packages that the examples use beside the module, which this
    # machine does not have (PsychoPy), or has without types (pandas and
    # matplotlib as Debian 12 has them, pygame).
    config = tmp_path / 'mypy.ini'
    config.write_text('[mypy]\n' + ''.join(f'[mypy-{package}.*]\nignore_missing_imports = True\n'
                                           for package in ('psychopy', 'pandas', 'matplotlib', 'scipy', 'pygame')))
    return subprocess.run([sys.executable, '-m', 'mypy', '--strict', '--config-file', str(config),
                           '--cache-dir', str(tmp_path / 'cache'), *arguments],
                          capture_output=True, text=True, cwd=tmp_path, check=False)


def examples():
    """Each document's Python examples that use the module."""
    found = []
    for document in DOCUMENTS:
        with open(os.path.join(SOURCE, document), encoding='utf-8') as file:
            blocks = re.findall(r'^```python\n(.*?)^```', file.read(), re.MULTILINE | re.DOTALL)
        found += [(document, block) for block in blocks if 'mueller_lyer' in block]
    return found


def test_mypy_strict_accepts_the_documents_examples_and_ordinary_code(tmp_path):
    files = []
    for number, (document, example) in enumerate(examples()):
        files.append(tmp_path / f'example_{number}.py')
        files[-1].write_text(example)
    assert {document for document, _ in examples()} == set(DOCUMENTS), 'a document without a Python example'
    run = mypy(tmp_path, os.path.join(HERE, 'typed_usage.py'), *map(str, files))
    assert run.returncode == 0, run.stdout + run.stderr


def test_the_documents_examples_run(tmp_path):
    for name in ('demo-study.csv', 'demo-study.json'):
        shutil.copy(os.path.join(HERE, 'demo_study', name), tmp_path / name)
    for document, example in examples():
        # PsychoPy is not here; the pygame window waits for a key
        # (test_pygame_recipe.py runs it).
        if 'psychopy' not in example and 'pygame' not in example:
            run = subprocess.run([sys.executable, '-B', '-c', example], cwd=tmp_path, capture_output=True,
                                 text=True, check=False)
            assert run.returncode == 0, f'{document}:\n{example}\n{run.stderr}'


def test_the_package_type_checks_and_the_extensions_stub_is_the_extension(tmp_path):
    # The Python layer against the extension's stub, then the stub against
    # the extension itself.
    run = mypy(tmp_path, '-p', 'mueller_lyer')
    assert run.returncode == 0, run.stdout + run.stderr
    run = subprocess.run([sys.executable, '-m', 'mypy.stubtest', '--concise', '--allowlist',
                          os.path.join(HERE, 'stubtest-allowlist.txt'), 'mueller_lyer._engine'],
                         capture_output=True, text=True, check=False)
    assert run.returncode == 0, run.stdout + run.stderr
