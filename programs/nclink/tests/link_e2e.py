#!/usr/bin/python3
"""The link end to end on a real serial line: socat's pty pair, COM7 of the Wine prefix on one end, a
controller written with python3-serial on the other, and our console driver (nclink_drive.exe) running the
link engine with its poll thread. The controller asks for programs, sends some, tests the line and
overruns it; the checks read what came down the line, the NC files, the history and the activity log."""

import argparse
import os
import queue
import re
import shutil
import subprocess
import sys
import threading
import time

import serial

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptylink import PtyLink, ensure_prefix, windows_path  # noqa: E402

TEST_ANSWER = b"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n"
STAMP = re.compile(r"^\d\d:\d\d:\d\d\.\d{6} \([+-]\d+\.\d{6}\) ")


class Failed(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failed(what)


def run_script(description, options, run, passed):
    """An end-to-end script's command line, every option required: run(args), then the verdict printed and
    answered as the exit code."""
    parser = argparse.ArgumentParser(description=description)
    for option in options:
        parser.add_argument("--" + option, required=True)
    try:
        run(parser.parse_args())
    except Failed as failure:
        print(f"FAILED: {failure}")
        return 1
    print(passed)
    return 0


class Driver:
    """nclink_drive.exe under Wine; its output lines are gathered by a reader thread."""

    def __init__(self, winerun, prefix, exe, args):
        env = dict(os.environ, WINEPREFIX=prefix)
        self.process = subprocess.Popen([winerun, exe] + args, env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, bufsize=0)
        self.lines = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for raw in iter(self.process.stdout.readline, b""):
            self.lines.put(raw.decode("latin-1").rstrip("\r\n"))
        self.lines.put(None)

    def expect(self, pattern, timeout=10):
        """The first new line matching pattern; every line passed on the way is kept in seen."""
        deadline = time.monotonic() + timeout
        regex = re.compile(pattern)
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failed(f"driver: no line like {pattern!r}")
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            if line is None:
                raise Failed(f"driver ended waiting for {pattern!r}")
            self.seen.append(line)
            match = regex.search(line)
            if match:
                return match

    def command(self, text, answer, timeout=10):
        self.process.stdin.write((text + "\n").encode("latin-1"))
        self.process.stdin.flush()
        return self.expect(answer, timeout)

    def states_since(self, mark):
        return [line for line in self.seen[mark:] if line.startswith("STATE ")]

    def close(self):
        if self.process.poll() is None:
            try:
                self.process.stdin.close()
                self.process.wait(10)
            except (subprocess.TimeoutExpired, OSError):
                self.process.kill()
                self.process.wait()


class Controller:
    """The machine controller's end of the line."""

    def __init__(self, path):
        self.port = serial.Serial(path, 115200, timeout=0.05)

    def send(self, *lines):
        for line in lines:
            data = line if isinstance(line, bytes) else line.encode("latin-1")
            self.port.write(data + b"\r\n")
        self.port.flush()

    def receive(self, count, timeout=10):
        """Up to count bytes, each with the time it arrived."""
        got = []
        deadline = time.monotonic() + timeout
        while len(got) < count and time.monotonic() < deadline:
            # What is there now, or the next byte as soon as it comes: each chunk is stamped on arrival.
            chunk = self.port.read(min(count - len(got), max(1, self.port.in_waiting)))
            now = time.monotonic()
            got.extend((now, b) for b in chunk)
        return got

    def receive_bytes(self, count, timeout=10):
        return bytes(b for _, b in self.receive(count, timeout))

    def receive_until(self, suffix, timeout=30):
        """Everything up to and including suffix, or what came before the timeout."""
        data = b""
        deadline = time.monotonic() + timeout
        while not data.endswith(suffix) and time.monotonic() < deadline:
            data += self.port.read(max(1, self.port.in_waiting))
        return data

    def quiet(self, seconds=0.3):
        """Whatever arrives within the given quiet time."""
        data = b""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            data += self.port.read(256)
        return data


def tree(folder):
    listing = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                listing[os.path.relpath(path, folder)] = f.read()
    return listing


def run(args):
    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    ensure_prefix(args.winerun, args.prefix)

    # The NC folder in drive C, three levels down, so that names with ".." would land in drive C.
    top = f"nclink-e2e-{os.getpid()}"
    drive_c = os.path.join(args.prefix, "drive_c")
    cnc = os.path.join(drive_c, top, "a", "b", "cnc")
    os.makedirs(cnc)
    cnc_windows = "C:\\" + top + "\\a\\b\\cnc"
    folder = os.path.join(work, "folder")
    os.makedirs(folder)
    history = os.path.join(work, "history.txt")
    activity = os.path.join(work, "activity.log")

    long_line = "L" * 3000
    with open(os.path.join(cnc, "42.B3"), "wb") as f:
        f.write(b"N10 G01 X1\r\n\r\nN20 G01 Y2\r\n" + long_line.encode() + b"\r\nN30 M30\r\n")
    with open(os.path.join(cnc, "43.B3"), "wb") as f:
        f.write(b"ABCDEFGHIJKLMNOPQRST\r\n")
    with open(os.path.join(cnc, "44.B3"), "wb") as f:
        f.write(b"".join(b"N%04d G01 X%d Y%d\r\n" % (i, i, i) for i in range(200)))
    # The hand-written settings file; it must keep its bytes.
    ini = ("[Port Settings]\r\nport=COM7\r\nbaudrate=115200\r\nparity=None\r\ndatabits=8\r\nstopbits=1\r\n"
           "flow control=None\r\ntransmit delay=2\r\n[Files]\r\n"
           f"upload path={cnc_windows}\r\ndownload path={cnc_windows}\r\nfile extension=B3\r\n"
           f"[Log]\r\nlog file={windows_path(history)}\r\nwrite log=1\r\n").encode()
    with open(os.path.join(folder, "E2E.INI"), "wb") as f:
        f.write(ini)
    before_c = {name for name in os.listdir(drive_c)}
    before_tree = tree(os.path.join(drive_c, top))

    driver = None
    try:
        with PtyLink(os.path.join(work, "line"), args.prefix, {"com7": "nc"}) as link:
            controller = Controller(link.ctl)
            driver = Driver(args.winerun, args.prefix, args.driver,
                            [windows_path(folder), "E2E", cnc_windows])
            ready = driver.expect(r"^READY (.*)$", 60)
            check(ready.group(1) == "E2E COM7:115200,N,8,1,None", f"title {ready.group(1)!r}")
            check(driver.command("log " + windows_path(activity), r"^LOG (\d)").group(1) == "1", "log started")

            # Download with transmit delay 2: nothing for 2 s, then line by line with CR LF and no empty
            # lines, the 3,000-character line whole.
            expected = b"N10 G01 X1\r\nN20 G01 Y2\r\n" + long_line.encode() + b"\r\nN30 M30\r\n"
            t0 = time.monotonic()
            controller.send("DOWNLOAD PROGRAM :00042")
            got = controller.receive(len(expected), 15)
            data = bytes(b for _, b in got)
            check(data == expected, f"download of 42.B3: {data[:60]!r}... ({len(data)} bytes)")
            check(got[0][0] - t0 >= 2.0, f"first byte after {got[0][0] - t0:.3f} s, transmit delay 2")
            driver.expect(rf"^STATE 18 Download Completed .*42\.B3 - {len(expected)} bytes$")

            # Character delay 10 ms and the start code: DC2 first, then gaps of 10 ms.
            for setting in ("txdelay 0", "chardelay 10", "sot 1", "sotchar 18"):
                driver.command("set " + setting, r"^SET ")
            driver.command("apply", r"^APPLIED E2E COM7")
            controller.send("DOWNLOAD PROGRAM :43")
            got = controller.receive(1 + 22, 10)
            data = bytes(b for _, b in got)
            check(data == b"\x12ABCDEFGHIJKLMNOPQRST\r\n", f"paced download {data!r}")
            # Measured where the bytes arrive, where a byte delivered late shortens the gap after it (a busy
            # machine delays single bytes by some milliseconds): the typical gap and the span of all of
            # them show the delay, with room for one late first byte.
            gaps = sorted(later[0] - earlier[0] for earlier, later in zip(got[1:], got[2:]))
            shown = " ".join(f"{gap * 1000:.1f}" for gap in gaps)
            check(gaps[len(gaps) // 2] >= 0.0095, f"median of the gaps in ms: {shown}")
            check(sum(gaps) >= 0.010 * len(gaps) - 0.025, f"{len(gaps)} gaps take {sum(gaps) * 1000:.1f} ms: {shown}")
            for setting in ("chardelay 0", "sot 0"):
                driver.command("set " + setting, r"^SET ")
            driver.command("apply", r"^APPLIED ")

            # Uploads: EOF 000 writes 7.B3 (an NC line holding XYZ included); EOF 001 keeps it byte for byte.
            program = ["N1 G00 X0", "N2 (XYZ PLANE)", "N3 M30"]
            controller.send("UPLOAD PROGRAM :7", *program, "EOF 000")
            driver.expect(r"^STATE 19 Upload Completed .*7\.B3 - \d+ bytes in file\.$")
            seven = os.path.join(cnc, "7.B3")
            with open(seven, "rb") as f:
                first = f.read()
            check(first == "".join(line + "\r\n" for line in program).encode(), f"7.B3 holds {first!r}")
            controller.send("UPLOAD PROGRAM :7", "N1 BROKEN", "EOF 001")
            driver.expect(r"^STATE 15 Upload Error\(s\) .*7\.B3$")
            with open(seven, "rb") as f:
                check(f.read() == first, "7.B3 changed by a failed upload")
            check(controller.quiet(0.2) == b"", "uploads are not answered")

            # Refusals: a missing file and names reaching outside the NC folder get 0x04, and drive C is
            # as it was.
            for request in ("DOWNLOAD PROGRAM :404", "DOWNLOAD PROGRAM :..\\..\\x",
                            "DOWNLOAD PROGRAM :..\\..\\..\\..\\x"):
                controller.send(request)
                check(controller.receive_bytes(1, 20) == b"\x04", f"{request} refused")
                driver.expect(r"^STATE 9 Download could not open/read from ")
            controller.send("UPLOAD PROGRAM :..\\..\\x", "SECRET", "EOF 000")
            check(controller.receive_bytes(1, 20) == b"\x04", "upload to ..\\..\\x refused")
            driver.expect(r"^STATE 10 Upload could not open/write to ")
            check(controller.quiet(0.3) == b"", "nothing more for the refused upload")
            # Refused, the link still listens: the next request is served.
            controller.send("DOWNLOAD PROGRAM :00042")
            data = controller.receive_bytes(len(expected), 20)
            check(data == expected, f"download of 42.B3 after a refused upload: {data[:60]!r}")
            driver.expect(r"^STATE 18 Download Completed .*42\.B3")
            # An all-zero program name is refused and names no file.
            controller.send("UPLOAD PROGRAM :000", "N1", "EOF 000")
            check(controller.receive_bytes(1, 20) == b"\x04", "upload to :000 refused")
            driver.expect(r"^STATE 10 Upload could not open/write to ")
            check(controller.quiet(0.3) == b"", "nothing more for the refused upload of :000")

            # The line test.
            controller.send("XYZ")
            check(controller.receive_bytes(len(TEST_ANSWER), 20) == TEST_ANSWER, "answer to XYZ")
            driver.expect(r"^STATE 2 Loop Back Test$")

            # 4,000 bytes without a CR overrun the buffer; the link recovers.
            controller.port.write(b"A" * 4001)
            driver.expect(r"^STATE 24 Over Run Error! Data loss has occurred!$")
            controller.send("XYZ")
            check(controller.receive_bytes(len(TEST_ANSWER), 20) == TEST_ANSWER, "answer after the overrun")
            driver.expect(r"^STATE 2 Loop Back Test$")

            # An overrun inside an upload fails it, and the rest of that program, its EOF 000 included,
            # never shows as a success.
            mark = len(driver.seen)
            controller.send("UPLOAD PROGRAM :8", "N1")
            controller.port.write(b"B" * 4100 + b"\r\nN3 XYZ\r\nDOWNLOAD PROGRAM :43\r\nEOF 000\r\n")
            driver.expect(r"^STATE 15 Upload Error\(s\) .*8\.B3$")
            check(controller.quiet(0.5) == b"", "no answer to lines inside the failed upload")
            driver.command("status", r"^STATUS 15 ")
            states = driver.states_since(mark)
            check(not any("Completed" in line for line in states), f"a failed upload shown as {states}")
            check(not os.path.exists(os.path.join(cnc, "8.B3")), "8.B3 of a failed upload")

            # The Test button with a controller that echoes.
            driver.command("test", r"^TEST$")
            echo = controller.receive_bytes(17, 20)
            check(echo == b"LocalTestMessage@", f"loop-back message {echo!r}")
            controller.port.write(echo)
            driver.expect(r"^STATE 22 Local_Loop Back Test Success$")

            # Change Settings in the middle of a download: the port reopens, nothing hangs.
            driver.command("set chardelay 2", r"^SET ")
            driver.command("apply", r"^APPLIED ")
            controller.send("DOWNLOAD PROGRAM :44")
            first = controller.receive(200, 5)
            check(len(first) == 200, "the slow download began")
            driver.command("set chardelay 0", r"^SET ")
            started = time.monotonic()
            driver.command("apply", r"^APPLIED E2E COM7", 5)
            check(time.monotonic() - started < 10, "Change Settings during a download hung")
            driver.expect(r"^STATE 18 Download Completed .*44\.B3", 15)
            controller.quiet(0.3)
            controller.send("XYZ")
            check(controller.receive_bytes(len(TEST_ANSWER), 20) == TEST_ANSWER, "the link after the reopening")

            driver.command("endlog", r"^ENDLOG$")
            driver.command("quit", r"^BYE$")
            driver.process.wait(20)
            check(driver.process.returncode == 0, f"driver exit {driver.process.returncode}")
            controller.port.close()

        messages = [line for line in driver.seen if line.startswith("MESSAGE ")]
        check(not messages, f"messages shown: {messages}")

        # The activity log: every line stamped, "End of Logging" last.
        with open(activity, "rb") as f:
            lines = f.read().decode("latin-1").split("\r\n")
        check(lines[-1] == "", "the activity log ends with a line end")
        lines = lines[:-1]
        bad = [line for line in lines if not STAMP.match(line)]
        check(not bad, f"activity log lines without the stamp: {bad[:3]}")
        check(lines[-1].endswith(") End of Logging"), f"last log line {lines[-1]!r}")
        check(any(") RX DOWNLOAD PROGRAM :00042[0d][0a]" in line for line in lines), "RX line logged")

        # The history: one line per finished transfer.
        with open(history, "rb") as f:
            entries = f.read().decode("latin-1").split("\r\n")[:-1]
        check(any(line.startswith("       7 ") and " Upload Error(s) " in line for line in entries),
              f"history of the failed upload: {entries}")
        completed42 = [line for line in entries if line.startswith("      42 ") and "Download Completed" in line]
        check(len(completed42) == 2, f"history lines of 42: {completed42}")

        # The settings: the hand-written INI keeps its bytes; the archive goes beside it.
        with open(os.path.join(folder, "E2E.INI"), "rb") as f:
            check(f.read() == ini, "E2E.INI changed")
        check(os.path.exists(os.path.join(folder, "E2E.NCS")), "settings archive E2E.NCS")

        # Drive C: nothing new at its top, and the NC folder's tree holds only the good upload.
        check({name for name in os.listdir(drive_c)} == before_c, "drive C changed at its top")
        after_tree = tree(os.path.join(drive_c, top))
        added = sorted(set(after_tree) - set(before_tree))
        check(added == [os.path.join("a", "b", "cnc", "7.B3")], f"files added: {added}")
    except Failed:
        if driver:
            print("driver said:\n  " + "\n  ".join(driver.seen[-40:]))
        raise
    finally:
        if driver:
            driver.close()
        shutil.rmtree(os.path.join(drive_c, top), ignore_errors=True)


if __name__ == "__main__":
    sys.exit(run_script(__doc__, ("driver", "prefix", "work", "winerun"), run, "link end to end: all checks passed"))
