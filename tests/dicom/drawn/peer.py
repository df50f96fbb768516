"""The peers' reading of a series' files, which the import's project must hold.

Stored values: each compressed file decoded by dcmtk (dcmdjpeg, dcmdjpls,
dcmdrle) or else GDCM (gdcmconv --raw; JPEG 2000 by GDCM alone; HTJ2K by
OpenJPH's ojph_expand, frame by frame) into explicit VR little endian, read by pydicom (which reads the native syntaxes
itself), each cell cut to its Bits Stored and sign (PS3.5 8.1.1, PS3.3
C.7.6.3.1). Values: the standard's
rescale or Modality LUT (PS3.3 C.11.1), HU + 1024 as the program keeps
them (clamped to 0 .. 65535). Geometry: each frame's Image Plane (C.7.6.2,
C.7.6.16.2.1-3) read by pydicom, judged in physical space (space.py). Where
the series is read as it is without missing places, dcm2niix's own volume
(its affine, dimensions and values) must agree with the project too."""
import dataclasses
import glob
import os
import shutil
import subprocess

import numpy
import pydicom
from pydicom.encaps import generate_pixel_data
from pydicom.pixel_data_handlers.util import apply_modality_lut

import encode
import nifti
import series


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
    place: int = None         # where the series drew it, in steps
    beside: tuple = None      # (slope, intercept) of a rescale beside its Modality LUT
    leeway: float = 0         # how far (HU) the import's decoding may round apart from the peer's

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


# Decoding --------------------------------------------------------------------------------------

# The peers' decoders of each compressed syntax, in the order they are tried; pydicom reads the native ones.
GDCM = ["gdcmconv", "--raw"]
DECODERS = {
    "1.2.840.10008.1.2.4.57": [["dcmdjpeg"], GDCM], "1.2.840.10008.1.2.4.70": [["dcmdjpeg"], GDCM],
    "1.2.840.10008.1.2.4.80": [["dcmdjpls"], GDCM], "1.2.840.10008.1.2.5": [["dcmdrle"], GDCM],
    "1.2.840.10008.1.2.4.90": [GDCM],
}
NATIVE = ("1.2.840.10008.1.2", "1.2.840.10008.1.2.1", "1.2.840.10008.1.2.1.99")
HIGH_THROUGHPUT = tuple(uid for uid, _, _ in encode.htj2k.SYNTAXES.values())


def _one_fragment_a_frame(path, target):
    """A copy of an encapsulated file whose frames each lie in one fragment, found by pydicom from the
    Basic Offset Table or the codestreams' end markers: GDCM's JPEG 2000 reading takes no other."""
    ds = pydicom.dcmread(path)
    count = int(getattr(ds, "NumberOfFrames", 1) or 1)
    frames = [b"".join(fragments) for fragments in generate_pixel_data(ds.PixelData, count)]
    encode.set_pixel_data(ds, [[frame] for frame in frames], "empty")
    ds.save_as(target, write_like_original=False)
    return target


def _expanded(ds, target):
    """An HTJ2K file's frames each decoded by OpenJPH (ojph_expand), written natively."""
    count = int(getattr(ds, "NumberOfFrames", 1) or 1)
    frames = [b"".join(fragments) for fragments in generate_pixel_data(ds.PixelData, count)]
    ds.PixelData = series.even(b"".join(encode.htj2k.decode(frame) for frame in frames))
    ds["PixelData"].VR = "OW" if ds.BitsAllocated == 16 else "OB"
    ds["PixelData"].is_undefined_length = False
    for keyword in ("ExtendedOffsetTable", "ExtendedOffsetTableLengths"):
        if keyword in ds:
            delattr(ds, keyword)
    encode.save(target, ds, pydicom.uid.ExplicitVRLittleEndian)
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
    if syntax in HIGH_THROUGHPUT:
        return _expanded(ds, target)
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


def modality(item, stored):
    """The standard's Modality LUT transformation (PS3.3 C.11.1) as pydicom applies it: the LUT where
    the item holds one, else the rescale; and what it was."""
    hu = apply_modality_lut(stored, item).astype(numpy.float64)
    if "ModalityLUTSequence" in item:
        return hu, ("lut", tuple(int(v) for v in item.ModalityLUTSequence[0].LUTDescriptor))
    return hu, (float(item.RescaleSlope), float(item.RescaleIntercept))


def rescale_beside_lut(item):
    """(slope, intercept) of a rescale the item holds beside its Modality LUT, else None."""
    if "ModalityLUTSequence" in item and "RescaleSlope" in item and "RescaleIntercept" in item:
        return float(item.RescaleSlope), float(item.RescaleIntercept)
    return None


LOSSY_HIGH_THROUGHPUT = encode.htj2k.SYNTAXES["lossy"][0]


# Stored units either way that OpenJPEG's decoding of a lossy HTJ2K codestream (the import's) and
# OpenJPH's (the peer's) may lie apart. The irreversible wavelet runs in real arithmetic, whose precision
# the standard leaves to the decoder; their real values lie apart in proportion to the samples' range.
# Measured on 3,600 drawn frames: past 12 bits stored, 15 values of 5.8 million round two units apart
# and none more; at 12 bits or fewer, none of 2.6 million more than one.
LOSSY_UNITS_APART = 1
LOSSY_UNITS_APART_PAST_12_BITS = 2


def leeway(item, stored, syntax, bits):
    """How far (HU) the import may read a value from the peer's: so many stored units either way
    (LOSSY_UNITS_APART...), through the modality transformation, for a lossy HTJ2K value of `bits`
    bits stored; else nothing."""
    if syntax != LOSSY_HIGH_THROUGHPUT:
        return 0.0
    units = LOSSY_UNITS_APART_PAST_12_BITS if bits > 12 else LOSSY_UNITS_APART
    hu = modality(item, stored)[0]
    return float(max(numpy.abs(modality(item, stored + step)[0] - hu).max() for step in (-units, units)))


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
    syntax = pydicom.dcmread(path, stop_before_pixels=True).file_meta.TransferSyntaxUID
    path = named or path
    ds = pydicom.dcmread(plain)
    stored = stored_values(ds)
    signed = ds.PixelRepresentation == 1
    partial = signed and ds.BitsStored < ds.BitsAllocated
    frames = []
    if "PerFrameFunctionalGroupsSequence" not in ds:
        row, column = numpy.array(ds.ImageOrientationPatient[:3], float), numpy.array(ds.ImageOrientationPatient[3:], float)
        hu, rescale = modality(ds, stored[0])
        frames.append(Frame(path, 0, numpy.array(ds.ImagePositionPatient, float), _decimals(ds.ImagePositionPatient),
                            row, column, tuple(float(v) for v in ds.PixelSpacing), stored[0], hu, rescale, plain,
                            sign_within_cell=partial, beside=rescale_beside_lut(ds),
                            leeway=leeway(ds, stored[0], syntax, ds.BitsStored)))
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
        transformation = _group(ds, k, "PixelValueTransformationSequence")
        hu, rescale = modality(transformation, stored[k])
        frames.append(Frame(path, k, at, _decimals(position), row, column,
                            tuple(float(v) for v in measures.PixelSpacing), stored[k], hu, rescale, plain,
                            multi_frame=True, stacked=stacked, sign_within_cell=partial,
                            leeway=leeway(transformation, stored[k], syntax, ds.BitsStored)))
    return frames


# Geometry -------------------------------------------------------------------------------------

def axis_of(vector):
    """The LPS axis a unit vector of an axis-aligned plane runs along, and its sense."""
    axis = int(numpy.argmax(numpy.abs(vector)))
    if abs(abs(vector[axis]) - 1) > 1e-6:
        raise PeerFault("the drawn planes are axis-aligned; %s is not" % vector)
    return axis, int(numpy.sign(vector[axis]))


# dcm2niix, beside -----------------------------------------------------------------------------

def frames_in_order(frames):
    """Whether the frames of a multi-frame file lie in the order of their positions, either way."""
    order = [f.index for f in sorted(frames, key=lambda f: float(f.position @ f.normal))]
    return order == sorted(order) or order == sorted(order, reverse=True)


# What dcm2niix says where the distances between the slices, in the order it stacks them, differ.
STACKED_OUT_OF_PLACE = b"Interslice distance varies"
# It stacks single-frame files by their Instance Numbers, ties (a number shared, or none) in an order of
# its own, and sorts them by their positions only where it sees the distances between neighbours vary:
# one, in its single precision, more than 0.2 mm from the first two's (its isSameFloatT(dx, ..., 0.2)).
# Files closer than that, in an order their numbers leave open or get wrong, may be stacked out of place
# unseen: its volume holds them in that order, its step the distance of the first two, its origin the
# first's. The project is then judged by physical space and the other peers alone.
UNSEEN_VARIATION = numpy.float32(0.2)
# Orders tried at most; past them, the files are taken as stacked out of place.
ORDERS_TRIED = 100000


def may_stack_unseen(frames, numbers):
    """Whether dcm2niix may stack the single-frame files `frames` out of place without seeing it: in
    some order of their Instance Numbers `numbers` (ties either way; a file without one in any order)
    that is not their positions' either way, every distance between neighbours within
    UNSEEN_VARIATION of the first two's, reckoned in single precision as it reckons them."""
    count = len(frames)
    if count < 3:
        return False
    if None in numbers:
        slots = [range(count)] * count
    else:
        slots = [[k for k in range(count) if numbers[k] == n] for n in sorted(numbers)]
    positions = numpy.array([f.position for f in frames], numpy.float32)
    apart = positions[:, None, :] - positions[None, :, :]
    distance = numpy.sqrt(apart[..., 0] * apart[..., 0] + apart[..., 1] * apart[..., 1] + apart[..., 2] * apart[..., 2])
    along = [float(f.position @ frames[0].normal) for f in frames]
    tried = [0]

    def extend(order):
        tried[0] += 1
        if tried[0] > ORDERS_TRIED:
            return True
        if len(order) == count:
            steps = numpy.diff([along[k] for k in order])
            return not ((steps > 0).all() or (steps < 0).all())
        first = distance[order[0], order[1]] if len(order) >= 2 else None
        for k in slots[len(order)]:
            if k in order or (first is not None and abs(distance[order[-1], k] - first) > UNSEEN_VARIATION):
                continue
            if extend(order + [k]):
                return True
        return False

    return extend([])


def witness(expectation, project, work):
    """dcm2niix's volume of the decoded files against the project, where it can judge it: None when
    it agrees, else what differs. It judges a series read as it is without missing places (it stacks
    the slices it finds) in at most one multi-frame file (it makes a 4D volume of several) whose
    frames lie in order (it starts a shuffled one a slice off); its affine takes the step between
    the first two slices, so that positions rounded where they are written move its far end (and
    their rounding may have it add an equalised copy, left aside), and
    between an enhanced image's frames their Slice Thickness; it reads signed values of fewer bits
    than their cells as unsigned; it may stack slices by their Instance Numbers, which then say
    nothing of a series' evenness, and files closer than it sees out of place (may_stack_unseen)."""
    frames = expectation.frames
    files = sorted({f.decoded for f in frames})
    if expectation.resampled is not False or expectation.made:
        return None
    if frames[0].multi_frame and (len(files) > 1 or not frames_in_order(frames)):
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
    if STACKED_OUT_OF_PLACE in result.stdout and expectation.even:
        # Slices on even steps that it says are not: it stacked them by their Instance Numbers, not
        # by their positions, and its volume is no reading of theirs.
        return None
    if result.returncode != 0 or len(volumes) != 1:
        return "dcm2niix wrote %d volumes (status %d): %s" % (len(volumes), result.returncode,
                                                             result.stdout.decode(errors="replace")[-300:])
    volume = nifti.read(volumes[0])
    # Its step between an enhanced image's frames is their Slice Thickness, not their positions'.
    positioned = frames[0].multi_frame and not frames[0].stacked
    said = volume.compare(project.dimensions, project.spacing, project.origin, expectation.tolerance,
                          axis_of(frames[0].normal)[0], not positioned)
    uniform = len({f.rescale for f in frames}) == 1 and frames[0].rescale[0] != "lut"
    if not said and uniform and not frames[0].sign_within_cell:
        differing = volume.values_differing(project.voxels - 1024, project.voxels > 0,
                                            max(f.leeway for f in frames))
        said = "holds other values at %d voxels" % differing if differing else ""
    if said and not frames[0].multi_frame and may_stack_unseen(frames, [_instance_number(f) for f in frames]):
        return None
    return "dcm2niix: " + said if said else None


def _instance_number(frame):
    number = pydicom.dcmread(frame.decoded, stop_before_pixels=True).get("InstanceNumber")
    return None if number is None or number == "" else int(number)
