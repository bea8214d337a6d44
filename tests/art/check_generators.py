#!/usr/bin/env python3
"""Re-runs every art generator (assets/art/*/make_*.py) into a scratch tree and fails when
any file it writes differs from the one kept in the repository, or is missing there.
The SVGs are committed, so an edit to a generator (or to artkit.py) must come with the
regenerated files."""
import glob
import os
import subprocess
import sys
import tempfile


def main(art):
    scripts = sorted(glob.glob(os.path.join(art, '*', 'make_*.py')))
    if not scripts:
        print(f'no generator scripts under {art}')
        return 1
    bad = 0
    with tempfile.TemporaryDirectory() as out:
        for script in scripts:
            env = dict(os.environ, ART_OUT=out)
            run = subprocess.run([sys.executable, script], env=env, capture_output=True, text=True)
            if run.returncode != 0:
                print(f'{os.path.relpath(script, art)} failed:\n{run.stderr}')
                bad += 1
        written = 0
        for root, _, files in os.walk(out):
            for name in sorted(files):
                fresh = os.path.join(root, name)
                rel = os.path.relpath(fresh, out)
                kept = os.path.join(art, rel)
                written += 1
                if not os.path.exists(kept):
                    print(f'{rel}: written by a generator but not in the repository')
                    bad += 1
                    continue
                with open(fresh, 'rb') as a, open(kept, 'rb') as b:
                    if a.read() != b.read():
                        print(f'{rel}: differs from the generator\'s output (re-run its make_*.py)')
                        bad += 1
        print(f'{len(scripts)} generators, {written} files written, {bad} problems')
        if written == 0:
            return 1
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main(os.path.abspath(sys.argv[1])))
