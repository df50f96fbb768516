#!/usr/bin/python3
"""The mutation run of the differential check: plants each fault of FAULTS
in the import's source, one at a time, builds QuorvantileImport in a build
folder of its own, runs the check on the CI sample (sample-seeds.txt) and
reports which seeds caught it. The source is restored after each fault,
whatever happens; a patch whose anchor no longer matches stops the run.

  mutate.py [--build build-mutate] [--jobs 3] [--only <n>,...] [--seeds <a>-<b>,...] [--enough <n>] [--list]

The build folder is configured from this source tree where it does not
exist yet (the release build's options); the CI tree's build/ is left alone.
"""
import argparse
import concurrent.futures
import os
import signal
import subprocess
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))

import check  # noqa: E402

DECODER, GEOMETRY, RESAMPLER = "dicom/QlmDicomPixelDecoder.cpp", "dicom/QlmDicomGeometry.cpp", "dicom/QlmDicomResampler.cpp"
READER, HEADER, FRAGMENTS = "dicom/QlmDicomVolumeReader.cpp", "dicom/QlmDicomFileHeader.cpp", "dicom/QlmDicomFragments.cpp"
NOTES = "importer/QlmSeriesText.cpp"
RANGE_WRITE = ("notes[t] = mapper.Write(buffer.get() + (targets[t].FrameIndex - first->FrameIndex) * frameBytes, rows, "
               "columns,\n                            %s, clamped);")
WHOLE_WRITE = ("outcome.Notes[t] = mapper.Write(buffer.get() + targets[t].FrameIndex * frameBytes, rows, columns, %s,\n"
               "                                    outcome.Values);")
# Each target's rescale negated where the file is in implicit VR little endian.
NEGATED = ("    QlmDicomPixelDecoder::Target target = targets[t];\n"
           "    if (syntax == gdcm::TransferSyntax::ImplicitVRLittleEndian) {\n"
           "      target.Slope = -target.Slope;\n      target.Intercept = -target.Intercept;\n    }\n")

# (name, [(file, anchor, replacement), ...]): each anchor must occur exactly once.
FAULTS = [
    ("rescale sign negated for implicit VR little endian (multi-frame files)", [(DECODER,
        "  for (size_t t = 0; t < targets.size(); ++t)\n    " + RANGE_WRITE % "targets[t]",
        "  for (size_t t = 0; t < targets.size(); ++t) {\n" + NEGATED + "    " + RANGE_WRITE % "target" + "\n  }")]),
    ("rescale sign negated for implicit VR little endian (single-frame files)", [(DECODER,
        "  for (size_t t = 0; t < targets.size(); ++t)\n    " + WHOLE_WRITE % "targets[t]",
        "  for (size_t t = 0; t < targets.size(); ++t) {\n" + NEGATED + "    " + WHOLE_WRITE % "target" + "\n  }")]),
    ("slices reversed where instance numbers descend", [(READER,
        "  QlmDicomGeometry::Sort(frames);\n  const int count = static_cast<int>(frames.size());",
        "  QlmDicomGeometry::Sort(frames);\n"
        "  if (frames.size() > 2 && frames.front().Instance > frames.back().Instance)\n"
        "    std::reverse(frames.begin(), frames.end());\n"
        "  const int count = static_cast<int>(frames.size());")]),
    ("step taken from Slice Thickness", [(HEADER,
        "const bool useBetween = between && *between != 0;", "const bool useBetween = false && between;")]),
    ("a frame's fragments joined out of order", [(FRAGMENTS,
        "    for (size_t k : indices)\n      if (const gdcm::ByteValue* value = fragments.GetFragment(k).GetByteValue())",
        "    for (size_t n = indices.size(); n-- > 0;)\n"
        "      if (const gdcm::ByteValue* value = fragments.GetFragment(indices[n]).GetByteValue())")]),
    ("MONOCHROME1 values inverted", [
        (DECODER, "    this->Signed = format.GetPixelRepresentation() == 1;\n",
         "    this->Signed = format.GetPixelRepresentation() == 1;\n"
         "    if (ds.FindDataElement(gdcm::Tag(0x0028, 0x0004)))\n"
         "      if (const gdcm::ByteValue* pi = ds.GetDataElement(gdcm::Tag(0x0028, 0x0004)).GetByteValue())\n"
         "        this->Inverted = std::string(pi->GetPointer(), pi->GetLength()).rfind(\"MONOCHROME1\", 0) == 0;\n"),
        (DECODER, "  bool Signed = false;\n  bool Padding = false;", "  bool Signed = false;\n  bool Inverted = false;\n  bool Padding = false;"),
        (DECODER, "        word = (word >> this->Shift) & mask;\n",
         "        word = (word >> this->Shift) & mask;\n        if (this->Inverted) word = mask - word;\n")]),
    ("12-bit values not sign-extended", [(DECODER,
        "const int stored = this->Signed && (word & sign)", "const int stored = this->Signed && this->Bits == 16 && (word & sign)")]),
    ("the last slice dropped", [(READER,
        "return std::vector<QlmDicomFrame>(frames.begin() + this->First, frames.begin() + last + 1);",
        "return std::vector<QlmDicomFrame>(frames.begin() + this->First, frames.begin() + last + (count > 3 ? 0 : 1));")]),
    ("the gap filler off by one", [(RESAMPLER,
        "for (int place = places[k - 1] + 1; place < places[k]; ++place) {",
        "for (int place = places[k - 1] + 1; place + 1 < places[k]; ++place) {")]),
    ("the Modality LUT applied twice", [(DECODER,
        "(lut ? this->Lut.Map(stored) :", "(lut ? this->Lut.Map(this->Lut.Map(stored)) :")]),
    ("a damaged file's name left out of the notes", [(NOTES,
        '  for (const std::string& left : series.LeftOut) lines.push_back("Leitura: " + left);',
        "  for (std::string left : series.LeftOut) {\n"
        "    if (const size_t a = left.find('/'); a != std::string::npos) left.erase(a, left.find(' ', a) - a);\n"
        '    lines.push_back("Leitura: " + left);\n  }')]),
    ("a gap filled without a word", [(GEOMETRY,
        "    this->Warnings.push_back(this->Interval(frames, k, jumps[j].Beside * step) +",
        "    if (!ending.empty()) this->Warnings.push_back(this->Interval(frames, k, jumps[j].Beside * step) +")]),
    ("a damaged file's line dropped from the notes, the gap line still naming it", [(NOTES,
        '  for (const std::string& warning : volume.Warnings) lines.push_back("Leitura: " + warning);',
        "  for (const std::string& warning : volume.Warnings)\n"
        '    if (warning.find("danificad") == std::string::npos) lines.push_back("Leitura: " + warning);')]),
    ("the evenness tolerance 25 times wider", [(GEOMETRY,
        "plan.Tolerance = std::min(std::max(UnevenFraction * plan.Fit.Step, precision), plan.Fit.Step / 4);",
        "plan.Tolerance = 25 * std::min(std::max(UnevenFraction * plan.Fit.Step, precision), plan.Fit.Step / 4);")]),
    ("the resampler's weights swapped", [(RESAMPLER,
        "std::nearbyint((1 - t) * low + t * high)", "std::nearbyint(t * low + (1 - t) * high)")]),
]


class Planted:
    """One fault's patches in the source, undone on leaving, whatever happens."""

    def __init__(self, patches):
        self.patches, self.kept = patches, {}

    def __enter__(self):
        try:
            for path, anchor, replacement in self.patches:
                full = os.path.join(SOURCE, path)
                current = open(full).read()
                self.kept.setdefault(full, current)
                if current.count(anchor) != 1:
                    raise SystemExit("mutate.py: the anchor no longer matches %s once (%d times):\n%s" %
                                     (path, current.count(anchor), anchor))
                with open(full, "w") as f:
                    f.write(current.replace(anchor, replacement))
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *_):
        for full, text in self.kept.items():
            with open(full, "w") as f:
                f.write(text)


def build(folder):
    if not os.path.exists(os.path.join(folder, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", SOURCE, "-B", folder, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG", "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG", "-DQLM_BUILD_BENCH=OFF", "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache",
                        "-DCMAKE_C_COMPILER_LAUNCHER=ccache"], check=True, capture_output=True)
    result = subprocess.run(["cmake", "--build", folder, "-j", "3", "--target", "QuorvantileImport", "ProjectVolumeDump"],
                            capture_output=True)
    return result.returncode == 0, result.stdout.decode(errors="replace")[-1500:]


def caught_by(folder, seeds, jobs, enough=0):
    """The seeds whose check differs with the import built in `folder`, with their kinds of
    difference; with `enough`, once that many seeds caught it, the others are not begun."""
    tools = argparse.Namespace(importer=os.path.join(folder, "importer", "QuorvantileImport"),
                               dump=os.path.join(folder, "tests", "importer", "ProjectVolumeDump"), test_data=None)
    found = {}
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        runs = [pool.submit(check._checked, (seed, tools)) for seed in seeds]
        for run in concurrent.futures.as_completed(runs):
            if run.cancelled():
                continue
            result = run.result()
            if result["differences"]:
                found[result["seed"]] = sorted({d["kind"] for d in result["differences"]})
            if enough and len(found) >= enough:
                for waiting in runs:
                    waiting.cancel()
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(SOURCE, "build-mutate"))
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--only", help="faults by their number in the list (from 1), apart by commas")
    parser.add_argument("--seeds", type=check.seed_range, help="default: the CI sample")
    parser.add_argument("--enough", type=int, default=0,
                        help="stop a fault once this many seeds caught it (default: run them all)")
    parser.add_argument("--skip-baseline", action="store_true",
                        help="do not first run the seeds on the import as it is (they were just seen to pass)")
    parser.add_argument("--list", action="store_true")
    options = parser.parse_args()
    if options.list:
        print("\n".join("%2d  %s" % (n, name) for n, (name, _) in enumerate(FAULTS, 1)))
        return 0
    seeds = options.seeds or check.sample_seeds()
    chosen = [int(n) for n in options.only.split(",")] if options.only else range(1, len(FAULTS) + 1)
    missed = 0
    # Stopped from outside, the run still restores the source.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("mutate.py: stopped"))
    ok, said = build(options.build)
    if not ok or (not options.skip_baseline and caught_by(options.build, seeds, options.jobs)):
        raise SystemExit("mutate.py: the import as it is does not build or differs on the seeds:\n" + said)
    try:
        for n in chosen:
            name, patches = FAULTS[n - 1]
            with Planted(patches):
                ok, said = build(options.build)
                found = caught_by(options.build, seeds, options.jobs, options.enough) if ok else None
            if found is None:
                print("%2d  %s: DOES NOT BUILD\n%s" % (n, name, said), flush=True)
                missed += 1
                continue
            missed += not found
            caught = ", ".join("%d (%s)" % (seed, "; ".join(kinds)) for seed, kinds in sorted(found.items()))
            print("%2d  %s: %s" % (n, name, ("caught by %d seeds: %s" % (len(found), caught)) if found else "NOT CAUGHT"),
                  flush=True)
    finally:
        build(options.build)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
