#!/usr/bin/env python3
"""resident_pty.py - plays a fast terminal for bench/resident.sh: runs a command on a
pseudo-terminal of 80x25, reads (and draws nothing of) all it writes, and measures.

  throughput CMD...   seconds until the command has ended and its output is read; bytes read
  keys CMD...         the median time from a key written to its echo read back (a cat)
  hotkey CMD...       the median time from the hot key to the main bar drawn (qv)
"""
import fcntl, os, pty, select, signal, statistics, struct, sys, termios, time


def spawn(argv):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.execvp(argv[0], argv)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return pid, fd


def read_until(fd, wanted=None, timeout=10.0):
    """Reads until the bytes hold `wanted` (or the end); what was read."""
    got = b""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        got += chunk
        if wanted is not None and wanted in got[-len(wanted) - len(chunk):]:
            break
    return got


def throughput(argv):
    start = time.monotonic()
    pid, fd = spawn(argv)
    total = 0
    while True:
        try:
            chunk = os.read(fd, 1 << 20)
        except OSError:
            break
        if not chunk:
            break
        total += len(chunk)
    os.waitpid(pid, 0)
    print(f"{time.monotonic() - start:.4f} {total}")


def keys(argv):
    pid, fd = spawn(argv)
    time.sleep(0.5)
    read_until(fd, timeout=0.2)
    samples = []
    for i in range(300):
        ch = bytes([ord("a") + i % 26])
        start = time.monotonic()
        os.write(fd, ch)
        read_until(fd, ch, timeout=2)
        samples.append(time.monotonic() - start)
    os.kill(pid, signal.SIGHUP)
    os.waitpid(pid, 0)
    print(f"{statistics.median(samples) * 1000:.4f}")


def hotkey(argv):
    pid, fd = spawn(argv)
    time.sleep(0.5)
    read_until(fd, timeout=0.2)
    samples = []
    for _ in range(15):
        start = time.monotonic()
        os.write(fd, b"\x1br")
        read_until(fd, b"Main Menu", timeout=5)
        samples.append(time.monotonic() - start)
        # Esc leaves the text step, Esc again the main bar (each after the Esc wait).
        os.write(fd, b"\x1b")
        read_until(fd, timeout=0.3)
        os.write(fd, b"\x1b")
        read_until(fd, timeout=0.3)
    os.kill(pid, signal.SIGHUP)
    os.waitpid(pid, 0)
    print(f"{statistics.median(samples) * 1000:.4f}")


if __name__ == "__main__":
    {"throughput": throughput, "keys": keys, "hotkey": hotkey}[sys.argv[1]](sys.argv[2:])
