"""Reads the string tables of a PE resource DLL, as LoadString finds them.

String table resources have type 6; resource n holds the 16 strings with IDs (n - 1) * 16
to (n - 1) * 16 + 15, each a 16-bit length followed by that many UTF-16 code units.
"""

import struct

RT_STRING = 6


def _sections(data, pe):
    count = struct.unpack_from("<H", data, pe + 6)[0]
    optionalSize = struct.unpack_from("<H", data, pe + 20)[0]
    first = pe + 24 + optionalSize
    for index in range(count):
        virtualSize, virtualAddress, rawSize, rawPointer = struct.unpack_from("<IIII", data, first + 40 * index + 8)
        yield virtualAddress, max(virtualSize, rawSize), rawPointer


def read_string_tables(path):
    """{string id: (language id, text)} of every string in the DLL."""
    with open(path, "rb") as dll:
        data = dll.read()
    if data[:2] != b"MZ":
        raise ValueError(f"{path}: not a PE file")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe : pe + 4] != b"PE\0\0":
        raise ValueError(f"{path}: no PE signature")
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    resourceRva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    sections = list(_sections(data, pe))

    def offset(rva):
        for virtualAddress, size, rawPointer in sections:
            if virtualAddress <= rva < virtualAddress + size:
                return rva - virtualAddress + rawPointer
        raise ValueError(f"{path}: address 0x{rva:X} outside every section")

    root = offset(resourceRva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, directory + 12)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", data, directory + 16 + 8 * index)
            yield name, target & 0x7FFFFFFF

    strings = {}
    for resourceType, typeDir in entries(root):
        if resourceType != RT_STRING:
            continue
        for bundle, bundleDir in entries(root + typeDir):
            for language, dataEntry in entries(root + bundleDir):
                dataRva = struct.unpack_from("<I", data, root + dataEntry)[0]
                position = offset(dataRva)
                for slot in range(16):
                    length = struct.unpack_from("<H", data, position)[0]
                    position += 2
                    if length:
                        text = data[position : position + 2 * length].decode("utf-16-le")
                        strings[(bundle - 1) * 16 + slot] = (language, text)
                    position += 2 * length
    return strings
