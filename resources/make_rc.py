"""Turns one block's text source into a resource script with a string table.

String-table IDs are 16-bit, so each text is stored under the low 16 bits of its number;
the numbers of one block of 1000 never collide there. The script is UTF-8 and says so
with a code_page pragma: windres then stores every text as UTF-16.
"""

import argparse
import sys

from textsource import SourceError, read_block

# Language of the string table per shipped language code (primary, sub-language).
LANGUAGE_IDS = {
    "ENU": (0x09, 0x01),
    "DEU": (0x07, 0x01),
}


def rc_string(text):
    """A resource-script string literal; windres takes "" for a quote inside one."""
    escaped = text.replace("\\", "\\\\").replace('"', '""').replace("\n", "\\n").replace("\t", "\\t")
    return f'"{escaped}"'


def render(texts, language):
    if language not in LANGUAGE_IDS:
        raise SourceError(f"language {language} has no string-table language id in make_rc.py")
    primary, sub = LANGUAGE_IDS[language]
    lines = [
        "// Generated from the text sources; edit those instead.",
        "#pragma code_page(65001)",
        f"LANGUAGE 0x{primary:02X}, 0x{sub:02X}",
        "STRINGTABLE",
        "BEGIN",
    ]
    for number in sorted(texts):
        lines.append(f"    {number & 0xFFFF}, {rc_string(texts[number].text)} // {number}")
    lines.append("END")
    return "\n".join(lines) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source")
    parser.add_argument("--language", required=True)
    parser.add_argument("--block", required=True, type=int)
    parser.add_argument("--output", required=True)
    args = parser.parse_args(argv)
    try:
        script = render(read_block(args.source, args.block), args.language)
    except (SourceError, OSError) as err:
        print(f"error: {err}", file=sys.stderr)
        return 1
    with open(args.output, "w", encoding="utf-8", newline="\n") as out:
        out.write(script)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
