import contextlib
import io
import unittest

from check_texts import main, run, used_numbers
from fixtures import TextTree

LANGUAGES = ["ENU", "DEU"]
BLOCKS = [110000, 121000]
# A consistent pair of languages; each test breaks one thing.
GOOD = {
    "ENU": {
        110000: {110000: "Missing text %0%", 110004: "OK"},
        121000: {121000: "Missing text %0%", 121058: "A result named %0% already exists."},
    },
    "DEU": {
        110000: {110000: "Fehlender Text %0%", 110004: "OK"},
        121000: {121000: "Fehlender Text %0%", 121058: "Ein Ergebnis %0% ist vorhanden."},
    },
}


class CheckerTest(unittest.TestCase):
    def setUp(self):
        self.use_fresh_tree()

    def use_fresh_tree(self):
        self.tree = TextTree()
        self.addCleanup(self.tree.close)

    def write(self, changes=None, drop=()):
        """Writes GOOD with changes {(language, number): text or None} and without the blocks in drop."""
        changes = changes or {}
        for language, blocks in GOOD.items():
            for block, texts in blocks.items():
                if (language, block) in drop:
                    continue
                merged = dict(texts)
                for (lang, number), text in changes.items():
                    if lang == language and number // 1000 * 1000 == block:
                        if text is None:
                            merged.pop(number, None)
                        else:
                            merged[number] = text
                self.tree.write(language, block, merged)

    def check(self):
        return run(self.tree.texts, LANGUAGES, BLOCKS, [self.tree.root / "src"])

    def test_consistent_languages_and_covered_code_pass(self):
        self.write()
        self.tree.write_code("a/Dialog.cpp", "auto ok = ResString(110004);\nAsk(121058L, name);\n")
        self.assertEqual(self.check(), [])

    def test_inconsistent_languages_are_reported(self):
        cases = [
            ("text missing in one language", {("DEU", 110004): None}, (), ["text 110004 exists in ENU but is missing in DEU"]),
            ("text only in the second language", {("ENU", 121058): None}, (), ["text 121058 exists in DEU but is missing in ENU"]),
            ("different placeholder", {("DEU", 121058): "Ergebnis %1% ist vorhanden."}, (),
             ["text 121058: placeholders differ between languages: ENU has %0%; DEU has %1%"]),
            ("placeholder dropped", {("DEU", 121058): "Ergebnis ist vorhanden."}, (),
             ["text 121058: placeholders differ between languages: ENU has %0%; DEU has none"]),
            ("extra placeholder", {("ENU", 110004): "OK %2%"}, (),
             ["text 110004: placeholders differ between languages: ENU has %2%; DEU has none"]),
            ("base text without %0%", {("DEU", 110000): "Fehlender Text"}, (),
             ["text 110000: placeholders differ between languages: ENU has %0%; DEU has none",
              "text 110000 in DEU: the block's base text must contain %0%"]),
            ("base text missing everywhere", {("ENU", 121000): None, ("DEU", 121000): None}, (),
             ["text 121000 is missing in every language: each block needs its base text"]),
            ("block file missing", {}, (("DEU", 121000),), ["missing: language DEU has no source for block 121000"]),
        ]
        for name, changes, drop, expected in cases:
            with self.subTest(name):
                self.use_fresh_tree()
                self.write(changes, drop)
                errors = self.check()
                self.assertEqual(len(errors), len(expected), errors)
                for error, fragment in zip(errors, expected):
                    self.assertIn(fragment, error)

    def test_a_faulty_source_is_reported_alone(self):
        self.write()
        self.tree.write_raw("DEU", 110000, "110000\tFehlender Text %0%\n110004 OK\n")
        errors = self.check()
        self.assertEqual(len(errors), 1, errors)
        self.assertRegex(errors[0], r"DEU[/\\]110000\.txt:2: expected a 6-digit text number")

    def test_code_using_a_text_that_a_language_lacks_fails_naming_use_number_and_language(self):
        self.write({("DEU", 121058): None, ("ENU", 121058): None})
        path = self.tree.write_code("report/Report.cpp", "void f() {\n    Ask(121058, name);\n}\n")
        errors = self.check()
        self.assertEqual(
            errors,
            [
                f"{path}:2: text 121058 is used by the code but has no text in ENU",
                f"{path}:2: text 121058 is used by the code but has no text in DEU",
            ],
        )

    def test_code_uses_are_found_in_headers_and_sources_only(self):
        self.write()
        self.tree.write_code("x/Texts.h", "constexpr long kMissing = 110077;\n")
        self.tree.write_code("x/notes.txt", "110078\n")
        errors = self.check()
        self.assertEqual(len(errors), 2, errors)
        self.assertTrue(all("text 110077" in error for error in errors), errors)


class UsedNumbersTest(unittest.TestCase):
    def test_only_whole_literals_in_shipped_blocks_outside_comments_count(self):
        blocks = {110000, 121000}
        cases = [
            ("ResString(110004)", [110004]),
            ("x = 121058UL;", [121058]),
            ("a(110004); b(121000);", [110004, 121000]),
            ("// ResString(110004)", []),
            ("/* 110004\n 121058 */", []),
            ('const char* s = "a // b"; n = 110004;', [110004]),
            ("Pick('/', 110005);", [110005]),
            ("0x110004", []),
            ("1.110004", []),
            ("110004.5", []),
            ("kText110004", []),
            ("1110004", []),
            ("1'110'004", []),
            ('"{00110004-0000-0000-C000-000000000046}"', []),
            ('"ENU110000.DLL"', []),
            ("116038 + 124013 + 109999 + 111000", []),
        ]
        for code, expected in cases:
            with self.subTest(code=code):
                self.assertEqual([number for number, _ in used_numbers(code, blocks)], expected)

    def test_lines_are_counted_across_removed_comments(self):
        code = "/* one\n two\n */ int a;\n// three\nint b = 121001;\n"
        self.assertEqual(list(used_numbers(code, {121000})), [(121001, 5)])


class CommandLineTest(unittest.TestCase):
    def setUp(self):
        self.tree = TextTree()
        self.addCleanup(self.tree.close)
        self.stamp = self.tree.root / "checked.stamp"

    def invoke(self):
        args = ["--texts", str(self.tree.texts), "--languages", "ENU,DEU", "--blocks", "110000",
                "--sources", str(self.tree.root / "src"), "--stamp", str(self.stamp)]
        stderr = io.StringIO()
        with contextlib.redirect_stderr(stderr):
            status = main(args)
        return status, stderr.getvalue()

    def test_failure_exits_1_and_leaves_no_stamp(self):
        self.tree.write("ENU", 110000, {110000: "Missing %0%", 110004: "OK"})
        self.tree.write("DEU", 110000, {110000: "Fehlt %0%"})
        status, stderr = self.invoke()
        self.assertEqual(status, 1)
        self.assertIn("error: text 110004 exists in ENU but is missing in DEU", stderr)
        self.assertFalse(self.stamp.exists())

    def test_success_exits_0_and_touches_the_stamp(self):
        self.tree.write("ENU", 110000, {110000: "Missing %0%", 110004: "OK"})
        self.tree.write("DEU", 110000, {110000: "Fehlt %0%", 110004: "OK"})
        status, stderr = self.invoke()
        self.assertEqual((status, stderr), (0, ""))
        self.assertTrue(self.stamp.exists())


if __name__ == "__main__":
    unittest.main()
