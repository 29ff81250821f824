"""What a PNG records of its drawing, read by other tools (Pillow, exiftool)
and by settings_of(), whose settings draw the file's pixels again, from the
module's files and the renderer's alike."""

import json
import shutil
import struct
import subprocess
import zlib

import mueller_lyer
import numpy
import pytest
from PIL import Image, PngImagePlugin

from picture_check import assert_same_pixels
from settings_table import COMPARISONS, FIGURES, label

PROGRAM = f'mueller-lyer {mueller_lyer.__version__}'
# Every setting that the test figure reads, by its option name, with the
# window's defaults.
TEST_DEFAULTS = {'main-length': '150', 'main-width': '1', 'frame-brightness': '0', 'fill-brightness': '255',
                 'frame-thickness': '1', 'fin-thickness': '1', 'fin-brightness': '0', 'fin-length': '50',
                 'fin-angle': '30', 'pair-gap': '150', 'kind': 'inward', 'fins': 'both'}


def chunks(data):
    """The PNG's chunks as (type, data), each CRC checked."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    found, at = [], 8
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        assert struct.unpack('>I', data[at + 8 + length:at + 12 + length])[0] == zlib.crc32(kind + body), kind
        found.append((kind.decode(), body))
        at += 12 + length
    return found


def pixels(path):
    with Image.open(path) as picture:
        return numpy.asarray(picture.convert('RGB'))


def test_the_record_stands_between_the_header_and_the_pixels_in_text_chunks(tmp_path):
    mueller_lyer.save(tmp_path / 'x.png', kind='stacked', fin_angle=' $1E', main_length=-20)
    found = chunks((tmp_path / 'x.png').read_bytes())
    kinds = [kind for kind, _ in found]
    # No time stamp (tIME), so that the same settings give the same bytes.
    assert kinds == ['IHDR', *['tEXt'] * (2 + len(TEST_DEFAULTS)), *['IDAT'] * (len(kinds) - 16), 'IEND']
    texts = [tuple(body.split(b'\0')) for kind, body in found if kind == 'tEXt']
    expected = {**TEST_DEFAULTS, 'kind': 'stacked', 'fin-angle': ' $1E', 'main-length': '-20'}
    assert texts == [(b'Software', PROGRAM.encode()), (b'image', b'test'),
                     *((name.encode(), expected[name].encode()) for name in TEST_DEFAULTS)]


def test_pillow_and_exiftool_read_the_record(tmp_path, renderer):
    mueller_lyer.save(tmp_path / 'module.png', kind='brentano', fins='top', fin_length='0x20')
    (tmp_path / 'comparison.png').write_bytes(renderer.file('.png', image='comparison', length=-37, height=9,
                                                            frame_brightness=100))
    module = {'Software': PROGRAM, 'image': 'test',
              **TEST_DEFAULTS, 'kind': 'brentano', 'fins': 'top', 'fin-length': '0x20'}
    comparison = {'Software': PROGRAM, 'image': 'comparison', 'frame-brightness': '100', 'fill-brightness': '255',
                  'frame-thickness': '1', 'fin-thickness': '1', 'fin-brightness': '0', 'fin-length': '50',
                  'fin-angle': '30', 'comparison-length': '-37', 'comparison-height': '9'}
    for name, expected in (('module.png', module), ('comparison.png', comparison)):
        with Image.open(tmp_path / name) as picture:
            assert picture.text == expected, name
        assert shutil.which('exiftool'), 'exiftool (libimage-exiftool-perl) is not installed'
        run = subprocess.run(['exiftool', '-json', '-PNG:all', '-s', str(tmp_path / name)],
                             capture_output=True, text=True, check=True)
        [tags] = json.loads(run.stdout)
        # exiftool names a tag by its keyword, first letter upper case; it
        # gives a text that looks like a number as the number.
        read = {key: str(value) for key, value in tags.items() if key != 'SourceFile'}
        assert {key[0].upper() + key[1:]: value for key, value in expected.items()}.items() <= read.items(), name


@pytest.mark.parametrize('settings', FIGURES, ids=label)
def test_settings_of_draws_the_test_figures_file_again(tmp_path, renderer, settings):
    mueller_lyer.save(tmp_path / 'module.png', **settings)
    (tmp_path / 'renderer.png').write_bytes(renderer.file('.png', **settings))
    for name in ('module.png', 'renderer.png'):
        recorded = mueller_lyer.settings_of(tmp_path / name)
        # Every keyword, the ones not given at their defaults.
        assert list(recorded) == [keyword for keyword in mueller_lyer.test_figure.__kwdefaults__]
        assert_same_pixels(mueller_lyer.test_figure(**recorded), pixels(tmp_path / name))


@pytest.mark.parametrize('length, height, settings', COMPARISONS,
                         ids=lambda case: label(case) if isinstance(case, dict) else repr(case))
def test_settings_of_draws_the_comparisons_file_again(tmp_path, renderer, length, height, settings):
    (tmp_path / 'c.png').write_bytes(renderer.file('.png', image='comparison', length=length, height=height,
                                                   **settings))
    recorded = mueller_lyer.settings_of(tmp_path / 'c.png')
    assert_same_pixels(mueller_lyer.comparison(**recorded), pixels(tmp_path / 'c.png'))
    with pytest.raises(TypeError, match='length'):
        mueller_lyer.test_figure(**recorded)


def test_settings_of_gives_the_values_as_given(tmp_path):
    # A plain decimal text as the int it is; any other text as it stands.
    mueller_lyer.save(tmp_path / 'x.png', kind='outward', fin_angle=' $1E', fin_length='030', main_length='-20',
                      pair_gap=numpy.int16(90), main_width='0', fill_brightness='-0')
    recorded = mueller_lyer.settings_of(str(tmp_path / 'x.png'))
    assert {name: recorded[name] for name in ('kind', 'fin_angle', 'fin_length', 'main_length', 'pair_gap',
                                              'main_width', 'fill_brightness', 'fins')} == {
        'kind': 'outward', 'fin_angle': ' $1E', 'fin_length': '030', 'main_length': -20, 'pair_gap': 90,
        'main_width': 0, 'fill_brightness': '-0', 'fins': 'both'}
    assert mueller_lyer.png(**recorded) == (tmp_path / 'x.png').read_bytes()


def rewritten(data, change):
    """The PNG with each chunk as change(type, data) gives it (None drops
    it), its CRC made anew."""
    out = bytearray(data[:8])
    for kind, body in chunks(data):
        changed = change(kind, body)
        if changed is not None:
            out += struct.pack('>I', len(changed)) + kind.encode() + changed
            out += struct.pack('>I', zlib.crc32(kind.encode() + changed))
    return bytes(out)


def test_settings_of_refuses_a_file_without_a_whole_record(tmp_path):
    good = mueller_lyer.png(kind='stacked')
    Image.new('RGB', (4, 4), 'white').save(tmp_path / 'plain.png')
    files = {
        'plain.png': None,
        'figure.bmp': mueller_lyer.bmp(),
        'empty.png': b'',
        'cut.png': good[:-12],
        'damaged.png': good[:45] + bytes([good[45] ^ 1]) + good[46:],
        'another.png': rewritten(good, lambda kind, body: body.replace(b'mueller-lyer', b'other-program')),
        'stripped.png': rewritten(good, lambda kind, body: None if body.startswith(b'fin-angle\0') else body),
    }
    messages = {
        'plain.png': 'holds no settings of mueller-lyer', 'figure.bmp': 'is not a PNG file',
        'empty.png': 'is not a PNG file', 'cut.png': 'is not a whole PNG file',
        'damaged.png': 'is damaged: its tEXt chunk is not whole', 'another.png': 'holds no settings of mueller-lyer',
        'stripped.png': f'lacks the settings fin-angle of its drawing ({PROGRAM})',
    }
    for name, data in files.items():
        if data is not None:
            (tmp_path / name).write_bytes(data)
        with pytest.raises(ValueError) as raised:
            mueller_lyer.settings_of(tmp_path / name)
        assert str(raised.value).startswith(f'{tmp_path / name} {messages[name]}'), str(raised.value)
    with pytest.raises(FileNotFoundError):
        mueller_lyer.settings_of(tmp_path / 'missing.png')


def test_settings_of_reads_the_texts_that_other_tools_write_back(tmp_path):
    # Pillow saving the picture again with its texts as iTXt, compressed
    # and not: the settings are the same.
    mueller_lyer.save(tmp_path / 'x.png', kind='brentano', fin_angle=' $1E')
    with Image.open(tmp_path / 'x.png') as picture:
        info = PngImagePlugin.PngInfo()
        for number, (key, value) in enumerate(picture.text.items()):
            info.add_itxt(key, value, zip=number % 2 == 1)
        picture.save(tmp_path / 'again.png', pnginfo=info)
    assert mueller_lyer.settings_of(tmp_path / 'again.png') == mueller_lyer.settings_of(tmp_path / 'x.png')

