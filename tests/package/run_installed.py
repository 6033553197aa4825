#!/usr/bin/env python3
"""Runs an installed copy of the program headless from an unrelated folder and checks that it
finds its own pack and policy pages and reaches an interactive menu with every asset.

    run_installed.py ROOT    (ROOT/usr/bin/playroom, installed with DESTDIR=ROOT)
"""
import json
import os
import subprocess
import sys
import tempfile

# Dismisses the first-start consent dialog, which only an interactive menu can do.
SCRIPT = "wait 1\ntap-node texture=yszc_btn_ok.png\nwait 0.5\n"


def main():
    root = os.path.abspath(sys.argv[1])
    program = os.path.join(root, "usr/bin/playroom")
    pack = os.path.join(root, "usr/share/playroom")
    with tempfile.TemporaryDirectory() as work:
        env = {k: v for k, v in os.environ.items() if not k.startswith("PLAYROOM_")}
        env.update(HOME=work, XDG_DATA_HOME=os.path.join(work, "xdg"))
        failures = []

        shown = subprocess.run([program, "--help"], cwd=work, env=env, capture_output=True, text=True)
        if f"--assets TEXT={pack} " not in shown.stdout:
            failures.append(f"--help does not name the installed pack {pack} as the default:\n{shown.stdout}")
        # The consent dialog's links open the installed policy pages as local files.
        policy = os.path.join(pack, "policy")
        if f"--policy-url TEXT=file://{policy} " not in shown.stdout:
            failures.append(f"--help does not name the installed policy pages {policy} as the default")
        for page in ("html/yszc/yszc_pallovantoquile.html", "html/yhxy/yhxy_pallovantoquile.html"):
            if not os.path.isfile(os.path.join(policy, page)):
                failures.append(f"the package has no {page}")

        with open(os.path.join(work, "menu.txt"), "w") as f:
            f.write(SCRIPT)
        run = subprocess.run([program, "--headless", "--seed", "3", "--script", "menu.txt",
                              "--events", "events.jsonl", "--feedback-url", "http://127.0.0.1:9"],
                             cwd=work, env=env, capture_output=True, text=True)
        if run.returncode != 0:
            failures.append(f"exit code {run.returncode}:\n{run.stdout}{run.stderr}")
        events = []
        if os.path.exists(os.path.join(work, "events.jsonl")):
            with open(os.path.join(work, "events.jsonl")) as f:
                events = [json.loads(line) for line in f]
        layers = [e["layer"] for e in events if e["type"] == "scene"]
        if "MenuSence" not in layers:
            failures.append(f"the menu never came; scenes: {layers}")
        for e in events:
            if e["type"] == "missing-asset" or (e["type"] == "texture" and not e["ok"]):
                failures.append(f"asset not found: {json.dumps(e)}")
        if not os.path.isdir(os.path.join(work, "xdg", "playroom")):
            failures.append("nothing was saved under $XDG_DATA_HOME/playroom")

    for failure in failures:
        print(failure)
    print(f"{len(events)} events, scenes {layers}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
