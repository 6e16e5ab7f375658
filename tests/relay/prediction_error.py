#!/usr/bin/env python3
"""Two wobble-inspect netplay processes play the prairie duel through a relay on 127.0.0.1 that
delays every byte by a fixed time each way. Each side prints where it has both players at each
frame, with the wall clock; the error of a view is the distance between where a player is drawn
on the other machine and where its own machine had it at the same moment.

Prints the mean and the 95th percentile of the error for both views, and fails when a percentile
passes --limit or when a machine ever draws the other player inside a bound."""

import argparse
import json
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Relay:
    """Accepts one connection and forwards both ways, each chunk held back delay_ms."""

    def __init__(self, target_port, delay_ms, deadline):
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(1)
        self.port = self.listener.getsockname()[1]
        self.target_port = target_port
        self.delay = delay_ms / 1000.0
        self.deadline = deadline
        threading.Thread(target=self.run, daemon=True).start()

    def run(self):
        self.listener.settimeout(max(0.1, self.deadline - time.time()))
        try:
            inner, _ = self.listener.accept()
        except OSError:
            return
        outer = socket.create_connection(("127.0.0.1", self.target_port))
        for a, b in ((inner, outer), (outer, inner)):
            threading.Thread(target=self.pump, args=(a, b), daemon=True).start()

    def pump(self, source, sink):
        pending = []
        lock = threading.Condition()
        closed = [False]

        def deliver():
            while True:
                with lock:
                    while not pending and not closed[0]:
                        lock.wait()
                    if not pending:
                        break
                    due, data = pending.pop(0)
                wait = due - time.time()
                if wait > 0:
                    time.sleep(wait)
                try:
                    sink.sendall(data)
                except OSError:
                    return
            try:
                sink.shutdown(socket.SHUT_WR)
            except OSError:
                pass

        threading.Thread(target=deliver, daemon=True).start()
        source.settimeout(max(0.1, self.deadline - time.time()))
        while True:
            try:
                data = source.recv(65536)
            except OSError:
                data = b""
            with lock:
                if not data:
                    closed[0] = True
                else:
                    pending.append((time.time() + self.delay, data))
                lock.notify()
            if not data:
                return


def frames(path):
    out = []
    with open(path) as f:
        for line in f:
            item = json.loads(line)
            if "frame" in item:
                out.append(item)
    return out


def position_at(track, ms):
    """The position of a player on its own machine at wall time ms, between two frames."""
    lo, hi = 0, len(track) - 1
    if ms <= track[0][0]:
        return track[0][1:]
    if ms >= track[hi][0]:
        return track[hi][1:]
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if track[mid][0] <= ms:
            lo = mid
        else:
            hi = mid
    (t0, x0, y0), (t1, x1, y1) = track[lo], track[hi]
    f = 0 if t1 == t0 else (ms - t0) / (t1 - t0)
    return x0 + (x1 - x0) * f, y0 + (y1 - y0) * f


def view_errors(own, other, number, skip):
    track = [(f["ms"], f["players"][number - 1]["x"], f["players"][number - 1]["y"]) for f in own]
    errors, inside = [], 0
    for f in other[skip:]:
        drawn = f["players"][number - 1]
        x, y = position_at(track, f["ms"])
        errors.append(((drawn["x"] - x) ** 2 + (drawn["y"] - y) ** 2) ** 0.5)
        inside += 1 if drawn["inside"] else 0
    return errors, inside


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100.0 * (len(ordered) - 1))))]


# Both players walk both ways and jump; the walks are short enough to keep them off the finish.
SERVER_MOVES = ["right@1-90", "left@150-260", "right@330-420", "left@480-600", "right@660-780",
                "left@840-960", "right@1020-1140", "left@1200-1320"]
CLIENT_MOVES = ["left@1-70", "right@130-250", "left@310-400", "right@470-590", "left@650-760",
                "right@830-950", "left@1010-1130", "right@1190-1310"]
JUMPS = list(range(40, 1400, 150))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True, help="the build folder holding wobble-inspect and data")
    ap.add_argument("--delay", type=int, default=150, help="ms added each way")
    ap.add_argument("--frames", type=int, default=1200)
    ap.add_argument("--limit", type=float, default=None, help="highest 95th percentile, px")
    args = ap.parse_args()

    inspect = os.path.join(args.bin, "wobble-inspect")
    timeout = 30 + args.frames * 17 // 1000
    deadline = time.time() + timeout + 10
    server_port = free_port()
    relay = Relay(server_port, args.delay, deadline)
    work = tempfile.mkdtemp(prefix="wobble-relay-")
    env = dict(os.environ)
    env.pop("SDL_AUDIODRIVER", None)
    env.pop("SDL_VIDEODRIVER", None)

    def side(role, port, moves, extra):
        cmd = [inspect, "--root", args.bin, "netplay", "--role", role, "--port", str(port),
               "--frames", str(args.frames), "--timeout", str(timeout)] + extra
        for m in moves:
            cmd += ["--hold", m]
        for j in JUMPS:
            first = j + (0 if role == "server" else 20)
            cmd += ["--hold", "jump@%d-%d" % (first, first + 15)]
        out = open(os.path.join(work, role + ".out"), "w")
        err = open(os.path.join(work, role + ".err"), "w")
        return subprocess.Popen(cmd, stdout=out, stderr=err, env=env)

    server = side("server", server_port, SERVER_MOVES, ["--level", "duel_prairie.lev"])
    time.sleep(0.3)
    client = side("client", relay.port, CLIENT_MOVES, [])
    for p in (server, client):
        try:
            p.wait(timeout=max(1, deadline - time.time()))
        except subprocess.TimeoutExpired:
            p.kill()
            print("a side did not finish in time", file=sys.stderr)
            return 1
    for role, p in (("server", server), ("client", client)):
        if p.returncode != 0:
            print(role, "failed:", open(os.path.join(work, role + ".err")).read(), file=sys.stderr)
            return 1

    own = {1: frames(os.path.join(work, "server.out")), 2: frames(os.path.join(work, "client.out"))}
    if len(own[1]) < args.frames // 2 or len(own[2]) < args.frames // 2:
        print("too few frames: the level ended early or a side left", file=sys.stderr)
        return 1
    failed = False
    # The first second is the start of the level on both sides, before any state has crossed.
    for number, other in ((1, own[2]), (2, own[1])):
        errors, inside = view_errors(own[number], other, number, skip=60)
        mean = sum(errors) / len(errors)
        p95 = percentile(errors, 95)
        print("delay %d ms, player %d seen by the other machine: mean %.1f px, 95th percentile "
              "%.1f px, drawn inside a bound on %d frames" % (args.delay, number, mean, p95, inside))
        if inside or (args.limit is not None and p95 > args.limit):
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
