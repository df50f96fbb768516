"""The rules the README states as the project's own choice, in one place:
the check judges their consequences (which files lie on a plane of the
project, which planes are made, what is refused), never how the import
carries them out."""

# Slices missing in a row that the import fills; a wider gap is refused.
MOST_FILLED = 2
# Positions lie on even steps within the precision they are written in plus this scanner's jitter
# (mm), or this part of a step when that is more.
JITTER = 0.002
STEP_FRACTION = 0.01
# Images of another size or orientation among a series' slices are left out while they are this
# part of its slices at most; more, the series is refused.
MOST_ODD_PART = 0.1
# Fewest slices of a volume.
FEWEST_SLICES = 3


def evenness_tolerance(decimals, step):
    """How far from a line of equal steps a position may lie for the series to be read as it is."""
    return max(0.5 * 10.0 ** -decimals + JITTER, STEP_FRACTION * step)


def missing_in_gap(widths, k):
    """The slices missing in gap `k` of `widths` (the distances between neighbouring files, in
    drawn steps), counted on the step beside it, the narrower of its neighbours': a gap as wide as
    a neighbour is a stretch of coarser steps, none missing."""
    width = widths[k]
    beside = [widths[j] for j in (k - 1, k + 1) if 0 <= j < len(widths)]
    if width in beside:
        return 0
    step = min(beside) if beside else 1
    return max(int(round(width / step)) - 1, 0)


def odd_ones_refuse(odd, all_slices):
    """Whether `odd` images of another size among `all_slices` refuse the series."""
    return odd > MOST_ODD_PART * all_slices
