"""check_layers.py over small game/ trees: a three-folder order and one source per case."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(sys.argv.pop(1) if len(sys.argv) > 1 else Path(__file__).parents[3] / "tools/layers") / "check_layers.py"

LAYERS = """set(VORN_GAME_LAYERS
  low   # a comment after a folder
  mid
  high
)
"""


def run(files):
    """The script's exit status and error text over a tree holding `files` (path: text)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in {"game/CMakeLists.txt": LAYERS, **files}.items():
            target = Path(root, path)
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(text)
        done = subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)
        return done.returncode, done.stderr


class CheckLayersTest(unittest.TestCase):
    def test_includes_of_own_and_lower_folders_pass(self):
        status, errors = run({
            "game/low/A.h": '#include "engine/core/World.h"\n',
            "game/mid/B.cpp": '#include "game/mid/B.h"\n#include "game/low/A.h"\n',
            "game/high/C.cpp": '#  include "game/mid/B.h"\n',
        })
        self.assertEqual((status, errors), (0, ""))

    def test_each_include_above_its_folder_is_named(self):
        cases = [
            ("an upward include", "game/low/A.cpp", '#include "game/low/A.h"\n\n#include "game/high/C.h"\n',
             'game/low/A.cpp:3: includes "game/high/C.h": game/high sits above game/low'),
            ("a header at the game's root", "game/mid/B.h", '#include "game/RegisterGameTypes.h"\n',
             'game/mid/B.h:1: includes "game/RegisterGameTypes.h": game/ sits above game/mid'),
            ("a folder not listed", "game/mid/B.cpp", '#include "game/shop/Shop.h"\n',
             'game/mid/B.cpp:1: includes "game/shop/Shop.h": game/shop sits above game/mid'),
            ("a source in a folder not listed", "game/shop/Shop.cpp", '#include "game/low/A.h"\n',
             "game/shop/: a folder missing from VORN_GAME_LAYERS"),
        ]
        for name, path, text, expected in cases:
            with self.subTest(name):
                status, errors = run({path: text})
                self.assertEqual(status, 1)
                self.assertIn(expected, errors)

    def test_a_tree_without_the_list_is_refused_by_name(self):
        status, errors = run({"game/CMakeLists.txt": "add_library(vorn_game STATIC)\n"})
        self.assertNotEqual(status, 0)
        self.assertIn("VORN_GAME_LAYERS", errors)


if __name__ == "__main__":
    unittest.main()
