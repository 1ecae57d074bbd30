#!/usr/bin/env python3
"""The layer check on small trees of three libraries: low <- mid <- high, and a link-only arrow."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

LAYERS = """# three layers
low:
mid: low
high: mid (side)
side:
"""

TREE = {
    "layers.txt": LAYERS,
    "low/CMakeLists.txt": "tb_library(tb_low Low.cpp)\n",
    "low/Low.h": "#pragma once\n",
    "low/Low.cpp": '#include "low/Low.h"\n',
    "mid/CMakeLists.txt": "tb_library(tb_mid Mid.cpp)\ntarget_link_libraries(tb_mid PUBLIC tb_low)\n",
    "mid/Mid.h": '#pragma once\n#include "low/Low.h"\n',
    "mid/Mid.cpp": '#include "mid/Mid.h"\n#include <vector>\n',
    "high/CMakeLists.txt": "tb_library(tb_high High.cpp)\ntarget_link_libraries(tb_high PUBLIC tb_mid PRIVATE tb_side)\n",
    "high/High.cpp": '#include "mid/Mid.h"\n#include "low/Low.h"\n',
    "high/res/Ids.h": "#pragma once\n",
    "side/CMakeLists.txt": "tb_library(tb_side Side.cpp)\n",
    "side/Side.h": "#pragma once\n",
    "tests/LowTest.cpp": '#include "high/res/Ids.h"\n',
}


def run(changes):
    """The faults of TREE with changes applied (a value None removes the file)."""
    with tempfile.TemporaryDirectory() as root:
        files = dict(TREE)
        files.update(changes)
        for rel, text in files.items():
            if text is None:
                continue
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        return check_layers.check(root)


class LayerCheck(unittest.TestCase):
    def test_the_tree_as_listed_passes(self):
        # Includes down the arrows, also two steps down, a library's data folder, tests outside.
        self.assertEqual(run({}), [])

    def test_faults(self):
        cases = [
            ("include up the arrows", {"low/Low.cpp": '#include "mid/Mid.h"\n'},
             "low/Low.cpp:1: low includes mid/Mid.h of mid"),
            ("include across, no arrow", {"side/Side.cpp": '#include "low/Low.h"\n'},
             "side/Side.cpp:1: side includes low/Low.h of low"),
            ("include along a link-only arrow", {"high/High.cpp": '#include "side/Side.h"\n'},
             "high/High.cpp:1: high includes side/Side.h of side"),
            ("include by the bare name", {"mid/Mid.cpp": '#include "Mid.h"\n'},
             "mid/Mid.cpp:1: includes Mid.h: name it by its path"),
            ("include of a test helper", {"mid/Mid.cpp": '#include "tests/LowTest.cpp"\n'},
             "mid/Mid.cpp:1: includes tests/LowTest.cpp, which is in no library"),
            ("include of no file", {"mid/Mid.cpp": '#include "mid/Gone.h"\n'},
             "mid/Mid.cpp:1: includes mid/Gone.h, which is no file"),
            ("link up the arrows", {"low/CMakeLists.txt": "tb_library(tb_low Low.cpp)\n"
                                    "target_link_libraries(tb_low PUBLIC tb_high)\n"},
             "low/CMakeLists.txt: low links tb_high"),
            ("link of no listed library", {"mid/CMakeLists.txt": "tb_library(tb_mid Mid.cpp)\n"
                                           "target_link_libraries(tb_mid PUBLIC tb_other)\n"},
             "mid/CMakeLists.txt: links tb_other, which is no library"),
            ("a library folder not listed", {"extra/CMakeLists.txt": "tb_library(tb_extra X.cpp)\n",
                                             "extra/X.cpp": ""},
             "extra/CMakeLists.txt: makes a library, but extra is not in layers.txt"),
            ("a source outside every library", {"loose/X.cpp": ""}, "loose/X.cpp: in no library"),
            ("a cycle of arrows", {"layers.txt": LAYERS.replace("low:", "low: high")},
             "layers.txt: low reaches itself"),
            ("an arrow to no listed folder", {"layers.txt": LAYERS + "top: nowhere\n"},
             "layers.txt: top points to nowhere"),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                faults = run(changes)
                self.assertTrue(any(f.startswith(expected) for f in faults), f"{expected!r} not in {faults}")


if __name__ == "__main__":
    unittest.main()
