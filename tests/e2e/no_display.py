#!/usr/bin/env python3
"""Without a display (neither DISPLAY nor WAYLAND_DISPLAY) the game does not wait for a window
that never comes: it says that no display was found, points to --headless and exits with 1,
before writing anything. A headless run needs no display.

usage: no_display.py GAME
"""
import os
import subprocess
import sys
import tempfile


def main():
    game = sys.argv[1]
    base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    base["SDL_AUDIODRIVER"] = "dummy"
    cases = [
        ("no_display_variables", {}, [], 1),
        ("empty_display_variables", {"DISPLAY": "", "WAYLAND_DISPLAY": ""}, [], 1),
        ("headless", {}, ["--headless", "--script", "-"], 0),
    ]
    failures = 0
    for name, extra, options, want in cases:
        with tempfile.TemporaryDirectory(prefix="brivolan-display-") as tmp:
            data = os.path.join(tmp, "data")
            try:
                run = subprocess.run([game, "--data-dir", data] + options, env=dict(base, **extra),
                                     input="scene\nquit\n", capture_output=True, text=True,
                                     timeout=20)
            except subprocess.TimeoutExpired:
                print(f"FAIL  {name}: still running after 20 s")
                failures += 1
                continue
            problems = []
            if run.returncode != want:
                problems.append(f"exit status {run.returncode}, expected {want}")
            if want == 1:
                if "no display" not in run.stderr or "--headless" not in run.stderr:
                    problems.append(f"no word of the display and --headless: {run.stderr!r}")
                if os.path.exists(os.path.join(data, "settings.ini")):
                    problems.append("settings.ini was written")
            elif "no display" in run.stderr:
                problems.append("a headless run complains of the display")
            print(f"{'FAIL' if problems else 'ok  '}  {name}" +
                  (": " + "; ".join(problems) if problems else ""))
            failures += bool(problems)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
