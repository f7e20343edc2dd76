#!/usr/bin/python3
"""Writes the parts-list files the job tests read, through Python's csv module (a writer we did not write).

Usage: make_parts_lists.py FOLDER
"""
import csv
import os
import sys

FILES = {
    "header_area.csv": [["REVISION=B"], ["NAME", "DIM", "DIM", "AREA"], ["P1", "100", "200", "0.5"]],
    "no_header.csv": [["P1", "100", "200", "300"]],
    "wider_row.csv": [["NAME", "DIM"], ["P1", "7"], ["P2", "1", "2", "3"]],
    "name_alone.csv": [["NAME", "DIM"], ["P1"]],
    "late_revision.csv": [["NAME", "DIM"], ["REVISION = C "], ["P1", "4"], ["REVISION=D"]],
    "decimal_point.csv": [["P1", "1.5", " 2.25 "]],
    "round_straights.csv": [
        ["NAME", "DIM", "DIM", "WEIGHT", "ALIAS", "ORDER", "CADBLOCK"],
        ["R-315", "315", "1200", "3.5", "AL1", "O-77", "BLK"],
        ["R-500", "500", "1000", "5", "AL2", "O-78", "BLK2"],
    ],
    "all_columns.csv": [
        ["; a shop's list"],
        [],
        ["name", "dim", "option", "NOTE", "weight", "alias", "order", "cadblock", "dim"],
        ["A-1", "400", "2", "skipped", "3.5", "AL1", "O-77", "BLK", "1200"],
        ["a-2", "315", "", "", "", "", "", "", ""],
    ],
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, rows in FILES.items():
        with open(os.path.join(folder, name), "w", newline="") as out:
            writer = csv.writer(out, lineterminator="\r\n" if name == "all_columns.csv" else "\n")
            for row in rows:
                writer.writerow(row)
    print("wrote", len(FILES), "parts lists to", folder)


if __name__ == "__main__":
    main()
