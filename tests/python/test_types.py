"""The module's types check ordinary code: mypy --strict accepts the
Python examples of the README and docs/python.md, and typed_usage.py (and
refuses its wrong lines), and stubtest finds the extension's stub equal to
the extension."""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DOCUMENTS = [os.path.join(HERE, '..', '..', 'README.md'), os.path.join(HERE, '..', '..', 'docs', 'python.md')]


def mypy(tmp_path, *arguments):
    # The packages that the documents' examples use beside the module, which
    # this machine does not have.
    config = tmp_path / 'mypy.ini'
    config.write_text('[mypy]\n[mypy-psychopy.*]\nignore_missing_imports = True\n')
    return subprocess.run([sys.executable, '-m', 'mypy', '--strict', '--config-file', str(config),
                           '--cache-dir', str(tmp_path / 'cache'), *arguments],
                          capture_output=True, text=True, cwd=tmp_path, check=False)


def readme_examples():
    blocks = []
    for document in DOCUMENTS:
        with open(document, encoding='utf-8') as file:
            blocks += re.findall(r'^```python\n(.*?)^```', file.read(), re.MULTILINE | re.DOTALL)
    return [block for block in blocks if 'mueller_lyer' in block]


def test_mypy_strict_accepts_the_readmes_examples_and_ordinary_code(tmp_path):
    examples = readme_examples()
    assert examples, 'no Python example of the module in the README or docs/python.md'
    files = []
    for number, example in enumerate(examples):
        files.append(tmp_path / f'readme_example_{number}.py')
        files[-1].write_text(example)
    run = mypy(tmp_path, os.path.join(HERE, 'typed_usage.py'), *map(str, files))
    assert run.returncode == 0, run.stdout + run.stderr


def test_the_readmes_examples_run(tmp_path):
    for example in readme_examples():
        if 'psychopy' not in example:
            subprocess.run([sys.executable, '-B', '-c', example], cwd=tmp_path, check=True)


def test_the_package_type_checks_and_the_extensions_stub_is_the_extension(tmp_path):
    # The Python layer against the extension's stub, then the stub against
    # the extension itself.
    run = mypy(tmp_path, '-p', 'mueller_lyer')
    assert run.returncode == 0, run.stdout + run.stderr
    run = subprocess.run([sys.executable, '-m', 'mypy.stubtest', '--concise', '--allowlist',
                          os.path.join(HERE, 'stubtest-allowlist.txt'), 'mueller_lyer._engine'],
                         capture_output=True, text=True, check=False)
    assert run.returncode == 0, run.stdout + run.stderr
