import os
import shutil
import subprocess
import unittest
from pathlib import Path

import make_rc
from fixtures import TextTree
from pe_strings import read_string_tables
from textsource import read_block, source_path

LANGUAGE_IDS = {"ENU": 0x0409, "DEU": 0x0407}


def tool(variable, default):
    path = os.environ.get(variable) or shutil.which(default)
    if not path:
        raise unittest.SkipTest(f"{default} not found")
    return path


def build_library(source, language, block, folder):
    """Runs the same three steps as the build: source -> .rc -> .o -> .DLL."""
    rc = folder / f"{language}{block}.rc"
    obj = folder / f"{language}{block}.o"
    dll = folder / f"{language}{block}.DLL"
    status = make_rc.main([str(source), "--language", language, "--block", str(block), "--output", str(rc)])
    if status != 0:
        raise AssertionError(f"make_rc failed for {source}")
    subprocess.run([tool("TOLVANE_WINDRES", "i686-w64-mingw32-windres"), str(rc), "-O", "coff", "-o", str(obj)],
                   check=True)
    subprocess.run([tool("TOLVANE_RES_LINKER", "i686-w64-mingw32-gcc"), "-shared", "-nostdlib", "-Wl,-e,0",
                    "-o", str(dll), str(obj)], check=True)
    return dll


def expected_table(texts, language):
    return {number & 0xFFFF: (LANGUAGE_IDS[language], text.text) for number, text in texts.items()}


class RoundTripTest(unittest.TestCase):
    def test_every_text_arrives_unchanged_under_its_low_16_bits(self):
        tree = TextTree()
        self.addCleanup(tree.close)
        entries = {
            121000: "Fehlender Text %0%",
            121001: "Prüfbericht",
            121015: 'Quote "inside" and ""doubled""',
            121016: "C:\\\\Bin\\\\",
            121017: "Line one\\nLine two\\tTabbed",
            121018: "Äußere Verbundachse ß € 😀",
            121019: "Ends with a quote\"",
            121999: "Last of the block",
        }
        source = tree.write_raw("DEU", 121000, "".join(f"{n}\t{t}\n" for n, t in entries.items()))
        dll = build_library(source, "DEU", 121000, tree.root)
        strings = read_string_tables(dll)
        self.assertEqual(strings, expected_table(read_block(source, 121000), "DEU"))
        self.assertEqual(strings[121016 & 0xFFFF][1], "C:\\Bin\\")
        self.assertEqual(strings[121017 & 0xFFFF][1], "Line one\nLine two\tTabbed")
        self.assertEqual(strings[121018 & 0xFFFF][1], "Äußere Verbundachse ß € 😀")


class ShippedLibrariesTest(unittest.TestCase):
    def setUp(self):
        if "TOLVANE_RESOURCE_DIR" not in os.environ:
            self.skipTest("TOLVANE_RESOURCE_DIR is set by CTest")
        self.folder = Path(os.environ["TOLVANE_RESOURCE_DIR"])
        self.texts = Path(os.environ["TOLVANE_TEXTS"])
        self.languages = os.environ["TOLVANE_LANGUAGES"].split(",")
        self.blocks = [int(block) for block in os.environ["TOLVANE_TEXT_BLOCKS"].split(",")]

    def test_each_library_holds_exactly_its_source_texts(self):
        for language in self.languages:
            for block in self.blocks:
                with self.subTest(language=language, block=block):
                    dll = self.folder / f"{language}{block}.DLL"
                    self.assertTrue(dll.is_file(), f"{dll} was not built")
                    texts = read_block(source_path(self.texts, language, block), block)
                    self.assertEqual(read_string_tables(dll), expected_table(texts, language))

    def test_report_column_names_can_be_told_apart(self):
        # The report maps a picked column title back to its column by name, and the none text
        # stands for "no column" in the same list, so one language must never use a name twice.
        columns = [121050, 121051, 121052, 121053, 121054, 121055, 121056, 121063, 121064, 121012]
        for language in self.languages:
            with self.subTest(language=language):
                texts = read_block(source_path(self.texts, language, 121000), 121000)
                names = [texts[number].text for number in columns]
                self.assertEqual(len(set(names)), len(names), names)


if __name__ == "__main__":
    unittest.main()
