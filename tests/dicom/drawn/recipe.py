"""What one drawn series is: its dimensions, drawn from a seed alone.

Every dimension that clinics vary is a row of DIMENSIONS with the values it
takes; draw(seed) picks one value of each (those that do not apply to the
series take "n/a") and the numbers that go with them (region of the head CT,
step, origin, spacing, which slices are missing, which file is damaged).
The same seed draws the same recipe on every machine: only random.Random
(seeded) decides.
"""
import dataclasses
import math
import random

import choices

CLASSIC, ENHANCED, LEGACY = "classic", "enhanced", "legacy"
NATIVE_SYNTAXES = ("implicit", "explicit", "deflate")
ENCAPSULATED_SYNTAXES = ("jpeg-sv1", "jpeg-14", "jpeg-ls", "j2k", "rle")
# Syntaxes whose codestream may run over several fragments (PS3.5 A.4: not RLE).
FRAGMENTABLE = ("jpeg-sv1", "jpeg-14", "jpeg-ls", "j2k")

# Who compresses each syntax: dcmtk's and GDCM's command-line tools.
ENCODERS = {"jpeg-sv1": ("dcmtk", "gdcm"), "jpeg-14": ("dcmtk",), "jpeg-ls": ("dcmtk", "gdcm"), "j2k": ("gdcm",),
            "rle": ("dcmtk", "gdcm")}

# The damages, one at a time: each names the file (or frame) it damages.
DAMAGES = (
    "cut-in-pixel-data",
    "cut-in-header",
    "cut-in-trailing-padding",
    "pixel-data-short",
    "rows-one",
    "high-bit-below-bits-stored",
    "rescale-intercept-missing",
    "pixel-value-transformation-missing",
    "rle-fragment-short",
    "compressed-fragment-cut",
    "series-uid-changed",
    "dicomdir-names-missing-file",
    "dicomdir-names-a-file-twice",
    "dicomdir-file-id-outside",
)

# Pixels apart from the rest: the padding of a field of view at -3024 HU without a Pixel Padding
# Value (one slice storing it under another intercept), or one file whose pixels are of floating
# point (PS3.3 C.7.6.24) or in a transfer syntax no library knows (a private UID).
PIXELS_APART = ("padding-unmarked", "float-pixel-data", "double-float-pixel-data", "private-syntax")
# The pixel descriptions whose stored values reach -3024 HU by the rescale they are drawn with.
PADDING_PIXELS = ("s16", "u16-above-32767")

DIMENSIONS = {
    "kind": (CLASSIC, ENHANCED, LEGACY),
    "syntax": NATIVE_SYNTAXES + ENCAPSULATED_SYNTAXES,
    "fragments": ("one-a-frame", "frame-over-several"),
    "offset-table": ("empty", "basic", "extended"),
    "encoder": ("dcmtk", "gdcm"),
    "pixels": ("s16", "u16", "u16-above-32767", "u12", "u12-overlay-bits", "s12", "s12-not-sign-extended", "u8"),
    "photometric": ("MONOCHROME2", "MONOCHROME1"),
    "rescale": ("shared", "non-integer", "per-slice", "one-differs-same-hu", "one-differs-same-stored",
                "modality-lut"),
    "rescale-place": ("top-level", "shared-group", "per-frame-group"),
    "orientation": ("axial", "prone", "feet-first", "coronal", "sagittal"),
    "step": ("below-0.3", "0.3-to-0.8", "0.8-and-above"),
    "decimals": (1, 2, 3, 4, 6),
    "jitter": (0.0, 0.0008, 0.0015),
    "missing": ("none", "one", "two-in-a-row", "several", "three-in-a-row"),
    "steps-change": ("none", "double-at-ends", "triple-at-ends"),
    "instance-numbers": ("ascending", "descending", "shuffled", "same", "empty"),
    "file-names": ("ordered", "random", "nested"),
    "pixel-spacing": ("square", "anisotropic"),
    "dicomdir": ("none", "dcmmkdir", "pydicom"),
    "dicomdir-input": ("folder", "file"),
    "dicomdir-case": ("as-written", "lower"),
    "plane-position": ("per-frame", "shared"),
    "plane-orientation": ("shared", "per-frame"),
    "pixel-measures": ("shared", "per-frame"),
    "frame-order": ("ascending", "descending", "shuffled"),
    "multi-frame-files": (1, 2),
    "damage": ("none",) + DAMAGES,
    "geometry": ("straight", "tilted", "oblique", "near-even", "past-even"),
    "files": ("many", "few"),
    "quirk": ("none", "odd-length-8-bit", "lut-beside-rescale"),
    "htj2k": ("no", "lossless", "lossy"),
    "pixels-apart": ("none",) + PIXELS_APART,
}

STEPS = (0.1, 0.125, 0.2, 0.25, 0.3, 0.4, 0.5, 0.625, 0.7, 0.75, 0.8, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0)
PIXEL_SPACINGS = (0.2, 0.25, 0.3, 0.390625, 0.4, 0.5, 0.625, 0.78125, 0.9765625)
# Row and column cosines of each orientation (Image Orientation (Patient)).
ORIENTATIONS = {
    "axial": ((1, 0, 0), (0, 1, 0)),
    "prone": ((-1, 0, 0), (0, -1, 0)),
    "feet-first": ((-1, 0, 0), (0, 1, 0)),
    "coronal": ((1, 0, 0), (0, 0, -1)),
    "sagittal": ((0, 1, 0), (0, 0, -1)),
}


@dataclasses.dataclass
class Recipe:
    seed: int
    values: dict  # dimension -> value drawn, "n/a" where it does not apply
    columns: int = 0
    rows: int = 0
    planes: int = 0              # places of the grid, missing ones included
    corner: tuple = (0, 0, 0)    # the region's first voxel in the head CT (x, y, z)
    origin: tuple = (0.0, 0.0, 0.0)
    step: float = 1.0
    pixel_spacing: tuple = (0.5, 0.5)  # between rows, between columns
    missing: tuple = ()          # places without a file
    damaged_place: int = -1      # the place whose file (or frame) the damage hits
    tilt: float = 0.0            # drift along the column cosines per mm along the normal (a tilted gantry)
    rotation: tuple = None       # (unit axis, radians) turning the orientation's cosines (oblique planes)
    offsets: dict = dataclasses.field(default_factory=dict)  # place -> mm off its step along the normal
    apart_place: int = -1        # the place of the file whose pixels no library reads, or of the slice
                                 # storing the padding under another intercept

    def __getitem__(self, dimension):
        return self.values[dimension]

    @property
    def multi_frame(self):
        return self["kind"] != CLASSIC

    @property
    def encapsulated(self):
        return self["syntax"] in ENCAPSULATED_SYNTAXES

    def present(self):
        """The places that hold a file (or frame), in order."""
        return [p for p in range(self.planes) if p not in self.missing]

    def describe(self):
        """One line per dimension drawn, then the numbers."""
        lines = ["%s: %s" % (name, value) for name, value in self.values.items() if value != "n/a"]
        lines.append("region: %d columns x %d rows x %d places from head CT voxel %s" %
                     (self.columns, self.rows, self.planes, self.corner))
        lines.append("step %g mm, pixel spacing %g x %g mm, origin %s" %
                     ((self.step,) + tuple(self.pixel_spacing) + (tuple(round(v, 4) for v in self.origin),)))
        if self.missing:
            lines.append("missing places: %s" % list(self.missing))
        if self.damaged_place >= 0:
            lines.append("damaged place: %d" % self.damaged_place)
        if self.tilt:
            lines.append("tilt: %.4f mm across a mm along" % self.tilt)
        if self.rotation:
            lines.append("planes turned %.2f degrees about %s" % (math.degrees(self.rotation[1]),
                                                                 tuple(round(v, 4) for v in self.rotation[0])))
        if self.apart_place >= 0:
            lines.append("place apart: %d" % self.apart_place)
        if self.offsets:
            lines.append("places off their steps: %s" % {p: round(o, 6) for p, o in self.offsets.items()})
        return lines


def _weighted(rng, pairs):
    total = sum(weight for _, weight in pairs)
    pick = rng.uniform(0, total)
    for value, weight in pairs:
        pick -= weight
        if pick <= 0:
            return value
    return pairs[-1][0]


def _damage(rng):
    if rng.random() < 0.62:
        return "none"
    return rng.choice(DAMAGES)


def _kind(rng, damage):
    if damage in ("rescale-intercept-missing", "series-uid-changed") or damage.startswith("dicomdir-"):
        return CLASSIC
    if damage == "pixel-value-transformation-missing":
        return rng.choice((ENHANCED, LEGACY))
    return _weighted(rng, ((CLASSIC, 6), (ENHANCED, 2), (LEGACY, 2)))


def _syntax(rng, damage):
    if damage == "rle-fragment-short":
        return "rle"
    if damage == "compressed-fragment-cut":
        return rng.choice(FRAGMENTABLE)
    if damage == "pixel-data-short":
        return rng.choice(NATIVE_SYNTAXES)
    if damage == "cut-in-trailing-padding":
        return rng.choice(("implicit", "explicit") + ENCAPSULATED_SYNTAXES)
    return rng.choice(NATIVE_SYNTAXES + ENCAPSULATED_SYNTAXES)


def _pixels(rng, syntax):
    if syntax in NATIVE_SYNTAXES:
        return rng.choice(DIMENSIONS["pixels"])
    # The codecs keep Bits Stored bits: bits above them exist in native pixel data only.
    return rng.choice(("s16", "u16", "u16-above-32767", "u12", "s12", "u8"))


def _rescale(rng, kind, pixels, damage):
    pairs = [("shared", 3), ("non-integer", 1), ("per-slice", 1.5), ("one-differs-same-hu", 1.5),
             ("one-differs-same-stored", 1.5)]
    # A Modality LUT indexes unsigned stored values; the enhanced images keep
    # their rescale in the Pixel Value Transformation alone.
    if kind == CLASSIC and pixels in ("u12", "u12-overlay-bits", "u8") and damage != "rescale-intercept-missing":
        pairs.append(("modality-lut", 2))
    return _weighted(rng, pairs)


def _step_and_decimals(rng):
    step = rng.choice(STEPS)
    # A position written to fewer decimals than a fifth of the step says nothing of it.
    decimals = rng.choice([d for d in DIMENSIONS["decimals"] if 10.0 ** -d <= step / 5])
    return step, decimals


def _step_bucket(step):
    return "below-0.3" if step < 0.3 else ("0.3-to-0.8" if step < 0.8 else "0.8-and-above")


def _missing(rng, planes, how):
    """Places left out, never the first nor the last: runs of one, two or three."""
    if how == "none":
        return ()
    if how == "one":
        return (rng.randrange(1, planes - 1),)
    if how == "two-in-a-row":
        start = rng.randrange(1, planes - 2)
        return (start, start + 1)
    if how == "three-in-a-row":
        start = rng.randrange(1, planes - 3)
        return (start, start + 1, start + 2)
    # Several gaps of one or two, a slice read between each.
    missing = []
    place = rng.randrange(1, 4)
    while place < planes - 3:
        run = rng.choice((1, 1, 2))
        missing.extend(range(place, place + run))
        place += run + rng.randrange(1, 5)
    return tuple(missing)


def _changing_steps(planes, how):
    """The places not written where the step at both ends is two or three times the middle's."""
    every = 2 if how == "double-at-ends" else 3
    end = max(every, planes // 4)
    missing = []
    for place in range(1, planes - 1):
        at_end = place < end or place > planes - 1 - end
        if at_end and (place % every if place < planes / 2 else (planes - 1 - place) % every):
            missing.append(place)
    return tuple(missing)


def _damaged_place(rng, recipe, damage):
    if damage == "none":
        return -1
    present = recipe.present()
    if damage == "series-uid-changed" or damage.startswith("dicomdir-") or rng.random() < 0.75:
        return rng.choice(present[1:-1])
    return rng.choice((present[0], present[-1]))


def draw(seed):
    rng = random.Random(seed)
    v = {name: "n/a" for name in DIMENSIONS}
    damage = v["damage"] = _damage(rng)
    kind = v["kind"] = _kind(rng, damage)
    syntax = v["syntax"] = _syntax(rng, damage)
    if syntax in ENCAPSULATED_SYNTAXES:
        several = syntax in FRAGMENTABLE and rng.random() < 0.4
        v["fragments"] = "frame-over-several" if several else "one-a-frame"
        v["offset-table"] = rng.choice(DIMENSIONS["offset-table"])
        v["encoder"] = ENCODERS[syntax][rng.randrange(len(ENCODERS[syntax]))]
    pixels = v["pixels"] = _pixels(rng, syntax)
    v["photometric"] = _weighted(rng, (("MONOCHROME2", 4), ("MONOCHROME1", 1)))
    rescale = v["rescale"] = _rescale(rng, kind, pixels, damage)
    v["orientation"] = _weighted(rng, (("axial", 4), ("prone", 1.5), ("feet-first", 1.5), ("coronal", 1.5),
                                       ("sagittal", 1.5)))
    step, decimals = _step_and_decimals(rng)
    v["step"], v["decimals"] = _step_bucket(step), decimals
    v["pixel-spacing"] = _weighted(rng, (("square", 3), ("anisotropic", 2)))

    shared_position = False
    if kind == CLASSIC:
        v["rescale-place"] = "top-level"
        v["instance-numbers"] = rng.choice(DIMENSIONS["instance-numbers"])
        v["file-names"] = rng.choice(DIMENSIONS["file-names"])
        dicomdir_wanted = damage.startswith("dicomdir-") or rng.random() < 0.4
    else:
        # Frames without positions of their own stack along their normal (peer.py) where dcm2niix stacks
        # them along the positive axis: the two agree where the normal points that way.
        positive_normal = v["orientation"] in ("axial", "prone", "coronal")
        shared_position = damage == "none" and positive_normal and rng.random() < 0.25
        v["plane-position"] = "shared" if shared_position else "per-frame"
        v["plane-orientation"] = rng.choice(DIMENSIONS["plane-orientation"])
        v["pixel-measures"] = rng.choice(DIMENSIONS["pixel-measures"])
        varying = rescale not in ("shared", "non-integer") or damage == "pixel-value-transformation-missing"
        v["rescale-place"] = "per-frame-group" if varying else rng.choice(("shared-group", "per-frame-group"))
        v["frame-order"] = "ascending" if shared_position else rng.choice(DIMENSIONS["frame-order"])
        v["multi-frame-files"] = 1 if shared_position else _weighted(rng, ((1, 4), (2, 1)))
        v["file-names"] = rng.choice(("ordered", "random"))
        dicomdir_wanted = rng.random() < 0.25
    if dicomdir_wanted:
        tools_write = syntax in ("explicit", "jpeg-sv1", "j2k")
        v["dicomdir"] = rng.choice(("dcmmkdir", "pydicom")) if tools_write else "pydicom"
        if v["instance-numbers"] == "empty":
            # An image's directory record needs its number: dcmmkdir invents one, pydicom does not.
            if tools_write:
                v["dicomdir"] = "dcmmkdir"
            else:
                v["instance-numbers"] = rng.choice(("ascending", "descending", "shuffled", "same"))
        v["dicomdir-input"] = rng.choice(DIMENSIONS["dicomdir-input"])
        v["dicomdir-case"] = _weighted(rng, (("as-written", 2), ("lower", 1)))
    else:
        v["dicomdir"] = "none"

    recipe = Recipe(seed=seed, values=v)
    recipe.step = step
    recipe.columns = rng.randrange(24, 73)
    recipe.rows = rng.randrange(24, 73)
    if shared_position:
        v["missing"], v["steps-change"], v["jitter"] = "none", "none", 0.0
        recipe.planes = rng.randrange(6, 25)
    else:
        v["jitter"] = rng.choice(DIMENSIONS["jitter"])
        v["steps-change"] = _weighted(rng, (("none", 8), ("double-at-ends", 1), ("triple-at-ends", 1)))
        if v["steps-change"] == "none":
            v["missing"] = _weighted(rng, (("none", 5), ("one", 1.5), ("two-in-a-row", 1), ("several", 1.5),
                                           ("three-in-a-row", 1)))
            recipe.planes = rng.randrange(12 if v["missing"] == "several" else 6, 29)
            recipe.missing = _missing(rng, recipe.planes, v["missing"])
        else:
            v["missing"] = "none"
            recipe.planes = rng.randrange(16, 33)
            recipe.missing = _changing_steps(recipe.planes, v["steps-change"])
    spacing = rng.choice(PIXEL_SPACINGS)
    other = rng.choice([s for s in PIXEL_SPACINGS if s != spacing]) if v["pixel-spacing"] == "anisotropic" else spacing
    recipe.pixel_spacing = (spacing, other)
    recipe.corner = (rng.randrange(0, 256 - recipe.columns), rng.randrange(0, 256 - recipe.rows),
                     rng.randrange(0, 108 - recipe.planes))
    recipe.origin = tuple(rng.uniform(-150.0, 150.0) for _ in range(3))
    recipe.damaged_place = _damaged_place(rng, recipe, damage)
    _geometry(recipe, shared_position)
    _few_files(recipe)
    _quirk(recipe)
    _htj2k(recipe)
    _pixels_apart(recipe)
    return recipe


# Salted so that no seed of the sample draws it but those added for it.
HTJ2K_SALT = "htj2k-198"


def _htj2k(recipe):
    """Now and then (by a generator of its own) an encapsulated series written in High-Throughput
    JPEG 2000 in place of its syntax (encode.py): of the pixels OpenJPH's tools write (unsigned ones:
    scripts/htj2k.py), beside no DICOMDIR of dcmmkdir's (which takes no syntax it does not know)."""
    rng = random.Random("%d/%s" % (recipe.seed, HTJ2K_SALT))
    v = recipe.values
    fits = recipe.encapsulated and v["pixels"] in ("u16", "u16-above-32767", "u12", "u8") and \
        v["dicomdir"] != "dcmmkdir" and \
        v["damage"] != "rle-fragment-short"
    v["htj2k"] = _weighted(rng, (("no", 8), ("lossless", 1), ("lossy", 1))) if fits else "n/a"


# Salted to keep the sample's series but one.
PIXELS_APART_SALT = 53


def _pixels_apart(recipe):
    """Now and then (by a generator of its own, after the rest) slices padded without a Pixel
    Padding Value, or one classic file (neither the first nor the last) of pixels no library reads."""
    rng = random.Random("%d/pixels-apart-%d" % (recipe.seed, PIXELS_APART_SALT))
    v = recipe.values
    found = []
    plain = v["damage"] == "none" and v["files"] == "many" and v["quirk"] == "none" and v["htj2k"] in ("no", "n/a")
    if plain and v["pixels"] in PADDING_PIXELS:
        found.append("padding-unmarked")
    if plain and v["kind"] == CLASSIC and v["dicomdir"] == "none" and v["syntax"] in NATIVE_SYNTAXES:
        found += ["float-pixel-data", "double-float-pixel-data", "private-syntax"]
    apart = v["pixels-apart"] = rng.choice(found) if found and rng.random() < 0.25 else "none"
    # A slice of its own intercept where the series has one most share, and its slices can have theirs.
    own_intercept = v["rescale"] not in ("per-slice", "modality-lut") and v["rescale-place"] != "shared-group"
    if apart != "none" and (apart != "padding-unmarked" or own_intercept):
        recipe.apart_place = rng.choice(recipe.present()[1:-1])


# Salted to keep the series of the sample's seeds.
QUIRK_SALT = 6


def _quirk(recipe):
    """Now and then (by a generator of its own) 8-bit pixel data of odd length, without the pad byte
    (of odd rows and columns), or a Modality LUT beside a rescale."""
    rng = random.Random("%d/quirk-%d" % (recipe.seed, QUIRK_SALT))
    v = recipe.values
    found = []
    if v["pixels"] == "u8" and v["syntax"] in ("implicit", "explicit") and v["kind"] == CLASSIC and v["damage"] == "none":
        found.append("odd-length-8-bit")
    if v["rescale"] == "modality-lut" and v["damage"] == "none":
        found.append("lut-beside-rescale")
    v["quirk"] = rng.choice(found) if found and rng.random() < 0.5 else "none"
    if v["quirk"] == "odd-length-8-bit":
        recipe.rows, recipe.columns = recipe.rows | 1, recipe.columns | 1


def _few_files(recipe):
    """Now and then a series of 1 to 5 files (by a generator of its own, as the geometry, salted to
    keep the sample's series): fewer than a volume takes, or just enough."""
    rng = random.Random("%d/files-6" % recipe.seed)
    v = recipe.values
    plain = v["damage"] == "none" and v["missing"] == "none" and v["steps-change"] == "none"
    if not (plain and v["geometry"] == "straight" and rng.random() < 0.1):
        v["files"] = "many"
        return
    v["files"] = "few"
    recipe.planes = rng.randint(3 if v["rescale"].startswith("one-differs") else 1, 5)
    if recipe.multi_frame:
        v["multi-frame-files"] = 1


# The geometry is drawn by a generator of its own, after the rest: the seeds drawn before it was keep
# every other dimension. Its salt keeps the seeds kept once mended (sample-seeds.txt) straight, as they were.
GEOMETRY_SALT = "geometry-1562"


def _geometry(recipe, stacked):
    """Tilted or oblique planes, or positions near or past the evenness tolerance (choices.py)."""
    rng = random.Random("%d/%s" % (recipe.seed, GEOMETRY_SALT))
    v = recipe.values
    pairs = [("straight", 16), ("tilted", 1.5), ("oblique", 1.5)]
    inner = [p for p in recipe.present()[1:-1] if p != recipe.damaged_place]
    if v["steps-change"] == "none" and inner:
        pairs += [("near-even", 1), ("past-even", 1)]
    geometry = v["geometry"] = "straight" if stacked else _weighted(rng, pairs)
    length = (recipe.planes - 1) * recipe.step
    spacing = min(recipe.pixel_spacing)
    if geometry == "tilted":
        # Drifting 1.5 to 5 pixels from the first slice to the last, 30 degrees at most.
        recipe.tilt = rng.choice((-1, 1)) * min(rng.uniform(1.5, 5) * spacing / length, math.tan(math.radians(30)))
    elif geometry == "oblique":
        recipe.rotation = _rotation(rng, recipe, length)
    elif geometry != "straight":
        # One place off its step: the line of equal steps nearest them all leaves it half as far.
        v["jitter"], v["decimals"] = 0.0, rng.choice((4, 6))
        part = rng.choice((0.75, 0.9)) if geometry == "near-even" else rng.choice((1.15, 1.5, 3))
        tolerance = choices.evenness_tolerance(v["decimals"], recipe.step)
        recipe.offsets = {rng.choice(inner): rng.choice((-1, 1)) * 2 * part * tolerance}


def _rotation(rng, recipe, length):
    """Planes turned in their own plane, or tilted about their rows where the volume resampled
    stays small (their far edge moving less than the stack is long)."""
    row, column = ORIENTATIONS[recipe["orientation"]]
    width = max(recipe.rows, recipe.columns) * max(recipe.pixel_spacing)
    most = math.degrees(math.asin(min(1.0, length / width)))
    if most >= 4 and rng.random() < 0.5:
        return row, math.radians(rng.uniform(3, min(most, 15)))
    normal = (row[1] * column[2] - row[2] * column[1], row[2] * column[0] - row[0] * column[2],
              row[0] * column[1] - row[1] * column[0])
    return normal, math.radians(rng.choice((-1, 1)) * rng.uniform(4, 30))


# Dimensions whose values meet in faults of their own: every pair of their values is drawn too,
# of the syntaxes that have fragments where the pair is of fragments, but for the pair the
# standard forbids (PS3.5 A.4.2: an RLE frame lies in one fragment).
CROSSED = (("kind", "syntax"), ("syntax", "fragments"), ("syntax", "offset-table"))
FORBIDDEN = {(("syntax", "rle"), ("fragments", "frame-over-several"))}


def wanted():
    """Every (dimension, value) and every pair of values of the crossed dimensions."""
    pairs = {(name, value) for name, values in DIMENSIONS.items() for value in values}
    for a, b in CROSSED:
        syntaxes = DIMENSIONS["syntax"] if a == "kind" else ENCAPSULATED_SYNTAXES
        xs = syntaxes if a == "syntax" else DIMENSIONS[a]
        pairs |= {((a, x), (b, y)) for x in xs for y in DIMENSIONS[b]} - FORBIDDEN
    return pairs


def coverage(recipe):
    """What the recipe draws, in the terms of wanted()."""
    v = recipe.values
    drawn = {(name, value) for name, value in v.items() if value != "n/a"}
    return drawn | {((a, v[a]), (b, v[b])) for a, b in CROSSED if v[a] != "n/a" and v[b] != "n/a"}


def uncovered(seeds):
    """What none of the seeds draws."""
    drawn = set()
    for seed in seeds:
        drawn |= coverage(draw(seed))
    return sorted(wanted() - drawn, key=str)
