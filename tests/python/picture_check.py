"""Pixel comparisons that say what differs: the first pixels with their
colours, the region that differs drawn in characters, and the actual,
expected and difference pictures as PNG files in the failed-pictures folder
(MUELLER_FAILED_PICTURES, a folder for each test)."""

import os
import re

import numpy
from PIL import Image

LISTED_PIXELS = 5
SHOWN_COLUMNS, SHOWN_ROWS, MARGIN = 48, 24, 2


def pixel_char(pixel):
    if (pixel == 255).all():
        return '.'
    if (pixel == 0).all():
        return '#'
    return 'o'


def hex_colour(pixel):
    return '#' + ''.join(f'{int(c):02X}' for c in pixel)


def side_by_side(actual, expected, left, top, right, bottom):
    width = right - left + 1
    lines = [f"columns {left} .. {right} and rows {top} .. {bottom}; '.' white, '#' black, "
             "'o' another colour, 'X' differs:",
             f"{'expected':{width}} | {'actual':{width}} | difference"]
    for y in range(top, bottom + 1):
        want = ''.join(pixel_char(expected[y, x]) for x in range(left, right + 1))
        got = ''.join(pixel_char(actual[y, x]) for x in range(left, right + 1))
        differs = ''.join('.' if (expected[y, x] == actual[y, x]).all() else 'X' for x in range(left, right + 1))
        lines.append(f'{want} | {got} | {differs}  row {y}')
    return '\n'.join(lines)


def save_pictures(actual, expected, differing):
    test = os.environ.get('PYTEST_CURRENT_TEST', 'python').split(' ')[0]
    folder = os.path.join(os.environ.get('MUELLER_FAILED_PICTURES', 'failed-pictures'),
                          'python.' + re.sub(r'[^\w.-]+', '_', test))
    os.makedirs(folder, exist_ok=True)
    faded = 255 - (255 - expected.astype(numpy.int32)) // 4
    difference = numpy.where(differing[..., None], numpy.array([255, 0, 0]), faded).astype(numpy.uint8)
    for name, picture in (('actual', actual), ('expected', expected), ('difference', difference)):
        Image.fromarray(picture, 'RGB').save(os.path.join(folder, name + '.png'))
    return f'pictures: {folder}/{{actual,expected,difference}}.png'


def pixel_report(actual, expected):
    """'' when the pictures are equal, else what differs."""
    if actual.shape != expected.shape:
        return f'shape {actual.shape}, expected {expected.shape}'
    differing = (actual != expected).any(axis=2)
    if not differing.any():
        return ''
    rows, columns = numpy.nonzero(differing)
    box = columns.min(), rows.min(), columns.max(), rows.max()
    listed = [f'  ({x}, {y}): expected {hex_colour(expected[y, x])}, actual {hex_colour(actual[y, x])}'
              for y, x in zip(rows[:LISTED_PIXELS], columns[:LISTED_PIXELS])]
    height, width = expected.shape[:2]
    left, top = max(box[0] - MARGIN, 0), max(box[1] - MARGIN, 0)
    right = min(box[2] + MARGIN, width - 1, left + SHOWN_COLUMNS - 1)
    bottom = min(box[3] + MARGIN, height - 1, top + SHOWN_ROWS - 1)
    return '\n'.join([f'{len(rows)} of {width} x {height} pixels differ, within ({box[0]}, {box[1]}) .. '
                      f'({box[2]}, {box[3]}); the first (x, y):', *listed,
                      side_by_side(actual, expected, left, top, right, bottom),
                      save_pictures(actual, expected, differing)])


def assert_same_pixels(actual, expected):
    report = pixel_report(actual, expected)
    assert not report, report


def assert_same_bytes(actual, expected):
    """Equal files, or the first byte that differs and the sizes."""
    if actual == expected:
        return
    first = next((i for i, (a, e) in enumerate(zip(actual, expected)) if a != e), min(len(actual), len(expected)))
    raise AssertionError(f'{len(actual)} bytes, expected {len(expected)}; the first difference at offset {first}: '
                         f'{actual[first:first + 8].hex(" ")} instead of {expected[first:first + 8].hex(" ")}')
