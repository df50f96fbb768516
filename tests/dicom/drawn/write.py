"""Writes a drawn series: its data sets (series.py) in their syntax
(encode.py), damaged (damage.py) and laid out (layout.py), from the seed alone."""
import dataclasses
import os
import random
import re
import shutil

import pydicom
from pydicom.uid import ExplicitVRLittleEndian

import damage
import encode
import layout
import region
import series


@dataclasses.dataclass
class Written:
    recipe: object
    data: series.SeriesData
    files: list          # series.DrawnFile, in the order of layout.paths
    layout: layout.Layout
    damage: damage.Done

    def name(self, index):
        return os.path.basename(self.layout.paths[index])

    def sound_names(self):
        """The files no damage touched."""
        damaged = {name.lower() for name in self.damage.names}
        return sorted(name for name in {self.name(k) for k in range(len(self.files))} if name.lower() not in damaged)

    def lut_beside_rescale_names(self):
        """The files holding a Modality LUT beside a rescale, which the import must name."""
        if self.recipe["quirk"] != "lut-beside-rescale":
            return []
        return sorted(self.name(k) for k in range(len(self.files)) if k not in self.damage.lost)

    def differing_rescale_names(self):
        """The files holding places whose rescale differs from the one more than half of the places
        read share; none where no rescale is (two places of four), whichever the damage leaves out."""
        read = len(self.recipe.present()) - (self.damage.kind != "none" or self.damage.unread is not None)
        if 2 * (read - len(self.data.differing)) <= read:
            return []
        return sorted({self.name(k) for k, f in enumerate(self.files)
                       if set(f.places) & set(self.data.differing) and k not in self.damage.lost})


# What a sentence naming a file of pixels no library reads must say: the pixels' kind, by the name of
# their element (PS3.3 C.7.6.24), or the transfer syntax's UID.
UNREAD = {"float-pixel-data": r"(?<!Double )Float Pixel Data", "double-float-pixel-data": r"Double Float Pixel Data",
          "private-syntax": None}


def pixels_not_read(recipe, data, files, encoded):
    """The classic file at the recipe's apart place written again with pixels of floating point, or in
    a private transfer syntax (its data set as Explicit VR Little Endian writes it, the UID in its
    meta information another of the same length); its index and what naming it must say."""
    kind = recipe["pixels-apart"]
    k = next(k for k, drawn in enumerate(files) if recipe.apart_place in drawn.places)
    if kind == "private-syntax":
        encode.save(encoded[k], files[k].dataset, ExplicitVRLittleEndian)
        explicit = ExplicitVRLittleEndian.encode() + b"\0"
        private = series.uid(recipe.seed, "private syntax")[:len(explicit)]
        damage.patch(encoded[k], explicit, private.encode())
        return k, re.escape(private)
    ds = pydicom.dcmread(encoded[k])
    hu = next(plane.hu for plane in data.planes if plane.place == recipe.apart_place)
    double = kind == "double-float-pixel-data"
    values = hu.astype("<f8" if double else "<f4").tobytes()
    for keyword in ("PixelData", "BitsStored", "HighBit", "PixelRepresentation"):
        delattr(ds, keyword)
    ds.BitsAllocated = 64 if double else 32
    ds.RescaleSlope, ds.RescaleIntercept = "1", "0"
    if double:
        ds.DoubleFloatPixelData = values
    else:
        ds.FloatPixelData = values
    ds.save_as(encoded[k], write_like_original=False)
    return k, UNREAD[kind]


def kept(path, work, why):
    """A copy of the file at `path`, as it is before its damage."""
    copy = os.path.join(work, why, os.path.basename(path))
    os.makedirs(os.path.dirname(copy), exist_ok=True)
    shutil.copy(path, copy)
    return copy


def write(recipe, work, test_data):
    """The recipe's series under `work`/series (a fresh folder)."""
    rng = random.Random("%d/write" % recipe.seed)
    data = series.SeriesData(recipe, region.planes(test_data, recipe))
    files = data.files()
    staging = os.path.join(work, "staging")
    encoded = [os.path.join(staging, "encoded", "%d.dcm" % k) for k in range(len(files))]
    encode.write(recipe, rng, files, encoded, staging)
    done = damage.Done(kind=recipe["damage"])
    if recipe["pixels-apart"] in UNREAD:
        done.file, done.unread = pixels_not_read(recipe, data, files, encoded)
    if done.kind != "none":
        done.file, frame = damage.target(recipe, files)
        if done.kind in damage.FRAME_DAMAGES and recipe.multi_frame:
            done.frame = frame
            done.before = kept(encoded[done.file], work, "before")
        if done.kind in damage.HEADER_DAMAGES:
            damage.damage_header(recipe, rng, encoded[done.file], frame)
    root = os.path.join(work, "series")
    if recipe["dicomdir"] == "none":
        laid = layout.plain(root, [f.name for f in files])
        for source, path in zip(encoded, laid.paths):
            os.makedirs(os.path.dirname(path), exist_ok=True)
            shutil.move(source, path)
    else:
        laid = layout.with_dicomdir(recipe, rng, root, encoded)
    shutil.rmtree(staging)
    if done.kind in damage.CUTS:
        if done.kind == "cut-in-trailing-padding":
            done.whole = kept(laid.paths[done.file], work, "whole")
        damage.cut(recipe, rng, laid.paths[done.file])
    if done.kind.startswith("dicomdir-"):
        done.lost, done.names, done.whole = damage.damage_dicomdir(recipe, rng, laid, done.file)
        done.named_whole = True
    elif done.kind != "none" or done.unread is not None:
        done.lost = () if done.frame is not None else (done.file,)
        done.names = (os.path.basename(laid.paths[done.file]),)
    if done.unread is not None:
        done.what = "file of pixels no library reads"
    done.lost_slices = sum(len(files[k].places) for k in done.lost)
    return Written(recipe=recipe, data=data, files=files, layout=laid, damage=done)
