"""Writes the WiX includes of the package's data files: the text libraries and help file of each language
and the pictures, as they lie in the build's program folder.

files.wxi holds a component per file (inside the installation folder, sub-folders as in the build), its
source relative to the program folder, where wixl runs;
components.wxi holds the references the feature lists. A depfile, if asked for, names the files."""
import argparse
import pathlib
import re
from xml.sax.saxutils import quoteattr


def data_files(bin_dir: pathlib.Path, languages: list[str]) -> list[pathlib.Path]:
    """The files to ship, relative to bin_dir, in a stable order."""
    files = []
    for language in languages:
        libraries = sorted(bin_dir.glob(f"{language}[0-9]*.DLL"))
        help_file = bin_dir / f"{language}QX.chm"
        if not libraries or not help_file.is_file():
            raise SystemExit(f"make_files_wxi: no text libraries or help file for {language} in {bin_dir}")
        files += libraries + [help_file]
    pictures = sorted(p for p in (bin_dir / "images").rglob("*") if p.is_file())
    if not pictures:
        raise SystemExit(f"make_files_wxi: no pictures in {bin_dir / 'images'}")
    return [p.relative_to(bin_dir) for p in files + pictures]


def identifier(prefix: str, relative: pathlib.PurePath) -> str:
    return prefix + re.sub(r"[^A-Za-z0-9_.]", "_", relative.as_posix())


def write_includes(files: list[pathlib.Path], win64: bool, out_dir: pathlib.Path) -> None:
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<Include>"]
    refs = ['<?xml version="1.0" encoding="utf-8"?>', "<Include>"]
    opened: list[str] = []
    for relative in files:
        folders = list(relative.parent.parts)
        while opened != folders[: len(opened)]:
            opened.pop()
            lines.append("  " * (len(opened) + 1) + "</Directory>")
        while len(opened) < len(folders):
            opened.append(folders[len(opened)])
            folder_id = identifier("Folder_", pathlib.PurePath(*opened))
            lines.append("  " * len(opened) + f"<Directory Id={quoteattr(folder_id)} Name={quoteattr(opened[-1])}>")
        indent = "  " * (len(opened) + 1)
        component = identifier("C_", relative)
        lines.append(f'{indent}<Component Id={quoteattr(component)} Guid="*" Win64="{"yes" if win64 else "no"}">')
        lines.append(f"{indent}  <File Id={quoteattr(identifier('F_', relative))} Name={quoteattr(relative.name)}"
                     f" Source={quoteattr(relative.as_posix())} KeyPath=\"yes\" />")
        lines.append(f"{indent}</Component>")
        refs.append(f"  <ComponentRef Id={quoteattr(component)} />")
    while opened:
        opened.pop()
        lines.append("  " * (len(opened) + 1) + "</Directory>")
    lines.append("</Include>")
    refs.append("</Include>")
    (out_dir / "files.wxi").write_text("\n".join(lines) + "\n", encoding="utf-8")
    (out_dir / "components.wxi").write_text("\n".join(refs) + "\n", encoding="utf-8")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bin", required=True, type=pathlib.Path, help="the build's program folder")
    parser.add_argument("--languages", required=True, help="language codes, comma-separated")
    parser.add_argument("--arch", required=True, choices=["x86", "x64"])
    parser.add_argument("--output", required=True, type=pathlib.Path, help="folder of the includes")
    parser.add_argument("--depfile", type=pathlib.Path, help="depfile naming the files the target is made of")
    parser.add_argument("--target", help="the target the depfile is for")
    args = parser.parse_args()
    bin_dir = args.bin.resolve()
    files = data_files(bin_dir, args.languages.split(","))
    args.output.mkdir(parents=True, exist_ok=True)
    write_includes(files, args.arch == "x64", args.output)
    if args.depfile:
        paths = " ".join(str(bin_dir / f).replace(" ", "\\ ") for f in files)
        args.depfile.write_text(f"{args.target}: {paths}\n", encoding="utf-8")


if __name__ == "__main__":
    main()
