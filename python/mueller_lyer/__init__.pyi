"""The Mueller-Lyer stimuli of the experiment window, drawn by its engine."""

from os import PathLike
from typing import Literal

import numpy
import numpy.typing

__version__: str

_Kind = Literal["inward", "outward", "stacked", "brentano"]
_Fins = Literal["both", "top", "bottom"]
# An int of 32 bits, or the field's text, converted as the window converts it.
_Setting = int | str

def test_figure(
    *,
    kind: _Kind = "inward",
    fins: _Fins = "both",
    main_length: _Setting = 150,
    main_width: _Setting = 1,
    frame_brightness: _Setting = 0,
    fill_brightness: _Setting = 255,
    frame_thickness: _Setting = 1,
    fin_thickness: _Setting = 1,
    fin_brightness: _Setting = 0,
    fin_length: _Setting = 50,
    fin_angle: _Setting = 30,
    pair_gap: _Setting = 150,
) -> numpy.typing.NDArray[numpy.uint8]:
    """The test figure as the window shows it: (400, 400, 3) uint8, RGB, row 0 at the top."""

def comparison(
    length: _Setting,
    height: _Setting = 1,
    *,
    kind: _Kind = "inward",
    fins: _Fins = "both",
    main_length: _Setting = 150,
    main_width: _Setting = 1,
    frame_brightness: _Setting = 0,
    fill_brightness: _Setting = 255,
    frame_thickness: _Setting = 1,
    fin_thickness: _Setting = 1,
    fin_brightness: _Setting = 0,
    fin_length: _Setting = 50,
    fin_angle: _Setting = 30,
    pair_gap: _Setting = 150,
) -> numpy.typing.NDArray[numpy.uint8]:
    """The comparison line of length x height in the settings' frame and fill: (400, 400, 3) uint8, RGB."""

def bmp(
    *,
    kind: _Kind = "inward",
    fins: _Fins = "both",
    main_length: _Setting = 150,
    main_width: _Setting = 1,
    frame_brightness: _Setting = 0,
    fill_brightness: _Setting = 255,
    frame_thickness: _Setting = 1,
    fin_thickness: _Setting = 1,
    fin_brightness: _Setting = 0,
    fin_length: _Setting = 50,
    fin_angle: _Setting = 30,
    pair_gap: _Setting = 150,
) -> bytes:
    """The 480054 bytes of the 24-bit BMP file that the window saves of the test figure."""

def save(
    path: str | bytes | PathLike[str] | PathLike[bytes],
    *,
    kind: _Kind = "inward",
    fins: _Fins = "both",
    main_length: _Setting = 150,
    main_width: _Setting = 1,
    frame_brightness: _Setting = 0,
    fill_brightness: _Setting = 255,
    frame_thickness: _Setting = 1,
    fin_thickness: _Setting = 1,
    fin_brightness: _Setting = 0,
    fin_length: _Setting = 50,
    fin_angle: _Setting = 30,
    pair_gap: _Setting = 150,
) -> None:
    """Saves the test figure's BMP file as the window does; OSError subclasses, with errno, on failure."""

def to_integer(text: str) -> int:
    """A field's text converted as the window converts it; ValueError with the window's message."""
