import unittest

from make_rc import rc_string, render
from textsource import SourceError, Text


class RcStringTest(unittest.TestCase):
    def test_escapes_what_the_resource_compiler_would_read_otherwise(self):
        cases = [
            ("OK", '"OK"'),
            ('Say "yes"', '"Say ""yes"""'),
            ("C:\\Bin\\", '"C:\\\\Bin\\\\"'),
            ("two\nlines", '"two\\nlines"'),
            ("a\tb", '"a\\tb"'),
            ("\\n literally", '"\\\\n literally"'),
            ("Größe", '"Größe"'),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(rc_string(text), expected)


class RenderTest(unittest.TestCase):
    def test_ids_are_the_low_16_bits_in_number_order(self):
        texts = {n: Text(n, f"t{n}", 1) for n in (110005, 110000, 110999)}
        script = render(texts, "ENU")
        entries = [line.split(",")[0].strip() for line in script.splitlines() if line.startswith("    ")]
        self.assertEqual(entries, [str(110000 & 0xFFFF), str(110005 & 0xFFFF), str(110999 & 0xFFFF)])
        self.assertIn("#pragma code_page(65001)", script)
        self.assertIn("LANGUAGE 0x09, 0x01", script)

    def test_each_language_gets_its_own_string_table_language(self):
        cases = [("ENU", "LANGUAGE 0x09, 0x01"), ("DEU", "LANGUAGE 0x07, 0x01")]
        for language, expected in cases:
            with self.subTest(language=language):
                self.assertIn(expected, render({110004: Text(110004, "OK", 1)}, language))

    def test_a_language_without_an_id_is_refused(self):
        with self.assertRaises(SourceError) as caught:
            render({110004: Text(110004, "OK", 1)}, "XXX")
        self.assertIn("XXX", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
