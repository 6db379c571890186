import unittest

from fixtures import TextTree
from textsource import MAX_TEXT_LENGTH, SourceError, placeholders, read_block


class ReadBlockTest(unittest.TestCase):
    def setUp(self):
        self.tree = TextTree()
        self.addCleanup(self.tree.close)

    def read(self, content, block=110000):
        return read_block(self.tree.write_raw("ENU", block, content), block)

    def test_reads_numbers_and_texts_skipping_comments_and_blank_lines(self):
        texts = self.read("# heading\n\n110004\tOK\r\n110005\tCancel\n   \n")
        self.assertEqual({n: t.text for n, t in texts.items()}, {110004: "OK", 110005: "Cancel"})
        self.assertEqual(texts[110005].line, 4)

    def test_escapes_and_characters_survive(self):
        cases = [
            ("a\\nb", "a\nb"),
            ("a\\tb", "a\tb"),
            ("C:\\\\Bin\\\\", "C:\\Bin\\"),
            ('Say "yes"', 'Say "yes"'),
            ("Größe ÄÖÜ ß € 😀", "Größe ÄÖÜ ß € 😀"),
            ("  padded  ", "  padded  "),
            ("100 % of %0%", "100 % of %0%"),
        ]
        for raw, expected in cases:
            with self.subTest(raw=raw):
                self.assertEqual(self.read(f"110010\t{raw}\n")[110010].text, expected)

    def test_faulty_sources_are_refused_with_file_and_line(self):
        cases = [
            ("110004 OK\n", ":1: expected a 6-digit text number"),
            ("11004\tOK\n", ":1: expected a 6-digit text number"),
            ("1100040\tOK\n", ":1: expected a 6-digit text number"),
            ("110004OK\n", ":1: expected a 6-digit text number"),
            ("\n116004\tAngle\n", ":2: text 116004 does not belong to block 110000"),
            ("109999\tLow\n", "text 109999 does not belong to block 110000"),
            ("110004\tOK\n110004\tYes\n", ":2: text 110004 already defined on line 1"),
            ("110004\t\n", "text 110004 is empty"),
            ("110004\t   \n", "text 110004 is empty"),
            ("110004\ta\\qb\n", "unknown escape sequence '\\q'"),
            ("110004\tends with \\\n", "unknown escape sequence '\\'"),
            ("110004\ttab\tinside\n", "control character U+0009"),
            ("\ufeff110004\tOK\n", "byte order mark"),
            (f"110004\t{'x' * (MAX_TEXT_LENGTH + 1)}\n", f"longer than {MAX_TEXT_LENGTH}"),
            (b"110004\tGr\xf6\xdfe\n", "not valid UTF-8"),
        ]
        for content, message in cases:
            with self.subTest(content=content[:40]):
                with self.assertRaises(SourceError) as caught:
                    self.read(content)
                self.assertIn(message, str(caught.exception))
                self.assertIn("110000.txt", str(caught.exception))

    def test_longest_text_is_accepted(self):
        text = "x" * MAX_TEXT_LENGTH
        self.assertEqual(self.read(f"110004\t{text}\n")[110004].text, text)


class PlaceholdersTest(unittest.TestCase):
    def test_finds_each_marker_once(self):
        cases = [
            ("plain", set()),
            ("Value %1% of %0%", {"%0%", "%1%"}),
            ("%0% and %0% again", {"%0%"}),
            ("%9%%3%", {"%3%", "%9%"}),
            ("50% off, %10% and %a% are no markers", set()),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(placeholders(text), expected)


if __name__ == "__main__":
    unittest.main()
