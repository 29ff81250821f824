"""How a call of the module's functions reaches the engine: the keyword
arguments checked and turned into the window's fields, and the engine's
failures raised as Python's exceptions. The functions themselves, with their
keywords, defaults and documentation, are written into __init__.py from the
window's settings table (window_description/form1.json) when the module is built."""

from __future__ import annotations

import operator
import os
from typing import Any, Callable, Dict, Mapping, NamedTuple, Tuple, TypeVar, Union

import numpy
import numpy.typing

from . import _engine

_Result = TypeVar('_Result')
_Function = TypeVar('_Function', bound=Callable[..., Any])
# What the engine takes for a control: a field's text, or a radio group's
# item index or a spin edit's value.
_Fields = Dict[str, Union[str, int]]
_INT32 = range(-2**31, 2**31)


class Field(NamedTuple):
    """A keyword, the window's control that its value fills, the engine's
    name of the setting, its script name (the renderer's option, a PNG's
    record and, with "_" for "-", the jsPsych plugin's parameter), and its
    default, which is the control's own."""

    keyword: str
    control: str
    setting: str
    script: str
    default: object
    # The words of a choice, in the order of its radio group's items.
    words: Tuple[str, ...] = ()
    # A spin edit's value rather than a field's text: a str is converted at
    # once, as the renderer's option is, where the spin edit would read a
    # text that is not an integer as 0.
    value: bool = False


class IncompleteFileError(OSError):
    """The save failed after an earlier file of that name had begun to be
    written in place: that file now holds neither its old picture nor the
    new one. The writer writes a file in place only where a new file could
    not take its place with all that it was (one with other hard links, for
    instance). Its errno is the system's error, as for any OSError."""

    __module__ = 'mueller_lyer'


def not_a_test(function: _Function) -> _Function:
    """A public function that pytest leaves alone when a test file imports
    it, although its name may begin with test."""
    setattr(function, '__test__', False)
    return function


@not_a_test
def to_integer(text: str) -> int:
    """A field's text converted as the window converts it.

    Parameters
    ----------
    text : str
        The text as a field of the window would hold it.

    Returns
    -------
    int
        The 32-bit integer that the text stands for: after leading spaces,
        a sign and decimal digits, or hexadecimal digits after '$', 'x' or
        '0x' (' 30', '$1E' and '0x1E' are all 30; '$FFFFFFFF' is -1).

    Raises
    ------
    ValueError
        Anything else, with the window's message, such as
        "'3O' は整数ではありません."
    TypeError
        `text` is not a str.
    """
    if not isinstance(text, str):
        raise TypeError(f'text must be a str, not {type(text).__name__}')
    return _engine.to_integer(text)


to_integer.__module__ = 'mueller_lyer'


def _not_an_integer(keyword: str, message: str) -> ValueError:
    return ValueError(f'{keyword} is not an integer: {message}')


def _integer(keyword: str, value: Any) -> int:
    try:
        number = operator.index(value)
    except TypeError:
        raise TypeError(f'{keyword} must be an int or a str, not {type(value).__name__}') from None
    # An int outside 32 bits is refused, not wrapped, as it cannot be what
    # the caller meant.
    if number not in _INT32:
        raise ValueError(f'{keyword} must be a 32-bit integer, -2147483648 to 2147483647, not {number}')
    return number


def _control_value(field: Field, value: Any) -> Union[str, int]:
    if field.words:
        if not isinstance(value, str):
            raise TypeError(f'{field.keyword} must be a str, not {type(value).__name__}')
        if value not in field.words:
            raise ValueError(f"{field.keyword} must be one of {', '.join(field.words)}, not {value!r}")
        return field.words.index(value)
    if not isinstance(value, str):
        number = _integer(field.keyword, value)
        return number if field.value else str(number)
    try:
        value.encode()
    except UnicodeEncodeError as failure:
        # A lone surrogate (as os.fsdecode() makes of a byte that is not
        # UTF-8) is no text that a field could hold.
        raise ValueError(f'{field.keyword} cannot be encoded: {failure}') from None
    if not field.value:
        # The text itself: the drawing converts it, in the window's order.
        return value
    try:
        return _engine.to_integer(value)
    except ValueError as failure:
        raise _not_an_integer(field.keyword, str(failure)) from None


def _call(work: Callable[[_Fields], _Result], table: Tuple[Field, ...], arguments: Mapping[str, Any]) -> _Result:
    # A default is the control's own, which the engine starts from: only the
    # values given are checked and handed over, the most of a call's time in
    # Python otherwise.
    fields = {field.control: _control_value(field, value) for field in table
              if (value := arguments[field.keyword]) is not field.default}
    try:
        return work(fields)
    except _engine.FieldError as failure:
        # The first text that the window would not take, in its own order.
        setting, message = failure.args
        keyword = next(field.keyword for field in table if field.setting == setting)
        raise _not_an_integer(keyword, message) from None


def picture(draw: Callable[[_Fields], _engine.Pixels], table: Tuple[Field, ...],
            arguments: Mapping[str, Any]) -> numpy.typing.NDArray[numpy.uint8]:
    """The engine's drawing as a numpy array that owns its pixels."""
    return numpy.asarray(_call(draw, table, arguments))


def encoded(encode: Callable[[_Fields], bytes], table: Tuple[Field, ...], arguments: Mapping[str, Any]) -> bytes:
    """The engine's file of the test figure."""
    return _call(encode, table, arguments)


def saved(path: Union[str, bytes, os.PathLike[str], os.PathLike[bytes]], table: Tuple[Field, ...],
          arguments: Mapping[str, Any]) -> None:
    """The test figure saved by the engine's writer, its failures as the
    OSError of their errno (IncompleteFileError where an earlier file is now
    incomplete), with the path as given and the window's message beside the
    system's reason."""
    name = os.fsencode(path)
    # Refused as Python's own open() refuses it, before anything is touched:
    # the system would end the name at the NUL, another name than the one given.
    if b'\0' in name:
        raise ValueError('embedded null byte')
    try:
        _call(lambda fields: _engine.save(name, fields), table, arguments)
    except _engine.FileError as failure:
        # The reason of an incomplete file says so, as the renderer's does.
        number, message, reason, incomplete = failure.args
        # OSError itself picks the subclass of the errno (FileNotFoundError,
        # PermissionError ...); IncompleteFileError keeps its own class.
        raise (IncompleteFileError if incomplete else OSError)(number, f'{message} ({reason})',
                                                               os.fspath(path)) from None
