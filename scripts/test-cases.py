#!/usr/bin/env python3
"""Sums up the GoogleTest reports of one CTest run: every case with its
outcome and process, then the count line and the longest process.

    test-cases.py <phase> <reports folder>
"""
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def outcome(case):
    if case.find("failure") is not None:
        return "FAILED"
    if case.get("result") == "skipped" or case.find("skipped") is not None:
        return "skipped"
    return "ok"


def main():
    phase, folder = sys.argv[1], Path(sys.argv[2])
    reports = sorted(folder.glob("*.xml"))
    cases = skipped = 0
    longest = (0.0, "none")
    for report in reports:
        process = report.stem
        root = ET.parse(report).getroot()
        longest = max(longest, (float(root.get("time", "0")), process))
        for case in root.iter("testcase"):
            if case.get("status") == "notrun":
                continue
            cases += 1
            result = outcome(case)
            skipped += result == "skipped"
            name = f"{case.get('classname')}.{case.get('name')}"
            print(f"  {result:7} {process:32} {name} ({float(case.get('time', '0')):.2f} s)")
            why = case.find("skipped")
            if why is not None and why.get("message"):
                print(f"          {why.get('message').strip()}")
    print(f"run-tests: {phase}: {cases} cases in {len(reports)} processes, {skipped} skipped")
    print(f"run-tests: {phase}: longest process {longest[1]}, {longest[0]:.1f} s")


if __name__ == "__main__":
    main()
