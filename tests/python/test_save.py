"""save(): the window's BMP file through its safe writer, and the writer's
failures as the OSError of their errno, with the window's messages."""

import errno
import os
import pathlib
import re

import mueller_lyer
import pytest

SETTINGS = {'kind': 'stacked', 'fin_angle': 45}


def test_save_writes_the_bmp_under_the_name_as_given(tmp_path, monkeypatch):
    expected = mueller_lyer.bmp(**SETTINGS)
    monkeypatch.chdir(tmp_path)
    names = ['relative.bmp', str(tmp_path / 'absolute'), tmp_path / 'path-like.png',
             os.fsencode(tmp_path) + b'/\xff.bmp']
    for name in names:
        mueller_lyer.save(name, **SETTINGS)
        with open(name, 'rb') as file:
            assert file.read() == expected, name
    mueller_lyer.save('relative.bmp')  # replaced without a question
    assert pathlib.Path('relative.bmp').read_bytes() == mueller_lyer.bmp()


def read_only_file(folder):
    path = folder / 'read-only.bmp'
    path.write_bytes(b'earlier')
    path.chmod(0o444)
    return str(path)


@pytest.mark.parametrize('make_path, error, number', [
    (lambda folder: str(folder / 'missing' / 'x.bmp'), FileNotFoundError, errno.ENOENT),
    (lambda folder: '', FileNotFoundError, errno.ENOENT),
    (lambda folder: str(folder), IsADirectoryError, errno.EISDIR),
    (read_only_file, PermissionError, errno.EACCES),
    (lambda folder: str(folder / 'a\0b'), OSError, errno.EINVAL),
    (lambda folder: os.fsdecode(os.fsencode(folder) + b'/\xff/x.bmp'), FileNotFoundError, errno.ENOENT),
], ids=['missing folder', 'empty name', 'a folder', 'read-only file', 'NUL in the name', 'name not UTF-8'])
def test_a_file_that_cannot_be_created(tmp_path, make_path, error, number):
    path = make_path(tmp_path)
    with pytest.raises(error) as raised:
        mueller_lyer.save(path)
    # The window's message names the file as given, the str it came from.
    assert (raised.value.errno, raised.value.strerror) == (number, f'ファイル {path} を作成できません.')
    assert str(raised.value) == f'[Errno {number}] ファイル {path} を作成できません.'
    assert not (tmp_path / 'missing').exists()
    if error is PermissionError:
        assert pathlib.Path(path).read_bytes() == b'earlier'


@pytest.mark.skipif(not os.path.exists('/dev/full'), reason='needs /dev/full')
def test_a_write_that_ends_short():
    with pytest.raises(OSError) as raised:
        mueller_lyer.save('/dev/full')
    assert (raised.value.errno, raised.value.strerror) == (errno.ENOSPC, 'ストリームへの書き込みエラー.')


def test_a_setting_that_is_not_an_integer_writes_nothing(tmp_path):
    with pytest.raises(ValueError, match=re.escape("'x' は整数ではありません.")):
        mueller_lyer.save(tmp_path / 'x.bmp', fin_length='x')
    assert list(tmp_path.iterdir()) == []
