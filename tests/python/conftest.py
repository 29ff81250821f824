"""The module's tests: mueller_lyer from the build (PYTHONPATH), and the
renderer of the same build (MUELLER_RENDER), whose files are the expected
pixels and bytes."""

import os
import subprocess

import numpy
import pytest
from PIL import Image


class Renderer:
    """mueller-lyer-render with the module's keywords as its options."""

    def __init__(self, program, folder):
        self.program = program
        self.folder = folder

    def file(self, suffix, image='test', length=None, height=None, **settings):
        options = [f'--{name.replace("_", "-")}={value}' for name, value in settings.items()]
        options.append(f'--image={image}')
        if length is not None:
            options.append(f'--comparison-length={length}')
        if height is not None:
            options.append(f'--comparison-height={height}')
        output = os.path.join(self.folder, 'expected' + suffix)
        run = subprocess.run([self.program, *options, output], capture_output=True, check=False)
        assert run.returncode == 0, f'{self.program} {options}: {run.stderr.decode(errors="replace")}'
        with open(output, 'rb') as file:
            return file.read()

    def pixels(self, **settings):
        self.file('.png', **settings)
        with Image.open(os.path.join(self.folder, 'expected.png')) as picture:
            return numpy.asarray(picture.convert('RGB'))

    def bmp(self, **settings):
        return self.file('.bmp', **settings)


@pytest.fixture(scope='session')
def renderer(tmp_path_factory):
    return Renderer(os.environ['MUELLER_RENDER'], str(tmp_path_factory.mktemp('renderer')))
