"""Compiles one language's help file (<LANG>QX.chm) with chmcmd.

The sources of the language (topics, contents, index, project) and the shared files (context
numbers, aliases, style sheet) are copied into a staging folder, where chmcmd runs.

chmcmd 3.2.2 writes each context-map entry as the absolute path of the project folder followed
by the topic name ("/<stage>/angle.htm") instead of the topic's name inside the file, so the
HTML Help viewer would find no page for a context number. The staging therefore also stores
every page under that absolute path inside the help file, which makes the map resolve; links
between pages stay relative, so both copies work alike.
"""

import argparse
import shutil
import subprocess
import sys
from pathlib import Path

SHARED_FILES = ("helpcontext.h", "aliases.txt", "style.css")
PAGE_SUFFIXES = (".htm", ".css")


def stage_sources(source: Path, language: str, stage: Path) -> Path:
    if stage.exists():
        shutil.rmtree(stage)
    stage.mkdir(parents=True)
    for item in (source / language).iterdir():
        shutil.copy2(item, stage / item.name)
    for name in SHARED_FILES:
        shutil.copy2(source / name, stage / name)
    return stage / f"{language}QX.hhp"


def add_mirror(stage: Path, project: Path) -> None:
    """Copies the pages to the path chmcmd writes into the context map and lists them."""
    absolute = stage.resolve()
    mirror = stage / absolute.relative_to(absolute.anchor)
    mirror.mkdir(parents=True)
    pages = sorted(p for p in stage.iterdir() if p.is_file() and p.suffix in PAGE_SUFFIXES)
    for page in pages:
        shutil.copy2(page, mirror / page.name)
    names = [(mirror / page.name).relative_to(stage).as_posix() for page in pages]

    lines = project.read_text(encoding="ascii").splitlines()
    at = lines.index("[FILES]") + 1
    while at < len(lines) and lines[at].strip():
        at += 1
    lines[at:at] = names
    project.write_text("\n".join(lines) + "\n", encoding="ascii")


def compile_project(chmcmd: str, project: Path) -> Path:
    result = subprocess.run([chmcmd, "--verbosity", "1", project.name], cwd=project.parent,
                            capture_output=True, text=True, errors="replace")
    output = result.stdout + result.stderr
    compiled = project.parent / project.with_suffix(".chm").name
    if result.returncode != 0 or "Error:" in output or not compiled.is_file():
        raise RuntimeError(f"chmcmd failed for {project.name}:\n{output}")
    return compiled


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", type=Path, required=True, help="folder of the help sources")
    parser.add_argument("--language", required=True, help="three-letter language code, e.g. ENU")
    parser.add_argument("--stage", type=Path, required=True, help="scratch folder, emptied first")
    parser.add_argument("--chmcmd", default="chmcmd")
    parser.add_argument("--output", type=Path, required=True, help="path of the help file to write")
    args = parser.parse_args(argv)

    try:
        project = stage_sources(args.source, args.language, args.stage)
        add_mirror(args.stage, project)
        compiled = compile_project(args.chmcmd, project)
    except (OSError, ValueError, RuntimeError) as error:
        print(f"make_help: {error}", file=sys.stderr)
        return 1
    args.output.parent.mkdir(parents=True, exist_ok=True)
    partial = args.output.with_name(args.output.name + ".part")
    shutil.copyfile(compiled, partial)
    partial.replace(args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
