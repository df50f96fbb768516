"""One damage of a drawn series, at its damaged place: a header that lies or
lacks what the standard requires (written by pydicom), pixel data cut or
short, a compressed stream cut inside its fragment, a file moved into
another series, a DICOMDIR record that names a missing file, names a file
twice or leads out of the folder. What it leaves the import to name."""
import dataclasses
import os
import shutil

import pydicom

import encode
import series

HEADER_DAMAGES = ("rows-one", "high-bit-below-bits-stored", "rescale-intercept-missing",
                  "pixel-value-transformation-missing", "series-uid-changed", "pixel-data-short",
                  "rle-fragment-short", "compressed-fragment-cut", "cut-in-trailing-padding")
CUTS = ("cut-in-pixel-data", "cut-in-header", "cut-in-trailing-padding")
# Damages that may be found only as the pixels are decoded, which listing a series does not.
DECODING_DAMAGES = ("rle-fragment-short", "compressed-fragment-cut", "cut-in-pixel-data")


def found_decoding_only(kind, syntax):
    """Whether damage `kind` is found only as the pixels are decoded: a deflated file's pixel data
    too short is found as they are inflated."""
    return kind in DECODING_DAMAGES or (kind == "pixel-data-short" and syntax == "deflate")


# The damages of one frame: in a multi-frame file, that frame alone is left out.
FRAME_DAMAGES = ("pixel-value-transformation-missing", "rle-fragment-short", "compressed-fragment-cut")


@dataclasses.dataclass
class Done:
    kind: str
    file: int = -1         # the drawn file damaged, or whose DICOMDIR record is
    frame: int = None      # the frame damaged, for a damage of one frame of a multi-frame file
    lost: tuple = ()       # the drawn files that the import must leave out (or name in its refusal)
    lost_slices: int = 0   # the slices those files hold
    names: tuple = ()      # what the import must name: file names
    whole: str = None      # the file as the peers read it whole: before its cut, or one no record names
    named_whole: bool = False  # whether the import must name the damage where it reads the file whole
    before: str = None     # the file before the damage of one of its frames, whose others the peers read
    what: str = "damaged file"  # what the files named are, as the differences call them
    unread: str = None     # for a file of pixels no library reads: what a sentence naming it must say (a pattern)


def target(recipe, files):
    """(file index, frame index) holding the recipe's damaged place."""
    for index, drawn in enumerate(files):
        if recipe.damaged_place in drawn.places:
            return index, drawn.places.index(recipe.damaged_place)
    raise ValueError("the damaged place %d is in no file" % recipe.damaged_place)


def damage_header(recipe, rng, path, frame):
    """The header damages, on the encoded file at `path` (frame: the damaged frame in it)."""
    kind = recipe["damage"]
    ds = pydicom.dcmread(path)
    if kind == "rows-one":
        ds.Rows = 1
    elif kind == "high-bit-below-bits-stored":
        ds.HighBit = ds.BitsStored - 2
    elif kind == "rescale-intercept-missing":
        del ds.RescaleIntercept
    elif kind == "pixel-value-transformation-missing":
        del ds.PerFrameFunctionalGroupsSequence[frame].PixelValueTransformationSequence
    elif kind == "series-uid-changed":
        ds.SeriesInstanceUID = series.uid(recipe.seed, "another series")
    elif kind == "pixel-data-short":
        # A row short: the header's rows and columns take more than the file holds.
        row = ds.Columns * ds.BitsAllocated // 8
        ds.PixelData = ds.PixelData[:-(row + row % 2)]
    elif kind in ("rle-fragment-short", "compressed-fragment-cut"):
        frames = encode.frames_of(ds)
        stream = frames[frame]
        keep = len(stream) - 2 if kind == "rle-fragment-short" else 2 * int(len(stream) * rng.uniform(0.3, 0.9) / 2)
        frames[frame] = stream[:keep]
        encode.set_pixel_data(ds, encode.fragmented(recipe, rng, frames), recipe["offset-table"])
    elif kind == "cut-in-trailing-padding":
        ds.add_new(0xFFFCFFFC, "OB", b"\0" * (2 * rng.randrange(32, 256)))
    ds.save_as(path, write_like_original=False)


def _element_offsets(path, tag):
    """Where element `tag`'s header and value start in the stored file (not for a deflated file)."""
    ds = pydicom.dcmread(path)
    raw = ds.get_item(tag)
    header = 8 if raw.is_implicit_VR else (12 if raw.VR in ("OB", "OW", "SQ", "UN", "UT", "UC", "UR", "OF", "OD", "OL",
                                                               "OV") else 8)
    return raw.value_tell - header, raw.value_tell


def _meta_end(path):
    with open(path, "rb") as f:
        head = f.read(144)
    return 144 + int.from_bytes(head[140:144], "little")


def cut(recipe, rng, path):
    """The byte damages: the stored file cut short."""
    kind, size = recipe["damage"], os.path.getsize(path)
    deflated = recipe["syntax"] == "deflate"
    start = _meta_end(path)
    if kind == "cut-in-header":
        end = start + (size - start) // 10 if deflated else _element_offsets(path, 0x7FE00010)[0]
        at = rng.randrange(start + 1, max(start + 2, end))
    elif kind == "cut-in-pixel-data":
        if deflated:
            at = rng.randrange(start + (size - start) // 2, size - 1)
        else:
            # Within the fragments of an encapsulated file, before its sequence delimiter.
            value = _element_offsets(path, 0x7FE00010)[1]
            at = rng.randrange(value + 2, size - (10 if recipe.encapsulated else 2))
    else:
        value = _element_offsets(path, 0xFFFCFFFC)[1]
        at = rng.randrange(value + 1, size - 1)
    with open(path, "r+b") as f:
        f.truncate(at)


def patch(path, old, new):
    """Replaces in the file the one occurrence of `old` by `new`, of the same length."""
    with open(path, "rb") as f:
        data = f.read()
    assert len(old) == len(new) and data.count(old) == 1, (old, new, data.count(old))
    with open(path, "wb") as f:
        f.write(data.replace(old, new))


def _id_bytes(file_id):
    text = "\\".join(file_id).encode()
    return text + b" " * (len(text) % 2)


def damage_dicomdir(recipe, rng, layout, index):
    """The DICOMDIR damages at drawn file `index`; returns (files lost, names to say, the file the
    import may read whole: one no record names, beside those of its series)."""
    kind = recipe["damage"]
    name = lambda k: layout.file_ids[k][-1]
    if kind == "dicomdir-names-missing-file":
        os.remove(layout.paths[index])
        return (index,), (name(index),), None
    file_input = layout.input == layout.dicomdir
    if kind == "dicomdir-names-a-file-twice":
        other = index + 1 if index + 1 < len(layout.file_ids) else index - 1
        patch(layout.dicomdir, _id_bytes(layout.file_ids[index]), _id_bytes(layout.file_ids[other]))
        return ((index,) if file_input else ()), (name(other),), (layout.paths[index] if file_input else None)
    # A File ID of the same length that leads out of the folder, to a copy of the file.
    old = _id_bytes(layout.file_ids[index])
    outside = _outside_id(len(old), rng)
    patch(layout.dicomdir, old, _id_bytes(outside))
    copy = os.path.join(os.path.dirname(layout.root), *outside[1:])
    os.makedirs(os.path.dirname(copy), exist_ok=True)
    shutil.copy(layout.paths[index], copy)
    return ((index,) if file_input else ()), (outside[-1],), (layout.paths[index] if file_input else None)


def _outside_id(length, rng):
    """A File ID of `length` characters whose first component is "..", the others at most 8 characters
    (a CS value of ISO 9660 names), the last "OUT" and digits."""
    components, left = [".."], length - 2
    while left > 10:
        components.append("D%07d" % rng.randrange(10 ** 7))
        left -= 9
    # left characters remain: a separator and a last name of left - 1 (at least 2 of them), or two names.
    if left - 1 <= 8:
        components.append(("OUT%07d" % rng.randrange(10 ** 7))[:left - 1])
    else:
        components += ["D", ("OUT%07d" % rng.randrange(10 ** 7))[:left - 3]]
    return components
