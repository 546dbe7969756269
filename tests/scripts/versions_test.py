#!/usr/bin/python3
"""The program's version, written where a user or a package tool reads it:
in CMakeLists.txt (which the build and the Windows files take it from), the
manual page, the Debian changelog, the AppStream metainfo's newest release
and the README's file names. A release that changes one must change all."""
import pathlib
import re
import unittest

PROJECT = pathlib.Path(__file__).resolve().parents[2]


def read(path):
    return (PROJECT / path).read_text(encoding="utf-8")


class Versions(unittest.TestCase):
    def test_every_place_names_the_version_of_cmakelists(self):
        version = re.search(r"^project\(BoreDepth VERSION ([0-9.]+)", read("CMakeLists.txt"),
                            re.M).group(1)
        places = {
            "the manual page": re.findall(r'^\.TH .* "bore-depth ([^"]+)"', read("data/bore-depth.1"),
                                          re.M),
            "the changelog's newest entry": re.findall(r"^bore-depth \(([^)]+)\)",
                                                       read("data/debian/changelog"), re.M)[:1],
            "the metainfo's newest release": re.findall(
                r'<release version="([^"]+)"',
                read("data/example.drq_mornvale.BoreDepth.metainfo.xml"))[:1],
            "the README's file names": sorted(set(re.findall(r"bore-depth-([0-9][0-9.]*[0-9])-",
                                                             read("README.md")))),
        }
        for place, found in places.items():
            with self.subTest(place):
                self.assertEqual(found, [version], f"{place} names {found}, CMakeLists.txt {version}")


if __name__ == "__main__":
    unittest.main(verbosity=2)
