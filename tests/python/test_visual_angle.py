"""Degrees of visual angle and pixels: the formulas, worked by hand for a
few screens, each the other's inverse, and the arguments refused."""

import fractions
import math

import mueller_lyer
import numpy
import pytest

# degrees, distance and pitch in mm, the size in pixels worked by hand:
# 2 * d * tan(a / 2) / p.
SIZES = [
    (3.77, 570, 0.25, 150),     # 2 * 570 * 0.0329 / 0.25 = 150.08
    (1, 570, 0.25, 40),         # 9.949 mm: 39.79 pixels
    (1, 570, 0.2745, 36),       # 36.25
    (10, 600, 0.3, 350),        # 104.98 mm: 349.9
    (60, 500, 0.25, 2309),      # 2 * 500 * tan(30 degrees) = 577.35 mm: 2309.4
    (0.1, 1000, 0.25, 7),       # 1.745 mm: 6.98
    (0, 570, 0.25, 0),
    (-3.77, 570, 0.25, -150),
]


@pytest.mark.parametrize('degrees, distance, pitch, pixels', SIZES)
def test_degrees_to_pixels_is_the_nearest_whole_size(degrees, distance, pitch, pixels):
    size = mueller_lyer.degrees_to_pixels(degrees, distance_mm=distance, pixel_pitch_mm=pitch)
    assert type(size) is int and size == pixels


def test_pixels_to_degrees_is_the_angle_that_the_size_subtends():
    assert mueller_lyer.pixels_to_degrees(150, distance_mm=570, pixel_pitch_mm=0.25) == \
        pytest.approx(3.768100, abs=1e-6)
    # A size as long as the distance at each side of the middle: 90 degrees.
    assert mueller_lyer.pixels_to_degrees(4000, distance_mm=500, pixel_pitch_mm=0.25) == pytest.approx(90)
    assert mueller_lyer.pixels_to_degrees(-150, distance_mm=570, pixel_pitch_mm=0.25) == \
        pytest.approx(-3.768100, abs=1e-6)
    # Numbers of other kinds: numpy's, a fraction.
    assert mueller_lyer.pixels_to_degrees(numpy.int32(40), distance_mm=numpy.float32(570),
                                          pixel_pitch_mm=fractions.Fraction(1, 4)) == \
        pytest.approx(2 * math.degrees(math.atan(5 / 570)))


def test_each_is_the_others_inverse_at_whole_pixels():
    for pitch in (0.1, 0.25, 0.2745, 0.5):
        for pixels in range(-500, 2001, 7):
            degrees = mueller_lyer.pixels_to_degrees(pixels, distance_mm=570, pixel_pitch_mm=pitch)
            assert mueller_lyer.degrees_to_pixels(degrees, distance_mm=570, pixel_pitch_mm=pitch) == pixels


@pytest.mark.parametrize('function', [mueller_lyer.degrees_to_pixels, mueller_lyer.pixels_to_degrees])
def test_a_distance_or_pitch_that_is_not_a_finite_number_above_zero(function):
    for name in ('distance_mm', 'pixel_pitch_mm'):
        for value in (0, -570, 0.0, math.inf, math.nan):
            arguments = {'distance_mm': 570, 'pixel_pitch_mm': 0.25, name: value}
            with pytest.raises(ValueError, match=f'^{name} must be a finite number above 0, not {value!r}$'):
                function(3, **arguments)
        with pytest.raises(TypeError, match=f'^{name} must be a number, not str$'):
            function(3, **{'distance_mm': 570, 'pixel_pitch_mm': 0.25, name: '570'})
    with pytest.raises(TypeError, match='missing 2 required keyword-only arguments'):
        function(3)


def test_an_angle_or_size_that_no_screen_has():
    for degrees in (180, -180, 270, math.inf, math.nan):
        with pytest.raises(ValueError, match='^degrees must be a finite number between -180 and 180'):
            mueller_lyer.degrees_to_pixels(degrees, distance_mm=570, pixel_pitch_mm=0.25)
    with pytest.raises(ValueError, match='^pixels must be a finite number'):
        mueller_lyer.pixels_to_degrees(math.inf, distance_mm=570, pixel_pitch_mm=0.25)
    with pytest.raises(TypeError, match='^degrees must be a number, not str$'):
        mueller_lyer.degrees_to_pixels('3', distance_mm=570, pixel_pitch_mm=0.25)
