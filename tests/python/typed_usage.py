"""Ordinary code that uses the module, for mypy --strict (test_types.py).
It must pass as it stands; each line marked with an ignore comment is wrong
and must be refused, or mypy reports the mark as unused."""

import pathlib

import mueller_lyer
import numpy
import numpy.typing
from mueller_lyer import Fins, Kind, Picture

# A loop over a tuple of kinds, each a str to mypy, and numpy's integers.
for kind in ('inward', 'outward', 'stacked', 'brentano'):
    for angle in numpy.arange(15, 75, 15):
        mueller_lyer.save(f'{kind}-{angle}.png', kind=kind, fin_angle=angle)

kinds: tuple[Kind, ...] = ('inward', 'brentano')
fins: Fins = 'top'
figure: Picture = mueller_lyer.test_figure(kind=kinds[0], fins=fins, main_length=numpy.int32(100), fin_angle='$1E')
line: numpy.typing.NDArray[numpy.uint8] = mueller_lyer.comparison(numpy.int64(50), height='3', frame_thickness=0)
files: bytes = mueller_lyer.bmp(pair_gap=numpy.int32(100)) + mueller_lyer.png(kind='stacked')
mueller_lyer.save(pathlib.Path('x.bmp'))
mueller_lyer.save(b'x.bmp', main_width=True)
value: int = mueller_lyer.to_integer(' $1E')
version: str = mueller_lyer.__version__
try:
    mueller_lyer.save('x.bmp')
except mueller_lyer.IncompleteFileError as error:
    number: int = error.errno
except OSError as error:
    name: object = error.filename

mueller_lyer.test_figure(fin_angle=30.0)  # type: ignore[arg-type]
mueller_lyer.test_figure(kind=3)  # type: ignore[arg-type]
mueller_lyer.test_figure(fin_angel=30)  # type: ignore[call-arg]
mueller_lyer.test_figure('inward')  # type: ignore[misc]
mueller_lyer.comparison(None)  # type: ignore[arg-type]
mueller_lyer.save(42)  # type: ignore[arg-type]
mueller_lyer.to_integer(30)  # type: ignore[arg-type]
text: str = mueller_lyer.bmp()  # type: ignore[assignment]
