"""Builds small text-source trees in a temporary folder."""

import tempfile
from pathlib import Path


class TextTree:
    """texts/<language>/<block>.txt files below a temporary folder, removed by close()."""

    def __init__(self):
        self._folder = tempfile.TemporaryDirectory()
        self.root = Path(self._folder.name)
        self.texts = self.root / "texts"

    def write(self, language, block, entries):
        """entries: {number: raw source text} written as NUMBER<TAB>TEXT lines."""
        lines = [f"{number}\t{text}" for number, text in entries.items()]
        self.write_raw(language, block, "\n".join(lines) + "\n")

    def write_raw(self, language, block, content, encoding="utf-8"):
        path = self.texts / language / f"{block}.txt"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content.encode(encoding) if isinstance(content, str) else content)
        return path

    def write_code(self, relative, code):
        path = self.root / "src" / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(code, encoding="utf-8")
        return path

    def close(self):
        self._folder.cleanup()
