#!/usr/bin/env python3
"""Writes the DICOM test series from the head CT of the test data.

The region of the jaws (slices 2 .. 25 of ct/Cranium/matrix.dat, 256 x 256
pixels of 0.9570312 mm, 1.5 mm apart, its rows reversed as the sample
project stores them, so that the face lies anterior) written by pydicom as CT series in the
ways scanners write them; scripts/fetch-test-data.sh then transcodes some of
them with dcmtk and GDCM. Usage: make-dicom-test-data.py <test-data folder> [clinic]; with "clinic",
only the series as clinics and cone-beam scanners write them (see clinic()).

Every series places voxel (i, j, k) of the region at LPS position
Origin + (i * 0.9570312, j * 0.9570312, k * 1.5), so a reader that maps it into
the program's frame finds the region again voxel for voxel.
"""
import array
import math
import os
import random
import shutil
import sys

from pydicom.dataset import Dataset, FileDataset, FileMetaDataset
from pydicom.sequence import Sequence
from pydicom.uid import ExplicitVRLittleEndian, generate_uid

COLUMNS = ROWS = 256
FIRST, SLICES = 2, 24
SPACING = (0.9570312, 0.9570312, 1.5)
ORIGIN = (-122.0, -98.5, -40.0 + FIRST * 1.5)
CT_STORAGE = "1.2.840.10008.5.1.4.1.1.2"
ENHANCED_CT_STORAGE = "1.2.840.10008.5.1.4.1.1.2.1"


def load_region(root):
    values = array.array("h")
    with open(os.path.join(root, "ct", "Cranium", "matrix.dat"), "rb") as f:
        values.frombytes(f.read())
    if sys.byteorder != "little":
        values.byteswap()
    n = COLUMNS * ROWS
    region = []
    for k in range(SLICES):
        scan = values[(FIRST + k) * n:(FIRST + k + 1) * n]
        # The scan's last row is the front of the face: the region's row 0.
        flipped = array.array("h")
        for j in range(ROWS - 1, -1, -1):
            flipped.extend(scan[j * COLUMNS:(j + 1) * COLUMNS])
        region.append(flipped)
    return region


def fmt(v):
    return "%.7g" % v


def base_dataset(series_uid, description):
    ds = Dataset()
    ds.SpecificCharacterSet = "ISO_IR 100"
    ds.PatientName = "Conceição^Maria"
    ds.PatientID = "QLM-0001"
    ds.StudyDate = "20240315"
    ds.StudyTime = "101500"
    ds.StudyID = "1"
    ds.AccessionNumber = ""
    ds.ReferringPhysicianName = ""
    ds.PatientBirthDate = ""
    ds.PatientSex = "F"
    ds.StudyInstanceUID = STUDY_UID
    ds.SeriesInstanceUID = series_uid
    ds.SeriesDescription = description
    ds.SeriesNumber = 1
    ds.Modality = "CT"
    ds.InstitutionName = "Clínica São Lucas"
    ds.Manufacturer = "Fabricante"
    ds.ManufacturerModelName = "Tomógrafo 16"
    ds.FrameOfReferenceUID = FRAME_UID
    ds.SamplesPerPixel = 1
    ds.PhotometricInterpretation = "MONOCHROME2"
    return ds


def pixel_format(ds, kind):
    """kind: s16 (signed, HU), u16h (unsigned, slope 0.5), u12, u8."""
    ds.BitsAllocated = 8 if kind == "u8" else 16
    ds.BitsStored = {"s16": 16, "u16h": 16, "u12": 12, "u8": 8}[kind]
    ds.HighBit = ds.BitsStored - 1
    ds.PixelRepresentation = 1 if kind == "s16" else 0
    ds.RescaleSlope = {"s16": "1", "u16h": "0.5", "u12": "1", "u8": "16"}[kind]
    ds.RescaleIntercept = {"s16": "0", "u16h": "-1024", "u12": "-1024", "u8": "-1024"}[kind]
    ds.RescaleType = "HU"


def stored(hu, kind):
    if kind == "s16":
        return hu
    if kind == "u16h":
        return 65535 if hu == -1024 else 2 * (hu + 1024)  # air as the padding value
    if kind == "u12":
        return min(max(hu + 1024, 0), 4095)
    return min(max((hu + 1024) // 16, 0), 255)


def pixel_bytes(pixels, kind):
    typecode = {"s16": "h", "u16h": "H", "u12": "H", "u8": "B"}[kind]
    data = array.array(typecode, [stored(v, kind) for v in pixels])
    if sys.byteorder != "little" and data.itemsize > 1:
        data.byteswap()
    return data.tobytes()


def write(path, ds, sop_class):
    meta = FileMetaDataset()
    meta.MediaStorageSOPClassUID = sop_class
    meta.MediaStorageSOPInstanceUID = ds.SOPInstanceUID
    meta.TransferSyntaxUID = ExplicitVRLittleEndian
    out = FileDataset(path, ds, file_meta=meta, preamble=b"\0" * 128)
    out.is_little_endian = True
    out.is_implicit_VR = False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out.save_as(path, write_like_original=False)


def slice_dataset(series_uid, description, kind, pixels, position, orientation, spacing, rows, columns, number,
                  decimals=None):
    """decimals: the positions written with that many decimals, as scanners write them; else as fmt writes them."""
    ds = base_dataset(series_uid, description)
    ds.SOPClassUID = CT_STORAGE
    ds.SOPInstanceUID = generate_uid()
    ds.InstanceNumber = number
    ds.ImagePositionPatient = [fmt(v) if decimals is None else "%.*f" % (decimals, v) for v in position]
    ds.ImageOrientationPatient = [fmt(v) for v in orientation]
    ds.PixelSpacing = [fmt(spacing[0]), fmt(spacing[1])]
    ds.SliceThickness = "3"  # never the spacing: the positions are 1.5 mm apart
    ds.Rows, ds.Columns = rows, columns
    pixel_format(ds, kind)
    if kind == "u16h":
        ds.PhotometricInterpretation = "MONOCHROME1"
        ds.PixelPaddingValue = 65535
    ds.PixelData = pixel_bytes(pixels, kind)
    return ds


def axial_series(out, region, name, kind="s16", skip=(), order=None, file_name=None, uid=None):
    uid = uid or generate_uid()
    numbers = order or list(range(SLICES))
    for k in range(SLICES):
        if k in skip:
            continue
        position = (ORIGIN[0], ORIGIN[1], ORIGIN[2] + k * SPACING[2])
        ds = slice_dataset(uid, name, kind, region[k], position, (1, 0, 0, 0, 1, 0), SPACING[1::-1], ROWS, COLUMNS,
                           numbers[k] + 1)
        write(os.path.join(out, name, file_name(k) if file_name else "slice%02d.dcm" % k), ds, CT_STORAGE)


def prone_series(out, region):
    """Prone: rows run toward the patient's right, columns anterior."""
    uid = generate_uid()
    for k in range(SLICES):
        flipped = array.array("h", reversed(region[k]))  # both axes reversed
        position = (ORIGIN[0] + (COLUMNS - 1) * SPACING[0], ORIGIN[1] + (ROWS - 1) * SPACING[1], ORIGIN[2] + k * SPACING[2])
        ds = slice_dataset(uid, "prone", "s16", flipped, position, (-1, 0, 0, 0, -1, 0), SPACING[1::-1], ROWS, COLUMNS, k + 1)
        write(os.path.join(out, "prone", "slice%02d.dcm" % k), ds, CT_STORAGE)


def coronal_series(out, region):
    """Coronal planes: rows along x, columns toward the feet, slices along y."""
    uid = generate_uid()
    for j in range(ROWS):
        pixels = array.array("h")
        for k in reversed(range(SLICES)):
            pixels.extend(region[k][j * COLUMNS:(j + 1) * COLUMNS])
        position = (ORIGIN[0], ORIGIN[1] + j * SPACING[1], ORIGIN[2] + (SLICES - 1) * SPACING[2])
        ds = slice_dataset(uid, "coronal", "s16", pixels, position, (1, 0, 0, 0, 0, -1), (SPACING[2], SPACING[0]),
                           SLICES, COLUMNS, j + 1)
        write(os.path.join(out, "coronal", "slice%03d.dcm" % j), ds, CT_STORAGE)


def sample(region, x, y, z):
    """The region at index point (x integer, y and z real), linear in y and z; None outside."""
    if y < 0 or z < 0 or y > ROWS - 1 or z > SLICES - 1:
        return None
    j, k = min(int(y), ROWS - 2), min(int(z), SLICES - 2)
    fy, fz = y - j, z - k
    a, b = region[k], region[k + 1]
    o = j * COLUMNS + x
    low = (1 - fy) * a[o] + fy * a[o + COLUMNS]
    high = (1 - fy) * b[o] + fy * b[o + COLUMNS]
    return (1 - fz) * low + fz * high


def tilted_series(out, region, degrees):
    """Gantry tilted about x: planes stepped 1.5 mm along z, their columns tilted by `degrees`."""
    uid = generate_uid()
    t = math.radians(degrees)
    column = (0.0, math.cos(t), math.sin(t))
    rows = 200
    for k in range(SLICES):
        position = (ORIGIN[0], ORIGIN[1] + 20 * SPACING[1], ORIGIN[2] + k * SPACING[2])
        pixels = array.array("h")
        for j in range(rows):
            y = (position[1] + j * SPACING[1] * column[1] - ORIGIN[1]) / SPACING[1]
            z = (position[2] + j * SPACING[1] * column[2] - ORIGIN[2]) / SPACING[2]
            for i in range(COLUMNS):
                v = sample(region, i, y, z)
                pixels.append(-1024 if v is None else int(round(v)))
        ds = slice_dataset(uid, "tilted", "s16", pixels, position, (1, 0, 0) + column, SPACING[1::-1], rows, COLUMNS, k + 1)
        ds.GantryDetectorTilt = fmt(-degrees)
        write(os.path.join(out, "tilted", "slice%02d.dcm" % k), ds, CT_STORAGE)


def shared_functional_groups(pixel_spacing, thickness):
    """An Enhanced CT file's groups shared by its frames: axial planes of signed HU."""
    shared = Dataset()
    measures = Dataset()
    measures.PixelSpacing = [fmt(pixel_spacing[0]), fmt(pixel_spacing[1])]
    measures.SliceThickness = thickness
    shared.PixelMeasuresSequence = Sequence([measures])
    orientation = Dataset()
    orientation.ImageOrientationPatient = ["1", "0", "0", "0", "1", "0"]
    shared.PlaneOrientationSequence = Sequence([orientation])
    rescale = Dataset()
    rescale.RescaleSlope, rescale.RescaleIntercept, rescale.RescaleType = "1", "0", "HU"
    shared.PixelValueTransformationSequence = Sequence([rescale])
    return Sequence([shared])


def enhanced_series(out, region):
    """One Enhanced CT file, its frames from the top down, placed by the per-frame functional groups."""
    ds = base_dataset(generate_uid(), "multiframe")
    ds.SOPClassUID = ENHANCED_CT_STORAGE
    ds.SOPInstanceUID = generate_uid()
    ds.InstanceNumber = 1
    ds.Rows, ds.Columns = ROWS, COLUMNS
    ds.NumberOfFrames = SLICES
    pixel_format(ds, "s16")
    del ds.RescaleSlope, ds.RescaleIntercept, ds.RescaleType
    ds.SharedFunctionalGroupsSequence = shared_functional_groups((SPACING[1], SPACING[0]), "3")
    frames = []
    data = b""
    for k in reversed(range(SLICES)):
        item = Dataset()
        position = Dataset()
        position.ImagePositionPatient = [fmt(ORIGIN[0]), fmt(ORIGIN[1]), fmt(ORIGIN[2] + k * SPACING[2])]
        item.PlanePositionSequence = Sequence([position])
        frames.append(item)
        data += pixel_bytes(region[k], "s16")
    ds.PerFrameFunctionalGroupsSequence = Sequence(frames)
    ds.PixelData = data
    write(os.path.join(out, "multiframe", "enhanced.dcm"), ds, ENHANCED_CT_STORAGE)


def cd_series(out, region):
    """A CD's layout: names without extensions in random order, instance numbers shuffled."""
    rng = random.Random(80)
    names = ["IM%06d" % n for n in rng.sample(range(1000000), SLICES)]
    order = list(range(SLICES))
    rng.shuffle(order)
    axial_series(os.path.join(out, "cd"), region, "DICOM", order=order, file_name=lambda k: names[k])


# Series as clinics and cone-beam scanners write them (written apart, so that
# test data made before them gets them alone: make-dicom-test-data.py <root> clinic).

def localizer_series(out, region):
    """The axial slices with a scout of another size and orientation in the same series (Image Type LOCALIZER)."""
    uid = generate_uid()
    axial_series(out, region, "localizer", uid=uid)
    scout = array.array("h", [-1000] * (512 * 256))
    ds = slice_dataset(uid, "localizer", "s16", scout, (ORIGIN[0] + 128 * SPACING[0], -128.0, 20.0), (0, 1, 0, 0, 0, -1),
                       (0.5, 0.5), 256, 512, 1)
    ds.ImageType = ["ORIGINAL", "PRIMARY", "LOCALIZER"]
    write(os.path.join(out, "localizer", "scout.dcm"), ds, CT_STORAGE)


def acquisitions_series(out, region, name, acquisitions):
    """One series uid holding acquisitions (number: region slices), their instance numbers each from 1."""
    uid = generate_uid()
    for number, slices in acquisitions:
        for i, k in enumerate(slices):
            position = (ORIGIN[0], ORIGIN[1], ORIGIN[2] + k * SPACING[2])
            ds = slice_dataset(uid, name, "s16", region[k], position, (1, 0, 0, 0, 1, 0), SPACING[1::-1], ROWS, COLUMNS,
                               i + 1)
            ds.AcquisitionNumber = number
            write(os.path.join(out, name, "slice%02d.dcm" % k), ds, CT_STORAGE)


def cone_beam_series(out, region, name, voxel):
    """The region at `voxel` mm on every axis, positions written to 0.001 mm after a jitter of up to 0.001 mm."""
    uid = generate_uid()
    rng = random.Random(int(voxel * 1e6))
    for k in range(SLICES):
        position = (ORIGIN[0], ORIGIN[1], ORIGIN[2] + k * voxel + rng.uniform(-0.001, 0.001))
        ds = slice_dataset(uid, name, "s16", region[k], position, (1, 0, 0, 0, 1, 0), (voxel, voxel), ROWS, COLUMNS,
                           k + 1, decimals=3)
        write(os.path.join(out, name, "slice%02d.dcm" % k), ds, CT_STORAGE)


PADDING_HU = -3024
FIELD_RADIUS = 100.0  # pixels, about the centre of the slice


def padded_series(out, region):
    """A cone-beam field of view: outside a circle of FIELD_RADIUS pixels the values are PADDING_HU, the Pixel Padding Value."""
    uid = generate_uid()
    centre = (COLUMNS - 1) / 2.0
    for k in range(SLICES):
        pixels = array.array("h", region[k])
        for j in range(ROWS):
            for i in range(COLUMNS):
                if (i - centre) ** 2 + (j - centre) ** 2 > FIELD_RADIUS ** 2:
                    pixels[j * COLUMNS + i] = PADDING_HU
        position = (ORIGIN[0], ORIGIN[1], ORIGIN[2] + k * SPACING[2])
        ds = slice_dataset(uid, "padded", "s16", pixels, position, (1, 0, 0, 0, 1, 0), SPACING[1::-1], ROWS, COLUMNS, k + 1)
        ds.PixelPaddingValue = PADDING_HU
        write(os.path.join(out, "padded", "slice%02d.dcm" % k), ds, CT_STORAGE)


def trilinear(region, x, y, z):
    """The region at index point (x, y, z), linear along each axis; None outside."""
    if x < 0 or y < 0 or z < 0 or x > COLUMNS - 1 or y > ROWS - 1 or z > SLICES - 1:
        return None
    i, j, k = min(int(x), COLUMNS - 2), min(int(y), ROWS - 2), min(int(z), SLICES - 2)
    fx, fy, fz = x - i, y - j, z - k
    value = 0.0
    for dk, wz in ((0, 1 - fz), (1, fz)):
        plane = region[k + dk]
        for dj, wy in ((0, 1 - fy), (1, fy)):
            o = (j + dj) * COLUMNS + i
            value += wz * wy * ((1 - fx) * plane[o] + fx * plane[o + 1])
    return value


def oblique_series(out, region, name, row, column, size, count, step):
    """Planes of `size` x `size` pixels along unit vectors `row` and `column`, `count` of them `step` mm apart along
    their normal, about the region's centre, sampled from the region (-1024 outside it)."""
    uid = generate_uid()
    normal = (row[1] * column[2] - row[2] * column[1], row[2] * column[0] - row[0] * column[2],
              row[0] * column[1] - row[1] * column[0])
    centre = [ORIGIN[a] + (n - 1) * SPACING[a] / 2 for a, n in enumerate((COLUMNS, ROWS, SLICES))]
    half = (size - 1) * SPACING[0] / 2
    for k in range(count):
        along = (k - (count - 1) / 2.0) * step
        position = [centre[a] - half * row[a] - half * column[a] + along * normal[a] for a in range(3)]
        pixels = array.array("h")
        for j in range(size):
            for i in range(size):
                point = [position[a] + i * SPACING[0] * row[a] + j * SPACING[0] * column[a] for a in range(3)]
                v = trilinear(region, *[(point[a] - ORIGIN[a]) / SPACING[a] for a in range(3)])
                pixels.append(-1024 if v is None else int(round(v)))
        ds = slice_dataset(uid, name, "s16", pixels, position, tuple(row) + tuple(column), (SPACING[0], SPACING[0]), size,
                           size, k + 1)
        write(os.path.join(out, name, "slice%02d.dcm" % k), ds, CT_STORAGE)


def stacked_multiframe(out, region):
    """One multi-frame CT file without frame positions: the image plane of its first frame at the top level, the
    frames stacked along its normal by Spacing Between Slices (1.5 mm; the Slice Thickness, 3 mm, is not it)."""
    ds = slice_dataset(generate_uid(), "stacked", "s16", array.array("h"), ORIGIN, (1, 0, 0, 0, 1, 0), SPACING[1::-1],
                       ROWS, COLUMNS, 1)
    ds.NumberOfFrames = SLICES
    ds.SpacingBetweenSlices = fmt(SPACING[2])
    ds.PixelData = b"".join(pixel_bytes(region[k], "s16") for k in range(SLICES))
    write(os.path.join(out, "stacked", "stacked.dcm"), ds, CT_STORAGE)


def clinic(out, region):
    for name in ("localizer", "acquisitions", "acquisitions-apart", "rotations", "cone-beam-050", "cone-beam-078",
                 "padded", "oblique-occlusal", "oblique-turned", "stacked"):
        shutil.rmtree(os.path.join(out, name), ignore_errors=True)
    localizer_series(out, region)
    # Interleaved half their step apart, and two stacks far apart.
    acquisitions_series(out, region, "acquisitions", [(1, range(0, SLICES, 2)), (2, range(1, SLICES, 2))])
    acquisitions_series(out, region, "acquisitions-apart", [(1, range(0, 10)), (2, range(16, SLICES))])
    # A number for each turn of the tube, 4 slices each: one stack.
    acquisitions_series(out, region, "rotations", [(n + 1, range(4 * n, 4 * n + 4)) for n in range(SLICES // 4)])
    cone_beam_series(out, region, "cone-beam-050", 0.05)
    cone_beam_series(out, region, "cone-beam-078", 0.078125)
    padded_series(out, region)
    # Parallel to the occlusal plane: turned 12 degrees about the left-right axis.
    t = math.radians(12.0)
    oblique_series(out, region, "oblique-occlusal", (1, 0, 0), (0, math.cos(t), math.sin(t)), 200, 16, 1.5)
    # Turned 10 degrees in the axial plane.
    t = math.radians(10.0)
    oblique_series(out, region, "oblique-turned", (math.cos(t), math.sin(t), 0), (-math.sin(t), math.cos(t), 0), 200, 16,
                   1.5)
    stacked_multiframe(out, region)


def main():
    root = sys.argv[1]
    out = os.path.join(root, "dicom", "jaw")
    region = load_region(root)
    if sys.argv[2:] == ["clinic"]:
        clinic(out, region)
        return
    axial_series(out, region, "plain")
    axial_series(out, region, "slope", kind="u16h")
    axial_series(out, region, "u12", kind="u12")
    axial_series(out, region, "u8", kind="u8")
    axial_series(out, region, "gap", skip=(9,))
    prone_series(out, region)
    coronal_series(out, region)
    tilted_series(out, region, 15.0)
    enhanced_series(out, region)
    cd_series(out, region)
    clinic(out, region)


STUDY_UID = generate_uid()
FRAME_UID = generate_uid()
if __name__ == "__main__":
    main()
