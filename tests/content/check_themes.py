#!/usr/bin/python3
"""Checks that a stage's world changes nothing of its course.

    python3 tests/content/check_themes.py

Every stage source is written in every world (tools/make_stages.py) and its scene compared with
the world's own parts (the StageWorld with its verges, the scenery) left out: the gates,
obstacles, coins, groups, boss, goal, road and pond must be the same in all of them.
"""
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.dont_write_bytecode = True  # the imports below would leave caches in tools/
sys.path.insert(0, str(ROOT / "tools"))
import make_stages  # noqa: E402

WORLD_PARTS = {"World", "Scenery"}


def course_in(theme, number, length, course):
    written = {}
    make_stages.write = lambda rel, doc: written.update(doc=doc)
    make_stages.stage(number, length, theme, course)
    children = written["doc"]["objects"][0]["children"]
    return [child for child in children if child.get("name") not in WORLD_PARTS]


def main():
    failures = 0
    for path in sorted(make_stages.SOURCES.glob("Stage_*.txt")):
        number = int(path.stem.split("_")[1])
        length, _, course = make_stages.parse(path)
        courses = {theme: course_in(theme, number, length, course) for theme in make_stages.THEMES}
        differ = [theme for theme, c in courses.items() if c != courses["meadow"]]
        if differ:
            failures += 1
            print(f"FAIL {path.name}: the course differs in {', '.join(differ)}")
    print(f"{len(make_stages.THEMES)} worlds; {'no' if not failures else failures} stage(s) "
          "whose course changes with its world")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
