"""The installer package's tables and files, read without installing it (this works for the i686 package
on machines that cannot run 32-bit programs): properties, files, components and the COM registration."""
import filecmp
import unittest

import msitables as msi

PACKAGE = msi.PACKAGE
X64 = msi.ARCH == "x64"


class PackageTest(unittest.TestCase):
    def test_product_properties_and_major_upgrade(self):
        props = msi.properties(PACKAGE)
        self.assertEqual(props["ProductName"], "Tolvane")
        self.assertEqual(props["Manufacturer"], "Tolvane")
        self.assertEqual(props["ALLUSERS"], "1")  # per machine
        self.assertIn(f"-{props['ProductVersion']}-", PACKAGE.name)
        self.assertEqual(msi.summary(PACKAGE)["Template"], ("x64" if X64 else "Intel") + ";1033")
        # The older package built beside it: the same upgrade code, its own product code, a lower version,
        # so that installing this package replaces it.
        older = [p for p in PACKAGE.parent.glob(f"Tolvane-*-{msi.ARCH}.msi") if p != PACKAGE]
        self.assertEqual(len(older), 1, older)
        older_props = msi.properties(older[0])
        self.assertEqual(older_props["UpgradeCode"], props["UpgradeCode"])
        self.assertNotEqual(older_props["ProductCode"], props["ProductCode"])
        version = lambda text: tuple(int(part) for part in text.split("."))
        self.assertLess(version(older_props["ProductVersion"]), version(props["ProductVersion"]))
        # Found older versions are removed; a newer one refuses the install.
        upgrades = {row["ActionProperty"]: row for row in msi.table(PACKAGE, "Upgrade")}
        self.assertEqual(upgrades["WIX_UPGRADE_DETECTED"]["VersionMax"], props["ProductVersion"])
        self.assertEqual(upgrades["WIX_DOWNGRADE_DETECTED"]["VersionMin"], props["ProductVersion"])
        actions = {row["Action"] for row in msi.table(PACKAGE, "InstallExecuteSequence")}
        self.assertLessEqual({"FindRelatedProducts", "RemoveExistingProducts"}, actions)

    def test_files_are_the_builds_files_in_their_folders(self):
        expected = msi.expected_files()
        packaged = msi.install_paths(PACKAGE)
        self.assertEqual(sorted(packaged), sorted(expected))
        # Every language's four text libraries and help file, and the pictures of each kind.
        for language in msi.LANGUAGES:
            self.assertEqual(len([p for p in packaged if p.startswith(language) and p.endswith(".DLL")]), 4)
            self.assertIn(f"{language}QX.chm", packaged)
        self.assertIn("images/Keypad.bmp", packaged)
        self.assertIn("images/Distance.bmp", packaged)
        self.assertTrue(any(p.startswith("images/features/") for p in packaged))
        for path, row in packaged.items():
            self.assertEqual(int(row["FileSize"]), expected[path].stat().st_size, path)
        folder, root = msi.extract(PACKAGE)
        with folder:
            for path, source in expected.items():
                self.assertTrue(filecmp.cmp(root / path, source, shallow=False), path)
            self.assertEqual(msi.pe_machine(root / "Tolvane.exe"), 0x8664 if X64 else 0x14C)

    def test_components_install_per_machine_below_program_files(self):
        directories = {row["Directory"]: row for row in msi.table(PACKAGE, "Directory")}
        self.assertEqual(directories["INSTALLDIR"]["Directory_Parent"],
                         "ProgramFiles64Folder" if X64 else "ProgramFilesFolder")
        self.assertEqual(directories["INSTALLDIR"]["DefaultDir"], "Tolvane")
        components = msi.table(PACKAGE, "Component")
        files = {row["File"]: row for row in msi.table(PACKAGE, "File")}
        registry = {row["Registry"] for row in msi.table(PACKAGE, "Registry")}
        in_feature = {row["Component_"] for row in msi.table(PACKAGE, "FeatureComponents")}
        for component in components:
            name = component["Component"]
            attributes = int(component["Attributes"])
            self.assertEqual(bool(attributes & 256), X64, name)  # msidbComponentAttributes64bit
            self.assertRegex(component["ComponentId"], r"^\{[0-9A-F-]{36}\}$", name)
            self.assertIn(name, in_feature)
            if attributes & 4:  # the key path is a registry value
                self.assertIn(component["KeyPath"], registry, name)
            else:
                self.assertEqual(files[component["KeyPath"]]["Component_"], name)
        self.assertEqual(len({c["ComponentId"] for c in components}), len(components))
        self.assertEqual(files["Server"]["FileName"].split("|")[-1], "Tolvane.exe")

    def test_registry_registers_every_class_and_interface_of_the_type_library(self):
        rows = msi.table(PACKAGE, "Registry")
        self.assertTrue(rows)
        values = {}
        for row in rows:
            self.assertEqual(row["Root"], "0", row)  # HKEY_CLASSES_ROOT
            self.assertEqual(row["Component_"], "Registration", row)
            key = (row["Key"].lower(), row["Name"])
            self.assertNotIn(key, values, "written twice")
            values[key] = row["Value"]
        value = lambda key, name="": values.get((key.lower(), name))

        classes, interfaces = msi.idl_identities()
        self.assertEqual(len(classes), 9)
        self.assertEqual({k.split("\\")[1] for k, _ in values if k.startswith("clsid\\")}, classes)
        self.assertEqual({k.split("\\")[1] for k, _ in values if k.startswith("interface\\")}, interfaces)
        server = "[#Server]"
        libraries = {k.split("\\")[1] for k, _ in values if k.startswith("typelib\\")}
        self.assertEqual(len(libraries), 1)
        library = libraries.pop()
        self.assertEqual(value(f"TypeLib\\{library}\\1.0\\0\\win32"), server)
        self.assertEqual(value(f"TypeLib\\{library}\\1.0\\0\\win64"), server if X64 else None)
        for clsid in classes:
            prog_id = value(f"CLSID\\{clsid}\\ProgID")
            self.assertRegex(prog_id or "", r"^Tolvane\.\w+Agent$", clsid)
            self.assertEqual(value(f"{prog_id}\\CLSID"), clsid)
            self.assertEqual(value(f"CLSID\\{clsid}\\LocalServer32"), f'"{server}"')
            self.assertEqual(value(f"CLSID\\{clsid}\\TypeLib").lower(), library)
        for iid in interfaces:
            self.assertEqual(value(f"Interface\\{iid}\\ProxyStubClsid32"), msi.TYPE_LIBRARY_MARSHALLER)
            self.assertEqual(value(f"Interface\\{iid}\\TypeLib").lower(), library)
            self.assertEqual(value(f"Interface\\{iid}\\TypeLib", "Version"), "1.0")


if __name__ == "__main__":
    unittest.main()
