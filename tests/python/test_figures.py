"""The arrays and the BMP and PNG files against the renderer's files: the
same engine and encoders, so every pixel and every byte must agree."""

import mueller_lyer
import numpy
import pytest

from picture_check import assert_same_bytes, assert_same_pixels
from settings_table import COMPARISONS, FIGURES, label


@pytest.mark.parametrize('settings', FIGURES, ids=label)
def test_test_figure_is_the_renderers(renderer, settings):
    figure = mueller_lyer.test_figure(**settings)
    assert (figure.shape, figure.dtype) == ((400, 400, 3), numpy.uint8)
    assert_same_pixels(figure, renderer.pixels(**settings))


@pytest.mark.parametrize('length, height, settings', COMPARISONS,
                         ids=lambda case: label(case) if isinstance(case, dict) else repr(case))
def test_comparison_is_the_renderers(renderer, length, height, settings):
    assert_same_pixels(mueller_lyer.comparison(length, height, **settings),
                       renderer.pixels(image='comparison', length=length, height=height, **settings))


@pytest.mark.parametrize('settings', [{}, {'kind': 'brentano', 'fin_brightness': 300, 'main_width': 9}], ids=label)
def test_bmp_is_the_renderers_file(renderer, settings):
    assert_same_bytes(mueller_lyer.bmp(**settings), renderer.bmp(**settings))


@pytest.mark.parametrize('settings', [{}, {'kind': 'outward', 'fins': 'top', 'fin_brightness': 128}], ids=label)
def test_png_is_the_renderers_file(renderer, settings):
    # The same encoder: the same bytes, not only the same pixels.
    assert_same_bytes(mueller_lyer.png(**settings), renderer.file('.png', **settings))


def test_an_int_a_text_and_a_numpy_integer_draw_the_same():
    expected = mueller_lyer.test_figure(fin_angle=45, main_length=-20)
    for fin_angle, main_length in (('45', '-20'), (' $2D', '-0020'), (numpy.int16(45), numpy.int64(-20))):
        assert_same_pixels(mueller_lyer.test_figure(fin_angle=fin_angle, main_length=main_length), expected)


def test_each_array_owns_its_pixels():
    # Arrays are the caller's to change; another drawing is not affected,
    # and an array outlives everything else made for it.
    first = mueller_lyer.test_figure()
    first[:] = 7
    second = mueller_lyer.test_figure()
    assert second[0, 0].tolist() == [255, 255, 255]
    del second
    assert (first == 7).all() and first.flags.writeable and first.flags.c_contiguous
