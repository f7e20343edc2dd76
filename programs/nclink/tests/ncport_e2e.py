#!/usr/bin/python3
"""ncport.exe end to end on a real serial line: socat's pty pair, COM7 of the Wine prefix on one end, a
controller written with python3-serial on the other, and the program's window worked from outside through
ncport_poke.exe (the operator's clicks, the status line read back). Checks a download, the line test, the
Test button with an echoing controller, Change Settings in the middle of a download, and the end."""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from link_e2e import TEST_ANSWER, Controller, Failed, check, run_script  # noqa: E402
from ptylink import PtyLink, ensure_prefix, windows_path  # noqa: E402

TITLE = "NCPORT"  # the title names the program being sent while a transfer runs


class Window:
    """The running program's window, seen through ncport_poke."""

    def __init__(self, args):
        self.args = args
        self.args.work = os.path.abspath(args.work)
        self.env = dict(os.environ, WINEPREFIX=args.prefix)

    def poke(self, title, *words):
        # Into a file, not a pipe: a Wine helper process started on the way would keep a pipe open.
        answer = os.path.join(self.args.work, "poke.txt")
        with open(answer, "wb") as out:
            result = subprocess.run([self.args.winerun, self.args.poke, title] + [str(w) for w in words],
                                    env=self.env, stdout=out, stderr=subprocess.DEVNULL, timeout=30)
        with open(answer, "rb") as f:
            return result.returncode, f.read().decode("latin-1").strip()

    def wait_for(self, title, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.poke(title, "exists")[0] == 0:
                return
            time.sleep(0.2)
        raise Failed(f"no window titled {title!r}")

    def click(self, item, title=TITLE):
        check(self.poke(title, "click", item)[0] == 0, f"click {item} on {title!r}")

    def status(self):
        rc, text = self.poke(TITLE, "text", 15201)
        return text if rc == 0 else f"(no window, {rc})"

    def wait_status(self, predicate, what, timeout=30):
        deadline = time.monotonic() + timeout
        text = ""
        while time.monotonic() < deadline:
            text = self.status()
            if predicate(text):
                return text
            time.sleep(0.1)
        raise Failed(f"status line {text!r}, waited for {what}")


def desktop_display():
    """The display of the test desktop CTest gave this run (tools/desktops.sh), else $DISPLAY."""
    given = os.environ.get("CTEST_RESOURCE_GROUP_0_DESKTOPS", "")
    names = os.environ.get("TEST_DESKTOPS", "").split()
    if given.startswith("id:") and names:
        return names[int(given[3:].split(",")[0])]
    return os.environ.get("DISPLAY")


def screenshot(work, name):
    display = desktop_display()
    if display and shutil.which("import"):
        subprocess.run(["import", "-window", "root", os.path.join(work, name + ".png")], check=False,
                       env=dict(os.environ, DISPLAY=display),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)


def run(args):
    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    folder = os.path.join(work, "folder")
    cnc = os.path.join(work, "cnc")
    os.makedirs(folder)
    os.makedirs(cnc)
    ensure_prefix(args.winerun, args.prefix)
    with open(os.path.join(folder, "BRX.INI"), "wb") as f:
        f.write(b"")
    program42 = b"N10 G01 X1\r\nN20 G01 Y2\r\nN30 M30\r\n"
    with open(os.path.join(cnc, "42.B3"), "wb") as f:
        f.write(program42)
    big = b"".join(b"N%04d G01 X%d Y%d\r\n" % (i, i, i) for i in range(2000))
    with open(os.path.join(cnc, "44.B3"), "wb") as f:
        f.write(big)
    ini = ("[Port Settings]\r\nport=COM7\r\nbaudrate=115200\r\nparity=None\r\ndatabits=8\r\nstopbits=1\r\n"
           "flow control=None\r\ntransmit delay=0\r\n[Files]\r\n"
           f"upload path={windows_path(cnc)}\r\ndownload path={windows_path(cnc)}\r\nfile extension=B3\r\n").encode()
    with open(os.path.join(folder, "NCPORT.INI"), "wb") as f:
        f.write(ini)

    window = Window(args)
    program = None
    with PtyLink(os.path.join(work, "line"), args.prefix, {"com7": "nc"}) as link:
        controller = Controller(link.ctl)
        try:
            program = subprocess.Popen([os.path.abspath(args.winerun), os.path.abspath(args.program), "NCPORT"], cwd=folder, env=window.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            window.wait_for(TITLE + " COM7:115200,N,8,1,None")
            window.wait_status(lambda t: t.startswith("Waiting..."), "Waiting...")

            controller.send("DOWNLOAD PROGRAM :00042")
            data = controller.receive_bytes(len(program42), 30)
            check(data == program42, f"download of 42.B3: {data!r}")
            window.wait_status(lambda t: t.startswith("Download Completed"), "Download Completed")
            controller.send("XYZ")
            check(controller.receive_bytes(len(TEST_ANSWER), 30) == TEST_ANSWER, "line test answer")
            screenshot(work, "ncport-running")

            # A refused upload leaves the link listening; an all-zero name is refused and names no file.
            controller.send("UPLOAD PROGRAM :..\\..\\x")
            check(controller.receive_bytes(1, 30) == b"\x04", "upload to ..\\..\\x refused")
            controller.send("DOWNLOAD PROGRAM :00042")
            check(controller.receive_bytes(len(program42), 30) == program42, "download after a refused upload")
            controller.send("XYZ")
            check(controller.receive_bytes(len(TEST_ANSWER), 30) == TEST_ANSWER, "line test after a refused upload")
            controller.send("UPLOAD PROGRAM :000")
            check(controller.receive_bytes(1, 30) == b"\x04", "upload to :000 refused")
            check(sorted(os.listdir(cnc)) == ["42.B3", "44.B3"], f"NC folder holds {sorted(os.listdir(cnc))}")

            # The Test button with a controller that echoes what it gets.
            window.click(15212)
            echo = controller.receive_bytes(len(b"LocalTestMessage@"), 30)
            check(echo == b"LocalTestMessage@", f"loop-back message {echo!r}")
            controller.port.write(echo)
            controller.port.flush()
            window.wait_status(lambda t: t.startswith("Local_Loop Back Test Success"), "the test's success")
            # The refresh goes on afterwards.
            controller.send("DOWNLOAD PROGRAM :00042")
            check(controller.receive_bytes(len(program42), 30) == program42, "download after the test")
            window.wait_status(lambda t: t.startswith("Download Completed"), "the refresh after the test")

            # Change Settings in the middle of a download: the port reopens, nothing hangs.
            controller.send("DOWNLOAD PROGRAM :44")
            first = controller.receive_bytes(100, 30)
            check(len(first) == 100, "the big download started")
            window.click(1)
            window.wait_for("Settings", 20)
            screenshot(work, "ncport-settings")
            window.click(1, "Settings")
            # The rest of the download (or none of it) comes; then the line is quiet and answers again.
            while controller.quiet(0.8):
                pass
            window.wait_status(lambda t: not t.startswith("Downloading"), "the end of the download", 60)
            controller.send("XYZ")
            # What is left of a download stalled by a busy machine may come first.
            answer = controller.receive_until(TEST_ANSWER)
            check(answer.endswith(TEST_ANSWER), f"line test after Change Settings: {answer[-60:]!r}")

            # Close ends the program; the hand-written INI keeps its bytes, the archive goes beside it.
            window.click(2)
            check(program.wait(30) == 0, "exit code")
            program = None
        except Failed:
            screenshot(work, "ncport-failure")
            raise
        finally:
            if program and program.poll() is None:
                program.kill()
                program.wait()
    with open(os.path.join(folder, "NCPORT.INI"), "rb") as f:
        check(f.read() == ini, "NCPORT.INI changed")
    check(os.path.exists(os.path.join(folder, "NCPORT.NCS")), "settings archive NCPORT.NCS")


if __name__ == "__main__":
    sys.exit(run_script(__doc__, ("program", "poke", "prefix", "work", "winerun"), run,
                        "ncport end to end: all checks passed"))
