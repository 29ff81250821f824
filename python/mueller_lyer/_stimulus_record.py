"""The settings that a stimulus file records of its drawing, read back: the
text chunks that the renderer and the module write into every PNG, one for
each setting that the drawing reads, keyed by the renderer's option names
("fin-angle"), besides the program ("Software") and the drawing ("image")."""

from __future__ import annotations

import os
import re
import struct
import zlib
from typing import Any, BinaryIO, Dict, Tuple, Union

from . import _engine
from ._calls import Field

_PathName = Union[str, bytes, 'os.PathLike[str]', 'os.PathLike[bytes]']
_SIGNATURE = b'\x89PNG\r\n\x1a\n'
_PROGRAM = 'mueller-lyer '
_DRAWINGS = ('test', 'comparison')
# The record's keywords that are no setting's.
_OWN = ('Software', 'image')
# A recorded text that is a plain decimal number is given as the int, which
# draws alike (the int 30 is the field's text "30"); any other text is
# given as it stands (" 30", "$1E", "030").
_DECIMAL = re.compile(r'0|-?[1-9][0-9]*')


def _chunks(file: BinaryIO, name: str) -> Dict[str, str]:
    """The texts of a PNG's text chunks by keyword: tEXt (Latin-1), zTXt
    and iTXt (UTF-8), compressed or not; the other chunks are skipped."""
    if file.read(8) != _SIGNATURE:
        raise ValueError(f'{name} is not a PNG file')
    texts: Dict[str, str] = {}
    while True:
        head = file.read(8)
        if len(head) < 8:
            raise ValueError(f'{name} is not a whole PNG file: it ends before its IEND chunk')
        length, kind = struct.unpack('>I4s', head)
        if kind == b'IEND':
            return texts
        if kind not in (b'tEXt', b'zTXt', b'iTXt'):
            file.seek(length + 4, os.SEEK_CUR)
            continue
        data = file.read(length)
        crc = file.read(4)
        if len(data) < length or len(crc) < 4 or zlib.crc32(kind + data) != struct.unpack('>I', crc)[0]:
            raise ValueError(f'{name} is damaged: its {kind.decode()} chunk is not whole')
        keyword, _, rest = data.partition(b'\0')
        try:
            if kind == b'tEXt':
                text = rest.decode('latin-1')
            elif kind == b'zTXt':
                text = zlib.decompress(rest[1:]).decode('latin-1')
            else:
                compressed = rest[:1] == b'\1'
                _language, _translated, value = rest[2:].split(b'\0', 2)
                text = (zlib.decompress(value) if compressed else value).decode('utf-8')
        except (ValueError, zlib.error):
            raise ValueError(f'{name} is damaged: its {kind.decode()} chunk {keyword!r} cannot be read') from None
        texts[keyword.decode('latin-1')] = text


def _value(text: str) -> Union[str, int]:
    return int(text) if _DECIMAL.fullmatch(text) else text


def settings_of(path: _PathName, comparison: Tuple[Field, ...]) -> Dict[str, Any]:
    """The keywords that draw the file again, from its record; `comparison`
    is comparison()'s table of keywords, which holds the test figure's."""
    name = os.fsdecode(path)
    with open(path, 'rb') as file:
        texts = _chunks(file, name)
    software, image = texts.get('Software', ''), texts.get('image')
    if not software.startswith(_PROGRAM) or image not in _DRAWINGS:
        raise ValueError(f'{name} holds no settings of mueller-lyer: it was not written by mueller-lyer-render '
                         'or mueller_lyer.save(), or its text chunks were removed')
    keywords = _engine.record_keywords(image)
    missing = [keyword for keyword in keywords if keyword not in texts]
    if missing:
        raise ValueError(f"{name} lacks the settings {', '.join(missing)} of its drawing ({software})")
    by_script = {field.script: field.keyword for field in comparison}
    return {by_script[keyword]: _value(texts[keyword]) for keyword in keywords if keyword not in _OWN}
