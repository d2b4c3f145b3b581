#!/usr/bin/env python3
"""Plays every stage once with the autoplay bot, steering and idle, and prints the outcomes.

    python3 tools/check_stages.py [--game build/default/gaterunner] [--jobs 6]

Each attempt runs on a content folder of links to the shipped content in which the first stage
scene is the stage under test, so that a fresh data directory starts on it. Then the steering
bot plays all stages in a row from a fresh data directory, as a new player would.
"""
import argparse
import concurrent.futures
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[1]
CONTENT = ROOT / "content"
LINE = re.compile(r"attempt\s+\d+: stage\s+(\d+) (success|failure) Level\s+(\d+)")


def content_for(stage, base):
    """A content folder whose Stage_0001.scene is `stage`'s scene."""
    folder = base / f"content-{stage}"
    folder.mkdir()
    for entry in CONTENT.iterdir():
        if entry.name != "Stages":
            (folder / entry.name).symlink_to(entry)
    (folder / "Stages").mkdir()
    for scene in (CONTENT / "Stages").iterdir():
        (folder / "Stages" / scene.name).symlink_to(scene)
    first = folder / "Stages" / "Stage_0001.scene"
    first.unlink()
    first.symlink_to(CONTENT / "Stages" / f"Stage_{stage:04d}.scene")
    return folder


def play(game, mode, attempts, content, data):
    out = subprocess.run([str(game), "--headless", f"--autoplay={mode}", "--attempts", str(attempts),
                          "--content-dir", str(content), "--data-dir", str(data)],
                         capture_output=True, text=True, check=True).stdout
    return [(int(m[1]), m[2] == "success", int(m[3])) for m in LINE.finditer(out)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=ROOT / "build/default/gaterunner", type=pathlib.Path)
    parser.add_argument("--jobs", default=6, type=int)
    args = parser.parse_args()
    stages = len(list((CONTENT / "Stages").glob("Stage_*.scene")))
    with tempfile.TemporaryDirectory() as tmp, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        base = pathlib.Path(tmp)
        folders = {n: content_for(n, base) for n in range(1, stages + 1)}
        runs = {(n, mode): pool.submit(play, args.game, mode, 1, folders[n], base / f"data-{n}-{mode}")
                for n in folders for mode in ("steer", "idle")}
        chain = pool.submit(play, args.game, "steer", stages, CONTENT, base / "data-chain")
        chained = {}
        for stage, won, level in chain.result():
            chained.setdefault(stage, (won, level))  # the first try counts
        print("stage  steer        idle         in a row")
        cell = lambda won, level: f"{'win' if won else 'LOSE':4} {level:>6}"
        for n in folders:
            cells = [cell(*runs[(n, mode)].result()[0][1:]) for mode in ("steer", "idle")]
            cells.append(cell(*chained[n]) if n in chained else "-")
            print(f"{n:>5}  " + "  ".join(cells))
    cleared = len(chained) == stages and all(won for won, _ in chained.values())
    print("all stages cleared in a row" if cleared else "the run in a row did not clear every stage")
    return 0 if cleared else 1


if __name__ == "__main__":
    sys.exit(main())
