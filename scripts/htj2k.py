#!/usr/bin/env python3
"""High-Throughput JPEG 2000 codestreams written and read by OpenJPH's tools
(ojph_compress, ojph_expand), and DICOM files that hold them, encapsulated
by pydicom, whose dictionary learns the three HTJ2K syntaxes here.

Usage: htj2k.py <from folder> <to folder> <syntax> [<peer folder>]: each
native file of <from folder> with its frames encoded in <syntax> ("lossless",
"rpcl" or "lossy"), and for "lossy" each written again natively in
<peer folder> with the values ojph_expand decodes from them.
"""
import os
import subprocess
import sys
import tempfile

import pydicom
from pydicom import _uid_dict
from pydicom.encaps import encapsulate
from pydicom.uid import ExplicitVRLittleEndian

SYNTAXES = {
    "lossless": ("1.2.840.10008.1.2.4.201", "High-Throughput JPEG 2000 Image Compression (Lossless Only)", "HTJ2KLossless"),
    "rpcl": ("1.2.840.10008.1.2.4.202", "High-Throughput JPEG 2000 with RPCL Options Image Compression (Lossless Only)",
             "HTJ2KLosslessRPCL"),
    "lossy": ("1.2.840.10008.1.2.4.203", "High-Throughput JPEG 2000 Image Compression", "HTJ2K"),
}
# The quantisation step of the lossy codestreams, of the samples' range.
LOSSY_STEP = "0.0005"

for _uid, _name, _keyword in SYNTAXES.values():
    _uid_dict.UID_dictionary.setdefault(_uid, (_name, "Transfer Syntax", "", "", _keyword))


def _run(command):
    result = subprocess.run(command, capture_output=True, timeout=120)
    if result.returncode != 0:
        raise RuntimeError("%s: %s" % (" ".join(command), (result.stderr or result.stdout).decode(errors="replace")))


def encode(samples, columns, rows, bits, syntax):
    """The codestream of one frame: `samples` its unsigned values as native pixel data holds them (a
    byte each up to 8 bits, else 2, little endian), `bits` of them, in `syntax`."""
    with tempfile.TemporaryDirectory() as folder:
        source, target = os.path.join(folder, "frame.raw"), os.path.join(folder, "frame.j2c")
        with open(source, "wb") as f:
            f.write(samples)
        command = ["ojph_compress", "-i", source, "-o", target, "-dims", "{%d,%d}" % (columns, rows),
                   "-num_comps", "1", "-signed", "false", "-bit_depth", str(bits),
                   "-downsamp", "{1,1}"]
        if syntax == "lossy":
            command += ["-qstep", LOSSY_STEP]
        else:
            command += ["-reversible", "true", "-prog_order", "RPCL" if syntax == "rpcl" else "LRCP"]
        _run(command)
        with open(target, "rb") as f:
            return f.read()


def decode(codestream):
    """ojph_expand's decoding of a codestream, as `encode` takes its samples."""
    with tempfile.TemporaryDirectory() as folder:
        source, target = os.path.join(folder, "frame.j2c"), os.path.join(folder, "frame.raw")
        with open(source, "wb") as f:
            f.write(codestream)
        _run(["ojph_expand", "-i", source, "-o", target])
        with open(target, "rb") as f:
            return f.read()


def frames_of(dataset):
    """The native frames of a data set, each as its pixel data stores it."""
    count = int(getattr(dataset, "NumberOfFrames", 1) or 1)
    size = dataset.Rows * dataset.Columns * dataset.BitsAllocated // 8
    return [dataset.PixelData[k * size:(k + 1) * size] for k in range(count)]


def codestreams(dataset, syntax):
    """Each frame of a native data set of unsigned pixels encoded in `syntax`, at its Bits Stored.
    (OpenJPH 0.9.0 reads raw samples as unsigned whatever -signed says: a codestream of signed ones
    would hold their two's complement as values past the component's range.)"""
    if dataset.PixelRepresentation != 0:
        raise ValueError("OpenJPH's tools write no signed samples from raw input")
    return [encode(frame, dataset.Columns, dataset.Rows, dataset.BitsStored, syntax) for frame in frames_of(dataset)]


def set_syntax(dataset, syntax):
    """The data set's file meta information naming `syntax`, written in explicit VR little endian."""
    dataset.file_meta.TransferSyntaxUID = SYNTAXES[syntax][0]
    dataset.is_little_endian, dataset.is_implicit_VR = True, False


def transcode(source, target, syntax, peer=None):
    dataset = pydicom.dcmread(source)
    streams = codestreams(dataset, syntax)
    if peer:
        decoded = pydicom.dcmread(source)
        decoded.PixelData = b"".join(decode(stream) for stream in streams)
        decoded.file_meta.TransferSyntaxUID = ExplicitVRLittleEndian
        decoded.save_as(peer, write_like_original=False)
    dataset.PixelData = encapsulate(streams, has_bot=len(streams) > 1)
    dataset["PixelData"].VR = "OB"
    dataset["PixelData"].is_undefined_length = True
    set_syntax(dataset, syntax)
    dataset.save_as(target, write_like_original=False)


def main():
    source, target, syntax = sys.argv[1:4]
    peer = sys.argv[4] if len(sys.argv) > 4 else None
    for folder in (target, peer):
        if folder:
            os.makedirs(folder, exist_ok=True)
    for name in sorted(os.listdir(source)):
        transcode(os.path.join(source, name), os.path.join(target, name), syntax,
                  os.path.join(peer, name) if peer else None)


if __name__ == "__main__":
    main()
