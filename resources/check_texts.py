"""Checks the text sources of every shipped language against each other and against the code.

Fails (exit status 1, one line per fault) when
- a language lacks a block's source file, or a source cannot be read (see textsource.py);
- a text exists in one language but not in another;
- the same text carries different placeholders %0% ... %9% in two languages;
- a block's base text, the template shown for a missing text, is absent or lacks %0%;
- the code uses a text number (a whole 6-digit literal inside a shipped block, outside
  comments) that has no text in some language.
"""

import argparse
import re
import sys
from pathlib import Path

from textsource import SourceError, block_base, placeholders, read_block, source_path

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}

# Comments are blanked out; string and character literals are matched only so that a "//"
# inside one does not start a comment.
_CODE_TOKENS = re.compile(
    r'"(?:\\.|[^"\\\n])*"' r"|'(?:\\.|[^'\\\n])*'" r"|//[^\n]*" r"|/\*.*?\*/",
    re.DOTALL,
)
# A whole decimal literal, optionally with an integer suffix: a letter, digit, underscore, point
# or digit separator next to it makes the digits part of another token (hex, GUID, name, fraction).
_NUMBER = re.compile(r"(?<![\w.'])([0-9]{6})[uUlL]{0,3}(?![\w.'])")


def strip_comments(code):
    def blank(match):
        token = match.group(0)
        if token.startswith("//") or token.startswith("/*"):
            return re.sub(r"[^\n]", " ", token)
        return token

    return _CODE_TOKENS.sub(blank, code)


def used_numbers(code, blocks):
    """(number, line) for every text number literal in a piece of C++."""
    code = strip_comments(code)
    for match in _NUMBER.finditer(code):
        number = int(match.group(1))
        if block_base(number) in blocks:
            yield number, code.count("\n", 0, match.start()) + 1


def scan_sources(roots, blocks):
    """{number: first "path:line" that uses it} over all C++ files below the roots."""
    uses = {}
    for root in roots:
        for path in sorted(Path(root).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            code = path.read_text(encoding="utf-8", errors="replace")
            for number, line in used_numbers(code, blocks):
                uses.setdefault(number, f"{path}:{line}")
    return uses


def load_languages(textsDir, languages, blocks, errors):
    """{language: {number: Text}}; unreadable sources are reported and left out."""
    catalogue = {}
    for language in languages:
        texts = {}
        for block in blocks:
            path = source_path(textsDir, language, block)
            if not path.is_file():
                errors.append(f"{path}: missing: language {language} has no source for block {block}")
                continue
            try:
                texts.update(read_block(path, block))
            except SourceError as err:
                errors.append(str(err))
        catalogue[language] = texts
    return catalogue


def check_catalogue(catalogue, blocks):
    errors = []
    languages = list(catalogue)
    allNumbers = sorted(set().union(*(texts.keys() for texts in catalogue.values())))
    for number in allNumbers:
        having = [lang for lang in languages if number in catalogue[lang]]
        for lang in languages:
            if lang not in having:
                errors.append(f"text {number} exists in {', '.join(having)} but is missing in {lang}")
        forms = {lang: placeholders(catalogue[lang][number].text) for lang in having}
        if len(set(forms.values())) > 1:
            detail = "; ".join(f"{lang} has {' '.join(sorted(forms[lang])) or 'none'}" for lang in having)
            errors.append(f"text {number}: placeholders differ between languages: {detail}")
    for block in blocks:
        if block not in allNumbers:
            errors.append(f"text {block} is missing in every language: each block needs its base text")
        for lang in languages:
            base = catalogue[lang].get(block)
            if base is not None and "%0%" not in base.text:
                errors.append(f"text {block} in {lang}: the block's base text must contain %0%")
    return errors


def check_uses(catalogue, uses):
    errors = []
    for number in sorted(uses):
        for lang, texts in catalogue.items():
            if number not in texts:
                errors.append(f"{uses[number]}: text {number} is used by the code but has no text in {lang}")
    return errors


def run(textsDir, languages, blocks, sourceRoots):
    errors = []
    catalogue = load_languages(textsDir, languages, blocks, errors)
    if errors:
        # Comparing half-read languages would only repeat the source faults as missing texts.
        return errors
    errors += check_catalogue(catalogue, blocks)
    errors += check_uses(catalogue, scan_sources(sourceRoots, set(blocks)))
    return errors


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--texts", required=True, help="folder with one sub-folder per language")
    parser.add_argument("--languages", required=True, help="comma-separated language codes, e.g. ENU,DEU")
    parser.add_argument("--blocks", required=True, help="comma-separated block bases, e.g. 110000,116000")
    parser.add_argument("--sources", action="append", default=[], help="C++ source folder to scan")
    parser.add_argument("--stamp", help="file to touch when every check passes")
    args = parser.parse_args(argv)
    languages = [lang for lang in args.languages.split(",") if lang]
    blocks = [int(block) for block in args.blocks.split(",") if block]
    errors = run(args.texts, languages, blocks, args.sources)
    for error in errors:
        print(f"error: {error}", file=sys.stderr)
    if errors:
        return 1
    if args.stamp:
        Path(args.stamp).touch()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
