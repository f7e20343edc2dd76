#!/usr/bin/python3
"""Decodes recdecoiler's log of the fixture job's decoiler run (left by the nc tests) with struct, apart from
the host's code, and checks every field of every block against values worked out by hand from the fixture:
items A12-3 (2 x, GALV 0.8, 3 x 1500 + 620, two one-bend pieces of 700, seam PITTS 8/12 options 2 and 5,
connector TDC offsets 30/40 options 1, 0, 3, stiffener (1, 3) value 2.5 with bars 2 and 1), B7 (four flat
pieces of 300, 1 x 1200), C-5 (GALV 1.0, one piece with three bends of 1600, 1 x 1500 + 500 kept back),
D9 (3 x, ALU 1.0, 2 x 1000 + 500.5, pieces of two bends and none, TDC); sheets S1 (GALV 0.8, 2000 x 1000) and
S2 (ALU 1.0, 1800 x 900) of stock 2500 x 1250, no parts on them, no edge margin; sheet allowance 15; extra option 2; offset limits 30, 50, 60."""
import struct
import sys

PIECE = struct.Struct("<iiddi3i5iiddddiiQdQ4i3d4id6i")
JOB = struct.Struct("<iiQQii")
MATERIAL = struct.Struct("<iiQdii")
COUNT = struct.Struct("<iii")
assert PIECE.size == 216 and JOB.size == 32 and MATERIAL.size == 32

FIELDS = ("size pieces offset1 offset2 gaugeNumber r0 r1 r2 seamAttached seamOption1 connectorAttached "
          "connectorOption1 insulated r3 insulationThickness r4 sheetY totalLength itemNumber shape namePointer "
          "pieceLength seamPointer connectorOption2 offsetTest connectorOption3 seamOption2 thickness "
          "seamAllowance0 seamAllowance1 connectorEnd0 connectorEnd1 stiffenerCode r5 stiffenerValue "
          "stiffenerEntry0 stiffenerEntry1 r6 extraOption1 extraOption2 r7").split()


def read_log(path):
    data = open(path, "rb").read()
    at = 0
    calls = []

    def take(n):
        nonlocal at
        chunk = data[at:at + n]
        if len(chunk) != n:
            raise SystemExit("log ends inside an entry")
        at += n
        return chunk

    while at < len(data):
        call, code, argument, count = struct.unpack("<iiii", take(16))
        raw = take(count)
        texts = []
        if call == 3:
            n = {2: 2, 3: 2, 9: 2, 10: 2, 8: 1}.get(code, 0)
            for _ in range(n):
                (length,) = struct.unpack("<i", take(4))
                texts.append(None if length < 0 else take(length).decode("latin-1"))
        calls.append((call, code, argument, raw, texts))
    return calls


def piece(raw, texts):
    values = dict(zip(FIELDS, PIECE.unpack(raw)))
    values["name"], values["seamName"] = texts
    return values


def expect_piece(actual, **wanted):
    full = {f: 0 for f in FIELDS if not f.startswith("r") and not f.endswith("Pointer")}
    full.update(size=216, name=None, seamName=None)
    full.update(wanted)
    problems = []
    for field, value in full.items():
        got = actual[field]
        if (abs(got - value) > 1e-9) if isinstance(value, float) else got != value:
            problems.append(f"{field}: {got!r}, wanted {value!r}")
    for field in FIELDS:
        if field.startswith("r") and actual[field] != 0:
            problems.append(f"reserved {field} not 0")
    return problems


def main():
    calls = read_log(sys.argv[1])
    processed = [c for c in calls if c[0] == 3]
    codes = [c[1] for c in processed]
    wanted_codes = [0, 2] + [10] * 8 + [11, 9, 8, 9, 5, 9, 9, 9, 8, 9, 8, 9, 9, 7, 3, 1]
    problems = []
    if codes != wanted_codes:
        problems.append(f"codes {codes}")
    if [c[0] for c in calls[:2]] != [1, 2] or calls[-1][0] != 5:
        problems.append("not IsBrx, Create first and Destroy last")
    if not processed[0][3].decode("latin-1").endswith("\\J100.dat"):
        problems.append(f"path {processed[0][3]!r}")

    job_blocks = [(JOB.unpack(c[3]), c[4]) for c in processed if c[1] in (2, 3)]
    for (size, _, _, _, metric, _), texts in job_blocks:
        if size != 32 or texts != ["REF-7", "ACME"]:
            problems.append(f"job block {size} {texts}")
    if [b[0][4] for b in job_blocks] != [1, 0]:
        problems.append(f"metric flags {[b[0][4] for b in job_blocks]}")

    shape_items = {"A12-3": 2, "B7": 1, "C-5": 4, "D9": 3}
    queries = [piece(c[3], c[4]) for c in processed if c[1] == 10]
    wanted_queries = [dict()] * 2 + [
        dict(pieces=6, shape=2, pieceLength=1500.0), dict(pieces=2, shape=2, pieceLength=620.0),
        dict(pieces=1, shape=1, pieceLength=1200.0), dict(pieces=1, shape=4, pieceLength=1500.0),
        dict(pieces=6, shape=3, pieceLength=1000.0), dict(pieces=3, shape=3, pieceLength=500.5)]
    for i, (got, want) in enumerate(zip(queries, wanted_queries)):
        problems += [f"query {i}: {p}" for p in expect_piece(got, **want)]

    totals = [struct.unpack("<iii", c[3]) for c in processed if c[1] == 11]
    if totals != [(8, 1, 0)]:
        problems.append(f"totals {totals}")

    blocks = [(MATERIAL.unpack(c[3]), c[4][0]) for c in processed if c[1] == 8]
    wanted_blocks = [("GALV", 0.8, 22), ("ALU", 1.0, 18), ("GALV", 1.0, 20)]
    got_blocks = [(name, b[3], b[4]) for b, name in blocks]
    # The sheet group's block, then the items' two.
    if got_blocks != [wanted_blocks[0], wanted_blocks[2], wanted_blocks[1]] or any(b[0] != 32 for b, _ in blocks):
        problems.append(f"material blocks {got_blocks}")

    counts = [(c[1], COUNT.unpack(c[3])) for c in processed if c[1] in (5, 7)]
    if counts != [(5, (12, 2, 0)), (7, (12, 4, 0))]:
        problems.append(f"counts {counts}")

    records = [piece(c[3], c[4]) for c in processed if c[1] == 9]
    sheet = dict(pieces=1, offset1=2500.0, sheetY=1250.0, totalLength=2500.0, extraOption2=1)
    a = dict(offset1=30.0, offset2=40.0, gaugeNumber=22, seamAttached=1, seamOption1=2, connectorAttached=1,
             connectorOption1=1, totalLength=1400.0, itemNumber=1203, shape=2, name="A12-3", seamName="PITTS",
             offsetTest=1, connectorOption3=3, seamOption2=5, thickness=0.8, seamAllowance0=8.0,
             seamAllowance1=12.0, stiffenerCode=3, stiffenerValue=2.5, stiffenerEntry0=2, stiffenerEntry1=1,
             extraOption2=1)
    b = dict(pieces=1, gaugeNumber=22, totalLength=1200.0, itemNumber=7, shape=1, name="B7", pieceLength=1200.0,
             thickness=0.8, stiffenerCode=-1000000, extraOption2=1)
    c = dict(pieces=1, gaugeNumber=20, totalLength=1600.0, itemNumber=5, shape=4, name="C-5", pieceLength=1500.0,
             thickness=1.0, stiffenerCode=-1000000, extraOption2=1)
    d = dict(offset1=30.0, offset2=40.0, gaugeNumber=18, connectorAttached=1, connectorOption1=1,
             connectorOption3=3, totalLength=1200.0, itemNumber=9, shape=3, name="D9", thickness=1.0,
             stiffenerCode=-1000000, extraOption2=1)
    # The sheets hold no parts: the used x is the part gap on both sides (the default gap of 10).
    used = 20.0
    wanted_records = [
        dict(sheet, gaugeNumber=18, name="S2", pieceLength=used + 15.0, thickness=1.0),
        dict(sheet, gaugeNumber=22, name="S1", pieceLength=used + 15.0, thickness=0.8),
        dict(a, pieces=6, pieceLength=1500.0), dict(a, pieces=2, pieceLength=620.0), b, c,
        dict(d, pieces=6, pieceLength=1000.0), dict(d, pieces=3, pieceLength=500.5)]
    if len(records) != len(wanted_records):
        problems.append(f"{len(records)} records")
    for i, (got, want) in enumerate(zip(records, wanted_records)):
        problems += [f"record {i} ({want.get('name')}): {p}" for p in expect_piece(got, **want)]

    if problems:
        print("\n".join(problems))
        return 1
    print(f"{len(calls)} calls checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
