"""The peers' reading of a series, which the import's project must match.

Stored values: each compressed file decoded by dcmtk (dcmdjpeg, dcmdjpls,
dcmdrle) or else GDCM (gdcmconv --raw; JPEG 2000 by GDCM alone) into
explicit VR little endian, read by pydicom (which reads the native syntaxes
itself), each cell cut to its Bits Stored and sign (PS3.5 8.1.1, PS3.3
C.7.6.3.1). Values: the standard's
rescale or Modality LUT (PS3.3 C.11.1), HU + 1024 as the program keeps
them (clamped to 0 .. 65535). Geometry: each frame's Image Plane (C.7.6.2,
C.7.6.16.2.1-3) read by pydicom, the frames placed on the finest line of
equal steps that holds every one of them within the precision their
positions are written in plus a scanner's jitter, missing places filled
between their neighbours (up to two slices in a row, counted on the step
beside the gap), as dcm2niix sees it: where
the series has no missing place, dcm2niix's own volume (its affine,
dimensions and values) must agree with this reading, else the check
itself is at fault."""
import dataclasses
import glob
import os
import shutil
import subprocess

import numpy
import pydicom
from pydicom.encaps import generate_pixel_data

import encode
import nifti

MOST_MISSING = 2
JITTER = 0.002


class PeerFault(Exception):
    """The peers cannot read what the generator wrote, or disagree: a fault of the check."""


@dataclasses.dataclass
class Frame:
    file: str
    index: int                # in its file
    position: numpy.ndarray   # Image Position (Patient)
    decimals: int             # of the position as written
    row: numpy.ndarray        # row and column cosines
    column: numpy.ndarray
    spacing: tuple            # between rows, between columns
    stored: numpy.ndarray     # rows x columns, as decoded
    hu: numpy.ndarray         # the standard's rescale of the stored values
    rescale: tuple            # (slope, intercept), or ("lut", descriptor) for a Modality LUT
    decoded: str = ""         # the file decoded into explicit VR little endian
    multi_frame: bool = False
    stacked: bool = False     # placed by its frame number and spacing, without a position of its own
    sign_within_cell: bool = False  # signed values of fewer bits than their cells

    @property
    def normal(self):
        return numpy.cross(self.row, self.column)

    @property
    def name(self):
        return os.path.basename(self.file)

    @property
    def label(self):
        """How reports name it: the file, and the frame (from 1) of a multi-frame file."""
        return "%s [quadro %d]" % (self.name, self.index + 1) if self.multi_frame else self.name


@dataclasses.dataclass
class Expectation:
    refused: bool = False
    refusal_names: tuple = ()     # the files a refusal must name (both sides of a gap)
    why: str = ""                 # what refuses it, for the report
    dimensions: tuple = ()        # x, y, z
    spacing: numpy.ndarray = None
    origin: numpy.ndarray = None  # centre of voxel 0, LPS
    values: numpy.ndarray = None  # z, y, x: HU + 1024, clamped
    tolerance: numpy.ndarray = None
    filled: numpy.ndarray = None  # z, y, x: True where no frame was read
    slice_axis: int = 2           # the LPS axis the planes are stacked along
    plane_names: list = None      # the file read at each plane along it, None where filled
    position_tolerance: float = 0
    frames: list = None


# Decoding --------------------------------------------------------------------------------------

# The peers' decoders of each compressed syntax, in the order they are tried; pydicom reads the native ones.
GDCM = ["gdcmconv", "--raw"]
DECODERS = {
    "1.2.840.10008.1.2.4.57": [["dcmdjpeg"], GDCM], "1.2.840.10008.1.2.4.70": [["dcmdjpeg"], GDCM],
    "1.2.840.10008.1.2.4.80": [["dcmdjpls"], GDCM], "1.2.840.10008.1.2.5": [["dcmdrle"], GDCM],
    "1.2.840.10008.1.2.4.90": [GDCM],
}
NATIVE = ("1.2.840.10008.1.2", "1.2.840.10008.1.2.1", "1.2.840.10008.1.2.1.99")


def _one_fragment_a_frame(path, target):
    """A copy of an encapsulated file whose frames each lie in one fragment, found by pydicom from the
    Basic Offset Table or the codestreams' end markers: GDCM's JPEG 2000 reading takes no other."""
    ds = pydicom.dcmread(path)
    count = int(getattr(ds, "NumberOfFrames", 1) or 1)
    frames = [b"".join(fragments) for fragments in generate_pixel_data(ds.PixelData, count)]
    encode.set_pixel_data(ds, [[frame] for frame in frames], "empty")
    ds.save_as(target, write_like_original=False)
    return target


def decoded(path, work):
    """The file in explicit VR little endian: decoded by dcmtk or GDCM, or written again by pydicom
    from a native syntax; raises PeerFault."""
    ds = pydicom.dcmread(path)
    syntax = ds.file_meta.TransferSyntaxUID
    if syntax == "1.2.840.10008.1.2.1":
        return path
    os.makedirs(work, exist_ok=True)
    target = os.path.join(work, "%d.dcm" % len(os.listdir(work)))
    if syntax in NATIVE:
        encode.save(target, ds, pydicom.uid.ExplicitVRLittleEndian)
        return target
    if syntax not in DECODERS:
        raise PeerFault("%s: no peer decodes transfer syntax %s" % (path, syntax))
    source = path
    if syntax == "1.2.840.10008.1.2.4.90":
        source = _one_fragment_a_frame(path, target + ".frames.dcm")
    said = []
    for decoder in DECODERS[syntax]:
        result = subprocess.run(decoder + [source, target], capture_output=True, timeout=120)
        if result.returncode == 0 and os.path.exists(target):
            return target
        said.append("%s: %s" % (decoder[0], (result.stderr or result.stdout).decode(errors="replace").strip()[:200]))
    raise PeerFault("%s: no peer decodes it (%s)" % (path, "; ".join(said)))


def stored_values(ds):
    """frames x rows x columns: each cell's Bits Stored bits ending at High Bit, signed when the
    Pixel Representation says so."""
    count = int(getattr(ds, "NumberOfFrames", 1) or 1)
    cells = numpy.frombuffer(ds.PixelData, dtype="<u2" if ds.BitsAllocated == 16 else "u1")
    cells = cells[:count * ds.Rows * ds.Columns].astype(numpy.int64).reshape(count, ds.Rows, ds.Columns)
    bits, shift = ds.BitsStored, ds.HighBit + 1 - ds.BitsStored
    values = (cells >> shift) & ((1 << bits) - 1)
    if ds.PixelRepresentation == 1:
        values = numpy.where(values >> (bits - 1), values - (1 << bits), values)
    return values


def modality(item, stored, signed):
    """The standard's Modality LUT transformation (PS3.3 C.11.1): the LUT where the item holds one,
    else the rescale; and what it was."""
    if "ModalityLUTSequence" in item:
        lut = item.ModalityLUTSequence[0]
        entries, first, bits = [int(v) for v in lut.LUTDescriptor]
        if signed and first > 32767:
            first -= 65536
        entries = entries or 65536
        data = lut.LUTData
        table = numpy.frombuffer(data, "<u2" if bits == 16 else "u1") if isinstance(data, bytes) else numpy.array(data)
        table = table[:entries].astype(numpy.float64)
        return table[numpy.clip(stored - first, 0, entries - 1)], ("lut", (entries, first, bits))
    slope, intercept = float(item.RescaleSlope), float(item.RescaleIntercept)
    return stored * slope + intercept, (slope, intercept)


def _decimals(position):
    texts = [getattr(v, "original_string", str(v)) for v in position]
    return max(len(t.split(".")[1]) if "." in t else 0 for t in texts)


def _group(ds, frame, sequence):
    """The item of functional group `sequence` for frame `frame`: its own, else the shared one."""
    per_frame = ds.get("PerFrameFunctionalGroupsSequence")
    if per_frame is not None and sequence in per_frame[frame]:
        return per_frame[frame][sequence].value[0]
    shared = ds.get("SharedFunctionalGroupsSequence")
    if shared is not None and sequence in shared[0]:
        return shared[0][sequence].value[0]
    return None


def frames_of(path, work, keep=None, named=None):
    """The frames of the file at `path` (those whose index `keep` holds, all when None), named by
    `named` (a copy's original path; default `path`)."""
    plain = decoded(path, work)
    path = named or path
    ds = pydicom.dcmread(plain)
    stored = stored_values(ds)
    signed = ds.PixelRepresentation == 1
    partial = signed and ds.BitsStored < ds.BitsAllocated
    frames = []
    if "PerFrameFunctionalGroupsSequence" not in ds:
        row, column = numpy.array(ds.ImageOrientationPatient[:3], float), numpy.array(ds.ImageOrientationPatient[3:], float)
        hu, rescale = modality(ds, stored[0], signed)
        frames.append(Frame(path, 0, numpy.array(ds.ImagePositionPatient, float), _decimals(ds.ImagePositionPatient),
                            row, column, tuple(float(v) for v in ds.PixelSpacing), stored[0], hu, rescale, plain,
                            sign_within_cell=partial))
        return frames
    stacked = _group(ds, 0, "PlanePositionSequence") is not None and \
        "PlanePositionSequence" not in ds.PerFrameFunctionalGroupsSequence[0]
    for k in range(stored.shape[0]):
        if keep is not None and k not in keep:
            continue
        orientation = _group(ds, k, "PlaneOrientationSequence").ImageOrientationPatient
        measures = _group(ds, k, "PixelMeasuresSequence")
        position = _group(ds, k, "PlanePositionSequence").ImagePositionPatient
        row, column = numpy.array(orientation[:3], float), numpy.array(orientation[3:], float)
        at = numpy.array(position, float)
        if stacked:
            # One position for all: the frames stacked along their normal by their spacing (drawn only
            # where the normal points along its axis, as dcm2niix stacks them).
            step = float(measures.get("SpacingBetweenSlices") or measures.SliceThickness)
            at = at + k * step * numpy.cross(row, column)
        hu, rescale = modality(_group(ds, k, "PixelValueTransformationSequence"), stored[k], signed)
        frames.append(Frame(path, k, at, _decimals(position), row, column,
                            tuple(float(v) for v in measures.PixelSpacing), stored[k], hu, rescale, plain,
                            multi_frame=True, stacked=stacked, sign_within_cell=partial))
    return frames


# Geometry -------------------------------------------------------------------------------------

def axis_of(vector):
    """The LPS axis a unit vector of an axis-aligned plane runs along, and its sense."""
    axis = int(numpy.argmax(numpy.abs(vector)))
    if abs(abs(vector[axis]) - 1) > 1e-6:
        raise PeerFault("the drawn planes are axis-aligned; %s is not" % vector)
    return axis, int(numpy.sign(vector[axis]))


def position_tolerance(frames, step):
    """How far from a line of equal steps a position may lie: its written precision plus a
    scanner's jitter, or 1 % of the step when that is more."""
    precision = 0.5 * 10.0 ** -min(f.decimals for f in frames)
    return max(precision + JITTER, 0.01 * step)


def places(distances):
    """Each distance's place on the finest line of equal steps that holds them all (sorted)."""
    gaps = numpy.diff(distances)
    counts = numpy.maximum(numpy.round(gaps / gaps.min()), 1).astype(int)
    return numpy.concatenate([[0], numpy.cumsum(counts)])


def missing_before(placed, k):
    """Slices missing between frames k - 1 and k, counted on the step beside the gap (the
    narrower of its neighbours'): a gap as wide as a neighbour is a stretch of coarser steps,
    so a file lost from a stretch of 0.5 mm steps among 0.25 mm ones is one slice missing."""
    width = placed[k] - placed[k - 1]
    before = placed[k - 1] - placed[k - 2] if k > 1 else None
    after = placed[k + 1] - placed[k] if k + 1 < len(placed) else None
    beside = [w for w in (before, after) if w is not None]
    if width in beside:
        return 0
    step = min(beside) if beside else 1
    return max(int(round(width / step)) - 1, 0)


def best_line(placed, distances):
    """The line of equal steps that places the distances best: the smallest largest deviation
    (a convex function of the step, minimised by ternary search); its step and that deviation."""
    spread = lambda step: numpy.ptp(distances - placed * step)
    low, high = (distances[-1] - distances[0]) / placed[-1] * numpy.array([0.9, 1.1])
    for _ in range(200):
        a, b = low + (high - low) / 3, high - (high - low) / 3
        low, high = (low, b) if spread(a) <= spread(b) else (a, high)
    step = (low + high) / 2
    return step, spread(step) / 2


def expect(frames):
    """What the project must hold for `frames`, or the refusal it must make."""
    expectation = Expectation(frames=frames)
    if len(frames) < 3:
        expectation.refused, expectation.why = True, "menos de 3 cortes"
        return expectation
    first = frames[0]
    normal = first.normal
    frames = sorted(frames, key=lambda f: float(f.position @ normal))
    distances = numpy.array([float(f.position @ normal) for f in frames])
    placed = places(distances)
    step, off = best_line(placed, distances)
    tolerance = position_tolerance(frames, step)
    if off > tolerance:
        raise PeerFault("positions %.4f mm off the best line of equal steps %.4f mm" % (off, step))
    for k in range(1, len(frames)):
        missing = missing_before(placed, k)
        if missing > MOST_MISSING:
            expectation.refused = True
            expectation.refusal_names = (frames[k - 1].name, frames[k].name)
            expectation.why = "%d cortes faltando entre %s e %s" % (missing, frames[k - 1].name, frames[k].name)
            return expectation
    expectation.position_tolerance = tolerance
    _place(expectation, frames, placed, step)
    return expectation


def _place(expectation, frames, placed, step):
    first = frames[0]
    rows, columns = first.hu.shape
    (ar, sr), (ac, sc), (an, sn) = axis_of(first.row), axis_of(first.column), axis_of(first.normal)
    dimensions = [0, 0, 0]
    spacing = numpy.zeros(3)
    dimensions[ar], dimensions[ac], dimensions[an] = columns, rows, int(placed[-1]) + 1
    spacing[ar], spacing[ac], spacing[an] = first.spacing[1], first.spacing[0], step
    # Voxel 0: the corner of the planes' voxels lowest along each axis.
    origin = first.position.copy()
    if sr < 0:
        origin[ar] -= (columns - 1) * spacing[ar]
    if sc < 0:
        origin[ac] -= (rows - 1) * spacing[ac]
    if sn < 0:
        origin[an] -= placed[-1] * step
    unclamped = numpy.full(dimensions[::-1], numpy.nan)
    tolerance = numpy.zeros(dimensions[::-1])
    read = numpy.zeros(dimensions[::-1], bool)
    j, i = numpy.mgrid[0:rows, 0:columns]
    for frame, place in zip(frames, placed):
        index = [None, None, None]
        index[ar] = i if sr > 0 else columns - 1 - i
        index[ac] = j if sc > 0 else rows - 1 - j
        index[an] = numpy.full_like(i, place if sn > 0 else placed[-1] - place)
        where = (index[2], index[1], index[0])
        unclamped[where] = frame.hu + 1024
        tolerance[where] = numpy.where(numpy.abs(frame.hu - numpy.round(frame.hu)) > 1e-9, 0.5, 0)
        read[where] = True
    values = numpy.clip(unclamped, 0, 65535)
    _fill(values, unclamped, tolerance, read, 2 - an)
    names = [None] * dimensions[an]
    for frame, place in zip(frames, placed):
        names[place if sn > 0 else placed[-1] - place] = frame.label
    expectation.slice_axis, expectation.plane_names = an, names
    expectation.dimensions, expectation.spacing, expectation.origin = tuple(dimensions), spacing, origin
    expectation.values, expectation.tolerance, expectation.filled = values, tolerance, ~read


def _fill(values, unclamped, tolerance, read, axis):
    """Missing planes along numpy axis `axis`: linear between the planes read on either side, within
    half a unit of the rounding, and of the neighbours' own where theirs are not whole; between the
    neighbours as the project keeps them (clamped) or as read (clamped after)."""
    planes, raw, slack = (numpy.moveaxis(a, axis, 0) for a in (values, unclamped, tolerance))
    have = [k for k in range(planes.shape[0]) if numpy.moveaxis(read, axis, 0)[k].all()]
    for low, high in zip(have, have[1:]):
        for k in range(low + 1, high):
            t = (k - low) / (high - low)
            kept = (1 - t) * planes[low] + t * planes[high]
            as_read = numpy.clip((1 - t) * raw[low] + t * raw[high], 0, 65535)
            planes[k] = (kept + as_read) / 2
            slack[k] = abs(kept - as_read) / 2 + 0.5 + numpy.maximum(slack[low], slack[high])


# dcm2niix, beside -----------------------------------------------------------------------------

def frames_in_order(frames):
    """Whether the frames of a multi-frame file lie in the order of their positions, either way."""
    order = [f.index for f in sorted(frames, key=lambda f: float(f.position @ f.normal))]
    return order == sorted(order) or order == sorted(order, reverse=True)


def witness(expectation, work):
    """dcm2niix's volume of the decoded files against the peers' reading, where it can judge it:
    None when it agrees, else what differs. It judges a series without missing places (it stacks
    the slices it finds) in at most one multi-frame file (it makes a 4D volume of several) whose
    frames lie in order (it starts a shuffled one a slice off); its affine takes the step between
    the first two slices, so that positions rounded where they are written move its far end (and
    their rounding may have it add an equalised copy, left aside), and
    between an enhanced image's frames their Slice Thickness; it reads signed values of fewer bits
    than their cells as unsigned."""
    files = sorted({f.decoded for f in expectation.frames})
    if expectation.refused or expectation.filled.any():
        return None
    if expectation.frames[0].multi_frame and (len(files) > 1 or not frames_in_order(expectation.frames)):
        return None
    folder, out = os.path.join(work, "dcm2niix-in"), os.path.join(work, "dcm2niix-out")
    os.makedirs(folder, exist_ok=True)
    os.makedirs(out, exist_ok=True)
    for k, path in enumerate(files):
        shutil.copy(path, os.path.join(folder, "%04d.dcm" % k))
    result = subprocess.run(["dcm2niix", "-z", "n", "-b", "n", "-f", "out", "-o", out, folder], capture_output=True,
                            timeout=120)
    # Where the steps vary past its own tolerance, finer than the precision positions are written
    # in, it adds an equalised copy (_Eq) beside the volume as stacked.
    volumes = [v for v in glob.glob(os.path.join(out, "*.nii")) if "_Eq" not in os.path.basename(v)]
    if result.returncode != 0 or len(volumes) != 1:
        return "dcm2niix wrote %d volumes (status %d): %s" % (len(volumes), result.returncode,
                                                             result.stdout.decode(errors="replace")[-300:])
    volume = nifti.read(volumes[0])
    # Its step between an enhanced image's frames is their Slice Thickness, not their positions'.
    positioned = expectation.frames[0].multi_frame and not expectation.frames[0].stacked
    said = volume.compare(expectation.dimensions, expectation.spacing, expectation.origin,
                          expectation.position_tolerance, expectation.slice_axis, not positioned)
    if said:
        return "dcm2niix: " + said
    frames = expectation.frames
    uniform = len({f.rescale for f in frames}) == 1 and frames[0].rescale[0] != "lut"
    if uniform and not frames[0].sign_within_cell:
        differing = volume.values_differing(expectation.values - 1024, expectation.values > 0)
        if differing:
            return "dcm2niix holds other values at %d voxels" % differing
    return None
