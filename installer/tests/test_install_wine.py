"""The x86_64 package installed under wine into a prefix of its own: an older version first, then this one
over it (a major upgrade in place); the files and the registration in place, the same registration as the
server's /RegServer writes, a COM script against the installed server, and an uninstall that leaves no
file, no key and no server process."""
import filecmp
import os
import pathlib
import subprocess
import unittest

import msitables as msi
from wineprefix import Prefix, classes

PACKAGE = msi.PACKAGE
OLDER = pathlib.Path(os.environ.get("TOLVANE_OLDER_PACKAGE", ""))
SIM = pathlib.Path(os.environ.get("TOLVANE_SIM", ""))
EXAMPLES = msi.SOURCE_DIR / "examples" / "scripts"
INSTALL_DIR = "C:\\Program Files\\Tolvane"
SERVER = INSTALL_DIR + "\\Tolvane.exe"
UNINSTALL = "software\\microsoft\\windows\\currentversion\\uninstall\\"
# The server's own settings, in the registry view the server reads (the 32-bit one).
SERVER_SETTINGS = "HKLM\\Software\\Kestrand\\Tolvane"


def windows_path(path: pathlib.Path) -> str:
    return "Z:" + str(path.resolve()).replace("/", "\\")


class InstallUnderWineTest(unittest.TestCase):
    def setUp(self):
        self.prefix = Prefix(pathlib.Path(os.environ["TOLVANE_INSTALL_PREFIX"]), os.environ["TOLVANE_WINE_LOADER"])
        self.prefix.create()

    def tearDown(self):
        if not self.prefix.wait():
            self.prefix.kill()

    def msiexec(self, action: str, package: pathlib.Path) -> None:
        self.assertEqual(self.prefix.run("msiexec", action, windows_path(package), "/qn"), 0,
                         f"msiexec {action} {package.name}")
        self.assertTrue(self.prefix.wait(), "msiexec ended")

    def installed_products(self) -> dict[str, str]:
        """Display version of each installed product named Tolvane, by product code."""
        registry = self.prefix.machine_registry()
        return {key[len(UNINSTALL):]: values.get("DisplayVersion") for key, values in registry.items()
                if key.startswith(UNINSTALL) and values.get("DisplayName") == "Tolvane"}

    def registration(self, fresh: dict) -> dict:
        """The keys and values below HKEY_CLASSES_ROOT that a fresh prefix does not have."""
        now = classes(self.prefix.machine_registry())
        return {key: values for key, values in now.items() if key not in fresh or values != fresh[key]}

    def expect_server_gone(self) -> None:
        self.assertTrue(self.prefix.wait(), "every program of the prefix ended, the server included")
        self.assertEqual(self.prefix.processes("Tolvane.exe"), [])

    def test_install_upgrade_run_and_uninstall(self):
        fresh = classes(self.prefix.machine_registry())
        props = msi.properties(PACKAGE)
        older_props = msi.properties(OLDER)

        self.msiexec("/i", OLDER)
        self.assertEqual(self.installed_products(), {older_props["ProductCode"].lower(): older_props["ProductVersion"]})
        self.assertTrue(self.prefix.drive_c(SERVER).is_file())

        # Installing this version over the older one replaces it in place.
        self.msiexec("/i", PACKAGE)
        self.assertEqual(self.installed_products(), {props["ProductCode"].lower(): props["ProductVersion"]})
        folder = self.prefix.drive_c(INSTALL_DIR)
        installed = sorted(p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file())
        expected = msi.expected_files()
        self.assertEqual(installed, sorted(expected))
        for path, source in expected.items():
            self.assertTrue(filecmp.cmp(folder / path, source, shallow=False), path)

        # The package registers the installed server, as its own /RegServer does.
        packaged = self.registration(fresh)
        clsid = "clsid\\{eab78e76-7b27-4008-ac79-118915bd129c}\\localserver32"
        self.assertEqual(packaged[clsid][""], f'"{SERVER}"')
        self.assertEqual(self.prefix.run(SERVER, "/UnregServer"), 0)
        self.assertTrue(self.prefix.wait())
        self.assertEqual(self.registration(fresh), {}, "/UnregServer removes what the package wrote")
        self.assertEqual(self.prefix.run(SERVER, "/RegServer"), 0)
        self.assertTrue(self.prefix.wait())
        self.assertEqual(self.registration(fresh), packaged)

        # A COM client starts the installed server (the only one registered in this prefix). The server
        # ends with the client's release, as an administrator can have it: by default it lingers two
        # minutes for the next agent.
        self.assertEqual(self.prefix.run("reg", "add", SERVER_SETTINGS + "\\Server", "/v", "LingerMilliseconds",
                                         "/d", "0", "/f", "/reg:32"), 0)
        script = EXAMPLES / "total-runout.txt"
        with open(self.prefix.path.parent / "transcript.txt", "w+b") as transcript, \
                open(self.prefix.path.parent / "failure.txt", "w+b") as failure:
            status = self.prefix.run(str(SIM), "run", "--windows", "com", "--script", windows_path(script),
                                     stdout=transcript, stderr=failure)
            failure.seek(0)
            self.assertEqual(status, 0, failure.read().decode(errors="replace"))
            transcript.seek(0)
            text = transcript.read().decode().replace("\r", "")
        self.assertEqual(text, (EXAMPLES / "total-runout.expected").read_text(encoding="utf-8"))
        self.expect_server_gone()
        self.assertEqual(self.prefix.run("reg", "delete", SERVER_SETTINGS, "/f", "/reg:32"), 0)
        self.assertTrue(self.prefix.wait())

        self.msiexec("/x", PACKAGE)
        self.assertEqual(self.installed_products(), {})
        self.assertFalse(folder.exists(), "the installation folder is removed")
        self.assertEqual(self.registration(fresh), {}, "no key of the registration is left")
        leftovers = [key for key, values in self.prefix.machine_registry().items()
                     if "tolvane" in key or any("tolvane" in value.lower() for value in values.values())]
        self.assertEqual(leftovers, [])
        self.expect_server_gone()


if __name__ == "__main__":
    unittest.main()
