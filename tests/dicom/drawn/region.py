"""The real head CT of the test data (ct/Cranium/matrix.dat: 256 x 256 x 108
signed 16-bit HU, x fastest, slice 0 lowest), whose voxels the drawn series
hold: a region of it a series, small enough to be written in well under a
second."""
import functools
import os

import numpy

SHAPE = (108, 256, 256)  # slices, rows, columns


def test_data_root(given=None):
    """The test data: the folder given, else $QLM_TEST_DATA, else set-up's cache."""
    if given:
        return given
    cache = os.environ.get("XDG_CACHE_HOME", os.path.join(os.path.expanduser("~"), ".cache"))
    return os.environ.get("QLM_TEST_DATA", os.path.join(cache, "quorvantile", "testdata"))


@functools.lru_cache(maxsize=1)
def head_ct(root):
    path = os.path.join(root, "ct", "Cranium", "matrix.dat")
    return numpy.fromfile(path, dtype="<i2").reshape(SHAPE)


def planes(root, recipe):
    """The HU of each place of the recipe's grid: rows x columns from its corner."""
    x, y, z = recipe.corner
    return head_ct(root)[z:z + recipe.planes, y:y + recipe.rows, x:x + recipe.columns].astype(numpy.int32)
