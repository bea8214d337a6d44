#!/usr/bin/env python3
"""Runs the `ball` executable on preference files in awkward states, as a user,
an administrator or an attacker would leave them, and checks that nothing the
game cannot read is lost and every problem is said.

usage: check_prefs_files.py BALL WORK_DIR

Cases that need a file the process cannot read or a folder it cannot write run
the game as the user `nobody` when this runs as root (root reads and writes
everything), or as the current user otherwise.
"""
import json
import os
import re
import pwd
import shutil
import signal
import stat
import subprocess
import sys
import time

BALL, WORK = sys.argv[1], sys.argv[2]
CLOCK = "20261225120000"
# A headless run of the game (no input: the ball runs into the first gap and the
# game-over screen credits the coins and counts down) saves its preferences more
# than once within 600 frames.
RUN = ["--headless", "--frames", "600", "--seed", "1", "--clock", CLOCK, "--start", "game"]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def ball(args, user=None, timeout=60):
    def drop():
        if user is not None:
            os.setgid(user.pw_gid)
            os.setuid(user.pw_uid)
    p = subprocess.run([BALL] + args, capture_output=True, text=True, timeout=timeout,
                       preexec_fn=drop if user else None)
    return p.returncode, p.stderr


def fresh(name):
    d = os.path.join(WORK, name)
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    return d


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def load(path):
    with open(path) as f:
        return json.load(f)


def lines_with(stderr, needle):
    return [l for l in stderr.splitlines() if needle in l]


# The game's own file, as a run leaves it, plus a few more keys a player would
# have: the values every case below expects to survive.
def good_prefs():
    d = fresh("seed")
    rc, err = ball(RUN + ["--prefs", os.path.join(d, "p.json")])
    assert rc == 0, err
    prefs = {"coinsCount": 4321, "musicVolume": 0.5}  # first, so a file cut in half still holds them
    prefs.update(load(os.path.join(d, "p.json")))
    prefs.update({"localScore0": 900, "localScoreName0": "me"})
    return prefs


GOOD = good_prefs()
GOOD_TEXT = json.dumps(GOOD, indent=2)


def keeps(now, old):
    """Whether `now` holds every key of `old` with its value, but for what a run
    may rightly change: the score table, the game-overs left to the next store
    suggestion, and coins and minutes of play, which a run only adds."""
    def same(k, v):
        if k.startswith("localScore") or k == "timesToNextDialogShowing":
            return True
        return now[k] >= v if k in ("coinsCount", "playTime") else now[k] == v
    return all(k in now and same(k, v) for k, v in old.items())


def unprivileged():
    """The user to run as when the game must meet permissions, or None to skip."""
    if os.geteuid() != 0:
        return pwd.getpwuid(os.geteuid())
    try:
        return pwd.getpwnam("nobody")
    except KeyError:
        return None


def give_to(user, *paths):
    if os.geteuid() == 0:
        for p in paths:
            os.chown(p, user.pw_uid, user.pw_gid)


# 1. Only regular files are read or replaced.
def not_regular_files_are_refused():
    d = fresh("odd")
    fifo = os.path.join(d, "fifo")
    os.mkfifo(fifo)
    folder = os.path.join(d, "folder")
    os.mkdir(folder)
    # As root, a game that replaced the device would replace the system's own
    # null device: root uses a private node with the same numbers instead.
    device = "/dev/null"
    if os.geteuid() == 0:
        device = os.path.join(d, "null")
        try:
            os.mknod(device, 0o666 | stat.S_IFCHR, os.makedev(1, 3))
        except OSError:
            os.symlink("/dev/null", device)  # the game follows it; the link is what a fault would replace
    for path, kind, is_kind in [(device, "character device", stat.S_ISCHR),
                                (fifo, "named pipe", stat.S_ISFIFO),
                                (folder, "folder", stat.S_ISDIR)]:
        try:
            rc, err = ball(RUN + ["--prefs", path], timeout=20)
        except subprocess.TimeoutExpired:
            check(False, f"--prefs {path}: the game hangs")
            continue
        check(rc == 1, f"--prefs {path}: exit {rc}, expected 1")
        check(kind in err, f"--prefs {path}: the message should name it a {kind}: {err!r}")
        check(is_kind(os.stat(path).st_mode), f"--prefs {path}: it is no longer a {kind}")
    check(os.listdir(folder) == [], "the folder given as --prefs gained files")


def symlinks_are_followed():
    d = fresh("link")
    target_dir = os.path.join(d, "real")
    os.mkdir(target_dir)
    target = os.path.join(target_dir, "prefs.json")
    write(target, GOOD_TEXT)
    for name, to in [("absolute", target), ("relative", os.path.join("real", "prefs.json"))]:
        link = os.path.join(d, name + ".json")
        os.symlink(to, link)
        rc, err = ball(RUN + ["--prefs", link])
        check(rc == 0, f"{name} symlink: exit {rc}: {err}")
        check(os.path.islink(link) and os.readlink(link) == to, f"{name} symlink: the link was replaced")
        check(keeps(load(target), GOOD), f"{name} symlink: the target lost values")
    # The save replaced the target in its own folder, which holds the backup.
    check(os.path.exists(target + ".bak"), "no backup beside the symlink's target")
    check(sorted(os.listdir(d)) == ["absolute.json", "real", "relative.json"],
          f"files left beside the links: {sorted(os.listdir(d))}")


def unreadable_file_is_kept(user):
    d = fresh("unreadable")
    p = os.path.join(d, "p.json")
    write(p, GOOD_TEXT)
    os.chmod(p, 0)
    give_to(user, d, p)
    rc, err = ball(RUN + ["--prefs", p], user=user)
    os.chmod(p, 0o644)
    check(rc == 0, f"unreadable file: exit {rc}: {err}")
    check(read(p) == GOOD_TEXT.encode(), "unreadable file: it was changed")
    check(sorted(os.listdir(d)) == ["p.json"], f"unreadable file: files beside it: {os.listdir(d)}")
    said = lines_with(err, "cannot read preferences")
    check(len(said) == 1, f"unreadable file: expected one line saying so, got: {err!r}")
    check("damaged" not in err, f"unreadable file called damaged: {err!r}")


# 2. A damaged file is kept aside, and what can be read from it is kept.
def damaged_file_is_kept_and_read():
    d = fresh("damaged")
    p = os.path.join(d, "p.json")
    cut = GOOD_TEXT[:len(GOOD_TEXT) // 2]
    write(p, cut)
    before_cut = json.loads(cut[:cut.rfind(",")] + "}")  # the members whole before the cut
    rc, err = ball(RUN + ["--prefs", p])
    check(rc == 0, f"damaged file: exit {rc}: {err}")
    aside = [f for f in os.listdir(d) if f.startswith("p.json.damaged-")]
    # Named after the moment of the first save, a few seconds after the fixed clock.
    check(len(aside) == 1 and re.fullmatch(r"p\.json\.damaged-20261225-1200[0-5][0-9]", aside[0]),
          f"damaged file: kept aside as {aside}")
    if aside:
        check(read(os.path.join(d, aside[0])) == cut.encode(), "damaged file: the copy aside differs")
        check(aside[0] in err, f"damaged file: the log should say where it is: {err!r}")
    now = load(p)
    check(len(before_cut) > 5 and keeps(now, before_cut) and "coinsCount" in before_cut,
          f"damaged file: the {len(before_cut)} keys before the damage were not kept")

    # With a good backup, the backup is restored and stays the backup.
    d = fresh("damaged-backup")
    p = os.path.join(d, "p.json")
    write(p, "{\"coinsCount\": 12, \x01garbage")
    write(p + ".bak", GOOD_TEXT)
    rc, err = ball(RUN + ["--prefs", p])
    check(rc == 0, f"damaged file with backup: exit {rc}: {err}")
    check(keeps(load(p), GOOD), "damaged file with backup: the backup's values were not restored")
    check(keeps(load(p + ".bak"), GOOD), "damaged file with backup: the backup lost values")
    check(any(f.startswith("p.json.damaged-") for f in os.listdir(d)), "damaged file with backup: not kept aside")


# 3. An object without the game's keys does not replace a good backup.
def keyless_object_yields_to_the_backup():
    for name, text in [("empty object", "{}"), ("only wrong types", '{"coinsCount": true, "localScore0": [1]}')]:
        d = fresh("keyless")
        p = os.path.join(d, "p.json")
        write(p, text)
        write(p + ".bak", GOOD_TEXT)
        rc, err = ball(RUN + ["--prefs", p])
        check(rc == 0, f"{name}: exit {rc}: {err}")
        check(keeps(load(p), GOOD), f"{name}: the backup's values were not restored")
        check(keeps(load(p + ".bak"), GOOD), f"{name}: the good backup was replaced")
        aside = [f for f in os.listdir(d) if f.startswith("p.json.damaged-")]
        check(len(aside) == 1 and read(os.path.join(d, aside[0])) == text.encode(), f"{name}: not kept aside")
        check(len(lines_with(err, "restored the backup")) == 1, f"{name}: expected one line: {err!r}")
        if name == "only wrong types":
            for key in ("coinsCount", "localScore0"):
                check(len(lines_with(err, f'"{key}"')) == 1, f"wrong-typed {key}: expected one line: {err!r}")


# 4. A folder that cannot be written: few log lines, and the file is kept.
def unwritable_folder_is_said_rarely(user):
    d = fresh("unwritable")
    blocker = os.path.join(d, "not-a-folder")
    write(blocker, "x")
    p = os.path.join(blocker, "p.json")
    # 2000 frames (33 s of game time) and 7200 (two minutes): the first
    # failure is said at once, then at most once a minute.
    for frames, want in [(2000, 1), (7200, 2)]:
        args = RUN + ["--prefs", p]
        args[args.index("600")] = str(frames)
        rc, err = ball(args, timeout=300)
        check(rc == 0, f"unwritable folder: exit {rc}: {err}")
        said = lines_with(err, "save preferences")
        check(len(said) == want, f"unwritable folder, {frames} frames: {len(said)} lines, expected {want}: {err!r}")
        check(len(lines_with(err, "progress cannot be saved")) == 1,
              f"unwritable folder: the player should be told once: {err!r}")
    if user is None:
        return
    d = fresh("readonly-folder")
    p = os.path.join(d, "p.json")
    write(p, GOOD_TEXT)
    give_to(user, p)
    os.chmod(d, 0o555)
    rc, err = ball(RUN + ["--prefs", p], user=user)
    os.chmod(d, 0o755)
    check(rc == 0, f"read-only folder: exit {rc}: {err}")
    check(read(p) == GOOD_TEXT.encode(), "read-only folder: the file changed")
    check(len(lines_with(err, "save preferences")) == 1, f"read-only folder: expected one line: {err!r}")


# 5. Two copies on one file: the second reads, saves nothing, says so once.
def second_copy_is_read_only():
    d = fresh("two")
    p = os.path.join(d, "p.json")
    write(p, GOOD_TEXT)
    trace = os.path.join(d, "first.jsonl")
    first = subprocess.Popen([BALL, "--headless", "--frames", "100000000", "--clock", CLOCK, "--prefs", p,
                              "--trace", trace], stderr=subprocess.PIPE, text=True)
    try:
        # Past its first save (frame 21) once 40 trace lines are on disk.
        deadline = time.time() + 60
        while time.time() < deadline:
            if os.path.exists(trace) and read(trace).count(b"\n") >= 40:
                break
            time.sleep(0.05)
        check(first.poll() is None, "the first copy stopped early")
        # Stopped, the first copy still holds the lock but cannot write meanwhile.
        first.send_signal(signal.SIGSTOP)
        saved = read(p)
        inode = os.stat(p).st_ino
        rc, err = ball(["--headless", "--frames", "600", "--seed", "2", "--autoplay", "--start", "game",
                        "--clock", CLOCK, "--prefs", p])
        check(rc == 0, f"second copy: exit {rc}: {err}")
        check(len(lines_with(err, "another copy")) == 1 and len(err.strip().splitlines()) == 1,
              f"second copy: expected exactly one line: {err!r}")
        check(os.stat(p).st_ino == inode and read(p) == saved, "second copy: it wrote the file")
        # The first copy may have been stopped in the middle of its own save.
        check(not [f for f in os.listdir(d) if ".tmp" in f and not f.endswith(f"-{first.pid}")],
              f"temporary files of the second copy: {os.listdir(d)}")
        first.send_signal(signal.SIGCONT)
    finally:
        first.send_signal(signal.SIGCONT)
        first.terminate()
        _, first_err = first.communicate(timeout=30)
    check("save" not in first_err, f"first copy: a save failed: {first_err!r}")
    rc, err = ball(RUN + ["--prefs", p])
    check(rc == 0 and "another copy" not in err, f"after the first copy ended: {err!r}")


def main():
    os.makedirs(WORK, exist_ok=True)
    user = unprivileged()
    if user and os.geteuid() == 0:
        os.chmod(WORK, 0o755)
    not_regular_files_are_refused()
    symlinks_are_followed()
    if user:
        unreadable_file_is_kept(user)
    else:
        print("note: no unprivileged user; the unreadable-file case did not run")
    damaged_file_is_kept_and_read()
    keyless_object_yields_to_the_backup()
    unwritable_folder_is_said_rarely(user)
    second_copy_is_read_only()
    if failures:
        print(f"{len(failures)} checks failed")
        return 1
    shutil.rmtree(WORK, ignore_errors=True)
    print("all preference file checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
