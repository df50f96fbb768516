"""The import run as a user runs it (QuorvantileImport <input> -o), its
project read back by the program's own reader (ProjectVolumeDump), held
against what the peers read (peer.py): the differences, each with its kind
(the shape the long run's summary counts) and what it saw."""
import dataclasses
import os
import re
import subprocess

import numpy

import choices
import peer
import series
import space
import words
from damage import found_decoding_only

TIMEOUT = 600


@dataclasses.dataclass
class Difference:
    kind: str
    detail: str


@dataclasses.dataclass
class Project:
    dimensions: tuple
    spacing: numpy.ndarray
    origin: numpy.ndarray
    voxels: numpy.ndarray  # z, y, x
    notes: str


@dataclasses.dataclass
class ImportRun:
    status: int
    errors: str
    project: Project = None
    listed: str = ""

    @property
    def written(self):
        return self.project is not None


def run_import(tools, input_path, work, core, listed):
    """QuorvantileImport on the input, on one core (`core`, of those this process may use), as a
    test process of CI has one; its project read back when it wrote one; with `listed`, what
    --list says of the input then."""
    project = os.path.join(work, "drawn.qlm")
    pin = lambda: os.sched_setaffinity(0, {core})
    try:
        result = subprocess.run([tools.importer, input_path, "-o", project], capture_output=True, timeout=TIMEOUT,
                                preexec_fn=pin)
    except subprocess.TimeoutExpired:
        return ImportRun(status=None, errors="(no end after %d s)" % TIMEOUT)
    run = ImportRun(status=result.returncode, errors=result.stderr.decode(errors="replace"))
    if result.returncode == 0 and os.path.exists(project):
        run.project = read_project(tools, project, os.path.join(work, "voxels.raw"))
        if listed:
            said = subprocess.run([tools.importer, "--list", input_path], capture_output=True, timeout=TIMEOUT,
                                  preexec_fn=pin)
            run.listed = said.stdout.decode(errors="replace")
    return run


def read_project(tools, project, voxels):
    result = subprocess.run([tools.dump, project, voxels], capture_output=True, check=True, timeout=TIMEOUT)
    lines = result.stdout.decode(errors="replace").split("\n")
    numbers = lambda line: [float(v) for v in line.split()[1:]]
    dimensions = tuple(int(v) for v in numbers(lines[0]))
    values = numpy.fromfile(voxels, dtype="<u2").reshape(dimensions[::-1]).astype(numpy.float64)
    return Project(dimensions=dimensions, spacing=numpy.array(numbers(lines[1])), origin=numpy.array(numbers(lines[2])),
                   voxels=values, notes="\n".join(lines[4:]))


def shape_of(message):
    """A refusal's words without its files and numbers, which group refusals of one shape."""
    first = message.strip().split("\n")[-1]
    first = re.sub(r"(/[^\s,;:()]+)+", "<arquivo>", first)
    first = re.sub(r"\b(IM\d{6}|im\d{6}|slice\d{3}\.dcm|enhanced\d\.dcm|OUT\d*)\b", "<arquivo>", first)
    return re.sub(r"\d+([.,]\d+)?", "<n>", first)[:160]


def names_said(run, names, what):
    """Each of `names` must be said on standard error, and in the notes of a project written, on a
    line of its own: not only as the file a gap left out. A line that names some and counts the
    rest ("e mais N") says them all."""
    differences = []
    on_error = words.counted_apart_from_gaps(run.errors, names)
    in_notes = words.counted_apart_from_gaps(run.project.notes, names) if run.written else set(names)
    for name in names:
        if name not in on_error:
            differences.append(Difference("%s not named" % what, "%s is not named on standard error" % name))
        elif name not in in_notes:
            differences.append(Difference("%s not named in the notes" % what, "%s is not in the project's notes" % name))
    return differences


def nothing_else_left_out(run, sound):
    """No sound file is said to be left out."""
    differences = []
    for text, where in ((run.errors, "on standard error"), (run.project.notes if run.written else "", "in the notes")):
        for name in sorted(words.said_left_out(text, sound)):
            differences.append(Difference("sound file said left out", "%s is said left out %s" % (name, where)))
    return differences


def compare(e, run):
    """The project against the expectation in physical space, and what the import said of it."""
    project = run.project
    resampled = e.resampled
    if resampled is None:
        # On the evenness boundary: either reading holds, the one the import says it took.
        resampled = words.resampled(run.errors)
    files = {}
    found = space.judge_resampled(e, project) if resampled else space.judge_read(e, project, files)
    differences = [Difference(f.kind, f.detail) for f in found]
    for text, where in ((run.errors, "on standard error"), (project.notes, "in the notes")):
        differences += said_of_geometry(e, text, where, resampled)
    return differences


def counted_filled(places):
    """The slices filled: every plane between two files read."""
    return sum(width - 1 for width in numpy.diff(places).tolist())


def said_of_geometry(e, text, where, resampled):
    """Whether the words say the resampling and the filled slices that happened, and no other."""
    differences = []
    if words.resampled(text) != resampled:
        differences.append(Difference("resampling said otherwise", "%s: the series was %sresampled, and it says %s" % (
            where, "" if resampled else "not ", "so" if words.resampled(text) else "nothing of it")))
    filled = words.filled_lines(text)
    counted = 0 if resampled else counted_filled(e.places)
    said = sum(count for _, count in filled)
    if said != counted:
        differences.append(Difference("filled slices said otherwise", "%s: %d slices said filled where %d were "
                                      "(missing files counted on the step beside their gap)" % (where, said, counted)))
    if resampled or not e.made:
        return differences
    spans = []
    for line, _ in filled:
        places = [p for f, p in zip(e.frames, e.places) if words.named(line, words.side_name(f))]
        if places:
            spans.append((min(places), max(places)))
    for low, high in zip(e.places, e.places[1:]):
        if high - low > 1 and not any(a <= low and high <= b for a, b in spans):
            differences.append(Difference("filled slices not named by their files", "%s: no line names the files "
                                          "around the %d slices filled between places %d and %d" % (
                                              where, high - low - 1, low, high)))
    return differences


def listed_spacing(run, recipe, expected, damage):
    """The voxel size --list gives the series (between columns, between rows, between slices, to
    3 decimals), against the project's along the axes they run along. The list reads no pixels:
    where a file is left out only as its pixels are decoded, its slice step is of every file, and
    the project's may be another within the precision positions are written in."""
    uid = series.uid(recipe.seed, "series")
    first = expected.frames[0]
    axes = [peer.axis_of(v)[0] for v in (first.row, first.column, first.normal)]
    if found_decoding_only(damage.kind, recipe["syntax"]):
        axes = axes[:2]
    for line in run.listed.split("\n"):
        fields = line.split("\t")
        if len(fields) > 6 and fields[0].split(":")[0] == uid:
            listed = [float(v.replace(",", ".")) for v in re.findall(r"[\d][\d.,]*", fields[6])]
            if len(listed) != 3 or (abs(numpy.array(listed[:len(axes)]) - run.project.spacing[axes]) >
                                    0.0005 + 1e-6).any():
                return [Difference("list gives another voxel size", "--list says %s where the project has %s" %
                                   (fields[6], _mm(run.project.spacing[axes])))]
    return []


def _mm(values):
    return "(%s)" % ", ".join("%.4f" % v for v in values)


def judge(recipe, expectations, run, damage, named_files, sound_names):
    """The differences of the run from what the peers expect. `expectations`: the peers' reading
    without the damaged file or frame (the first), and with it read whole where the peers read it
    whole, or by the rescale beside a LUT; `damage`: what was damaged (damage.Done); `named_files`:
    (files, what they are) that the import must name; `sound_names`: the files no damage touched."""
    damaged_names = damage.names
    if run.status is None:
        return [Difference("import hung", run.errors)]
    if run.status < 0 or run.status > 2:
        return [Difference("import crashed", "exit status %s: %s" % (run.status, run.errors[-300:]))]
    expected = expectations[0]
    differences = nothing_else_left_out(run, sound_names) + unread_said(run, damage)
    if not run.written:
        # The file read whole may leave a gap the other reading fills (a file beside a wide gap).
        return differences + _refused(next((e for e in expectations if e.refused), expected), run, damage)
    if all(e.refused for e in expectations):
        return differences + [Difference("written where the peers refuse", expected.why)]
    candidates = [(e, compare(e, run)) for e in expectations if not e.refused]
    matching = [e for e, found in candidates if not found]
    differences += [] if matching else candidates[0][1]
    # Where the file read whole gives the same volume as its place filled (a slice of air), the
    # import may have read it whole, saying nothing.
    read_whole = any(e is not expected for e in matching)
    if not read_whole or damage.named_whole:
        differences += names_said(run, damaged_names, damage.what)
    for names, what in named_files:
        differences += names_said(run, names, what)
    if not differences and run.listed and matching[0].resampled is False:
        differences += listed_spacing(run, recipe, matching[0], damage)
    return differences


def unread_said(run, damage):
    """A file of pixels no library reads is named with its pixels' kind or its transfer syntax, and
    never as a damaged one."""
    if damage.unread is None:
        return []
    differences = []
    for name in damage.names:
        said = words.sentences_naming(run.errors, name)
        if any("danificad" in sentence for sentence in said):
            differences.append(Difference("file of pixels no library reads said damaged", "%s: %s" % (
                name, " ".join(s for s in said if "danificad" in s))))
        elif said and not any(re.search(damage.unread, sentence) for sentence in said):
            differences.append(Difference("file of pixels no library reads named without why",
                                          "%s is named without /%s/: %s" % (name, damage.unread, " ".join(said))))
    return differences


def _refused(expected, run, damage):
    said, damaged_names = run.errors, damage.names
    if expected.refused:
        # A file whose header puts it in another series is no file of this one: a refusal for too few
        # files names those of the series.
        names = expected.refusal_names or (damaged_names if damage.kind != "series-uid-changed" else ())
        missing = [n for n in names if not words.named(said, n)]
        # A file damaged where it is decoded may still stand at a side of the gap that refuses the
        # series, in its neighbour's place.
        if len(missing) <= len(damaged_names) and all(words.named(said, n) for n in damaged_names):
            missing = []
        return [Difference("refusal does not name the files", "%s: %s not named in: %s" %
                           (expected.why, ", ".join(missing), shape_of(said)))] if missing else []
    if not damaged_names:
        return [Difference("sound series refused: " + shape_of(said), said.strip()[-400:])]
    # An image of another size is left out of a series only where its slices are a tenth of the
    # series' at most (the README's rule); more, the series is refused naming the slices of the
    # size fewer of them have: the others, where the damaged file holds most of the slices.
    other_size, rest = damage.lost_slices or 1, len(expected.frames)
    past_a_tenth = damage.kind == "rows-one" and choices.odd_ones_refuse(other_size, rest + other_size)
    if past_a_tenth and other_size > rest:
        return []
    if not all(words.named(said, n) for n in damaged_names):
        return [Difference("damaged file not named in the refusal", shape_of(said))]
    if past_a_tenth:
        return []
    left_out = ", ".join(damaged_names) + ("" if damage.frame is None else " [quadro %d]" % (damage.frame + 1))
    return [Difference("damaged file refuses the whole series: " + shape_of(said),
                       "leaving %s out leaves a volume the peers read; %s" % (left_out, said.strip()[-300:]))]
