"""A NIfTI-1 volume as dcm2niix writes it (-z n), read with numpy: its
dimensions, its affine (the sform: voxel index to RAS mm) and its values
(NIfTI-1 header layout, nifti1.h)."""
import numpy

DATATYPES = {2: "u1", 4: "<i2", 8: "<i4", 16: "<f4", 64: "<f8", 256: "i1", 512: "<u2", 768: "<u4"}


class Volume:
    def __init__(self, dimensions, affine, values):
        self.dimensions = dimensions  # i, j, k
        self.affine = affine          # 3 x 4, index to LPS mm
        self.values = values          # k, j, i

    def axes(self):
        """For each index axis: the LPS axis it runs along and its step (signed, mm)."""
        found = []
        for k in range(3):
            vector = self.affine[:, k]
            axis = int(numpy.argmax(numpy.abs(vector)))
            found.append((axis, float(vector[axis])))
        return found

    def lps(self):
        """Dimensions, spacing and origin (the lowest voxel centre) along the LPS axes, and the values
        as z, y, x."""
        dimensions, spacing, origin = [0, 0, 0], numpy.zeros(3), self.affine[:, 3].copy()
        values = self.values
        order = [0, 0, 0]
        for k, (axis, step) in enumerate(self.axes()):
            dimensions[axis], spacing[axis], order[2 - axis] = self.dimensions[k], abs(step), 2 - k
            if step < 0:
                origin[axis] += step * (self.dimensions[k] - 1)
                values = numpy.flip(values, 2 - k)
        return dimensions, spacing, origin, numpy.transpose(values, order)

    def compare(self, dimensions, spacing, origin, tolerance, slice_axis, slices_placed=True):
        """What differs from an LPS grid of `dimensions`, `spacing` and `origin`; empty when nothing does.
        Positions lie within `tolerance` of the peers'; dcm2niix's step along `slice_axis` is the
        distance of the first two slices, which may stray by twice that, and its far end by as much
        at each slice; without `slices_placed` its step and place along the slices say nothing. Its
        affine is single precision."""
        if any(numpy.sort(abs(self.affine[:, k]))[:2].max() > 1e-4 for k in range(3)):
            return "its axes are not the LPS axes: %s" % self.affine.tolist()
        theirs, their_spacing, their_origin, _ = self.lps()
        if list(theirs) != list(dimensions):
            return "dimensions %s where the peers read %s" % (theirs, list(dimensions))
        spacing_slack, origin_slack = numpy.full(3, 1e-4), numpy.full(3, tolerance + 1e-3)
        spacing_slack[slice_axis] += 2 * tolerance if slices_placed else numpy.inf
        origin_slack[slice_axis] += 2 * tolerance * (dimensions[slice_axis] - 1) if slices_placed else numpy.inf
        if (abs(their_spacing - spacing) > spacing_slack).any():
            return "spacing %s where the peers read %s" % (their_spacing.tolist(), spacing.tolist())
        if (abs(their_origin - origin) > origin_slack).any():
            return "origin %s where the peers read %s" % (their_origin.tolist(), origin.tolist())
        return ""

    def values_differing(self, hu, where, leeway=0.0):
        """How many of the voxels `where` (z, y, x) hold other HU than `hu` by more than half a unit
        and `leeway`."""
        values = self.lps()[3]
        return int((abs(values - hu) > 0.5 + leeway + 1e-3)[where].sum())


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    header = lambda offset, kind, count=1: numpy.frombuffer(data, kind, count, offset)
    dimensions = [int(v) for v in header(42, "<i2", 3)]
    datatype = int(header(70, "<i2")[0])
    offset = int(header(108, "<f4")[0])
    slope, intercept = float(header(112, "<f4")[0]), float(header(116, "<f4")[0])
    ras = header(280, "<f4", 12).astype(numpy.float64).reshape(3, 4)
    affine = ras * numpy.array([[-1], [-1], [1]])
    count = dimensions[0] * dimensions[1] * dimensions[2]
    values = numpy.frombuffer(data, DATATYPES[datatype], count, offset).astype(numpy.float64)
    values = values * (slope if slope else 1) + intercept
    return Volume(dimensions, affine, values.reshape(dimensions[::-1]))
