#!/usr/bin/env python3
"""Sums up one CTest run of a tree and tells whether every case ran: every
case with its outcome and process, what the run lost, the command that
repeats each failed process, then the count line and the longest process.

    test-cases.py <phase> <tree> [--select=<ctest argument> ...] <runner> ...

The run's processes are the GoogleTest processes that CTest registers; the
cases a process was to run are those its program lists under the process's
filter, cut as GoogleTest cuts shards. The phase is red (status 1) when a case
fails, when a case has no result (its process ended early, left no report or
a report that cannot be read, or ended normally without it), when a program
holds cases that none of its processes runs, when a program lists no case or
cannot list them (within LISTING_SECONDS), when a registered program was not
built, when the run holds no process, or when a case skips for a reason that
the README does not list. Disabled cases are named and counted. The --select
arguments are the ctest selection of a partial run (-R, -L ...): its processes
alone are summed up, and a program's cases are checked against all its
processes only where the selection holds them all; a program registered for
its parallel cases alone (label tsan), against those its filters list.
<runner> is the command line that the run puts before each process, ending in
`env` and the run's settings: the repeating commands start with it.
"""
import json
import os
import re
import shlex
import signal
import subprocess
import sys
import xml.etree.ElementTree as ET
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

README = Path(__file__).resolve().parent.parent / "README.md"
SKIP_HEADING = "### Reasons a case may skip"
REPORT_FLAG = "--gtest_output=xml:"
RUNNING_FILE = "TEST_PREMATURE_EXIT_FILE"
SHARD_VARIABLES = ("GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX")
PARALLEL_CASES_LABEL = "tsan"
# A program lists its cases in well under a second; one that takes longer
# hangs, and the others are summed up without it (QLM_LISTING_SECONDS sets it).
LISTING_SECONDS = float(os.environ.get("QLM_LISTING_SECONDS", "60"))
LIST_ENTRY = re.compile(r"^(  )?(\S+)(\s+#.*)?$")


class Process:
    """One CTest test that runs a GoogleTest program, and what it reported."""

    def __init__(self, test):
        self.name = test["name"]
        self.program = test["command"][0]
        self.report = Path(next(a for a in test["command"] if a.startswith(REPORT_FLAG))[len(REPORT_FLAG):])
        self.arguments = [a for a in test["command"][1:] if not a.startswith(REPORT_FLAG)]
        self.filters = tuple(a for a in self.arguments if a.startswith("--gtest_filter="))
        self.environment = dict(
            entry.split("=", 1)
            for prop in test.get("properties", []) if prop["name"] == "ENVIRONMENT"
            for entry in prop["value"])
        self.labels = next((prop["value"] for prop in test.get("properties", []) if prop["name"] == "LABELS"), [])
        self.cases = []
        self.unlisted = None  # why its program could not list its cases
        self.unreadable = None  # why its report could not be read
        self.results = {}
        if self.report.exists():
            try:
                self.results = results(self.report)
            except (ET.ParseError, OSError, ValueError) as error:
                self.unreadable = str(error)

    def take_share(self, listed):
        """Keeps the listed cases that this process runs, cut as GoogleTest cuts shards."""
        runnable = [case for case in listed if not disabled(case)]
        if all(v in self.environment for v in SHARD_VARIABLES):
            total, index = (int(self.environment[v]) for v in SHARD_VARIABLES)
            runnable = [case for number, case in enumerate(runnable) if number % total == index]
        self.cases = runnable

    def lost(self):
        return [case for case in self.cases if case not in self.results]

    def ended_early(self):
        running = self.environment.get(RUNNING_FILE)
        return running is not None and Path(running).exists()

    def seconds(self):
        if self.unreadable or not self.report.exists():
            return 0.0
        return float(ET.parse(self.report).getroot().get("time", "0"))

    def repeat(self, runner):
        own = [f"{k}={v}" for k, v in self.environment.items() if k != RUNNING_FILE]
        return shlex.join(runner + own + [self.program] + self.arguments)


def disabled(case):
    return any(part.startswith("DISABLED_") or "/DISABLED_" in part for part in case.split(".", 1))


def registered_tests(tree, selection=()):
    shown = subprocess.run(["ctest", "--test-dir", str(tree), "--show-only=json-v1", *selection],
                           check=True, capture_output=True, text=True).stdout
    return json.loads(shown)["tests"]


def processes_of(tests):
    return [Process(t) for t in tests if any(a.startswith(REPORT_FLAG) for a in t.get("command", []))]


def unbuilt_programs(tests):
    """The registered programs that were not built, each with its processes:
    CTest gives no command for a test whose program it cannot find."""
    unbuilt = {}
    for test in tests:
        required = next((prop["value"] for prop in test.get("properties", []) if prop["name"] == "REQUIRED_FILES"), [])
        if "command" not in test and required:
            unbuilt.setdefault(required[0], []).append(test["name"])
    return unbuilt


def listed_cases(program, filters):
    """The cases a program lists under its filters, in GoogleTest's order."""
    command = [program, *filters, "--gtest_list_tests"]
    # In a session of its own, so that the processes it started end with it.
    with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          start_new_session=True) as listing:
        try:
            out, errors = listing.communicate(timeout=LISTING_SECONDS)
        except subprocess.TimeoutExpired:
            os.killpg(listing.pid, signal.SIGKILL)
            listing.communicate()
            raise RuntimeError(f"{shlex.join(command)} did not list its cases within {LISTING_SECONDS:g} s") from None
    if listing.returncode != 0:
        raise RuntimeError(f"{shlex.join(command)} ended with status {listing.returncode}: {errors.strip()}")
    cases, suite = [], ""
    for line in out.splitlines():
        entry = LIST_ENTRY.match(line)
        if entry and entry.group(1):
            cases.append(suite + entry.group(2))
        elif entry and entry.group(2).endswith("."):
            suite = entry.group(2)
    return cases


def listings(processes):
    """Each program's cases under no filter and under each filter a process
    gives it: a list, or the RuntimeError that says why the program listed none."""
    wanted = {(p.program, p.filters) for p in processes} | {(p.program, ()) for p in processes}
    with ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        futures = {key: pool.submit(listed_cases, *key) for key in wanted}
    return {key: future.exception() or future.result() for key, future in futures.items()}


def listed_reasons():
    """The reasons for a skip that the README lists: "- `reason`" lines below its heading."""
    lines = README.read_text(encoding="utf-8").splitlines()
    reasons = []
    for line in lines[lines.index(SKIP_HEADING) + 1:]:
        if line.startswith("#"):
            break
        listed = re.match(r"^- `(.+)`", line)
        if listed:
            reasons.append(listed.group(1))
    return reasons


def outcome(case):
    if case.find("failure") is not None:
        return "FAILED"
    if case.get("result") == "skipped" or case.find("skipped") is not None:
        return "skipped"
    return "ok"


def skip_reason(case):
    """What a skip says, without the place and the word that GoogleTest put before it."""
    lines = case.find("skipped").get("message", "").splitlines()[1:]
    if lines and lines[0] == "Skipped":
        lines = lines[1:]
    return "\n".join(lines).strip()


def results(report):
    """Each case's outcome, time and skip reason, from a process's report."""
    found = {}
    for case in ET.parse(report).getroot().iter("testcase"):
        if case.get("status") == "notrun":
            continue
        result = outcome(case)
        reason = skip_reason(case) if result == "skipped" else ""
        found[f"{case.get('classname')}.{case.get('name')}"] = (result, float(case.get("time", "0")), reason)
    return found


def ctest_failures(tree):
    """The CTest tests that failed, from the JUnit file of the run."""
    junit = Path(tree) / "test-reports" / "ctest.junit"
    if not junit.exists():
        return set()
    return {t.get("name") for t in ET.parse(junit).getroot().iter("testcase") if t.get("status") == "fail"}


class Summary:
    """What the run did, said case by case, then its faults and counts."""

    def __init__(self, phase):
        self.phase = phase
        self.faults = []
        self.counts = dict.fromkeys(("ok", "FAILED", "skipped", "disabled", "LOST", "MISSED"), 0)
        self.unlisted_skips = set()  # the processes whose cases skipped for a reason not listed

    def case(self, result, where, name, detail):
        self.counts[result] += 1
        print(f"  {result:7} {where:32} {name} ({detail})")

    def say(self, text):
        print(f"run-tests: {self.phase}: {text}")

    def process(self, process, reasons):
        if process.unlisted:
            self.faults.append(f"{process.name} was not summed up: {process.unlisted}")
            return
        for name in process.cases:
            if name not in process.results:
                self.case("LOST", process.name, name, "no result")
                continue
            result, seconds, reason = process.results[name]
            self.case(result, process.name, name, f"{seconds:.2f} s")
            if reason:
                print(f"          {reason}")
            if result == "skipped" and not any(reason.startswith(r) for r in reasons):
                self.faults.append(f"{name} skipped for a reason the README does not list: {reason}")
                self.unlisted_skips.add(process.name)
        lost = len(process.lost())
        if process.ended_early():
            self.faults.append(f"{process.name} ended before its cases were done: {lost} without a result")
        elif not process.report.exists():
            self.faults.append(f"{process.name} left no report: {lost} cases without a result")
        elif process.unreadable:
            self.faults.append(f"{process.name}'s report {process.report} cannot be read ({process.unreadable}): "
                               f"{lost} cases without a result")
        elif lost:
            self.faults.append(f"{process.name} ended without a result for {lost} of its cases")

    def program(self, program, listed, processes):
        if isinstance(listed, Exception):
            self.faults.append(f"{Path(program).name} does not list its cases: {listed}")
            return
        for name in filter(disabled, listed):
            self.case("disabled", Path(program).name, name, "not run")
        if not any(not disabled(name) for name in listed):
            self.faults.append(f"{Path(program).name} lists no case to run")
        run = {name for p in processes if p.program == program for name in p.cases}
        missed = [name for name in listed if not disabled(name) and name not in run]
        for name in missed:
            self.case("MISSED", Path(program).name, name, "no process runs it")
        if missed:
            self.faults.append(f"{len(missed)} cases of {Path(program).name} run in no process")

    def unbuilt(self, program, tests):
        self.faults.append(f"{Path(program).name} was not built ({program}): {', '.join(tests)} did not run")

    def nothing_to_run(self, selection):
        held = f"the selection {shlex.join(selection)}" if selection else "the tree"
        self.faults.append(f"{held} holds no process of a test program")

    def end(self, processes, failed, runner):
        for fault in self.faults:
            self.say(fault)
        for process in processes:
            if (process.name in failed or process.lost() or process.name in self.unlisted_skips
                    or any(r[0] == "FAILED" for r in process.results.values())):
                self.say(f"repeat {process.name}: {process.repeat(runner)}")
        c = self.counts
        self.say(f"{sum(c.values())} cases in {len(processes)} processes, {c['FAILED']} failed, "
                 f"{c['skipped']} skipped, {c['disabled']} disabled, {c['LOST'] + c['MISSED']} without a result")
        longest = max(processes, key=Process.seconds, default=None)
        if longest:
            self.say(f"longest process {longest.name}, {longest.seconds():.1f} s")
        return not self.faults and c["FAILED"] == 0 and c["LOST"] + c["MISSED"] == 0


def main():
    phase, tree, rest = sys.argv[1], Path(sys.argv[2]), sys.argv[3:]
    selection = [a[len("--select="):] for a in rest if a.startswith("--select=")]
    runner = [a for a in rest if not a.startswith("--select=")]
    summary = Summary(phase)
    tests = registered_tests(tree, selection)
    processes = processes_of(tests)
    registered = processes_of(registered_tests(tree)) if selection else processes
    unbuilt = unbuilt_programs(tests)
    for program, names in unbuilt.items():
        summary.unbuilt(program, names)
    if not processes and not unbuilt:
        summary.nothing_to_run(selection)
    listed = listings(processes)
    reasons = listed_reasons()
    for process in processes:
        cases = listed[(process.program, process.filters)]
        if isinstance(cases, Exception):
            process.unlisted = str(cases)
        else:
            process.take_share(cases)
        summary.process(process, reasons)
    selected = {p.name for p in processes}
    for program in sorted({p.program for p in processes}):
        own = [p for p in registered if p.program == program]
        if any(PARALLEL_CASES_LABEL in p.labels for p in own):
            summary.program(program, [case for p in processes if p.program == program for case in p.cases], processes)
        elif {p.name for p in own} <= selected:
            summary.program(program, listed[(program, ())], processes)
    sys.exit(0 if summary.end(processes, ctest_failures(tree), runner) else 1)


if __name__ == "__main__":
    main()
