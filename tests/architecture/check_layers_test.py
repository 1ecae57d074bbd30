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

ROOT_CMAKE = """function(tb_library name)
  add_library(${name} STATIC ${ARGN})
endfunction()
function(add_test_exe name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE gtest)
endfunction()
"""

TREE = {
    "layers.txt": LAYERS,
    "CMakeLists.txt": ROOT_CMAKE,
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
    "tests/CMakeLists.txt": "add_test_exe(low_test LowTest.cpp)\ntarget_link_libraries(low_test PRIVATE tb_high)\n",
}


def run(changes):
    """The faults of TREE with changes applied: a value None removes the file, ("link", to) makes
    a symbolic link, and {root} in a text stands for the tree's folder."""
    with tempfile.TemporaryDirectory() as root:
        root = os.path.realpath(root)
        files = dict(TREE)
        files.update(changes)
        for rel, text in files.items():
            if text is None:
                continue
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            if isinstance(text, tuple):
                os.symlink(text[1], path)
                continue
            with open(path, "w", encoding="utf-8") as f:
                f.write(text.replace("{root}", root))
        return check_layers.check(root)


def low_links(text):
    return {"low/CMakeLists.txt": "tb_library(tb_low Low.cpp)\n" + text}


class LayerCheck(unittest.TestCase):
    def test_the_tree_as_listed_passes(self):
        # Includes down the arrows, also two steps down, a library's data folder, tests outside and
        # linking what they test; what only looks like an include or a link is none.
        quiet = {
            "low/Low.cpp": '#include "low/Low.h"\n'
                           '// #include "mid/Mid.h"\n'
                           '/* #include "mid/Mid.h" */\n'
                           '// a note that goes on \\\n'
                           '#include "mid/Mid.h"\n'
                           'const char* url = "http://x/*";\n'
                           '#include "low/Low.h"  // */ "mid/Mid.h"\n'
                           'const char* raw = R"x(\n#include "mid/Mid.h"\n)x";\n'
                           "int big = 1'000'000; char quote = '\"';\n"
                           '#include "low/Low.h"\n',
            "low/CMakeLists.txt": "tb_library(tb_low Low.cpp)\n"
                                  "# target_link_libraries(tb_low PUBLIC tb_high)\n"
                                  "#[[ target_link_libraries(tb_low PUBLIC tb_high) ]]\n"
                                  'message("target_link_libraries(tb_low PUBLIC tb_high)")\n',
            "mid/CMakeLists.txt": "tb_library(tb_mid Mid.cpp)\nset(below tb_low)\n"
                                  "target_link_libraries(tb_mid PUBLIC ${below} PRIVATE ${CMAKE_DL_LIBS})\n",
            "high/CMakeLists.txt": "tb_library(tb_high High.cpp)\ntarget_link_libraries(tb_high PUBLIC tb_mid PRIVATE tb_side)\n"
                                   "add_executable(high_tool High.cpp)\ntarget_link_libraries(high_tool PRIVATE tb_high)\n",
        }
        self.assertEqual(run({}), [])
        self.assertEqual(run(quiet), [])

    def test_faults(self):
        up = '"mid/Mid.h"'
        cases = [
            # includes
            ("include up the arrows", {"low/Low.cpp": f"#include {up}\n"},
             ["low/Low.cpp:1: low includes mid/Mid.h of mid"]),
            ("include across, no arrow", {"side/Side.cpp": '#include "low/Low.h"\n'},
             ["side/Side.cpp:1: side includes low/Low.h of low"]),
            ("include along a link-only arrow", {"high/High.cpp": '#include "side/Side.h"\n'},
             ["high/High.cpp:1: high includes side/Side.h of side"]),
            ("include by the bare name", {"mid/Mid.cpp": '#include "Mid.h"\n'},
             ["mid/Mid.cpp:1: includes Mid.h: name it by its path"]),
            ("include of a test helper", {"mid/Mid.cpp": '#include "tests/LowTest.cpp"\n'},
             ["mid/Mid.cpp:1: includes tests/LowTest.cpp, which is in no library"]),
            ("include of no file", {"mid/Mid.cpp": '#include "mid/Gone.h"\n'},
             ["mid/Mid.cpp:1: includes mid/Gone.h, which is no file"]),
            ("include through a folder and back", {"low/Low.cpp": '#include "low/../mid/Mid.h"\n'},
             ["low/Low.cpp:1: low includes mid/Mid.h of mid",
              "low/Low.cpp:1: includes low/../mid/Mid.h: name it by its path from the source root (mid/Mid.h)"]),
            ("include from the including folder up", {"low/Low.cpp": '#include "../mid/Mid.h"\n'},
             ["low/Low.cpp:1: low includes mid/Mid.h of mid"]),
            ("include spelled with ./ and a backslash", {"mid/Mid.cpp": '#include "./low\\\\Low.h"\n'},
             ["mid/Mid.cpp:1: includes ./low\\\\Low.h: name it by its path from the source root (low/Low.h)"]),
            ("include by the absolute path", {"low/Low.cpp": '#include "{root}/mid/Mid.h"\n'},
             ["low/Low.cpp:1: low includes mid/Mid.h of mid"]),
            ("include through a link to another library", {"low/Alias.h": ("link", "../mid/Mid.h"),
                                                           "low/Low.cpp": '#include "low/Alias.h"\n'},
             ["low/Low.cpp:1: low includes mid/Mid.h of mid"]),
            ("include in angles through another include folder", {"low/Low.cpp": "#include <Mid.h>\n"},
             ["low/Low.cpp:1: includes Mid.h: name it by its path from the source root (mid/Mid.h)",
              "low/Low.cpp:1: low includes mid/Mid.h of mid"]),
            ("a comment between #include and the name", {"low/Low.cpp": f"#include /* why */ {up}\n"},
             ["low/Low.cpp:1: low includes mid/Mid.h of mid"]),
            ("a comment between # and include", {"low/Low.cpp": f"# /**/ include {up}\n"},
             ["low/Low.cpp:1: low includes mid/Mid.h of mid"]),
            ("a comment ending where the include begins", {"low/Low.cpp": f"int a;\n/* one\n   two */ #include {up}\n"},
             ["low/Low.cpp:3: low includes mid/Mid.h of mid"]),
            ("an include spliced over two lines", {"low/Low.cpp": f"int a;\n#include \\\n  {up}\n"},
             ["low/Low.cpp:2: low includes mid/Mid.h of mid"]),
            ("an include_next", {"low/Low.cpp": f"#include_next {up}\n"},
             ["low/Low.cpp:1: low includes mid/Mid.h of mid"]),
            ("an include through a macro", {"low/Low.cpp": f"#define HEADER {up}\n#include HEADER\n"},
             ["low/Low.cpp:2: includes HEADER, which names no header"]),
            # links
            ("link up the arrows", low_links("target_link_libraries(tb_low PUBLIC tb_high)\n"),
             ["low/CMakeLists.txt:2: low links tb_high"]),
            ("link in capitals", low_links("TARGET_LINK_LIBRARIES(tb_low PUBLIC tb_high)\n"),
             ["low/CMakeLists.txt:2: low links tb_high"]),
            ("link of no listed library", {"mid/CMakeLists.txt": "tb_library(tb_mid Mid.cpp)\n"
                                           "target_link_libraries(tb_mid PUBLIC tb_other)\n"},
             ["mid/CMakeLists.txt:2: links tb_other, which is no library"]),
            ("link added to another folder's library",
             {"high/CMakeLists.txt": TREE["high/CMakeLists.txt"] + "target_link_libraries(tb_low PUBLIC tb_mid)\n"},
             ["high/CMakeLists.txt:3: adds links to tb_low, which low/CMakeLists.txt makes"]),
            ("link added to a library from the tests",
             {"tests/CMakeLists.txt": "target_link_libraries(tb_low\n  PUBLIC tb_high)\n"},
             ["tests/CMakeLists.txt:1: adds links to tb_low, which low/CMakeLists.txt makes"]),
            ("link added to a library from the top", {"CMakeLists.txt": ROOT_CMAKE + "target_link_libraries(tb_low PUBLIC tb_high)\n"},
             ["CMakeLists.txt:8: adds links to tb_low, which low/CMakeLists.txt makes"]),
            ("link added to another folder's program",
             {"high/CMakeLists.txt": TREE["high/CMakeLists.txt"] + "add_executable(high_tool High.cpp)\n",
              "low/CMakeLists.txt": "tb_library(tb_low Low.cpp)\ntarget_link_libraries(high_tool PRIVATE tb_side)\n"},
             ["low/CMakeLists.txt:2: adds links to high_tool, which high/CMakeLists.txt makes"]),
            ("link through a variable set in the file", low_links("set(deps tb_mid)\nlist(APPEND deps tb_high)\n"
                                                                  "target_link_libraries(tb_low PUBLIC ${deps})\n"),
             ["low/CMakeLists.txt:4: low links tb_mid", "low/CMakeLists.txt:4: low links tb_high"]),
            ("link through a variable set in one branch",
             {"mid/CMakeLists.txt": "tb_library(tb_mid Mid.cpp)\nif(A)\n  set(d tb_low)\nelse()\n  set(d tb_high)\nendif()\n"
                                    "target_link_libraries(tb_mid PUBLIC ${d})\n"},
             ["mid/CMakeLists.txt:7: mid links tb_high"]),
            ("link through a variable of another file", low_links('target_link_libraries(tb_low PUBLIC "${TB_DEPS}")\n'),
             ["low/CMakeLists.txt:2: links through ${TB_DEPS}, which the check cannot resolve"]),
            ("link through the environment", low_links("target_link_libraries(tb_low PUBLIC $ENV{DEPS})\n"),
             ["low/CMakeLists.txt:2: links through $ENV{DEPS}, which the check cannot resolve"]),
            ("link to a target named through a variable", low_links("set(t tb_mid)\ntarget_link_libraries(${t} PUBLIC tb_high)\n"),
             ["low/CMakeLists.txt:3: adds links to tb_mid, which mid/CMakeLists.txt makes"]),
            ("link to a target named through an unknown variable", low_links("target_link_libraries(${T} PUBLIC tb_high)\n"),
             ["low/CMakeLists.txt:2: target_link_libraries names its target through ${T}"]),
            ("link in a generator expression", low_links("target_link_libraries(tb_low PUBLIC $<$<BOOL:1>:tb_high>)\n"),
             ["low/CMakeLists.txt:2: low links tb_high"]),
            ("link through an alias", low_links("add_library(up ALIAS tb_high)\ntarget_link_libraries(tb_low PUBLIC up)\n"),
             ["low/CMakeLists.txt:3: low links tb_high"]),
            ("link through a target property",
             low_links("set_property(TARGET tb_low APPEND PROPERTY INTERFACE_LINK_LIBRARIES tb_high)\n"),
             ["low/CMakeLists.txt:2: low links tb_high"]),
            ("link through a target property of another folder's library",
             {"high/CMakeLists.txt": TREE["high/CMakeLists.txt"] +
              "set_target_properties(tb_low PROPERTIES LINK_LIBRARIES tb_mid)\n"},
             ["high/CMakeLists.txt:3: adds links to tb_low, which low/CMakeLists.txt makes"]),
            ("link for every later target", low_links("link_libraries(tb_high)\n"),
             ["low/CMakeLists.txt:2: link_libraries links every later target"]),
            ("link through a function of the tree",
             {"CMakeLists.txt": ROOT_CMAKE + "function(link_up a b)\n  target_link_libraries(${a} PUBLIC ${b})\nendfunction()\n",
              **low_links("link_up(tb_low tb_high)\n")},
             ["low/CMakeLists.txt:2: calls link_up, a function of the tree the check cannot follow"]),
            ("link in an included file of the tree",
             {"cmake/Up.cmake": "target_link_libraries(${lib} PUBLIC tb_high)\n",
              **low_links("set(lib tb_low)\ninclude(${CMAKE_SOURCE_DIR}/cmake/Up.cmake)\n")},
             ["low/CMakeLists.txt:3: includes ${CMAKE_SOURCE_DIR}/cmake/Up.cmake, a file the check cannot follow"]),
            ("a system library variable set by the tree", {"CMakeLists.txt": ROOT_CMAKE + "set(CMAKE_DL_LIBS tb_high)\n"},
             ["CMakeLists.txt:8: sets CMake's own library variable"]),
            # the list
            ("a library folder not listed", {"extra/CMakeLists.txt": "tb_library(tb_extra X.cpp)\n",
                                             "extra/X.cpp": ""},
             ["extra/CMakeLists.txt: makes a library, but extra is not in layers.txt"]),
            ("a source outside every library", {"loose/X.cpp": ""}, ["loose/X.cpp: in no library"]),
            ("a cycle of arrows", {"layers.txt": LAYERS.replace("low:", "low: high")},
             ["layers.txt: low reaches itself"]),
            ("an arrow to no listed folder", {"layers.txt": LAYERS + "top: nowhere\n"},
             ["layers.txt: top points to nowhere"]),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                faults = run(changes)
                for fault in expected:
                    self.assertTrue(any(f.startswith(fault) for f in faults), f"{fault!r} not in {faults}")


if __name__ == "__main__":
    unittest.main()
