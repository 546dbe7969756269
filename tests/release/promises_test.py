#!/usr/bin/python3
"""What twice.py checks a release promises, on a small release of stand-in
files: SHA256SUMS over all five artifacts and holding, and the zip with the
program released, the licences and the portable read-me in Windows' line
ends. Each fault a release could have must be found."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import twice  # noqa: E402 (tests/release/twice.py, found through the path above)

PORTABLE = b"Start bore-depth.exe in this folder; nothing needs to be installed.\r\n"
INSTALLED = b"The program was installed with its setup or its MSI package. It is\r\n"


class Promises(unittest.TestCase):
    def release(self, members=None, program=b"MZ program", sums=None, readme=PORTABLE, line_end=b"\r\n"):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="promises-"))
        self.addCleanup(shutil.rmtree, folder)
        (folder / "bore-depth.exe").write_bytes(b"MZ program")
        for name in ("bore-depth_1.0.0_amd64.deb", "bore-depth-1.0.0-x64-setup.exe", "bore-depth-1.0.0-x64.msi"):
            (folder / name).write_bytes(name.encode())
        texts = {name: b"text" + line_end + b"more" + line_end for name in twice.ZIP_MEMBERS if name.endswith(".txt")}
        texts["README.txt"] = readme
        with zipfile.ZipFile(folder / "bore-depth-1.0.0-windows-x64.zip", "w") as archive:
            for name in members if members is not None else twice.ZIP_MEMBERS:
                archive.writestr(name, program if name == "bore-depth.exe" else texts[name])
        names = sorted(path.name for path in folder.iterdir())
        subprocess.run(["sha256sum", "--", *(sums if sums is not None else names)], cwd=folder, check=True,
                       stdout=open(folder / "SHA256SUMS", "w"))
        return folder

    def test_a_release_as_made_keeps_its_promises(self):
        self.assertEqual(twice.promises(self.release()), [])

    def test_each_broken_promise_is_found(self):
        for name, release, found in (
            ("sums over two files", dict(sums=["bore-depth.exe", "bore-depth-1.0.0-x64.msi"]), "SHA256SUMS lists"),
            ("the zip without the program", dict(members=twice.ZIP_MEMBERS[:-1]), "the zip holds"),
            ("another program in the zip", dict(program=b"MZ other"), "is not the program released"),
            ("the read-mes swapped", dict(readme=INSTALLED), "is not the portable read-me"),
            ("Unix line ends", dict(line_end=b"\n"), "not in Windows' line ends"),
        ):
            with self.subTest(name):
                failures = twice.promises(self.release(**release))
                self.assertTrue(any(found in failure for failure in failures), failures)

    def test_a_sum_that_does_not_hold_is_found(self):
        folder = self.release()
        (folder / "bore-depth-1.0.0-x64.msi").write_bytes(b"changed after the sums")
        self.assertTrue(any("sha256sum --check fails" in failure for failure in twice.promises(folder)))


if __name__ == "__main__":
    unittest.main(verbosity=2)
