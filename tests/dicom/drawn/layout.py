"""Where a drawn series' files lie: a plain folder (names ordered, random or
in subfolders), or a CD's layout with a DICOMDIR written by dcmmkdir (dcmtk)
or by pydicom's FileSet, its names as written or in lower case (a CD copied
on Linux); and what the import is given, the folder or the DICOMDIR."""
import dataclasses
import os
import shutil

from pydicom.fileset import FileSet

import series
from encode import run_tool

# dcmmkdir's profile for each syntax it takes (PS3.11).
DCMMKDIR_PROFILES = {"explicit": "-Pgp", "jpeg-sv1": "-Pdv", "j2k": "-Pd2"}


@dataclasses.dataclass
class Layout:
    root: str
    input: str            # what the import reads: the folder or its DICOMDIR
    paths: list           # each drawn file's path, in the order of the drawn files
    dicomdir: str = None  # the DICOMDIR's path
    file_ids: list = None  # each drawn file's Referenced File ID in the DICOMDIR, as written


def plain(root, names):
    return Layout(root=root, input=root, paths=[os.path.join(root, name) for name in names])


def _cd_names(recipe, rng, count):
    """File IDs of a CD: DICOM/IMnnnnnn, in subfolders DICOM/Sk/ when the names are nested."""
    numbers = rng.sample(range(1000000), count)
    folders = rng.randrange(2, 4)
    nested = recipe["file-names"] == "nested"
    return [["DICOM"] + (["S%d" % rng.randrange(folders)] if nested else []) + ["IM%06d" % n] for n in numbers]


def with_dicomdir(recipe, rng, root, encoded):
    """The encoded files (paths in a staging folder) laid out on a CD under `root`, with its DICOMDIR."""
    os.makedirs(root, exist_ok=True)
    if recipe["dicomdir"] == "dcmmkdir":
        ids = _cd_names(recipe, rng, len(encoded))
        paths = [os.path.join(root, *file_id) for file_id in ids]
        for source, path in zip(encoded, paths):
            os.makedirs(os.path.dirname(path), exist_ok=True)
            shutil.move(source, path)
        run_tool(["dcmmkdir", DCMMKDIR_PROFILES[recipe["syntax"]], "+I", "--recurse", "--output-file",
                  os.path.join(root, "DICOMDIR"), "--input-directory", root, "DICOM"])
    else:
        fileset = FileSet()
        fileset.UID = series.uid(recipe.seed, "file-set")
        uids = [fileset.add(source).SOPInstanceUID for source in encoded]
        fileset.write(root)
        written = {instance.SOPInstanceUID: instance.FileID.split(os.sep) for instance in fileset}
        ids = [written[uid] for uid in uids]
        paths = [os.path.join(root, *file_id) for file_id in ids]
    layout = Layout(root=root, input=root, paths=paths, dicomdir=os.path.join(root, "DICOMDIR"), file_ids=ids)
    if recipe["dicomdir-case"] == "lower":
        _lower_case(layout)
    if recipe["dicomdir-input"] == "file":
        layout.input = layout.dicomdir
    return layout


def _lower_case(layout):
    for folder, subfolders, files in os.walk(layout.root, topdown=False):
        for name in files + subfolders:
            if name != name.lower():
                os.rename(os.path.join(folder, name), os.path.join(folder, name.lower()))
    relative = lambda path: os.path.relpath(path, layout.root).lower()
    layout.paths = [os.path.join(layout.root, relative(path)) for path in layout.paths]
    layout.dicomdir = os.path.join(layout.root, relative(layout.dicomdir))

