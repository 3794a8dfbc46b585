#!/usr/bin/env python3
"""SIGTERM and SIGINT end the game within a few seconds, whatever it is doing: a script read from
standard input waiting for its next line, a script in a long wait, a window with nothing to
draw. The exit status says which signal ended it (128 + the signal's number), and the save file
written before holds the record it was given.

usage: stop_signals.py GAME SAVE_TOOL
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

LIMIT = 5.0  # seconds from the signal to the end of the program


def start_xvfb():
    """A virtual display of our own, or none when Xvfb is missing: (process, display name)."""
    if not shutil.which("Xvfb"):
        return None, None
    read, write = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-screen", "0",
                             "640x1000x24"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    with os.fdopen(read, "rb") as f:
        while not number.endswith(b"\n"):
            chunk = f.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        proc.kill()
        return None, None
    return proc, ":" + number.decode().strip()


def read_answer(proc):
    """The lines of one command's answer, up to its "ok"."""
    lines = []
    while True:
        line = proc.stdout.readline()
        if not line:
            raise SystemExit(f"the game ended early: {proc.stderr.read()}")
        if line.strip() == "ok":
            return lines
        if line.startswith("error:"):
            raise SystemExit(line)
        lines.append(line)


def run_case(game, save_tool, how, sig, display):
    with tempfile.TemporaryDirectory(prefix="brivolan-signal-") as data:
        argv = [game, "--data-dir", data, "--seed", "1"]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        if how == "window":
            env["DISPLAY"] = display
            env.pop("WAYLAND_DISPLAY", None)
            proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE, text=True)
            # The first run writes the save once the language is known; until then the settings
            # file shows that the program is up, and a second more lets the window go idle.
            deadline = time.time() + 20
            while not os.path.exists(os.path.join(data, "settings.ini")) and time.time() < deadline:
                time.sleep(0.05)
            time.sleep(1.0)
        else:
            script = "-"
            if how == "long_wait":
                script = os.path.join(data, "long.script")
                with open(script, "w") as f:
                    f.write("tap English\n" + "wait 3600\n" * 1000)
            proc = subprocess.Popen(argv + ["--headless", "--script", script], env=env,
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, text=True)
            if how == "stdin":
                proc.stdin.write("tap English\n")
                proc.stdin.flush()
            read_answer(proc)  # the language is chosen and saved
            time.sleep(0.3)  # inside the wait, or in the read of the next line
        if proc.poll() is not None:
            return f"ended before the signal with status {proc.returncode}"
        sent = time.time()
        proc.send_signal(sig)
        try:
            proc.wait(timeout=LIMIT)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            return f"still running {LIMIT:.0f} s after {sig.name}"
        took = time.time() - sent
        want = 128 + sig.value
        if proc.returncode != want:
            return f"exit status {proc.returncode}, expected {want}"
        save = os.path.join(data, "brivolan.kelmorgame")
        if how != "window":
            dump = subprocess.run([save_tool, "dump", save], capture_output=True, text=True)
            if dump.returncode != 0:
                return f"the save file does not decode: {dump.stderr.strip()}"
            if json.loads(dump.stdout)["languageCount"] != 0:
                return "the save file lost the language chosen"
        print(f"      ended {took:.2f} s after {sig.name}")
        return None


def main():
    game, save_tool = sys.argv[1:3]
    xvfb, display = start_xvfb()
    failures = []
    try:
        for how in ("stdin", "long_wait", "window"):
            for sig in (signal.SIGTERM, signal.SIGINT):
                name = f"{how} {sig.name}"
                if how == "window" and not display:
                    print(f"skip  {name}: no Xvfb")
                    continue
                problem = run_case(game, save_tool, how, sig, display)
                print(f"{'FAIL' if problem else 'ok  '}  {name}" + (f": {problem}" if problem else ""))
                if problem:
                    failures.append(name)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
