#!/usr/bin/python3
"""Writes a cone-beam scan as DICOM, as cone-beam scanners write it.

Usage: make-conebeam-series.py <folder> <columns> <rows> <slices> <spacing mm>
<folder>/volume.raw holds the volume as signed 16-bit HU, little endian,
columns fastest, rows from anterior to posterior, slices from the bottom up.
Writes <folder>/multiframe/cbct.dcm (one Enhanced CT file, its frames placed
by the per-frame functional groups) and <folder>/series/CT0000 ... (one CT
file a slice), both explicit VR little endian.
"""
import importlib.util
import os
import sys

from pydicom.dataset import Dataset
from pydicom.sequence import Sequence
from pydicom.uid import generate_uid


def load_test_data_writer():
    """The writer of the DICOM test series, whose datasets and files these are too."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "make-dicom-test-data.py")
    spec = importlib.util.spec_from_file_location("make_dicom_test_data", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


writer = load_test_data_writer()
fmt = writer.fmt


def base_dataset(series_uid, description, columns, rows):
    ds = writer.base_dataset(series_uid, description)
    ds.ManufacturerModelName = "Tomógrafo de feixe cônico"
    ds.Rows, ds.Columns = rows, columns
    writer.pixel_format(ds, "s16")
    return ds


def position(k, spacing):
    return [fmt(-80.0), fmt(-80.0), fmt(-60.0 + k * spacing)]


def series(folder, raw, columns, rows, slices, spacing):
    uid = generate_uid()
    size = columns * rows * 2
    for k in range(slices):
        ds = base_dataset(uid, "CBCT cortes", columns, rows)
        ds.SOPClassUID = writer.CT_STORAGE
        ds.SOPInstanceUID = generate_uid()
        ds.InstanceNumber = k + 1
        ds.ImagePositionPatient = position(k, spacing)
        ds.ImageOrientationPatient = ["1", "0", "0", "0", "1", "0"]
        ds.PixelSpacing = [fmt(spacing), fmt(spacing)]
        ds.PixelData = raw[k * size:(k + 1) * size]
        writer.write(os.path.join(folder, "series", "CT%04d" % k), ds, writer.CT_STORAGE)


def multiframe(folder, raw, columns, rows, slices, spacing):
    ds = base_dataset(generate_uid(), "CBCT", columns, rows)
    ds.SOPClassUID = writer.ENHANCED_CT_STORAGE
    ds.SOPInstanceUID = generate_uid()
    ds.InstanceNumber = 1
    ds.NumberOfFrames = slices
    del ds.RescaleSlope, ds.RescaleIntercept, ds.RescaleType
    ds.SharedFunctionalGroupsSequence = writer.shared_functional_groups((spacing, spacing), fmt(spacing))
    frames = []
    for k in range(slices):
        item = Dataset()
        plane = Dataset()
        plane.ImagePositionPatient = position(k, spacing)
        item.PlanePositionSequence = Sequence([plane])
        frames.append(item)
    ds.PerFrameFunctionalGroupsSequence = Sequence(frames)
    ds.PixelData = raw
    writer.write(os.path.join(folder, "multiframe", "cbct.dcm"), ds, writer.ENHANCED_CT_STORAGE)


def main():
    folder = sys.argv[1]
    columns, rows, slices = (int(v) for v in sys.argv[2:5])
    spacing = float(sys.argv[5])
    with open(os.path.join(folder, "volume.raw"), "rb") as f:
        raw = f.read()
    if len(raw) != columns * rows * slices * 2:
        sys.exit("volume.raw holds %d bytes, not %d" % (len(raw), columns * rows * slices * 2))
    if sys.byteorder != "little":
        sys.exit("a little-endian machine is needed")
    series(folder, raw, columns, rows, slices, spacing)
    multiframe(folder, raw, columns, rows, slices, spacing)


if __name__ == "__main__":
    main()
