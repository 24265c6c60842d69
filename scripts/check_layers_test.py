#!/usr/bin/env python3
"""Runs check_layers.py on small source trees made for the test: a clean one it must accept and broken
copies it must reject with the offending file, line and rule."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parent / "check_layers.py"

# A tree that keeps every rule, with the includes each layer may make: the game through the SDK's boundary,
# relative includes, and system and third-party headers that resolve to nothing under the root.
CLEAN_TREE = {
    "Engine/Core/Log.h": "#pragma once\n#include <string>\n",
    "Engine/Core/Log.cpp": '#include "Engine/Core/Log.h"\n#include "nlohmann/json.hpp"\n',
    "Engine/Scene/World.h": '#pragma once\n#include "../Core/Log.h"\n',
    "SDK/MirtCenter.h": '#pragma once\n#include "Engine/Scene/World.h"\n#include "Net/Client.h"\n',
    "SDK/Net/Client.h": '#pragma once\n#include "Engine/Core/Log.h"\n',
    "SDK/Views/Fader.h": "#pragma once\n",
    "Contents/Game/Salon.cpp": '#include "SDK/MirtCenter.h"\n#include "SDK/Views/Fader.h"\n'
    '#include "Engine/Scene/World.h"\n#include "Salon.h"\n',
    "Contents/Game/Salon.h": "#pragma once\n",
    "App/main.cpp": '#include "Contents/Game/Salon.h"\n#include "SDK/Net/Client.h"\n#include "Engine/Core/Log.h"\n',
}

# (file, its text, expected report line) for each forbidden include, added one at a time to the clean tree.
BROKEN_CASES = [
    ("SDK/Ads/Banner.cpp", '#include "Engine/Core/Log.h"\n#include "Contents/Game/Salon.h"\n',
     'SDK/Ads/Banner.cpp:2: #include "Contents/Game/Salon.h": the SDK may not include the game'),
    ("Engine/Render/Camera.cpp", '#include <vector>\n#include "SDK/MirtCenter.h"\n',
     'Engine/Render/Camera.cpp:2: #include "SDK/MirtCenter.h": the engine may not include the SDK'),
    ("Engine/Render/Camera.h", '#pragma once\n#include "Contents/Game/Salon.h"\n',
     'Engine/Render/Camera.h:2: #include "Contents/Game/Salon.h": the engine may not include the game'),
    ("SDK/Net/Reply.cpp", '#  include "App/main.cpp"\n',
     'SDK/Net/Reply.cpp:1: #include "App/main.cpp": the SDK may not include the app'),
    ("Contents/UI/Menu.cpp", '#include "SDK/Net/Client.h"\n',
     'Contents/UI/Menu.cpp:1: #include "SDK/Net/Client.h": the game may include the SDK only through '
     "SDK/MirtCenter.h, SDK/MirtPreloader.h, SDK/Views/Fader.h, SDK/VuviZaz.h"),
    ("Contents/UI/Menu.cpp", '#include "App/main.cpp"\n',
     'Contents/UI/Menu.cpp:1: #include "App/main.cpp": the game may not include the app'),
    # Resolved next to the includer first, as the compiler does: a relative path across layers is caught.
    ("SDK/Ads/Banner.cpp", '#include "../../Contents/Game/Salon.h"\n',
     'SDK/Ads/Banner.cpp:1: #include "../../Contents/Game/Salon.h": the SDK may not include the game'),
]


def write_tree(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def run_check(root):
    return subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.root = pathlib.Path(self.tmp.name) / "src"
        write_tree(self.root, CLEAN_TREE)

    def test_accepts_a_tree_that_keeps_the_rules(self):
        result = run_check(self.root)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout.splitlines(), [f"check_layers: no forbidden includes under {self.root}"])

    def test_rejects_each_forbidden_include_with_its_file_line_and_rule(self):
        for name, text, expected in BROKEN_CASES:
            with self.subTest(file=name, text=text):
                write_tree(self.root, {name: text})
                try:
                    result = run_check(self.root)
                finally:
                    (self.root / name).unlink()  # each case alone on the clean tree
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertEqual(result.stdout.splitlines(), [f"{self.root}/{expected}"])

    def test_reports_every_violation_of_a_tree_not_only_the_first(self):
        write_tree(self.root, {name: text for name, text, _ in BROKEN_CASES[:3]})
        result = run_check(self.root)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(len(result.stdout.splitlines()), 3, result.stdout)

    def test_refuses_a_root_that_is_not_a_directory(self):
        result = run_check(self.root / "missing")
        self.assertEqual(result.returncode, 2)
        self.assertIn("is not a directory", result.stderr)


if __name__ == "__main__":
    unittest.main()
