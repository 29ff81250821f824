"""Settings as the window takes them: texts converted by its rules, its
messages, its reading order; and what Python refuses before any drawing."""

import os
import re

import mueller_lyer
import numpy
import pytest


def not_an_integer(text, keyword=None):
    message = f"'{text}' は整数ではありません."
    return re.escape(f'{keyword} is not an integer: {message}' if keyword else message)


@pytest.mark.parametrize('text, value', [
    ('150', 150), (' 150', 150), ('+007', 7), ('-0', 0), ('$96', 150), ('x96', 150), ('0x96', 150), ('0X96', 150),
    ('2147483647', 2147483647), ('-2147483648', -2147483648), ('$FFFFFFFF', -1), ('$80000000', -2147483648),
])
def test_to_integer_takes_the_windows_texts(text, value):
    assert mueller_lyer.to_integer(text) == value


@pytest.mark.parametrize('text', ['', '   ', '150 ', '１５０', '\u3000150', '\t150', '-$96', '- 150', '+', '$',
                                  '0x', '2147483648', '-2147483649', '$100000000', '1.5', '3O', 'a\0b'])
def test_to_integer_refuses_other_texts_with_the_windows_message(text):
    with pytest.raises(ValueError, match=f'^{not_an_integer(text)}$'):
        mueller_lyer.to_integer(text)


def test_to_integer_takes_a_str_alone():
    with pytest.raises(TypeError, match='^text must be a str, not bytes$'):
        mueller_lyer.to_integer(b'150')
    # A lone surrogate, as os.fsdecode() makes of a byte that is not UTF-8,
    # is no field's text.
    with pytest.raises(UnicodeEncodeError):
        mueller_lyer.to_integer('\udcff')


# A field's text, and a spin edit's value given as a text.
@pytest.mark.parametrize('call, keyword', [
    (mueller_lyer.test_figure, 'fin_angle'),
    (mueller_lyer.png, 'fin_angle'),
    (lambda **settings: mueller_lyer.save(os.devnull, **settings), 'fin_angle'),
    (mueller_lyer.comparison, 'height'),
], ids=['test_figure', 'png', 'save', 'comparison'])
def test_a_text_that_cannot_be_encoded_is_a_value_error_naming_its_keyword(call, keyword):
    with pytest.raises(ValueError) as raised:
        call(**{keyword: '3\udcff'})
    assert type(raised.value) is ValueError
    assert str(raised.value) == (f"{keyword} cannot be encoded: 'utf-8' codec can't encode character '\\udcff' "
                                 'in position 1: surrogates not allowed')


@pytest.mark.parametrize('draw', [mueller_lyer.test_figure, mueller_lyer.bmp,
                                  lambda **settings: mueller_lyer.comparison(150, **settings)])
def test_the_first_bad_field_in_the_windows_reading_order_is_reported(draw):
    # The window reads the fin brightness before the frame thickness, and the
    # fin angle last of these; the same text in several fields names the
    # first that the window reads.
    with pytest.raises(ValueError, match=f"^{not_an_integer('b', 'fin_brightness')}$"):
        draw(fin_angle='a', frame_thickness='c', fin_brightness='b')
    with pytest.raises(ValueError, match=f"^{not_an_integer('', 'fin_brightness')}$"):
        draw(fin_angle='', frame_thickness='', fin_brightness='')


def test_an_empty_text_names_its_keyword():
    with pytest.raises(ValueError) as raised:
        mueller_lyer.test_figure(main_length='')
    assert str(raised.value) == "main_length is not an integer: '' は整数ではありません."


def test_the_comparison_reads_the_fin_fields_but_not_the_main_lines():
    with pytest.raises(ValueError, match=not_an_integer('30°', 'fin_angle')):
        mueller_lyer.comparison(150, fin_angle='30°')
    assert mueller_lyer.comparison(150, main_length='x', pair_gap='y', kind='stacked').shape == (400, 400, 3)


def out_of_range(name, value):
    return f'{name} must be a 32-bit integer, -2147483648 to 2147483647, not {value}'


@pytest.mark.parametrize('settings, error, message', [
    ({'main_length': 2**31}, ValueError, out_of_range('main_length', 2147483648)),
    ({'pair_gap': -2**31 - 1}, ValueError, out_of_range('pair_gap', -2147483649)),
    ({'fin_angle': numpy.int64(2**40)}, ValueError, out_of_range('fin_angle', 1099511627776)),
    ({'fin_angle': 30.0}, TypeError, 'fin_angle must be an int or a str, not float'),
    ({'main_width': None}, TypeError, 'main_width must be an int or a str, not NoneType'),
    ({'fin_length': b'50'}, TypeError, 'fin_length must be an int or a str, not bytes'),
    ({'kind': 'Inward'}, ValueError, "kind must be one of inward, outward, stacked, brentano, not 'Inward'"),
    ({'fins': 'left'}, ValueError, "fins must be one of both, top, bottom, not 'left'"),
    ({'kind': 2}, TypeError, 'kind must be a str, not int'),
])
def test_python_refuses_what_no_field_could_hold(settings, error, message):
    with pytest.raises(error, match=f'^{re.escape(message)}$'):
        mueller_lyer.test_figure(**settings)


@pytest.mark.parametrize('length, height, error, message', [
    ('abc', 1, ValueError, not_an_integer('abc', 'length')),
    (150, 2**31, ValueError, re.escape(out_of_range('height', 2147483648))),
    (150.0, 1, TypeError, 'length must be an int or a str, not float'),
])
def test_the_comparisons_length_and_height(length, height, error, message):
    with pytest.raises(error, match=f'^{message}$'):
        mueller_lyer.comparison(length, height)
