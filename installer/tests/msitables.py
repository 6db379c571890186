"""Reading an installer package's tables and files with msitools, and what the build says it should hold."""
import os
import pathlib
import re
import subprocess
import tempfile

PACKAGE = pathlib.Path(os.environ.get("TOLVANE_PACKAGE", ""))
ARCH = os.environ.get("TOLVANE_PACKAGE_ARCH", "")
BIN_DIR = pathlib.Path(os.environ.get("TOLVANE_RESOURCE_DIR", ""))
LANGUAGES = [code for code in os.environ.get("TOLVANE_LANGUAGES", "").split(",") if code]
SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]

# The automation marshaller that serves interfaces from their type library.
TYPE_LIBRARY_MARSHALLER = "{00020424-0000-0000-C000-000000000046}"


def table(package: pathlib.Path, name: str) -> list[dict[str, str]]:
    """The rows of one table, each a dict by column name (msiinfo export: names, types, keys, rows)."""
    text = subprocess.run(["msiinfo", "export", str(package), name], check=True, capture_output=True,
                          text=True).stdout
    lines = text.split("\r\n") if "\r\n" in text else text.split("\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def properties(package: pathlib.Path) -> dict[str, str]:
    return {row["Property"]: row["Value"] for row in table(package, "Property")}


def summary(package: pathlib.Path) -> dict[str, str]:
    text = subprocess.run(["msiinfo", "suminfo", str(package)], check=True, capture_output=True, text=True).stdout
    return dict(line.split(": ", 1) for line in text.splitlines() if ": " in line)


def install_paths(package: pathlib.Path) -> dict[str, dict[str, str]]:
    """Each File row by its path relative to the installation folder (INSTALLDIR), with '/' separators."""
    directories = {row["Directory"]: row for row in table(package, "Directory")}
    components = {row["Component"]: row for row in table(package, "Component")}

    def folder(directory: str) -> str:
        if directory == "INSTALLDIR":
            return ""
        row = directories[directory]
        parent = folder(row["Directory_Parent"])
        return f"{parent}{row['DefaultDir']}/"

    files = {}
    for row in table(package, "File"):
        name = row["FileName"].split("|")[-1]
        files[folder(components[row["Component_"]]["Directory_"]) + name] = row
    return files


def expected_files() -> dict[str, pathlib.Path]:
    """What the package must ship, by installed path, with the file of the build or source it comes from."""
    files = {"Tolvane.exe": BIN_DIR / "Tolvane.exe",
             "License.txt": SOURCE_DIR / "installer" / "License.txt",
             "ReadMe.txt": SOURCE_DIR / "installer" / "ReadMe.txt"}
    for language in LANGUAGES:
        for library in BIN_DIR.glob(f"{language}[0-9]*.DLL"):
            files[library.name] = library
        files[f"{language}QX.chm"] = BIN_DIR / f"{language}QX.chm"
    for picture in (BIN_DIR / "images").rglob("*"):
        if picture.is_file():
            files[picture.relative_to(BIN_DIR).as_posix()] = picture
    return files


def extract(package: pathlib.Path) -> tuple[tempfile.TemporaryDirectory, pathlib.Path]:
    """The package's files unpacked (msiextract), and the installation folder among them (msiextract names
    the folders above it as it resolves them); the files live as long as the returned handle."""
    folder = tempfile.TemporaryDirectory(prefix="tolvane-msi-")
    subprocess.run(["msiextract", "-C", folder.name, str(package)], check=True, capture_output=True)
    servers = list(pathlib.Path(folder.name).rglob("Tolvane.exe"))
    assert len(servers) == 1, servers
    return folder, servers[0].parent


def pe_machine(path: pathlib.Path) -> int:
    """The machine field of a PE file's header (0x14c i386, 0x8664 x86-64)."""
    data = path.read_bytes()
    offset = int.from_bytes(data[0x3C:0x40], "little")
    assert data[offset:offset + 4] == b"PE\0\0", f"{path} is not a PE file"
    return int.from_bytes(data[offset + 4:offset + 6], "little")


def idl_identities() -> tuple[set[str], set[str]]:
    """The coclass and interface ids the type library declares (src/server/Tolvane.idl), braced."""
    idl = (SOURCE_DIR / "src" / "server" / "Tolvane.idl").read_text(encoding="utf-8")
    classes = {f"{{{m}}}" for m in re.findall(r"^\s*AGENT_CLASS\(\w+, ([0-9a-f-]{36}),", idl, re.M)}
    interfaces = {f"{{{m}}}" for m in re.findall(r"^\s*AGENT_INTERFACE\(\w+, ([0-9a-f-]{36})\)", idl, re.M)}
    return classes, interfaces
