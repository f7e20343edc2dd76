"""The shipped scribe font's strokes of "AZ09-/.#", as the DXF writer wrote them: ezdxf reads the R12 file,
its audit is clean, it holds exactly the expected number of LINE entities and nothing else, and every line
lies within the text's box (100 units high, centred on the baseline)."""
import sys

import ezdxf

path, expected = sys.argv[1], int(sys.argv[2])
doc = ezdxf.readfile(path)
assert doc.dxfversion == "AC1009", doc.dxfversion
auditor = doc.audit()
assert not auditor.has_errors, [str(e) for e in auditor.errors]
msp = doc.modelspace()
kinds = [e.dxftype() for e in msp]
assert kinds.count("LINE") == expected, (kinds.count("LINE"), expected)
assert set(kinds) == {"LINE"}, set(kinds)
for line in msp.query("LINE"):
    for p in (line.dxf.start, line.dxf.end):
        assert -56 <= p.y <= 51 and -1 <= p.x <= 700, (p.x, p.y)
print(f"{expected} lines")
