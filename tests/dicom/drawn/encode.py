"""A drawn file in its transfer syntax: native ones written by pydicom
(implicit and explicit VR little endian, deflated), compressed ones by
dcmtk's or GDCM's tools, or in High-Throughput JPEG 2000 by OpenJPH's
(scripts/htj2k.py), then encapsulated again by pydicom as the recipe
says (PS3.5 A.4): each frame in one fragment or over several, with an empty
or a filled Basic Offset Table, or with an Extended Offset Table (PS3.3
C.7.6.3.1.8)."""
import os
import struct
import subprocess
import sys

import pydicom
from pydicom.dataset import Dataset, FileDataset, FileMetaDataset
from pydicom.encaps import generate_pixel_data, itemize_fragment
import series
from pydicom.uid import DeflatedExplicitVRLittleEndian, ExplicitVRLittleEndian, ImplicitVRLittleEndian

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "scripts"))
import htj2k  # noqa: E402

NATIVE = {"implicit": ImplicitVRLittleEndian, "explicit": ExplicitVRLittleEndian,
          "deflate": DeflatedExplicitVRLittleEndian}


class ToolFailed(Exception):
    """A tool of the peers could not write the series: a fault of the check, not of the import."""


def run_tool(command):
    result = subprocess.run(command, capture_output=True, timeout=120)
    if result.returncode != 0:
        raise ToolFailed("%s: %s" % (" ".join(command), (result.stderr or result.stdout).decode(errors="replace")[:500]))
    return result


def save(path, dataset, syntax_uid):
    meta = FileMetaDataset()
    meta.MediaStorageSOPClassUID = dataset.SOPClassUID
    meta.MediaStorageSOPInstanceUID = dataset.SOPInstanceUID
    meta.TransferSyntaxUID = syntax_uid
    out = FileDataset(path, dataset, file_meta=meta, preamble=b"\0" * 128)
    out.is_little_endian = True
    out.is_implicit_VR = syntax_uid == ImplicitVRLittleEndian
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out.save_as(path, write_like_original=False)


def compress_command(recipe, rng, source, target):
    syntax, encoder = recipe["syntax"], recipe["encoder"]
    if syntax == "jpeg-sv1":
        return ["dcmcjpeg", "+e1", source, target] if encoder == "dcmtk" else \
            ["gdcmconv", "--quiet", "--jpeg", source, target]
    if syntax == "jpeg-14":
        return ["dcmcjpeg", "+el", "+sv", str(rng.randrange(1, 8)), source, target]
    if syntax == "jpeg-ls":
        return ["dcmcjpls", source, target] if encoder == "dcmtk" else \
            ["gdcmconv", "--quiet", "--jpegls", source, target]
    if syntax == "j2k":
        return ["gdcmconv", "--quiet", "--j2k", source, target]
    return ["dcmcrle", source, target] if encoder == "dcmtk" else ["gdcmconv", "--quiet", "--rle", source, target]


def frames_of(dataset):
    """Each frame's compressed stream: its fragments' values joined."""
    count = int(getattr(dataset, "NumberOfFrames", 1) or 1)
    return [b"".join(fragments) for fragments in generate_pixel_data(dataset.PixelData, count)]


def split(stream, pieces, rng):
    """The stream cut into `pieces` fragments of even length, each at least half of an equal share
    (the first holds the codestream's header, which the peers' decoders look for there); the last
    padded to even."""
    if len(stream) % 2:
        stream += b"\0"
    share = len(stream) // pieces
    cuts = [2 * ((k * share + rng.randrange(-share // 4, share // 4 + 1)) // 2) for k in range(1, pieces)]
    bounds = [0] + cuts + [len(stream)]
    return [stream[a:b] for a, b in zip(bounds, bounds[1:])]


def encapsulated(fragments, table):
    """The Pixel Data value of the frames cut into `fragments` (a list a frame); with the Extended
    Offset Table and its lengths when `table` is "extended", else None and None."""
    offsets, lengths, items = [], [], b""
    for pieces in fragments:
        offsets.append(len(items))
        lengths.append(sum(len(piece) for piece in pieces))
        items += b"".join(itemize_fragment(piece) for piece in pieces)
    bot = struct.pack("<%dI" % len(offsets), *offsets) if table == "basic" else b""
    value = itemize_fragment(bot) + items
    if table != "extended":
        return value, None, None
    return value, struct.pack("<%dQ" % len(offsets), *offsets), struct.pack("<%dQ" % len(lengths), *lengths)


def set_pixel_data(dataset, fragments, table):
    value, offsets, lengths = encapsulated(fragments, table)
    dataset.PixelData = value
    dataset["PixelData"].VR = "OB"
    dataset["PixelData"].is_undefined_length = True
    for keyword in ("ExtendedOffsetTable", "ExtendedOffsetTableLengths"):
        if keyword in dataset:
            delattr(dataset, keyword)
    if offsets is not None:
        dataset.ExtendedOffsetTable = offsets
        dataset.ExtendedOffsetTableLengths = lengths


def fragmented(recipe, rng, frames):
    """Each frame's fragments, as the recipe draws them."""
    several = recipe["fragments"] == "frame-over-several"
    return [split(frame, rng.randrange(2, 4) if several else 1, rng) for frame in frames]


def compressed_frames(recipe, rng, files, staging):
    """Every frame of the drawn files compressed by one run of the recipe's tool, on one
    multi-frame file of all of them; returns each file's frames' streams and the syntax's UID."""
    first = files[0].dataset
    counts = [int(getattr(f.dataset, "NumberOfFrames", 1)) for f in files]
    plain = Dataset()
    plain.SOPClassUID, plain.SOPInstanceUID = first.SOPClassUID, first.SOPInstanceUID
    for keyword in ("SamplesPerPixel", "PhotometricInterpretation", "Rows", "Columns", "BitsAllocated", "BitsStored",
                    "HighBit", "PixelRepresentation"):
        setattr(plain, keyword, getattr(first, keyword))
    plain.NumberOfFrames = sum(counts)
    cells = first.Rows * first.Columns * first.BitsAllocated // 8
    plain.PixelData = series.even(b"".join(f.dataset.PixelData[:n * cells] for f, n in zip(files, counts)))
    source, target = os.path.join(staging, "plain.dcm"), os.path.join(staging, "compressed.dcm")
    save(source, plain, ExplicitVRLittleEndian)
    run_tool(compress_command(recipe, rng, source, target))
    compressed = pydicom.dcmread(target)
    frames = frames_of(compressed)
    starts = [sum(counts[:k]) for k in range(len(counts) + 1)]
    return [frames[a:b] for a, b in zip(starts, starts[1:])], compressed.file_meta.TransferSyntaxUID


def write(recipe, rng, files, paths, staging):
    """Writes the drawn files (series.DrawnFile) at `paths` in the recipe's syntax."""
    syntax = recipe["syntax"]
    if syntax in NATIVE:
        for drawn, path in zip(files, paths):
            save(path, drawn.dataset, NATIVE[syntax])
        return
    if recipe["htj2k"] in ("lossless", "lossy"):
        streams = [htj2k.codestreams(drawn.dataset, recipe["htj2k"]) for drawn in files]
        syntax_uid = htj2k.SYNTAXES[recipe["htj2k"]][0]
    else:
        streams, syntax_uid = compressed_frames(recipe, rng, files, staging)
    for drawn, frames, path in zip(files, streams, paths):
        set_pixel_data(drawn.dataset, fragmented(recipe, rng, frames), recipe["offset-table"])
        save(path, drawn.dataset, syntax_uid)
