"""A wine prefix of its own for installing the package: running programs in it, reading its registry
(the machine hive wine keeps in system.reg) and finding the processes that run in it."""
import os
import pathlib
import re
import shutil
import subprocess

SCRIPTS = pathlib.Path(__file__).resolve().parents[2] / "scripts"


def _unescape(text: str) -> str:
    return re.sub(r"\\(.)", r"\1", text)


class Prefix:
    def __init__(self, path: pathlib.Path, loader: str):
        self.path = path
        self.loader = loader
        self.env = dict(os.environ, WINEPREFIX=str(path), WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")

    def create(self) -> None:
        """A fresh prefix: whatever an earlier run left there is removed first."""
        shutil.rmtree(self.path, ignore_errors=True)
        subprocess.run([str(SCRIPTS / "wine-prefix.sh"), str(self.path), self.loader], check=True)

    def run(self, *args: str, timeout: int = 180, stdout=None, stderr=subprocess.DEVNULL) -> int:
        return subprocess.run([self.loader, *args], env=self.env, timeout=timeout, stdout=stdout,
                              stderr=stderr).returncode

    def wait(self, timeout: int = 60) -> bool:
        """Waits until every program of the prefix has ended (the registry is then on disk)."""
        try:
            subprocess.run(["wineserver", "-w"], env=self.env, timeout=timeout, check=True)
            return True
        except subprocess.TimeoutExpired:
            return False

    def kill(self) -> None:
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=60, check=False)

    def drive_c(self, windows_path: str) -> pathlib.Path:
        assert windows_path[:3].upper() == "C:\\"
        return self.path / "drive_c" / windows_path[3:].replace("\\", "/")

    def machine_registry(self) -> dict[str, dict[str, str]]:
        """HKEY_LOCAL_MACHINE: each key (lower case, '\\'-separated) with its values (name → text of
        the value as stored, strings unescaped; '' is the default value)."""
        keys: dict[str, dict[str, str]] = {}
        current = None
        for line in (self.path / "system.reg").read_text(encoding="utf-8", errors="replace").splitlines():
            if line.startswith("["):
                name = line[1:line.rindex("]")]
                current = keys.setdefault(_unescape(name).lower(), {})
            elif current is not None and (line.startswith('"') or line.startswith("@=")):
                match = re.match(r'^(@|"((?:[^"\\]|\\.)*)")=(.*)$', line)
                if match:
                    name = "" if match.group(1) == "@" else _unescape(match.group(2))
                    data = match.group(3)
                    if data.startswith('"') and data.endswith('"'):
                        data = _unescape(data[1:-1])
                    current[name] = data
        return keys

    def processes(self, name: str) -> list[int]:
        """Ids of the Linux processes of this prefix whose command line names `name`."""
        found = []
        for proc in pathlib.Path("/proc").iterdir():
            if not proc.name.isdigit():
                continue
            try:
                environ = (proc / "environ").read_bytes().split(b"\0")
                cmdline = (proc / "cmdline").read_bytes().replace(b"\0", b" ").decode(errors="replace")
            except OSError:
                continue
            if f"WINEPREFIX={self.path}".encode() in environ and name.lower() in cmdline.lower():
                found.append(int(proc.name))
        return found


def classes(registry: dict[str, dict[str, str]]) -> dict[str, dict[str, str]]:
    """The keys below HKLM\\Software\\Classes (HKEY_CLASSES_ROOT of the machine), both views, by their path
    below it, leaving out the installer's own records."""
    prefix = "software\\classes\\"
    return {key[len(prefix):]: values for key, values in registry.items()
            if key.startswith(prefix) and not (key + "\\").startswith(prefix + "installer\\")}
