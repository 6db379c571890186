"""Reads the text sources: one UTF-8 file per language and block of 1000 text numbers.

A source line is the text number, one TAB and the text. Blank lines and lines beginning
with "#" are ignored. Inside a text, "\\n" stands for a line break, "\\t" for a tab and
"\\\\" for a backslash; no other backslash sequence is allowed, so that a typing error
cannot slip into a shipped text unnoticed.
"""

import re
from dataclasses import dataclass
from pathlib import Path

BLOCK_SIZE = 1000
# LoadString reads 1024 characters including the terminating NUL; longer texts are cut.
MAX_TEXT_LENGTH = 1023

_LINE = re.compile(r"^([0-9]{6})\t(.*)$")
_ESCAPES = {"n": "\n", "t": "\t", "\\": "\\"}
_PLACEHOLDER = re.compile(r"%[0-9]%")


class SourceError(Exception):
    """A text source that cannot be shipped; the message names file and line."""


@dataclass(frozen=True)
class Text:
    number: int
    text: str
    line: int


def block_base(number):
    return number // BLOCK_SIZE * BLOCK_SIZE


def placeholders(text):
    """The set of markers %0% ... %9% that a text carries."""
    return frozenset(_PLACEHOLDER.findall(text))


def unescape(raw, where):
    out = []
    i = 0
    while i < len(raw):
        ch = raw[i]
        if ch == "\\":
            nxt = raw[i + 1] if i + 1 < len(raw) else ""
            if nxt not in _ESCAPES:
                raise SourceError(f"{where}: unknown escape sequence '\\{nxt}'")
            out.append(_ESCAPES[nxt])
            i += 2
            continue
        if ord(ch) < 0x20 or ch == "\x7f":
            raise SourceError(f"{where}: control character U+{ord(ch):04X} in text")
        out.append(ch)
        i += 1
    return "".join(out)


def read_block(path, block):
    """Texts of one block's source file, keyed by number."""
    path = Path(path)
    try:
        content = path.read_bytes().decode("utf-8")
    except UnicodeDecodeError as err:
        raise SourceError(f"{path}: not valid UTF-8 ({err.reason} at byte {err.start})") from None
    if content.startswith("\ufeff"):
        raise SourceError(f"{path}:1: byte order mark; save the file as UTF-8 without BOM")
    texts = {}
    for lineNo, line in enumerate(content.split("\n"), start=1):
        line = line.removesuffix("\r")
        if not line.strip() or line.startswith("#"):
            continue
        where = f"{path}:{lineNo}"
        match = _LINE.match(line)
        if not match:
            raise SourceError(f"{where}: expected a 6-digit text number, one TAB and the text")
        number = int(match.group(1))
        if block_base(number) != block:
            raise SourceError(f"{where}: text {number} does not belong to block {block}")
        if number in texts:
            raise SourceError(f"{where}: text {number} already defined on line {texts[number].line}")
        text = unescape(match.group(2), where)
        if not text.strip():
            raise SourceError(f"{where}: text {number} is empty")
        if len(text.encode("utf-16-le")) // 2 > MAX_TEXT_LENGTH:
            raise SourceError(f"{where}: text {number} is longer than {MAX_TEXT_LENGTH} characters")
        texts[number] = Text(number, text, lineNo)
    return texts


def source_path(textsDir, language, block):
    return Path(textsDir) / language / f"{block}.txt"
