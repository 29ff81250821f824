"""save(): the test figure's file through the window's safe writer, in the
format its name says, and the writer's failures as the OSError of their
errno, with the path as given and the window's message beside the system's
reason."""

import errno
import io
import os
import pathlib
import shutil
import subprocess
import sys

import mueller_lyer
import numpy
import pytest
from PIL import Image

from picture_check import assert_same_bytes, assert_same_pixels

SETTINGS = {'kind': 'stacked', 'fin_angle': 45}


def test_save_writes_the_file_under_the_name_as_given(tmp_path, monkeypatch):
    bmp, png = mueller_lyer.bmp(**SETTINGS), mueller_lyer.png(**SETTINGS)
    monkeypatch.chdir(tmp_path)
    # PNG for a name ending in .png in any case, as the renderer chooses; the
    # window's BMP for every other name.
    names = [('relative.bmp', bmp), (str(tmp_path / 'absolute'), bmp), (tmp_path / 'path-like.png', png),
             ('upper.PNG', png), ('x.png.bmp', bmp), ('x.jpg', bmp), ('x.png ', bmp),
             (os.fsencode(tmp_path) + b'/\xff.png', png)]
    for name, expected in names:
        mueller_lyer.save(name, **SETTINGS)
        with open(name, 'rb') as file:
            assert_same_bytes(file.read(), expected)
    mueller_lyer.save('relative.bmp')  # replaced without a question
    assert pathlib.Path('relative.bmp').read_bytes() == mueller_lyer.bmp()


def test_the_png_holds_the_pixels_of_the_test_figure(tmp_path):
    mueller_lyer.save(tmp_path / 'x.png', **SETTINGS)
    with Image.open(tmp_path / 'x.png') as picture:
        assert (picture.format, picture.mode) == ('PNG', 'RGB')
        assert_same_pixels(numpy.asarray(picture), mueller_lyer.test_figure(**SETTINGS))
    with Image.open(io.BytesIO(mueller_lyer.bmp(**SETTINGS))) as picture:
        assert picture.format == 'BMP'


def read_only_file(folder):
    path = folder / 'read-only.bmp'
    path.write_bytes(b'earlier')
    path.chmod(0o444)
    return str(path)


@pytest.mark.parametrize('make_path, error, number', [
    (lambda folder: str(folder / 'missing' / 'x.bmp'), FileNotFoundError, errno.ENOENT),
    (lambda folder: folder / 'missing' / 'x.png', FileNotFoundError, errno.ENOENT),
    (lambda folder: '', FileNotFoundError, errno.ENOENT),
    (lambda folder: str(folder), IsADirectoryError, errno.EISDIR),
    (read_only_file, PermissionError, errno.EACCES),
    (lambda folder: os.fsdecode(os.fsencode(folder) + b'/\xff/x.bmp'), FileNotFoundError, errno.ENOENT),
    (lambda folder: os.fsencode(folder) + b'/missing/x.bmp', FileNotFoundError, errno.ENOENT),
], ids=['missing folder', 'path-like', 'empty name', 'a folder', 'read-only file', 'name not UTF-8', 'bytes'])
def test_a_file_that_cannot_be_created(tmp_path, make_path, error, number):
    path = make_path(tmp_path)
    with pytest.raises(error) as raised:
        mueller_lyer.save(path)
    # The path as Python's own functions give it; the window's message names
    # the file as given, the str it came from.
    shown = os.fsdecode(path)
    assert type(raised.value) is error
    assert (raised.value.errno, raised.value.filename) == (number, os.fspath(path))
    assert raised.value.strerror == f'ファイル {shown} を作成できません. ({os.strerror(number)})'
    assert str(raised.value) == f'[Errno {number}] {raised.value.strerror}: {os.fspath(path)!r}'
    assert not (tmp_path / 'missing').exists()
    if error is PermissionError:
        assert pathlib.Path(path).read_bytes() == b'earlier'


@pytest.mark.parametrize('name', ['a\0b.bmp', b'a\0b.bmp', pathlib.Path('a\0b.bmp')], ids=['str', 'bytes', 'path'])
def test_a_name_holding_a_nul_is_refused_as_open_refuses_it(tmp_path, monkeypatch, name):
    monkeypatch.chdir(tmp_path)
    (tmp_path / 'a').write_bytes(b'earlier')
    with pytest.raises(ValueError) as opened:
        open(name, 'wb')
    # Before anything is touched: the settings are not read yet, and the file
    # that the system would take the name for is as it was.
    with pytest.raises(ValueError) as raised:
        mueller_lyer.save(name, fin_length='x')
    assert (type(raised.value), str(raised.value)) == (ValueError, str(opened.value))
    assert [entry.name for entry in tmp_path.iterdir()] == ['a']
    assert (tmp_path / 'a').read_bytes() == b'earlier'


@pytest.mark.skipif(not os.path.exists('/dev/full'), reason='needs /dev/full')
def test_a_write_that_ends_short():
    with pytest.raises(OSError) as raised:
        mueller_lyer.save('/dev/full')
    assert type(raised.value) is OSError
    assert (raised.value.errno, raised.value.filename) == (errno.ENOSPC, '/dev/full')
    assert raised.value.strerror == f'ストリームへの書き込みエラー. ({os.strerror(errno.ENOSPC)})'


@pytest.mark.skipif(not shutil.which('strace'), reason='needs strace')
def test_a_write_that_fails_in_place_says_the_file_is_incomplete(tmp_path):
    # The earlier file has another name, so it is written in place; strace
    # makes the disk's writes fail.
    (tmp_path / 'a.bmp').write_bytes(b'earlier')
    os.link(tmp_path / 'a.bmp', tmp_path / 'b.bmp')
    script = ('import errno, mueller_lyer\n'
              'try:\n'
              '    mueller_lyer.save("a.bmp")\n'
              'except mueller_lyer.IncompleteFileError as error:\n'
              '    assert isinstance(error, OSError) and error.errno == errno.EIO, error\n'
              '    print(error)\n')
    run = subprocess.run(['strace', '-f', '-qq', '-o', '/dev/null', '-e', 'trace=pwrite64',
                          '-e', 'inject=pwrite64:error=EIO', sys.executable, '-B', '-c', script],
                         capture_output=True, text=True, cwd=tmp_path, check=False)
    assert run.returncode == 0, run.stderr
    assert run.stdout == ('[Errno 5] ストリームへの書き込みエラー. (Input/output error; the file is incomplete): '
                          "'a.bmp'\n")


def test_a_limit_on_file_sizes_is_an_oserror_that_leaves_the_earlier_file(tmp_path):
    # `ulimit -f 0`: the write fails (Python itself keeps SIGXFSZ from
    # ending the program), and the earlier file is as it was.
    resource = pytest.importorskip('resource')
    (tmp_path / 'x.bmp').write_bytes(b'earlier')
    script = ('import errno, mueller_lyer\n'
              'try:\n'
              '    mueller_lyer.save("x.bmp")\n'
              'except OSError as error:\n'
              '    print(type(error).__name__, errno.errorcode[error.errno], error.strerror)\n')
    run = subprocess.run([sys.executable, '-B', '-c', script], capture_output=True, text=True, cwd=tmp_path,
                         preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0)), check=False)
    assert (run.returncode, run.stderr) == (0, '')
    assert run.stdout == f'OSError EFBIG ストリームへの書き込みエラー. ({os.strerror(errno.EFBIG)})\n'
    assert [entry.name for entry in tmp_path.iterdir()] == ['x.bmp']
    assert (tmp_path / 'x.bmp').read_bytes() == b'earlier'


def test_a_setting_that_is_not_an_integer_writes_nothing(tmp_path):
    with pytest.raises(ValueError, match="^fin_length is not an integer: 'x' は整数ではありません.$"):
        mueller_lyer.save(tmp_path / 'x.bmp', fin_length='x')
    assert list(tmp_path.iterdir()) == []
