import os
import shutil
import struct
import subprocess
import tempfile
import unittest
from pathlib import Path

from chmfile import ChmFile, ChmFormatError, parse_context_map, read_encint

# The help context numbers the dialogs pass to the viewer, and the page each must open.
CONTEXT_PAGES = {
    17000: "angle.htm",
    17001: "angularity.htm",
    17002: "circular_runout.htm",
    17003: "conc_coax.htm",
    17004: "distance.htm",
    17005: "parallelism.htm",
    17006: "perpendicularity.htm",
    17007: "position.htm",
    17008: "total_runout.htm",
    7009: "select_feature.htm",
    12000: "inspection_report.htm",
}
LCIDS = {"ENU": 0x0409, "DEU": 0x0407}
SYSTEM_DEFAULT_TOPIC = 2
SYSTEM_LOCALE = 4


def languages():
    return [code for code in os.environ.get("TOLVANE_HELP_LANGUAGES", "ENU,DEU").split(",") if code]


def help_path(language):
    folder = os.environ.get("TOLVANE_RESOURCE_DIR")
    if not folder:
        raise unittest.SkipTest("TOLVANE_RESOURCE_DIR is not set")
    return Path(folder) / f"{language}QX.chm"


def extract(chm, name, folder):
    """The compressed section is read with chmls, the reader that comes with chmcmd."""
    chmls = os.environ.get("TOLVANE_CHMLS") or shutil.which("chmls")
    if not chmls:
        raise AssertionError("chmls (package fp-utils) is needed to read the context map")
    target = Path(folder) / name.strip("/").replace("#", "_")
    subprocess.run([chmls, "extract", str(chm), name, str(target)], check=True, capture_output=True)
    if not target.is_file():
        raise AssertionError(f"chmls could not extract {name} from {chm}")
    return target.read_bytes()


def context_map(chm):
    with tempfile.TemporaryDirectory() as folder:
        return parse_context_map(extract(chm, "/#IVB", folder), extract(chm, "/#STRINGS", folder))


def resolve(entries, target):
    """The directory entry a context-map target opens, or None."""
    name = target if target.startswith("/") else "/" + target
    entry = entries.get(name)
    return entry if entry is not None and entry.length > 0 else None


class HelpFileTest(unittest.TestCase):
    def test_container_header_and_settings(self):
        for language in languages():
            with self.subTest(language=language):
                path = help_path(language)
                self.assertTrue(path.is_file(), f"{path} was not built")
                chm = ChmFile(path)
                self.assertEqual(chm.declared_size, path.stat().st_size)
                system = chm.system_records()
                self.assertEqual(struct.unpack_from("<I", system[SYSTEM_LOCALE])[0], LCIDS[language])
                default_topic = system[SYSTEM_DEFAULT_TOPIC].rstrip(b"\0").decode("ascii")
                self.assertEqual(default_topic, "overview.htm")
                self.assertIsNotNone(resolve(chm.entries, default_topic))

    def test_every_page_is_stored(self):
        for language in languages():
            chm = ChmFile(help_path(language))
            for page in [*CONTEXT_PAGES.values(), "overview.htm", "style.css",
                         f"{language}QX.hhc", f"{language}QX.hhk"]:
                with self.subTest(language=language, page=page):
                    self.assertIsNotNone(resolve(chm.entries, page), f"{page} missing")

    def test_every_context_number_opens_its_page(self):
        for language in languages():
            path = help_path(language)
            chm = ChmFile(path)
            mapped = context_map(path)
            self.assertEqual(set(mapped), set(CONTEXT_PAGES), f"context numbers of {language}")
            for number, page in CONTEXT_PAGES.items():
                with self.subTest(language=language, context=number):
                    target = mapped[number]
                    self.assertEqual(target.rsplit("/", 1)[-1], page)
                    self.assertIsNotNone(resolve(chm.entries, target), f"{target} is not in {path.name}")

    def test_languages_map_the_same_numbers_to_the_same_pages(self):
        maps = {language: context_map(help_path(language)) for language in languages()}
        pages = {language: {number: target.rsplit("/", 1)[-1] for number, target in mapped.items()}
                 for language, mapped in maps.items()}
        first, *others = languages()
        for other in others:
            with self.subTest(language=other):
                self.assertEqual(pages[other], pages[first])


class ReaderTest(unittest.TestCase):
    def test_encint(self):
        cases = [(b"\x00", 0), (b"\x7f", 127), (b"\x81\x00", 128), (b"\x82\x84\x60", (2 << 14) | (4 << 7) | 0x60)]
        for data, value in cases:
            with self.subTest(data=data):
                self.assertEqual(read_encint(data, 0), (value, len(data)))
        with self.assertRaises(ChmFormatError):
            read_encint(b"\x80", 0)

    def test_context_map(self):
        strings = b"\0a.htm\0b.htm\0"
        ivb = struct.pack("<IIIII", 16, 17000, 1, 7009, 7)
        self.assertEqual(parse_context_map(ivb, strings), {17000: "a.htm", 7009: "b.htm"})

    def test_malformed_context_maps_are_refused(self):
        strings = b"\0a.htm\0"
        cases = {
            "count beyond data": struct.pack("<III", 16, 17000, 1),
            "count not whole entries": struct.pack("<III", 6, 17000, 1),
            "offset beyond strings": struct.pack("<III", 8, 17000, 99),
            "number twice": struct.pack("<IIIII", 16, 17000, 1, 17000, 1),
            "no count": b"\0\0",
        }
        for label, ivb in cases.items():
            with self.subTest(case=label), self.assertRaises(ChmFormatError):
                parse_context_map(ivb, strings)

    def test_not_a_help_file(self):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "x.chm"
            path.write_bytes(b"MZ" + bytes(200))
            with self.assertRaises(ChmFormatError):
                ChmFile(path)


if __name__ == "__main__":
    unittest.main()
