"""Reads the container of a compiled HTML help file: the ITSF header, the directory of its
internal files and the files stored uncompressed (section 0). Files in the compressed section
are only listed; their bytes are read with chmls."""

import struct
from dataclasses import dataclass
from pathlib import Path


class ChmFormatError(Exception):
    pass


@dataclass(frozen=True)
class Entry:
    name: str
    section: int
    offset: int
    length: int


def read_encint(data: bytes, at: int) -> tuple[int, int]:
    """Decodes a variable-length integer (7 bits a byte, most significant first, high bit set on
    all but the last byte); returns the value and the position after it."""
    value = 0
    while True:
        if at >= len(data):
            raise ChmFormatError("variable-length integer runs past the end of its chunk")
        byte = data[at]
        at += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, at


class ChmFile:
    def __init__(self, path: Path):
        self.data = Path(path).read_bytes()
        self._read_header()
        self.entries = {entry.name: entry for entry in self._read_directory()}

    def _unpack(self, fmt: str, at: int):
        size = struct.calcsize(fmt)
        if at < 0 or at + size > len(self.data):
            raise ChmFormatError(f"structure at {at} lies outside the file")
        return struct.unpack_from(fmt, self.data, at)

    def _read_header(self) -> None:
        signature, self.version, header_length = self._unpack("<4sII", 0)
        if signature != b"ITSF":
            raise ChmFormatError("no ITSF signature")
        if self.version not in (2, 3):
            raise ChmFormatError(f"unknown ITSF version {self.version}")
        (self.header_lcid,) = self._unpack("<I", 0x14)
        section0_offset, _, self.directory_offset, self.directory_length = self._unpack("<QQQQ", 0x38)
        if self.version == 3 and header_length >= 0x60:
            (self.content_offset,) = self._unpack("<Q", 0x58)
        else:
            self.content_offset = self.directory_offset + self.directory_length
        marker, _, self.declared_size = self._unpack("<IIQ", section0_offset)
        if marker != 0x01FE:
            raise ChmFormatError("header section 0 has no 0x01FE marker")

    def _read_directory(self):
        at = self.directory_offset
        signature, _, header_length = self._unpack("<4sII", at)
        if signature != b"ITSP":
            raise ChmFormatError("no ITSP directory header")
        (chunk_size,) = self._unpack("<I", at + 0x10)
        first, last = self._unpack("<ii", at + 0x20)
        (chunk_count,) = self._unpack("<I", at + 0x2C)
        chunks = at + header_length
        if chunk_size < 0x14 or not 0 <= first <= last < chunk_count:
            raise ChmFormatError("directory header describes no listing chunks")
        index, visited = first, set()
        while index != -1:
            if index in visited or not 0 <= index < chunk_count:
                raise ChmFormatError("listing chunks are not a simple chain")
            visited.add(index)
            start = chunks + index * chunk_size
            chunk = self.data[start:start + chunk_size]
            if len(chunk) != chunk_size or chunk[:4] != b"PMGL":
                raise ChmFormatError(f"chunk {index} is not a listing chunk")
            free_space, _, _, next_index = struct.unpack_from("<IIii", chunk, 4)
            end = chunk_size - free_space
            pos = 0x14
            while pos < end:
                name_length, pos = read_encint(chunk, pos)
                name = chunk[pos:pos + name_length].decode("utf-8")
                pos += name_length
                section, pos = read_encint(chunk, pos)
                offset, pos = read_encint(chunk, pos)
                length, pos = read_encint(chunk, pos)
                yield Entry(name, section, offset, length)
            index = next_index

    def read_uncompressed(self, name: str) -> bytes:
        entry = self.entries[name]
        if entry.section != 0:
            raise ChmFormatError(f"{name} is stored compressed")
        start = self.content_offset + entry.offset
        if start + entry.length > len(self.data):
            raise ChmFormatError(f"{name} lies outside the file")
        return self.data[start:start + entry.length]

    def system_records(self) -> dict[int, bytes]:
        """The #SYSTEM file: a version number, then records of code, length and data."""
        data = self.read_uncompressed("/#SYSTEM")
        records, at = {}, 4
        while at + 4 <= len(data):
            code, length = struct.unpack_from("<HH", data, at)
            records[code] = data[at + 4:at + 4 + length]
            at += 4 + length
        return records


def parse_context_map(ivb: bytes, strings: bytes) -> dict[int, str]:
    """#IVB: the byte count of the entries, then (context number, offset into #STRINGS) pairs."""
    if len(ivb) < 4:
        raise ChmFormatError("#IVB is shorter than its count")
    (count,) = struct.unpack_from("<I", ivb, 0)
    if count % 8 or 4 + count > len(ivb):
        raise ChmFormatError("#IVB count does not fit its entries")
    result = {}
    for at in range(4, 4 + count, 8):
        number, offset = struct.unpack_from("<II", ivb, at)
        end = strings.find(b"\0", offset)
        if offset >= len(strings) or end < 0:
            raise ChmFormatError(f"context {number} names no string")
        if number in result:
            raise ChmFormatError(f"context {number} is mapped twice")
        result[number] = strings[offset:end].decode("cp1252")
    return result
