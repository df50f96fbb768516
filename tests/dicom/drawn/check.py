#!/usr/bin/python3
"""The differential check of the DICOM import: series drawn from seeds
(recipe.py), written with pydicom, dcmtk and GDCM (write.py), imported by
QuorvantileImport and read back by the program's own project reader,
judged by the peers (peer.py, judge.py).

  check.py seed <seed> [--keep <folder>]     one series: write, import, judge; status 1 on a difference
  check.py run --seeds <a>-<b>[,<c>,...] [--jobs <n>] [--report <file.jsonl>]
                                              a long run, then its summary (series, seeds, differences by kind)
  check.py rerun <file.jsonl> [--jobs <n>] [--report <file.jsonl>]
                                              the seeds of a report that differed, again
  check.py coverage --sample                  whether the CI sample draws every dimension and damage
  check.py choose-sample                      seeds that together draw every dimension and damage
  check.py describe <seed>                    what a seed draws

Options for all: --import <QuorvantileImport> --dump <ProjectVolumeDump>
(default: build/ of this source tree), --test-data <folder> (default:
$QLM_TEST_DATA, else set-up's cache).
"""
import argparse
import collections
import concurrent.futures
import dataclasses
import json
import os
import shlex
import shutil
import sys
import tempfile
import time

import numpy

sys.dont_write_bytecode = True  # nothing written into the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
SAMPLE = os.path.join(HERE, "sample-seeds.txt")

import damage  # noqa: E402
import encode  # noqa: E402
import judge  # noqa: E402
import peer  # noqa: E402
import recipe  # noqa: E402
import region  # noqa: E402
import space  # noqa: E402
import write  # noqa: E402


class Tools:
    def __init__(self, options):
        self.importer = options.importer or os.path.join(SOURCE, "build", "importer", "QuorvantileImport")
        self.dump = options.dump or os.path.join(SOURCE, "build", "tests", "importer", "ProjectVolumeDump")
        self.test_data = region.test_data_root(options.test_data)


def expectations(written, work):
    """What the peers' reading of the series gives without its damaged file or frame, and with the
    file read whole where its damage left its pixel data whole (space.py)."""
    done, decoded = written.damage, os.path.join(work, "decoded")
    frames = []
    for k, path in enumerate(written.layout.paths):
        if k in done.lost:
            continue
        if k == done.file and done.frame is not None:
            keep = set(range(len(written.files[k].places))) - {done.frame}
            found = peer.frames_of(done.before, decoded, keep, named=path)
        else:
            found = peer.frames_of(path, decoded)
        frames += decoded_as_written(found, written, k)
    step = written.recipe.step
    expected = [space.expect(frames, step)]
    if any(f.beside for f in frames):
        # A Modality LUT beside a rescale: the import may take either, and says which.
        by_rescale = [dataclasses.replace(f, hu=f.stored * f.beside[0] + f.beside[1], rescale=f.beside) if f.beside
                      else f for f in frames]
        expected.append(space.expect(by_rescale, step))
    if done.whole:
        whole = peer.frames_of(done.whole, decoded, named=written.layout.paths[done.file])
        expected.append(space.expect(frames + decoded_as_written(whole, written, done.file), step))
    beside = space.refused_beside(frames, found_decoding(written))
    if beside:
        expected.append(beside)
    return expected


def found_decoding(written):
    """The drawn places of the file or frame damaged where only its decoding finds it, which the
    import places with the others, its position sound, before it decodes them."""
    done, syntax = written.damage, written.recipe["syntax"]
    if not damage.found_decoding_only(done.kind, syntax):
        return []
    places = written.files[done.file].places
    return [places[done.frame]] if done.frame is not None else list(places)


def decoded_as_written(frames, written, k):
    """The frames of drawn file `k` as the peers decode them, which must hold the values it was
    written with where its syntax is lossless, each with the place it was drawn at."""
    stored = {plane.place: plane.stored for plane in written.data.planes}
    lossless = written.recipe["htj2k"] != "lossy"
    for frame in frames:
        frame.place = written.files[k].places[frame.index]
        if lossless and not numpy.array_equal(frame.stored, stored[frame.place]):
            raise peer.PeerFault("the peers decode %s otherwise than it was written" % frame.label)
    return frames


def check_seed(seed, tools, work):
    """One seed through the whole check: its result, as the report keeps it."""
    started = time.time()
    drawn = recipe.draw(seed)
    result = {"seed": seed, "dimensions": drawn.values, "differences": [], "fault": False}
    try:
        written = write.write(drawn, work, tools.test_data)
        expected = expectations(written, work)
        cores = sorted(os.sched_getaffinity(0))
        # The list's voxel size is the project's where slices are missing or the step changes too.
        uneven = bool(drawn.missing)
        run = judge.run_import(tools, written.layout.input, work, cores[seed % len(cores)], uneven)
        named = [(written.differing_rescale_names(), "file of another rescale"),
                 (written.lut_beside_rescale_names(), "file of a Modality LUT beside a rescale")]
        differences = judge.judge(drawn, expected, run, written.damage, named, written.sound_names())
        if drawn["damage"] == "none" and run.written and not differences:
            # The project holds what physical space asks: dcm2niix must read it alike, else the
            # check reads the files otherwise than a peer.
            said = peer.witness(expected[0], run.project, work)
            if said:
                raise peer.PeerFault("dcm2niix reads otherwise: " + said)
        result["differences"] = [{"kind": d.kind, "detail": d.detail} for d in differences]
        result["messages"] = run.errors.strip().split("\n")[-12:]
    except (encode.ToolFailed, peer.PeerFault) as fault:
        result["fault"] = True
        result["differences"] = [{"kind": "fault of the check: " + type(fault).__name__, "detail": str(fault)}]
    result["seconds"] = round(time.time() - started, 2)
    return result


def command(seed, options):
    """The one command that writes the seed's series again, imports it and judges it, keeping its files."""
    words = ["/usr/bin/python3", os.path.relpath(os.path.join(HERE, "check.py"), SOURCE), "seed", str(seed),
             "--keep", "/tmp/drawn-%d" % seed]
    for flag, value in (("--import", options.importer), ("--dump", options.dump), ("--test-data", options.test_data)):
        if value:
            words += [flag, value]
    return " ".join(shlex.quote(w) for w in words)


def report(result, options):
    lines = ["seed %d: %s" % (result["seed"], "differs" if result["differences"] else "agrees with the peers")]
    if result["differences"]:
        lines += ["  " + line for line in recipe.draw(result["seed"]).describe()]
        for d in result["differences"]:
            lines.append("  difference: %s\n    %s" % (d["kind"], d["detail"].replace("\n", "\n    ")))
        if result.get("messages"):
            lines.append("  the import said:\n    " + "\n    ".join(result["messages"]))
        lines.append("  again (from the source tree): " + command(result["seed"], options))
    return "\n".join(lines)


def one(options):
    tools = Tools(options)
    work = options.keep or tempfile.mkdtemp(prefix="drawn-%d-" % options.seed)
    if options.keep:
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
    try:
        result = check_seed(options.seed, tools, work)
    finally:
        if not options.keep:
            shutil.rmtree(work, ignore_errors=True)
    print(report(result, options))
    if options.keep:
        print("files kept in %s (series/: what the import read)" % work)
    return 1 if result["differences"] else 0


def _checked(arguments):
    seed, options = arguments
    work = tempfile.mkdtemp(prefix="drawn-%d-" % seed)
    try:
        return check_seed(seed, Tools(options), work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def many(seeds, options):
    """The seeds side by side on `--jobs` processes; the report's lines, then the summary."""
    out = open(options.report, "w") if options.report else None
    results = []
    with concurrent.futures.ProcessPoolExecutor(max_workers=options.jobs) as pool:
        for result in pool.map(_checked, [(seed, options) for seed in seeds]):
            results.append(result)
            if out:
                out.write(json.dumps(result) + "\n")
                out.flush()
            if result["differences"]:
                print(report(result, options), flush=True)
    if out:
        out.close()
    print(summary(results))
    return 1 if any(r["differences"] for r in results) else 0


def summary(results):
    seeds = [r["seed"] for r in results]
    differing = [r for r in results if r["differences"]]
    lines = ["", "%d series (seeds %s), %d differ, %d of them by a fault of the check; %.0f s of checking" % (
        len(results), _ranges(seeds), len(differing), sum(r["fault"] for r in results),
        sum(r["seconds"] for r in results))]
    kinds = collections.defaultdict(list)
    for r in differing:
        for kind in sorted({d["kind"] for d in r["differences"]}):
            kinds[kind].append(r["seed"])
    drawn = {r["seed"]: r["dimensions"] for r in results}
    for kind, found in sorted(kinds.items(), key=lambda item: -len(item[1])):
        lines.append("  %5d  %s\n         seeds %s" % (len(found), kind, _ranges(found, 20)))
        common = _common(found, drawn) if len(found) >= 3 else []
        if common:
            lines.append("         mostly " + ", ".join(common))
    return "\n".join(lines)


def _common(found, drawn):
    """The dimensions' values that most of the seeds `found` draw and most seeds do not: the shape."""
    shared = []
    for name, value in sorted({(n, v) for s in found for n, v in drawn[s].items() if v != "n/a"}, key=str):
        among = sum(drawn[s][name] == value for s in found) / len(found)
        overall = sum(d[name] == value for d in drawn.values()) / len(drawn)
        if among >= 0.8 and overall < 0.5:
            shared.append("%s %s (%d of %d)" % (name, value, round(among * len(found)), len(found)))
    return shared


def _ranges(seeds, most=None):
    seeds = sorted(seeds)
    shown = seeds if most is None else seeds[:most]
    text = ", ".join(str(s) for s in shown)
    if most is None and len(seeds) > 12 and seeds == list(range(seeds[0], seeds[-1] + 1)):
        text = "%d-%d" % (seeds[0], seeds[-1])
    return text + (", ... (%d in all)" % len(seeds) if len(shown) < len(seeds) else "")


def sample_seeds():
    with open(SAMPLE) as f:
        return [int(line.split("#")[0]) for line in f if line.split("#")[0].strip()]


def seed_range(text):
    seeds = []
    for part in text.split(","):
        low, _, high = part.partition("-")
        seeds += list(range(int(low), int(high or low) + 1))
    return seeds


def choose_sample(options):
    """Seeds, from the first on, each drawing a dimension's value that the ones before did not."""
    chosen, drawn = [], set()
    wanted = recipe.wanted()
    seed = options.first
    while drawn != wanted:
        new = recipe.coverage(recipe.draw(seed)) - drawn
        if new:
            chosen.append(seed)
            drawn |= new
        seed += 1
    print("\n".join(str(s) for s in chosen))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--import", dest="importer")
    parser.add_argument("--dump")
    parser.add_argument("--test-data")
    commands = parser.add_subparsers(dest="command", required=True)
    one_seed = commands.add_parser("seed")
    one_seed.add_argument("seed", type=int)
    one_seed.add_argument("--keep")
    long_run = commands.add_parser("run")
    long_run.add_argument("--seeds", type=seed_range, required=True)
    long_run.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    long_run.add_argument("--report")
    again = commands.add_parser("rerun")
    again.add_argument("report_file")
    again.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    again.add_argument("--report")
    coverage = commands.add_parser("coverage")
    coverage.add_argument("--sample", action="store_true", required=True)
    choose = commands.add_parser("choose-sample")
    choose.add_argument("--first", type=int, default=1)
    describe = commands.add_parser("describe")
    describe.add_argument("seed", type=int)
    options = parser.parse_args()

    if options.command == "seed":
        return one(options)
    if options.command == "run":
        return many(options.seeds, options)
    if options.command == "rerun":
        with open(options.report_file) as f:
            seeds = [r["seed"] for r in map(json.loads, f) if r["differences"]]
        return many(seeds, options)
    if options.command == "coverage":
        missing = recipe.uncovered(sample_seeds())
        for what in missing:
            print("the sample draws no series with %s" % (what,))
        return 1 if missing else 0
    if options.command == "choose-sample":
        return choose_sample(options)
    print("\n".join(recipe.draw(options.seed).describe()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
