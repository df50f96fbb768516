"""The data sets of a drawn series, before any encoding: classic CT slices
or Enhanced / Legacy Converted Enhanced CT multi-frame files, holding the
head CT region's planes at the recipe's places, their pixels stored as the
recipe's pixel description and rescale say (PS3.3 C.7.6.3, C.8.2.1, C.11.1,
C.7.6.16)."""
import dataclasses
import importlib.util
import math
import os
import random
import uuid

import numpy
from pydicom.dataset import Dataset
from pydicom.sequence import Sequence

from recipe import CLASSIC, ENHANCED, ORIENTATIONS

def _test_series_script():
    """scripts/make-dicom-test-data.py, whose data set of the test series' patient and study the drawn ones share."""
    path = os.path.join(os.path.dirname(__file__), "..", "..", "..", "scripts", "make-dicom-test-data.py")
    spec = importlib.util.spec_from_file_location("make_dicom_test_data", path)
    script = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(script)
    return script


TEST_SERIES = _test_series_script()
CT_IMAGE = "1.2.840.10008.5.1.4.1.1.2"
ENHANCED_CT_IMAGE = "1.2.840.10008.5.1.4.1.1.2.1"
LEGACY_CONVERTED_ENHANCED_CT_IMAGE = "1.2.840.10008.5.1.4.1.1.2.2"


@dataclasses.dataclass(frozen=True)
class PixelDescription:
    allocated: int
    stored: int
    signed: bool
    slope: float
    intercept: float
    overlay_bits: bool = False   # the bits above Bits Stored hold other data
    sign_extended: bool = True   # a signed value's sign fills the bits above Bits Stored

    @property
    def lowest(self):
        return -(1 << (self.stored - 1)) if self.signed else 0

    @property
    def highest(self):
        return (1 << (self.stored - 1)) - 1 if self.signed else (1 << self.stored) - 1


PIXELS = {
    "s16": PixelDescription(16, 16, True, 1, 0),
    "u16": PixelDescription(16, 16, False, 1, -1024),
    "u16-above-32767": PixelDescription(16, 16, False, 1, -32768),
    "u12": PixelDescription(16, 12, False, 1, -1024),
    "u12-overlay-bits": PixelDescription(16, 12, False, 1, -1024, overlay_bits=True),
    "s12": PixelDescription(16, 12, True, 1, 0),
    "s12-not-sign-extended": PixelDescription(16, 12, True, 1, 0, sign_extended=False),
    "u8": PixelDescription(8, 8, False, 16, -1024),
}


# The padding of a field of view that scanners write without a Pixel Padding Value (HU), and how much
# lower the intercept of the slice that stores it otherwise is.
PADDING_HU = -3024
PADDING_APART_INTERCEPT = 2000


def padded(hu):
    """The plane with its corners outside a round field of view, half of it, at PADDING_HU."""
    rows, columns = hu.shape
    j, i = numpy.mgrid[0:rows, 0:columns]
    radius = math.sqrt(0.5 * rows * columns / math.pi)
    outside = (j - (rows - 1) / 2) ** 2 + (i - (columns - 1) / 2) ** 2 > radius ** 2
    return numpy.where(outside, PADDING_HU, hu)


def uid(seed, *what):
    """A UID of the seed's series, the same on every run (PS3.5 B.2, a UUID's integer under 2.25)."""
    return "2.25.%d" % uuid.uuid5(uuid.NAMESPACE_OID, "/".join(["qlm-drawn", str(seed)] + [str(w) for w in what])).int


def even(value):
    """A value padded to even length, as every value is stored (PS3.5 7.1.1, 8.1.1)."""
    return value + b"\0" * (len(value) % 2)


@dataclasses.dataclass
class Plane:
    """One image plane at place `place` of the grid: a classic file, or a frame."""
    place: int
    position: list         # Image Position (Patient) as written (strings)
    hu: numpy.ndarray      # what the region holds there
    stored: numpy.ndarray  # the stored values
    words: numpy.ndarray   # the pixel cells as written
    slope: float = None    # None with a Modality LUT
    intercept: float = None
    lut: tuple = None      # (descriptor, data) of the Modality LUT Sequence


@dataclasses.dataclass
class DrawnFile:
    name: str           # its path under the series folder, as first written
    dataset: Dataset
    places: list        # the places of its frames, in frame order
    sop_class: str


def _turned(vector, rotation):
    """`vector` turned by rotation (unit axis, radians) by Rodrigues' formula; as it is without one."""
    if not rotation:
        return tuple(vector)
    axis, angle = numpy.array(rotation[0], float), rotation[1]
    v = numpy.array(vector, float)
    turned = v * math.cos(angle) + numpy.cross(axis, v) * math.sin(angle) + axis * (axis @ v) * (1 - math.cos(angle))
    return tuple(float(c) for c in turned)


class SeriesData:
    """Builds the recipe's planes and files; `rng` draws the details the recipe leaves open."""

    def __init__(self, recipe, hu_planes):
        self.recipe = recipe
        self.rng = random.Random("%d/series" % recipe.seed)
        self.description = PIXELS[recipe["pixels"]]
        self.row, self.column = (_turned(v, recipe.rotation) for v in ORIENTATIONS[recipe["orientation"]])
        r, c = self.row, self.column
        self.normal = (r[1] * c[2] - r[2] * c[1], r[2] * c[0] - r[0] * c[2], r[0] * c[1] - r[1] * c[0])
        self.thickness = recipe.step * self.rng.choice((1, 1, 2))
        self.differing = self._differing_places()
        if recipe["pixels-apart"] == "padding-unmarked" and recipe.apart_place >= 0:
            self.differing = tuple(sorted(set(self.differing) | {recipe.apart_place}))
        self.lut = self._modality_lut() if recipe["rescale"] == "modality-lut" else None
        overlay = numpy.random.default_rng(recipe.seed)
        self.planes = [self._plane(p, hu_planes[p], overlay) for p in recipe.present()]

    # The rescale of each place ----------------------------------------------------------------

    def _differing_places(self):
        """The places whose rescale differs from the one most places share."""
        if not self.recipe["rescale"].startswith("one-differs"):
            return ()
        choices = [p for p in self.recipe.present() if p != self.recipe.damaged_place]
        return tuple(sorted(self.rng.sample(choices, self.rng.choice((1, 1, 2)))))

    def _shared_rescale(self):
        d = self.description
        if self.recipe["rescale"] == "non-integer":
            return d.slope * 1.5, d.intercept + 0.3
        return d.slope, d.intercept

    def _rescale(self, place):
        """(slope, intercept) written for the place, and (slope, intercept) its values were stored with."""
        d, kind = self.description, self.recipe["rescale"]
        shared = self._shared_rescale()
        if place == self.recipe.apart_place and self.recipe["pixels-apart"] == "padding-unmarked":
            own = (shared[0], shared[1] - PADDING_APART_INTERCEPT)
            return own, own
        if kind == "per-slice":
            own = (d.slope * self.rng.choice((1, 0.5, 2, 1.25)), d.intercept + self.rng.choice((0, -24, 24, -976, 300)))
            return own, own
        if place in self.differing and kind == "one-differs-same-hu":
            own = (d.slope, d.intercept - 976)
            return own, own
        if place in self.differing and kind == "one-differs-same-stored":
            return (d.slope, d.intercept + 1024), shared
        return shared, shared

    def _modality_lut(self):
        """A Modality LUT Sequence item's descriptor and data: unsigned 16-bit HU (C.11.1.1), not a line."""
        d = self.description
        first = self.rng.randrange(0, 40)
        inputs = numpy.arange(first, d.highest + 1)
        hu = inputs * d.slope + d.intercept
        data = numpy.clip(numpy.round(1.08 * hu + 150 + 60 * numpy.sin(inputs / 173.0)), 0, 65535).astype(numpy.uint16)
        return [len(data), first, 16], data

    # Pixels --------------------------------------------------------------------------------------

    def _plane(self, place, hu, overlay):
        d = self.description
        if self.recipe["pixels-apart"] == "padding-unmarked":
            hu = padded(hu)
        (slope, intercept), (store_slope, store_intercept) = self._rescale(place)
        stored = numpy.clip(numpy.round((hu - store_intercept) / store_slope), d.lowest, d.highest).astype(numpy.int64)
        if self.lut:
            slope = intercept = None
        words = stored & ((1 << d.allocated) - 1) if d.sign_extended else stored & ((1 << d.stored) - 1)
        if d.overlay_bits:
            words = words | (overlay.integers(0, 1 << (d.allocated - d.stored), size=words.shape) << d.stored)
        return Plane(place=place, position=self._position(place), hu=hu, stored=stored,
                     words=words.astype(numpy.uint16 if d.allocated == 16 else numpy.uint8), slope=slope,
                     intercept=intercept, lut=self.lut)

    def _position(self, place):
        r = self.recipe
        along = place * r.step + self.rng.uniform(-r["jitter"], r["jitter"]) + r.offsets.get(place, 0.0)
        across = place * r.step * r.tilt
        return ["%.*f" % (r["decimals"], r.origin[a] + along * self.normal[a] + across * self.column[a])
                for a in range(3)]

    # Data sets -----------------------------------------------------------------------------------

    def files(self):
        return self._classic_files() if self.recipe["kind"] == CLASSIC else self._multi_frame_files()

    def _common(self, sop_class, instance):
        r, d = self.recipe, self.description
        ds = TEST_SERIES.base_dataset(uid(r.seed, "series"), "sorteada %d" % r.seed)
        ds.StudyInstanceUID = uid(r.seed, "study")
        ds.FrameOfReferenceUID = uid(r.seed, "frame of reference")
        ds.PatientID = "QLM-D%d" % r.seed
        ds.ImageType = ["ORIGINAL", "PRIMARY", "AXIAL"]
        ds.SOPClassUID = sop_class
        ds.SOPInstanceUID = uid(r.seed, "instance", instance)
        ds.SeriesDate = ds.ContentDate = ds.StudyDate
        ds.SeriesTime = ds.ContentTime = ds.StudyTime
        ds.PhotometricInterpretation = r["photometric"]
        ds.Rows, ds.Columns = r.rows, r.columns
        ds.BitsAllocated, ds.BitsStored, ds.HighBit = d.allocated, d.stored, d.stored - 1
        ds.PixelRepresentation = 1 if d.signed else 0
        return ds

    def _orientation_text(self):
        return ["%.10g" % v for v in self.row + self.column]

    def _spacing_text(self):
        return ["%.10g" % s for s in self.recipe.pixel_spacing]

    def _instance_numbers(self):
        how, count = self.recipe["instance-numbers"], len(self.planes)
        if how == "ascending":
            return list(range(1, count + 1))
        if how == "descending":
            return list(range(count, 0, -1))
        if how == "shuffled":
            numbers = list(range(1, count + 1))
            self.rng.shuffle(numbers)
            return numbers
        return [1] * count if how == "same" else [None] * count

    def _names(self, count, pattern):
        how = self.recipe["file-names"]
        if how == "ordered":
            return [pattern % k for k in range(count)]
        numbers = self.rng.sample(range(1000000), count)
        names = ["IM%06d" % n for n in numbers]
        if how == "nested":
            folders = self.rng.randrange(2, 4)
            names = ["S%d/%s" % (self.rng.randrange(folders), name) for name in names]
        return names

    def _classic_files(self):
        files = []
        names = self._names(len(self.planes), "slice%03d.dcm")
        for k, (plane, number, name) in enumerate(zip(self.planes, self._instance_numbers(), names)):
            ds = self._common(CT_IMAGE, k)
            ds.InstanceNumber = number
            ds.ImagePositionPatient = plane.position
            ds.ImageOrientationPatient = self._orientation_text()
            ds.PixelSpacing = self._spacing_text()
            ds.SliceThickness = "%.10g" % self.thickness
            if plane.lut is None:
                ds.RescaleIntercept = "%.10g" % plane.intercept
                ds.RescaleSlope = "%.10g" % plane.slope
                ds.RescaleType = "HU"
            else:
                ds.ModalityLUTSequence = Sequence([self._lut_item(plane.lut)])
                if self.recipe["quirk"] == "lut-beside-rescale":
                    # The rescale its values were stored with, beside the LUT.
                    ds.RescaleIntercept = "%.10g" % self.description.intercept
                    ds.RescaleSlope = "%.10g" % self.description.slope
            pixels = plane.words.astype(plane.words.dtype.newbyteorder("<")).tobytes()
            if self.recipe["quirk"] == "odd-length-8-bit":
                # As the bytes are, without a pad byte: OW is written as it is.
                ds.PixelData = pixels
                ds["PixelData"].VR = "OW"
            else:
                ds.PixelData = even(pixels)
            files.append(DrawnFile(name=name, dataset=ds, places=[plane.place], sop_class=CT_IMAGE))
        return files

    @staticmethod
    def _lut_item(lut):
        descriptor, data = lut
        item = Dataset()
        item.LUTDescriptor = descriptor
        item.ModalityLUTType = "HU"
        item.add_new(0x00283006, "US", [int(v) for v in data])  # LUT Data
        return item

    # Multi-frame ---------------------------------------------------------------------------------

    def _multi_frame_files(self):
        r = self.recipe
        sop_class = ENHANCED_CT_IMAGE if r["kind"] == ENHANCED else LEGACY_CONVERTED_ENHANCED_CT_IMAGE
        planes = self.planes
        parts = [planes] if r["multi-frame-files"] == 1 else [planes[:len(planes) // 2], planes[len(planes) // 2:]]
        names = self._names(len(parts), "enhanced%d.dcm")
        files = []
        for k, (part, name) in enumerate(zip(parts, names)):
            ordered = list(part)
            if r["frame-order"] == "descending":
                ordered.reverse()
            elif r["frame-order"] == "shuffled":
                self.rng.shuffle(ordered)
            ds = self._multi_frame_dataset(sop_class, k, ordered)
            files.append(DrawnFile(name=name, dataset=ds, places=[p.place for p in ordered], sop_class=sop_class))
        return files

    def _multi_frame_dataset(self, sop_class, k, frames):
        r = self.recipe
        ds = self._common(sop_class, k)
        ds.ImageType = ["ORIGINAL", "PRIMARY", "AXIAL", "NONE"]
        ds.InstanceNumber = k + 1
        ds.ContentQualification = "PRODUCT"
        ds.BurnedInAnnotation = "NO"
        ds.LossyImageCompression = "00"
        ds.PresentationLUTShape = "INVERSE" if r["photometric"] == "MONOCHROME1" else "IDENTITY"
        ds.AcquisitionDateTime = "20240315101500"
        ds.NumberOfFrames = len(frames)
        organization = uid(r.seed, "dimensions")
        ds.DimensionOrganizationSequence = Sequence([Dataset()])
        ds.DimensionOrganizationSequence[0].DimensionOrganizationUID = organization
        indices = []
        for pointer in (0x00209056, 0x00209057):  # Stack ID, In-Stack Position Number
            index = Dataset()
            index.DimensionOrganizationUID = organization
            index.DimensionIndexPointer = pointer
            index.FunctionalGroupPointer = 0x00209111  # Frame Content Sequence
            indices.append(index)
        ds.DimensionIndexSequence = Sequence(indices)
        shared = Dataset()
        if r["plane-position"] == "shared":
            shared.PlanePositionSequence = Sequence([self._item(ImagePositionPatient=frames[0].position)])
        if r["plane-orientation"] == "shared":
            shared.PlaneOrientationSequence = Sequence([self._item(ImageOrientationPatient=self._orientation_text())])
        if r["pixel-measures"] == "shared":
            shared.PixelMeasuresSequence = Sequence([self._measures()])
        if r["rescale-place"] == "shared-group":
            shared.PixelValueTransformationSequence = Sequence([self._transformation(frames[0])])
        ds.SharedFunctionalGroupsSequence = Sequence([shared])
        ranks = {p.place: n + 1 for n, p in enumerate(sorted(frames, key=lambda p: p.place))}
        groups = []
        for plane in frames:
            group = Dataset()
            group.FrameContentSequence = Sequence([self._item(StackID="1", InStackPositionNumber=ranks[plane.place],
                                                              DimensionIndexValues=[1, ranks[plane.place]])])
            if r["plane-position"] == "per-frame":
                group.PlanePositionSequence = Sequence([self._item(ImagePositionPatient=plane.position)])
            if r["plane-orientation"] == "per-frame":
                group.PlaneOrientationSequence = Sequence([self._item(ImageOrientationPatient=self._orientation_text())])
            if r["pixel-measures"] == "per-frame":
                group.PixelMeasuresSequence = Sequence([self._measures()])
            if r["rescale-place"] == "per-frame-group":
                group.PixelValueTransformationSequence = Sequence([self._transformation(plane)])
            groups.append(group)
        ds.PerFrameFunctionalGroupsSequence = Sequence(groups)
        words = numpy.stack([p.words for p in frames])
        ds.PixelData = even(words.astype(words.dtype.newbyteorder("<")).tobytes())
        return ds

    @staticmethod
    def _item(**values):
        item = Dataset()
        for keyword, value in values.items():
            setattr(item, keyword, value)
        return item

    def _measures(self):
        item = self._item(PixelSpacing=self._spacing_text(), SliceThickness="%.10g" % self.thickness)
        if self.recipe["plane-position"] == "shared":
            item.SpacingBetweenSlices = "%.10g" % self.recipe.step
        return item

    @staticmethod
    def _transformation(plane):
        return SeriesData._item(RescaleIntercept="%.10g" % plane.intercept, RescaleSlope="%.10g" % plane.slope,
                                RescaleType="HU")
