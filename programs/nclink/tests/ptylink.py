"""A serial line for the link's tests and benchmark: socat makes a pty pair, and COM ports of a Wine prefix
lead to its ends through links in the prefix's dosdevices folder (Wine looks them up when a port is
opened, so a running wineserver needs no restart). Everything is taken down again on leaving."""

import fcntl
import os
import subprocess
import time


class PtyLink:
    """with PtyLink(folder, prefix, {"com7": "nc"}) as link: link.ctl and link.nc are the pty paths."""

    def __init__(self, folder, prefix, ports):
        self.folder = folder
        self.prefix = prefix
        self.ports = ports
        self.ctl = os.path.join(folder, "ctl")
        self.nc = os.path.join(folder, "nc")
        self.socat = None
        self.lock = None
        self.made = []

    def __enter__(self):
        os.makedirs(self.folder, exist_ok=True)
        # One user of these COM names per prefix at a time.
        self.lock = open(os.path.join(self.prefix, "nclink-ports.lock"), "w")
        fcntl.flock(self.lock, fcntl.LOCK_EX)
        for name in (self.ctl, self.nc):
            if os.path.lexists(name):
                os.unlink(name)
        self.socat = subprocess.Popen(
            ["socat", "-d", "-d", f"pty,raw,echo=0,link={self.ctl}", f"pty,raw,echo=0,link={self.nc}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while not (os.path.exists(self.ctl) and os.path.exists(self.nc)):
            if self.socat.poll() is not None or time.monotonic() > deadline:
                self.__exit__(None, None, None)
                raise RuntimeError("socat made no pty pair")
            time.sleep(0.02)
        dosdevices = os.path.join(self.prefix, "dosdevices")
        for port, end in self.ports.items():
            link = os.path.join(dosdevices, port)
            if os.path.lexists(link):
                os.unlink(link)
            os.symlink(self.ctl if end == "ctl" else self.nc, link)
            self.made.append(link)
        return self

    def __exit__(self, *exc):
        for link in self.made:
            if os.path.islink(link) and os.readlink(link) in (self.ctl, self.nc):
                os.unlink(link)
        self.made = []
        if self.socat:
            if self.socat.poll() is None:
                self.socat.terminate()
                try:
                    self.socat.wait(5)
                except subprocess.TimeoutExpired:
                    self.socat.kill()
                    self.socat.wait()
            self.socat = None
        if self.lock:
            self.lock.close()
            self.lock = None
        return False


def windows_path(path):
    """A host path as Wine's drive Z: shows it."""
    return "Z:" + os.path.abspath(path)


def ensure_prefix(winerun, prefix):
    """The prefix exists (and has its dosdevices folder) before links go into it."""
    if not os.path.exists(os.path.join(prefix, ".ready")):
        env = dict(os.environ, WINEPREFIX=prefix)
        subprocess.run([winerun, "cmd.exe", "/c", "exit", "0"], env=env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
