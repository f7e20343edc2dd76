#!/usr/bin/python3
"""ezdxf's readfile on the drawings bench_DxfReaderBench wrote: best of three rounds and the peak memory,
each drawing in a process of its own (so one drawing's peak does not hide the next one's).

Usage: bench_dxf_ezdxf.py <folder>
"""
import os
import resource
import subprocess
import sys
import time

NAMES = ["lines_200k", "polylines_20k_x50", "inserts_1000_x100", "minsert_32x32_x100", "mixed_100k"]


def one(path):
    import ezdxf
    best = 1e300
    for _ in range(3):
        start = time.perf_counter()
        doc = ezdxf.readfile(path)
        best = min(best, time.perf_counter() - start)
        del doc
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
    print(f"{os.path.basename(path)[:-4]:22s} {best * 1000:12.0f} {peak:10.1f}")


def main(folder):
    print(f"{'drawing':22s} {'best ms':>12s} {'peak MB':>10s}")
    for name in NAMES:
        subprocess.run([sys.executable, __file__, "--one", os.path.join(folder, name + ".dxf")], check=True)
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "--one":
        one(sys.argv[2])
    else:
        sys.exit(main(sys.argv[1]))
