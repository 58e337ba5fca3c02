#!/usr/bin/env python3
"""Monkey test: seeded random taps, drags, long presses and keys, the way a small child plays, over every
scene of the game, played headless by the game itself (the sanitizer build in the tests).

Each run is a scenario written from a seed. A run that crashes, trips a sanitizer, logs an error or
fails its scenario keeps that scenario in the output folder, with the command that replays it; a clean
run's scenario is removed.

  monkey.py --game build/asan/app/happyteeth --events 200000 --seed 1 --out out/monkey
"""

import argparse
import os
import random
import re
import subprocess
import sys
import time

SCREEN_W, SCREEN_H = 1920, 1080
TRANSIT_SCENES = {"SceneLoading"}


def scene_names(game):
    """The game's scenes, as it lists them for an unknown --scene."""
    run = subprocess.run([game, "--headless", "--mute", "--scene", "\u2205", "--frames", "1"],
                         capture_output=True, text=True)
    m = re.search(r"known scenes: (.*)", run.stdout + run.stderr)
    if not m:
        sys.exit("monkey: cannot read the scene list from the game")
    # The loading screen only passes through on its way to the next scene; the game's own navigation
    # reaches it, a jump straight into it has nowhere to go.
    return [s.strip() for s in m.group(1).split(",") if s.strip() and s.strip() not in TRANSIT_SCENES]


def point(rng, last):
    # A child taps the same place again and again quite often.
    if last is not None and rng.random() < 0.25:
        x, y = last
        return (min(SCREEN_W - 1, max(0, x + rng.randint(-30, 30))), min(SCREEN_H - 1, max(0, y + rng.randint(-30, 30))))
    return (rng.randrange(SCREEN_W), rng.randrange(SCREEN_H))


def target(p):
    return f"screen:{p[0]},{p[1]}"


def write_run(path, rng, scenes, events):
    """Writes one scenario of `events` child actions; returns how many frames of input it holds."""
    last = None
    with open(path, "w", encoding="utf-8") as out:
        out.write("# monkey run: random child input\n")
        order = scenes[:]
        rng.shuffle(order)
        out.write(f"scene {order[0]}\nframes 2\n")
        visited = 1
        for i in range(events):
            r = rng.random()
            if r < 0.002 or (visited < len(order) and i > 0 and i % max(1, events // len(order)) == 0):
                name = order[visited % len(order)] if visited < len(order) else rng.choice(scenes)
                visited += 1
                # Hands off for a while first: a scene change the game itself has under way (a loading
                # screen, a delayed return) would otherwise race the jump.
                out.write(f"frames 240\nscene {name}\nframes 2\n")
                continue
            p = point(rng, last)
            last = p
            if r < 0.55:
                out.write(f"tap {target(p)}\n")
            elif r < 0.75:
                q = point(rng, None)
                out.write(f"drag {target(p)} {target(q)} {rng.choice((0.05, 0.1, 0.2, 0.4, 0.8))}\n")
            elif r < 0.80:
                out.write(f"press {target(p)}\nframes {rng.randint(20, 90)}\nrelease\n")
            elif r < 0.86:
                out.write("key back\n")
            elif r < 0.88:
                out.write("key a\n")
            else:
                out.write(f"frames {rng.randint(1, 30)}\n")
            if rng.random() < 0.3:
                out.write(f"frames {rng.randint(1, 12)}\n")


def play(game, scenario, data_dir):
    cmd = [game, "--headless", "--mute", "--data-dir", data_dir, "--fresh-data", "--scenario", scenario]
    run = subprocess.run(cmd, capture_output=True, text=True, errors="replace")
    output = run.stdout + run.stderr
    bad = run.returncode != 0 or re.search(r"^\[ERROR\]|AddressSanitizer|runtime error:", output, re.M)
    return (not bad), run.returncode, output, cmd


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True)
    ap.add_argument("--events", type=int, default=2000, help="child actions in all (default 2000)")
    ap.add_argument("--per-run", type=int, default=5000, help="actions per game run (default 5000)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--out", default="out/monkey")
    args = ap.parse_args()

    os.makedirs(args.out, exist_ok=True)
    scenes = scene_names(args.game)
    done = 0
    runs = 0
    started = time.monotonic()
    while done < args.events:
        n = min(args.per_run, args.events - done)
        seed = args.seed * 1_000_003 + runs
        rng = random.Random(seed)
        scenario = os.path.join(args.out, f"monkey-{seed}.scn")
        write_run(scenario, rng, scenes, n)
        ok, rc, output, cmd = play(args.game, scenario, os.path.join(args.out, "data"))
        if not ok:
            log = scenario[:-4] + ".log"
            with open(log, "w", encoding="utf-8") as f:
                f.write(output)
            tail = "\n".join(output.splitlines()[-15:])
            print(f"monkey: run {runs} (seed {seed}) failed with exit {rc}:\n{tail}\n"
                  f"monkey: kept {scenario} and {log}; replay with:\n  {' '.join(cmd)}", file=sys.stderr)
            return 1
        os.remove(scenario)
        done += n
        runs += 1
    print(f"monkey: {done} events in {runs} runs over {len(scenes)} scenes, clean "
          f"({time.monotonic() - started:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
