"""The project judged in physical space. Each file the peers read is found
in the project at its own plane (its Image Position and Orientation against
the project's origin, spacing and axes) and must hold its pixels there; each
voxel the import made (a filled plane, a resampled volume) is held against
an independent resampling of the files: linear along their normal between
the two files around it, bilinear in each file's plane. What the series
must give (read as it is, resampled or refused) follows from the drawn
places of its files and the project's choices (choices.py)."""
import dataclasses
import functools
import math

import numpy

import choices

# Voxels made by the import agree with the independent resampling within its rounding to a whole
# value (plus the files' own where their values are not whole) and this much of float arithmetic;
# a resampled voxel's place, kept in single precision, moves it by up to this part of the range of
# the pixels around it, in its files' planes and between them.
ARITHMETIC = 0.01
PLACE_PRECISION = 2e-4
# A file's plane lies along the project's axes when its cosines are within this of them.
ALIGNED = 1e-6


@dataclasses.dataclass
class Expectation:
    frames: list                  # the peers' frames, sorted along their normal
    places: list = None           # each frame's drawn place, from the first frame's
    refused: bool = False
    refusal_names: tuple = ()     # the files a refusal must name (both sides of a gap)
    why: str = ""
    straight: bool = True         # axis-aligned planes stacked along their normal
    deviation: float = 0          # of the positions from the line of equal steps nearest them
    tolerance: float = 0          # the evenness tolerance (choices.py)

    @property
    def even(self):
        """True, False, or None where the positions lie on the evenness boundary (either reading holds)."""
        if abs(self.deviation - self.tolerance) <= 1e-6:
            return None
        return self.deviation < self.tolerance

    @property
    def resampled(self):
        """Whether the import must resample: True, False, or None where either holds."""
        if not self.straight:
            return True
        return None if self.even is None else not self.even

    @property
    def made(self):
        """The planes between the files that no file holds, as the drawn places count them."""
        return self.places[-1] - self.places[0] + 1 - len(self.places)


def distances(frames):
    normal = frames[0].normal
    return numpy.array([float(f.position @ normal) for f in frames])


def deviation(along, places):
    """How far the farthest position lies from the line of equal steps nearest them all (a convex
    function of the step, minimised by golden-section search)."""
    places = numpy.asarray(places, float)
    spread = lambda step: numpy.ptp(along - places * step) / 2
    mean = (along[-1] - along[0]) / max(places[-1] - places[0], 1)
    low, high = 0.5 * mean, 1.5 * mean
    ratio = (5 ** 0.5 - 1) / 2
    for _ in range(120):
        a, b = high - ratio * (high - low), low + ratio * (high - low)
        low, high = (low, b) if spread(a) <= spread(b) else (a, high)
    return spread((low + high) / 2)


def refused_beside(frames, planned):
    """Where a file found damaged only as it is decoded is placed with the others first (its position
    sound, at the drawn places `planned`): the refusal of a gap too wide between two sound frames on
    the grid it stands on, else None."""
    frames = sorted(frames, key=lambda f: f.place)
    if not frames or not planned:
        return None
    placed = sorted([(f.place, f) for f in frames] + [(p, None) for p in planned], key=lambda pair: pair[0])
    widths = numpy.diff([p for p, _ in placed]).tolist()
    for k in range(len(widths)):
        below, above = placed[k][1], placed[k + 1][1]
        missing = choices.missing_in_gap(widths, k)
        if below and above and missing > choices.MOST_FILLED:
            return Expectation(frames=frames, refused=True, refusal_names=(below.name, above.name),
                               why="%d cortes faltando entre %s e %s, ao lado de um arquivo danificado" % (
                                   missing, below.name, above.name))
    return None


def expect(frames, step):
    """What the frames (each with its drawn `place`) must give: refused, or read as they are or
    resampled."""
    if len(frames) < choices.FEWEST_SLICES:
        return Expectation(frames=frames, refused=True, why="menos de %d cortes" % choices.FEWEST_SLICES)
    frames = sorted(frames, key=lambda f: f.place)
    places = [f.place - frames[0].place for f in frames]
    # The finest step the files show: a whole multiple of the drawn one where a file lost from
    # between them leaves no two a drawn step apart (the files alone cannot tell the drawn step).
    shown = functools.reduce(math.gcd, numpy.diff(places).tolist(), 0) or 1
    places, step = [p // shown for p in places], step * shown
    e = Expectation(frames=frames, places=places)
    widths = numpy.diff(places).tolist()
    for k in range(len(widths)):
        missing = choices.missing_in_gap(widths, k)
        if missing > choices.MOST_FILLED:
            e.refused, e.refusal_names = True, (frames[k].name, frames[k + 1].name)
            e.why = "%d cortes faltando entre %s e %s" % (missing, frames[k].name, frames[k + 1].name)
            return e
    along = distances(frames)
    e.deviation = deviation(along, places)
    e.tolerance = choices.evenness_tolerance(min(f.decimals for f in frames), step)
    first, last = frames[0], frames[-1]
    drift = (last.position - first.position) - (along[-1] - along[0]) * first.normal
    aligned = all(numpy.sort(numpy.abs(v))[:2].max() <= ALIGNED for v in (first.row, first.column))
    e.straight = aligned and numpy.linalg.norm(drift) <= 0.5 * 10.0 ** -first.decimals * 3 + 1e-6
    return e


# The files in the project ---------------------------------------------------------------------

def pixel_points(frame):
    """The LPS point of each of the frame's pixels: 3 x rows x columns."""
    rows, columns = frame.hu.shape
    j, i = numpy.mgrid[0:rows, 0:columns]
    return (frame.position[:, None, None] + frame.row[:, None, None] * (i * frame.spacing[1]) +
            frame.column[:, None, None] * (j * frame.spacing[0]))


def kept_values(frame):
    """The frame's values as the project keeps them (HU + 1024, clamped), and how far the rounding
    of values that are not whole, and the decoding's leeway (peer.leeway), may move them."""
    values = frame.hu + 1024
    rounding = numpy.where(numpy.abs(values - numpy.round(values)) > 1e-9, 0.5, 0)
    # A neighbouring stored value, its rescale rounded.
    return numpy.clip(values, 0, 65535), (numpy.maximum(rounding, 0.5) + frame.leeway) if frame.leeway else rounding


def indices(project, points):
    """The project's continuous voxel indices (x, y, z) of LPS points."""
    return (points - project.origin[:, None, None]) / project.spacing[:, None, None]


@dataclasses.dataclass
class Finding:
    kind: str
    detail: str


def judge_read(e, project, files):
    """A series read as it is: each file at the plane nearest its position, that plane within the
    evenness tolerance of it, holding its pixels; the planes between the files made by linear
    interpolation along the normal. The planes holding a file (their numpy z, y, x slices) go into
    `files` (file label -> index along the slice axis)."""
    found, axis = [], int(numpy.argmax(numpy.abs(e.frames[0].normal)))
    precision = 0.5 * 10.0 ** -min(f.decimals for f in e.frames)
    shape = numpy.array(project.dimensions)
    where = {}
    for frame in e.frames:
        at = indices(project, pixel_points(frame))
        whole = numpy.round(at)
        off = numpy.abs(at - whole) * project.spacing[:, None, None]
        across = [a for a in range(3) if a != axis]
        if (off[across] > precision + 1e-4).any() or (off[axis] > e.tolerance + 1e-6).any():
            found.append(Finding("file off the project's planes",
                                 "%s lies %.4f mm from the project's nearest plane (%.4f mm across), read as even "
                                 "within %.4f mm" % (frame.label, off[axis].max(), off[across].max(), e.tolerance)))
            continue
        whole = whole.astype(int)
        if (whole < 0).any() or (whole >= shape[:, None, None]).any():
            found.append(Finding("file outside the project", "%s lies at voxels %s..%s of a project of %s" % (
                frame.label, whole.reshape(3, -1).min(1).tolist(), whole.reshape(3, -1).max(1).tolist(),
                list(project.dimensions))))
            continue
        where[frame.label] = (frame, (whole[2], whole[1], whole[0]), int(whole[axis, 0, 0]))
    if found:
        return found
    for label, (frame, at, _) in where.items():
        values, slack = kept_values(frame)
        bad = numpy.abs(project.voxels[at] - values) > slack + 1e-6
        if bad.any():
            worst = numpy.unravel_index(numpy.argmax(numpy.where(bad, abs(project.voxels[at] - values), 0)), bad.shape)
            found.append(Finding("voxels differ where slices were read", "%s at its plane: %d of %d pixels differ; "
                                 "worst at row %d, column %d: the project holds %d, the file %.1f" % (
                                     label, bad.sum(), bad.size, worst[0], worst[1],
                                     project.voxels[at][worst], values[worst])))
    planes = {plane: frame for frame, _, plane in where.values()}
    files.update({label: plane for label, (_, _, plane) in where.items()})
    count = int(shape[axis])
    if count != e.places[-1] + 1:
        found.append(Finding("planes other than the files' steps", "the project has %d planes along the slices where "
                             "its files lie on %d steps" % (count, e.places[-1] + 1)))
        return found
    return found + _judge_made(project, axis, planes, count)


def _judge_made(project, axis, planes, count):
    """Each plane no file holds: between the files on either side, linear in their distances."""
    found = []
    held = sorted(planes)
    voxels = numpy.moveaxis(project.voxels, 2 - axis, 0)
    for k in range(count):
        if k in planes:
            continue
        below, above = [p for p in held if p < k], [p for p in held if p > k]
        if not below or not above:
            found.append(Finding("plane beyond the files", "plane %d of %d holds no file and lies beyond them" %
                                 (k, count)))
            continue
        low, high = planes[below[-1]], planes[above[0]]
        z = project.origin[axis] + k * project.spacing[axis]
        # Along the project's axis: the files' own distances, not their planes'.
        z_low, z_high = float(low.position[axis]), float(high.position[axis])
        t = (z - z_low) / (z_high - z_low)
        t_planes = (k - below[-1]) / (above[0] - below[-1])
        expected, slack = _line(low, high, t, t_planes, axis, voxels[below[-1]], voxels[above[0]])
        bad = numpy.abs(voxels[k] - expected) > slack
        if bad.any():
            found.append(Finding("voxels differ where slices were filled",
                                 "plane %d, between %s and %s: %d of %d voxels differ, by up to %.1f" % (
                                     k, low.label, high.label, bad.sum(), bad.size,
                                     numpy.abs(voxels[k] - expected)[bad].max())))
    return found


def _line(low, high, t, t_planes, axis, kept_low, kept_high):
    """The value between two files at `t` of the way, as the project's planes hold them (row, column
    order of the project's slice), and how far it may lie: half a unit of rounding, the files' own
    rounding, and what their distance from their planes moves `t`. Values past the project's range
    are clamped before or after the line."""
    raw_low, raw_high = low.hu + 1024, high.hu + 1024
    # The project's planes hold the files in its axes' order: take the files' values from there.
    kept = (1 - t) * kept_low + t * kept_high
    moved = abs(t - t_planes) * numpy.abs(kept_high - kept_low)
    rounding = 0.5 + 0.5 * max(float((numpy.abs(raw_low - numpy.round(raw_low)) > 1e-9).any()),
                               float((numpy.abs(raw_high - numpy.round(raw_high)) > 1e-9).any()))
    clamped = 0 if ((raw_low >= 0) & (raw_high >= 0)).all() and ((raw_low <= 65535) & (raw_high <= 65535)).all() \
        else numpy.abs(kept_high - kept_low).max()
    return kept, rounding + moved + clamped + ARITHMETIC


# Resampled ------------------------------------------------------------------------------------

def judge_resampled(e, project):
    """A resampled series: every voxel centre within the files' stack against the independent
    resampling of the files; every file within the project's box."""
    found = []
    # The grid runs from the files' nearest corner by whole voxels: it may stop short of their far
    # side by less than one.
    low = project.origin - 1e-3
    high = project.origin + numpy.array(project.dimensions) * project.spacing + 1e-3
    for frame in (e.frames[0], e.frames[-1]):
        points = pixel_points(frame).reshape(3, -1)
        if ((points < low[:, None]) | (points > high[:, None])).any():
            found.append(Finding("project does not hold the files", "%s lies outside the project's box %s..%s" % (
                frame.label, numpy.round(low, 3).tolist(), numpy.round(high, 3).tolist())))
    if found:
        return found
    z, y, x = numpy.meshgrid(*[numpy.arange(n) for n in project.dimensions[::-1]], indexing="ij")
    points = project.origin[:, None] + numpy.stack([x.ravel(), y.ravel(), z.ravel()]) * project.spacing[:, None]
    expected, slack, inside = resample(e.frames, points)
    held = project.voxels.ravel()[inside]
    bad = numpy.abs(held - expected) > slack + ARITHMETIC
    if bad.any():
        worst = numpy.argmax(numpy.where(bad, numpy.abs(held - expected), 0))
        found.append(Finding("voxels differ where the series was resampled",
                             "%d of %d voxels within the files differ from their linear resampling, by %.1f on "
                             "average, up to %.1f (the project %d, the files %.1f)" % (
                                 bad.sum(), inside.sum(), numpy.abs(held - expected)[bad].mean(),
                                 numpy.abs(held - expected)[worst], held[worst], expected[worst])))
    return found


def resample(frames, points):
    """The files' values at LPS points (3 x n): linear along the normal between the two files
    around each point, bilinear in each file's plane where the point falls along the normal.
    Returns the values and their slack (half a unit, plus the files' own rounding) of the points
    well within the stack, and which those are."""
    normal = frames[0].normal
    along = distances(frames)
    d = normal @ points
    margin = 1e-2 * numpy.min(numpy.diff(along))
    inside = (d >= along[0] + margin) & (d <= along[-1] - margin)
    k = numpy.clip(numpy.searchsorted(along, d, side="right") - 1, 0, len(frames) - 2)
    t = (d - along[k]) / (along[k + 1] - along[k])
    sides, slack = numpy.zeros((2,) + d.shape), numpy.full(d.shape, 0.5)
    for side in (0, 1):
        for n in numpy.unique(k[inside]):
            pick = inside & (k == n)
            value, own, spread, within = _bilinear(frames[n + side], points[:, pick])
            sides[side, pick] = value
            slack[pick] = numpy.maximum(slack[pick], 0.5 + own + PLACE_PRECISION * spread)
            inside[numpy.flatnonzero(pick)[~within]] = False
    values = (1 - t) * sides[0] + t * sides[1]
    slack += PLACE_PRECISION * numpy.abs(sides[1] - sides[0])
    return values[inside], slack[inside], inside


def _bilinear(frame, points):
    """The frame's kept values at points projected onto its plane; their rounding; the range of the
    pixels around each; which points fall well within its pixels."""
    kept, own = kept_values(frame)
    rows, columns = kept.shape
    offset = points - frame.position[:, None]
    u, v = frame.row @ offset / frame.spacing[1], frame.column @ offset / frame.spacing[0]
    within = (u >= 1e-2) & (v >= 1e-2) & (u <= columns - 1 - 1e-2) & (v <= rows - 1 - 1e-2)
    u, v = numpy.clip(u, 0, columns - 1), numpy.clip(v, 0, rows - 1)
    i, j = numpy.minimum(u.astype(int), max(columns - 2, 0)), numpy.minimum(v.astype(int), max(rows - 2, 0))
    fu, fv = u - i, v - j
    corners = numpy.stack([kept[j, i], kept[j, i + 1], kept[j + 1, i], kept[j + 1, i + 1]])
    value = (1 - fv) * ((1 - fu) * corners[0] + fu * corners[1]) + fv * ((1 - fu) * corners[2] + fu * corners[3])
    return value, own.max(), numpy.ptp(corners, axis=0), within
