"""What the import says on standard error and in the project's notes, read
for what happened: the slices it filled (how many, between which files),
whether it resampled, the files it left out. The check holds each against
what the project and the damage show: every file left out, every slice
filled or resampled is said, with its files and count, and nothing is said
that did not happen."""
import re

# The slices filled: "1 corte ... foi interpolado", "os 4 cortes ... foram interpolados" (a stretch
# of coarser steps, or a gap whose missing files are fewer than its slices); else a gap's "falta 1
# imagem", "faltam 2 imagens", each filled.
FILLED_SLICES = (re.compile(r"\b1 corte entre\b"), re.compile(r"\bos (\d+) cortes entre\b"))
MISSING_FILES = (re.compile(r"\bfalta 1 imagem\b"), re.compile(r"\bfaltam (\d+) imagens\b"))
RESAMPLED = re.compile(r"reamostrad")
# The files a gap line says were left out, in its parenthesis.
GAP_LEFT_OUT = re.compile(r"\(([^()]*) (?:ficou|ficaram) de fora\)")
LEFT_OUT = re.compile(r"ignorad|fora do volume")


def lines(text):
    return [line for line in text.split("\n") if line.strip()]


# A sentence ends at a full stop before a capital letter (never inside a file name).
SENTENCE_END = re.compile(r"(?<=[.])\s+(?=[A-ZÀ-Ý])")


def sentences(text):
    """The sentences of `text`: a refusal says on one line the files left out before it."""
    return [part for line in lines(text) for part in SENTENCE_END.split(line)]


def named(text, name):
    """Whether `text` names the file `name` (any case, not as part of a longer name)."""
    return re.search(r"(?<![A-Za-z0-9_])%s(?![A-Za-z0-9_])" % re.escape(name), text, re.IGNORECASE) is not None


def sentences_naming(text, name):
    return [sentence for sentence in sentences(text) if named(sentence, name)]


def counted(line, patterns):
    return sum(int(match.group(1)) if match.groups() else 1 for pattern in patterns
               for match in pattern.finditer(line))


def filled_lines(text):
    """The lines that say slices were filled, each with its count."""
    found = []
    for line in lines(text):
        if "interpolad" not in line:
            continue
        count = counted(line, FILLED_SLICES) or counted(line, MISSING_FILES)
        found.append((line, count))
    return found


def resampled(text):
    return any(RESAMPLED.search(line) for line in lines(text))


def side_name(frame):
    """How the import names a frame beside a gap: its file, and (quadro n) of a multi-frame file."""
    return frame.name + (" (quadro %d)" % (frame.index + 1) if frame.multi_frame else "")


def said_left_out(text, names):
    """Of `names`, those a line says were left out: in a gap line's parenthesis, or in a line that
    says a file was ignored or left out of the volume (of its own sentence)."""
    found = set()
    for line in sentences(text):
        parts = GAP_LEFT_OUT.findall(line)
        if not parts and LEFT_OUT.search(line):
            parts = [line]
        found |= {n for n in names for part in parts if named(part, n)}
    return found



AND_MORE = re.compile(r" e mais (\d+)")


def counted_apart_from_gaps(text, names):
    """The names of `names` a line says, other than as a gap's files left out, by name or within
    its count: a line that names some of them and "e mais N" counts N more."""
    said = set()
    for line in lines(text):
        line = GAP_LEFT_OUT.sub("", line)
        here = {n for n in names if named(line, n)}
        more = AND_MORE.search(line)
        if here and more and len(here) + int(more.group(1)) == len(names):
            return set(names)
        said |= here
    return said
