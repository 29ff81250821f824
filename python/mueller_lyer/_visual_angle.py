"""Sizes in degrees of visual angle and in pixels, for a viewing distance
and a screen's pixel pitch: what a methods section reports against what the
settings take."""

from __future__ import annotations

import math
import numbers

__all__ = ['degrees_to_pixels', 'pixels_to_degrees']


def _number(name: str, value: object) -> float:
    # numbers.Real takes int, float, numpy's scalars and fractions alike;
    # a str is refused rather than read.
    if not isinstance(value, numbers.Real):
        raise TypeError(f'{name} must be a number, not {type(value).__name__}')
    return float(value)


def _length(name: str, value: object) -> float:
    number = _number(name, value)
    if not (math.isfinite(number) and number > 0):
        raise ValueError(f'{name} must be a finite number above 0, not {value!r}')
    return number


def degrees_to_pixels(degrees: float, *, distance_mm: float, pixel_pitch_mm: float) -> int:
    """The whole number of pixels that subtends `degrees` of visual angle.

    The size on the screen, 2 · distance · tan(degrees / 2), in pixels of
    the pitch, rounded to the nearest whole number, an exact half to the even
    neighbour. A line of 150 pixels on a screen of 0.25 mm pitch seen from
    570 mm subtends 3.77 degrees, and degrees_to_pixels(3.77,
    distance_mm=570, pixel_pitch_mm=0.25) is 150 again; at that distance one
    degree is close to one centimetre (40 pixels).

    Parameters
    ----------
    degrees : float
        The visual angle, above -180 and below 180 degrees; a negative
        angle gives the negative size.
    distance_mm : float
        The distance from the eye to the screen, in millimetres.
    pixel_pitch_mm : float
        The distance from one pixel's centre to the next, in millimetres:
        the screen's width in millimetres over its width in pixels.

    Returns
    -------
    int
        The size in pixels.

    Raises
    ------
    ValueError
        `distance_mm` or `pixel_pitch_mm` is not a finite number above 0, or
        `degrees` is not a finite number between -180 and 180; the message
        names the argument.
    TypeError
        An argument is not a number.
    """
    distance = _length('distance_mm', distance_mm)
    pitch = _length('pixel_pitch_mm', pixel_pitch_mm)
    angle = _number('degrees', degrees)
    # At 180 degrees and beyond, no size on a flat screen subtends the angle.
    if not (math.isfinite(angle) and -180 < angle < 180):
        raise ValueError(f'degrees must be a finite number between -180 and 180, not {degrees!r}')
    # round() takes an exact half to the even neighbour.
    return round(2 * distance * math.tan(math.radians(angle) / 2) / pitch)


def pixels_to_degrees(pixels: float, *, distance_mm: float, pixel_pitch_mm: float) -> float:
    """The visual angle in degrees that `pixels` subtend.

    2 · atan(pixels · pitch / (2 · distance)), in degrees: 150 pixels on a
    screen of 0.25 mm pitch seen from 570 mm subtend 3.768 degrees.

    Parameters
    ----------
    pixels : int or float
        The size on the screen, in pixels; a negative size gives the
        negative angle.
    distance_mm : float
        The distance from the eye to the screen, in millimetres.
    pixel_pitch_mm : float
        The distance from one pixel's centre to the next, in millimetres.

    Returns
    -------
    float
        The angle in degrees, between -180 and 180.

    Raises
    ------
    ValueError
        `distance_mm` or `pixel_pitch_mm` is not a finite number above 0, or
        `pixels` is not finite; the message names the argument.
    TypeError
        An argument is not a number.
    """
    distance = _length('distance_mm', distance_mm)
    pitch = _length('pixel_pitch_mm', pixel_pitch_mm)
    size = _number('pixels', pixels)
    if not math.isfinite(size):
        raise ValueError(f'pixels must be a finite number, not {pixels!r}')
    return math.degrees(2 * math.atan(size * pitch / (2 * distance)))


degrees_to_pixels.__module__ = pixels_to_degrees.__module__ = 'mueller_lyer'
