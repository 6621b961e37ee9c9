"""The drum grooves, written as grids and compiled to standard MIDI files.

A grid gives one line per drum. Each character is one step of the bar, spaces only group the steps by beat:
    X  accented hit      x  normal hit      g  ghost note      .  rest
On the hi-hat line "o" plays it open and "h" half open; the next closed hit chokes it. On the ride line "b" hits the
bell. A bar's steps are equal parts of it, so "x.x. x.x. x.x. x.x." is sixteenths in 4/4 and "x.x x.x x.x x.x" a
shuffle. A groove plays its own grid, a feel of its style under a pair of hands, varies the second bar of each pair, adds ghost
notes where the style has them, opens each lap with a crash and ends on a fill into the top.
"""

import struct
import zlib

import numpy as np

TICKS_PER_QUARTER = 960
CHANNEL = 0  # MIDI channel 1

# Which note is which drum: the drum channel's note table.
NOTES = {
    "bd": 36, "ss": 37, "sn": 38, "cl": 39, "rs": 40, "f2": 41, "ft": 43, "tb": 44, "t3": 47, "t2": 48,
    "rd": 49, "t1": 50, "cr": 77, "c2": 79, "cb": 53, "sh": 54, "hh": 60, "cg": 65, "cgl": 66,
    "bg": 67, "bgl": 68, "tim": 69, "wb": 58, "cv": 71, "ag": 72,
}
OPEN_HAT, HALF_HAT, HAT_CHOKE, RIDE_BELL = 62, 61, 63, 51

VELOCITY = {"X": 116, "x": 88, "g": 34, "o": 92, "h": 84, "b": 100}

# Style: (groove table id, whether it plays ghost notes, grids by signature). A signature's grids are its feels, the
# kick and snare lines with whatever belongs to them, and its hands, the hat, ride or shaker lines over them. Each groove
# of the style in that signature takes its own pair, the slowest first: feel after feel over the first hands, then over
# the next, so that the hands run from the busiest to the sparest as the tempo rises. An empty hands entry leaves the
# feel as it stands.
STYLES = {
    "Alternative": (1200, True, {
        (4, 4): {
            "feels": [
                {"sn": ".... X... .... X...", "bd": "X... ..X. X.X. ...."},
                {"sn": ".... X..g .... X...", "bd": "X..X ..X. ..X. .X.."},
                {"sn": ".... X... .... X...", "bd": "X... .XX. ..X. ...."},
                {"sn": ".... X... .... X...", "bd": "X.X. ..X. .X.. ..X."},
                {"sn": ".... .... X... ....", "bd": "X... ..X. .... X..."},
            ],
            "hands": [{"hh": "x.x. x.x. x.x. x.o."}, {"rd": "x.x. x.x. x.x. x.x."}],
        },
        (6, 4): {
            "feels": [{"sn": ".... .... X... .... .... X...", "bd": "X... ..X. .... X... ..X. ...."}],
            "hands": [{"hh": "x.x. x.x. x.x. x.x. x.x. x.x."}],
        },
    }),
    "Blues": (1000, True, {
        (4, 4): {
            "feels": [
                {"sn": "..g X.g ..g X..", "bd": "X.. ... X.. ..."},
                {"sn": "... X.. ... X..", "bd": "X.. ..x X.. ..x"},
                {"ss": "... X.. ... X..", "bd": "X.x ... X.x ..."},
                {"sn": "... X.. ..g X..", "bd": "X.. ..X ..x ..."},
            ],
            "hands": [{"hh": "xxx xxx xxx xxx"}, {"rd": "x.x x.x x.x x.x"}, {"hh": "x.x x.o x.x x.x"}],
        },
        (6, 8): {
            "feels": [
                {"hh": "x.x.x. x.x.x.", "sn": "...... X.....", "bd": "X..... ....x."},
                {"rd": "x.x.x. x.x.x.", "sn": "....g. X...g.", "bd": "X...x. ......"},
            ],
            "hands": [{}],
        },
    }),
    "Dance": (1700, False, {
        (4, 4): {
            "feels": [
                {"bd": "X... X... X... X...", "cl": ".... X... .... X..."},
                {"bd": "X... X... X... X..x", "sn": ".... X... .... X...", "cl": ".... X... .... X..."},
                {"bd": "X... ..X. ..X. ....", "sn": ".... X..g .g.. X..."},
                {"bd": "X... X... X.X. X...", "cl": ".... X... .... X...", "sn": ".... .... .... ..gX"},
            ],
            "hands": [
                {"hh": "xxxx xxox xxxx xxox"},
                {"hh": "x.ox x.ox x.ox x.ox", "sh": "xxxx xxxx xxxx xxxx"},
                {"hh": "..o. ..o. ..o. ..o."},
            ],
        },
        (6, 8): {"feels": [{"bd": "X..... X.....", "cl": "...... X.....", "hh": "x.xxx. x.xxx."}], "hands": [{}]},
    }),
    "Ethnic": (1900, False, {
        (4, 4): {
            "feels": [
                {"ss": "x..x ..x. .x.. x...", "bd": "X..x X..x X..x X..x"},
                {"cb": "x.x. .x.x ..x. x.x.", "cg": "..x. ..xx ..x. ..x.", "cgl": "X... X... X... X..x",
                 "bd": "X... ..X. X... ..X."},
                {"ft": "X..x ..x. X..x ..x.", "t1": "..x. x... ..x. x.x.", "bd": "X... .... X... ...."},
            ],
            "hands": [{"sh": "xxxx xxxx xxxx xxxx"}, {"tb": "x.x. x.x. x.x. x.x."}],
        },
        (6, 8): {
            "feels": [
                {"cb": "x.x.xx .x.x.x", "cg": "..x..x ..x..x", "cgl": "X..... X....."},
                {"ag": "x.x.xx .x.x.x", "bg": "x.xx.x x.xx.x", "bd": "X..... X.....", "cl": "...... X....."},
            ],
            "hands": [{"sh": "xxxxxx xxxxxx"}],
        },
    }),
    "Funk": (1300, True, {
        (4, 4): {
            "feels": [
                {"sn": ".... X..g .g.. X..g", "bd": "X..X ..X. ..XX ...."},
                {"sn": ".g.. X.g. .g.g X...", "bd": "X.X. ...X ..X. .X.."},
                {"sn": "...g X..g ..g. X...", "bd": "X... ..X. .XX. ...X"},
            ],
            "hands": [{"hh": "xxxx xxxx xxxx xxxx"}, {"hh": "x.x. x.o. x.x. x.o."}],
        },
        (6, 8): {
            "feels": [
                {"sn": "...g.. X..g..", "bd": "X...X. ..X..."},
                {"sn": "..g..g X...g.", "bd": "X....X ..X.X."},
            ],
            "hands": [{"hh": "xxxxxx xxxxxx"}, {"hh": "x.x.x. x.x.o."}],
        },
        (3, 4): {
            "feels": [
                {"sn": ".... X..g ..g.", "bd": "X..X ..X. .X.."},
                {"sn": "..g. X... .gX.", "bd": "X.X. ...X ..X."},
            ],
            "hands": [{"hh": "x.x. x.x. x.x."}, {"hh": "x.x. x.o. x.x."}],
        },
        (3, 2): {
            "feels": [{"sn": ".... X..g .... X... .g.. X..g", "bd": "X..X ..X. ..X. ..X. X... .X.."}],
            "hands": [{"hh": "x.x. x.x. x.x. x.x. x.x. x.x."}],
        },
    }),
    "Hip-Hop": (2000, True, {
        (4, 4): {
            "feels": [
                {"sn": ".... X... .... X...", "bd": "X... ...X ..X. ...."},
                {"sn": ".... X..g .... X...", "bd": "X..X ..X. .... .X.."},
                {"sn": ".... X... .... X...", "bd": "X.X. .... ..X. .X.."},
            ],
            "hands": [{"hh": "xxxx x.x. xxxx x.x."}, {"hh": "x.x. x.x. x.x. x.o."}],
        },
    }),
    "Vorda": (1400, False, {
        (4, 4): {
            "feels": [
                {"sn": ".... X... .... X...", "bd": "X.X. ..X. X.X. ..X."},
                {"sn": ".... X... .... X...", "bd": "X..X X... X..X X..."},
                {"sn": "..X. ..X. ..X. ..X.", "bd": "X... X... X... X..."},
                {"sn": ".... X... .... X...", "bd": "xxxx xxxx xxxx xxxx"},
                {"sn": ".... .... X... ....", "bd": "X..X ..X. .... X.X."},
            ],
            "hands": [
                {"hh": "x.x. x.x. x.x. x.x."},
                {"rd": "x.x. x.x. x.x. x.x."},
                {"rd": "b.x. b.x. b.x. b.x."},
            ],
        },
        (6, 8): {"feels": [{"sn": "...... X.....", "bd": "X.X... X.X.X."}], "hands": [{"hh": "x.x.x. x.x.x."}]},
    }),
    "Reggae": (1800, False, {
        (4, 4): {
            "feels": [
                {"rs": ".... .... X... ....", "bd": ".... .... X... ...."},  # one drop
                {"rs": ".... X... .... X...", "bd": "X... .... X... ...."},  # rockers
                {"rs": ".... .... X... ....", "bd": "X... X... X... X..."},  # steppers
            ],
            "hands": [
                {"hh": "x.xx x.xx x.xx x.xx"},
                {"hh": "..x. ..x. ..x. ..o."},
                {"hh": "x.x. x.x. x.x. x.x."},
                {"hh": "x..x x..x x..x x.o."},
            ],
        },
    }),
    "Rock": (1100, False, {
        (4, 4): {
            "feels": [
                {"sn": ".... X... .... X...", "bd": "X... ..X. X... ...."},
                {"sn": ".... X... .... X...", "bd": "X..X ..X. X... ..X."},
                {"sn": ".... X... .... X...", "bd": "X.X. .... X.X. ...."},
            ],
            "hands": [{"hh": "x.x. x.x. x.x. x.o."}, {"rd": "x.x. x.x. x.x. x.x."}],
        },
        (6, 8): {
            "feels": [
                {"sn": "...... X.....", "bd": "X..... X.X..."},
                {"sn": "...... X.....", "bd": "X...X. ......"},
            ],
            "hands": [{"hh": "x.x.x. x.x.x."}, {"rd": "x.x.x. x.x.x."}],
        },
        (4, 8): {"feels": [{"hh": "x.x. x.x.", "sn": "..X. ..X.", "bd": "X... X.X."}], "hands": [{}]},
        (7, 8): {"feels": [{"hh": "x.x. x.x. x.x.x.", "sn": ".... X... ....X.", "bd": "X... ..X. X....."}],
                 "hands": [{}]},
        (12, 8): {
            "feels": [
                {"hh": "x.x.x. x.x.x. x.x.x. x.x.x.", "sn": "...... X..... ...... X.....",
                 "bd": "X...X. ...... X..... ....X."},
                {"rd": "x.x.x. x.x.x. x.x.x. x.x.x.", "sn": "...... X...g. ...... X.....",
                 "bd": "X..... ....X. X...X. ......"},
            ],
            "hands": [{}],
        },
    }),
    "Soul": (2100, True, {
        (4, 4): {
            "feels": [
                {"sn": "X... X... X... X...", "tb": ".... X... .... X...", "bd": "X..X ..X. X..X ..X."},
                {"sn": ".... X..g .g.. X...", "bd": "X... ..X. .... ..X."},
                {"sn": ".... X... ..g. X..g", "bd": "X.X. .... X... .X.."},
            ],
            "hands": [{"hh": "xxxx xxxx xxxx xxxx"}, {"hh": "x.x. x.x. x.x. x.x."}],
        },
        (6, 8): {"feels": [{"sn": "....g. X...g.", "bd": "X..x.. X...x."}], "hands": [{"hh": "x.x.x. x.x.x."}]},
    }),
}

# The groove table: style, pattern id, tempo, beats per bar, beat unit, bars, MIDI resource id.
GROOVES = [
    ("Alternative", 1201, 80, 4, 4, 4, 305), ("Alternative", 1202, 90, 4, 4, 4, 306),
    ("Alternative", 1203, 100, 4, 4, 4, 307), ("Alternative", 1204, 120, 4, 4, 4, 308),
    ("Alternative", 1205, 130, 4, 4, 8, 309), ("Alternative", 1206, 160, 4, 4, 16, 310),
    ("Alternative", 1207, 200, 6, 4, 4, 311), ("Alternative", 1208, 240, 4, 4, 4, 312),
    ("Blues", 1001, 70, 4, 4, 12, 313), ("Blues", 1002, 80, 6, 8, 4, 314), ("Blues", 1003, 90, 4, 4, 8, 315),
    ("Blues", 1004, 100, 6, 8, 16, 316), ("Blues", 1005, 110, 4, 4, 12, 317), ("Blues", 1006, 120, 4, 4, 4, 318),
    ("Blues", 1007, 130, 4, 4, 12, 319), ("Blues", 1008, 140, 4, 4, 4, 320), ("Blues", 1009, 150, 4, 4, 4, 321),
    ("Dance", 1701, 70, 6, 8, 2, 253), ("Dance", 1702, 80, 4, 4, 2, 254), ("Dance", 1703, 90, 4, 4, 4, 255),
    ("Dance", 1704, 95, 4, 4, 8, 256), ("Dance", 1705, 100, 4, 4, 1, 257), ("Dance", 1706, 110, 4, 4, 2, 258),
    ("Dance", 1707, 116, 4, 4, 2, 259), ("Dance", 1708, 120, 4, 4, 4, 260), ("Dance", 1709, 125, 4, 4, 4, 261),
    ("Dance", 1710, 130, 4, 4, 2, 262), ("Dance", 1711, 135, 4, 4, 8, 263), ("Dance", 1712, 160, 4, 4, 16, 264),
    ("Ethnic", 1901, 80, 4, 4, 4, 236), ("Ethnic", 1902, 90, 6, 8, 4, 237), ("Ethnic", 1903, 100, 6, 8, 4, 238),
    ("Ethnic", 1904, 110, 4, 4, 4, 239), ("Ethnic", 1905, 120, 4, 4, 8, 240), ("Ethnic", 1906, 130, 4, 4, 8, 241),
    ("Ethnic", 1907, 140, 4, 4, 8, 242),
    ("Funk", 1301, 80, 6, 8, 8, 292), ("Funk", 1302, 80, 4, 4, 4, 293), ("Funk", 1303, 90, 4, 4, 4, 294),
    ("Funk", 1304, 95, 4, 4, 4, 295), ("Funk", 1305, 110, 4, 4, 4, 296), ("Funk", 1306, 115, 4, 4, 4, 297),
    ("Funk", 1307, 120, 4, 4, 4, 298), ("Funk", 1308, 120, 6, 8, 8, 299), ("Funk", 1309, 120, 3, 4, 4, 300),
    ("Funk", 1310, 130, 3, 4, 4, 301), ("Funk", 1311, 150, 3, 2, 4, 302), ("Funk", 1312, 160, 3, 4, 4, 303),
    ("Funk", 1313, 180, 6, 8, 4, 304),
    ("Hip-Hop", 2001, 80, 4, 4, 4, 223), ("Hip-Hop", 2002, 85, 4, 4, 4, 224), ("Hip-Hop", 2003, 90, 4, 4, 4, 225),
    ("Hip-Hop", 2004, 95, 4, 4, 4, 226), ("Hip-Hop", 2005, 100, 4, 4, 4, 227), ("Hip-Hop", 2006, 110, 4, 4, 4, 228),
    ("Vorda", 1401, 90, 4, 4, 4, 278), ("Vorda", 1402, 100, 4, 4, 4, 279), ("Vorda", 1403, 110, 4, 4, 4, 280),
    ("Vorda", 1404, 120, 4, 4, 4, 281), ("Vorda", 1405, 125, 4, 4, 4, 282), ("Vorda", 1406, 130, 4, 4, 8, 283),
    ("Vorda", 1407, 140, 4, 4, 4, 284), ("Vorda", 1408, 150, 4, 4, 8, 285), ("Vorda", 1409, 160, 4, 4, 8, 286),
    ("Vorda", 1410, 170, 6, 8, 8, 287), ("Vorda", 1411, 180, 4, 4, 8, 288), ("Vorda", 1412, 200, 4, 4, 8, 289),
    ("Vorda", 1413, 205, 4, 4, 8, 290), ("Vorda", 1414, 205, 4, 4, 8, 291),
    ("Reggae", 1801, 70, 4, 4, 4, 243), ("Reggae", 1802, 80, 4, 4, 4, 244), ("Reggae", 1803, 90, 4, 4, 4, 245),
    ("Reggae", 1804, 100, 4, 4, 4, 246), ("Reggae", 1805, 110, 4, 4, 4, 247), ("Reggae", 1806, 120, 4, 4, 4, 248),
    ("Reggae", 1807, 130, 4, 4, 4, 249), ("Reggae", 1808, 140, 4, 4, 4, 250), ("Reggae", 1809, 150, 4, 4, 8, 251),
    ("Reggae", 1810, 160, 4, 4, 8, 252),
    ("Rock", 1101, 70, 6, 8, 8, 322), ("Rock", 1102, 75, 6, 8, 8, 323), ("Rock", 1103, 80, 4, 4, 4, 324),
    ("Rock", 1104, 90, 4, 4, 4, 325), ("Rock", 1105, 110, 4, 4, 4, 326), ("Rock", 1106, 120, 4, 4, 8, 327),
    ("Rock", 1107, 135, 4, 8, 16, 328), ("Rock", 1108, 140, 6, 8, 16, 329), ("Rock", 1109, 150, 7, 8, 16, 330),
    ("Rock", 1110, 155, 12, 8, 8, 331), ("Rock", 1111, 160, 12, 8, 4, 332), ("Rock", 1112, 170, 4, 4, 8, 333),
    ("Rock", 1113, 180, 4, 4, 8, 334),
    ("Soul", 2101, 80, 4, 4, 4, 229), ("Soul", 2102, 90, 4, 4, 4, 230), ("Soul", 2103, 100, 4, 4, 4, 231),
    ("Soul", 2104, 110, 4, 4, 4, 232), ("Soul", 2105, 120, 4, 4, 4, 233), ("Soul", 2106, 130, 6, 8, 8, 234),
    ("Soul", 2107, 140, 4, 4, 8, 235),
]

FILL_DRUMS = ["sn", "t1", "t2", "t3", "ft"]


def random_for(name):
    return np.random.RandomState(zlib.crc32(name.encode()))


def _steps(line):
    return line.replace(" ", "")


def _bar_ticks(beats, unit):
    return beats * TICKS_PER_QUARTER * 4 // unit


def _editable(grid):
    bar = {drum: list(_steps(line)) for drum, line in grid.items()}
    return bar, len(next(iter(bar.values())))


def _joined(bar):
    return {drum: "".join(steps) for drum, steps in bar.items()}


def _varied_bar(grid, random, ghosts):
    """A second bar of a pair: one kick moved into the bar's second half, and a ghost note or two where allowed."""
    bar, length = _editable(grid)
    if "bd" in bar:
        free = [i for i in range(length // 2, length) if bar["bd"][i] == "." and i % 2 == 0]
        if free:
            bar["bd"][free[random.randint(len(free))]] = "x"
    if ghosts and "sn" in bar:
        free = [i for i in range(length) if bar["sn"][i] == "." and bar["sn"][(i + 1) % length] != "X"]
        for i in random.choice(free, size=min(2, len(free)), replace=False) if free else []:
            bar["sn"][i] = "g"
    return _joined(bar)


def _fill(grid, random, beats_long, beats):
    """The bar with its last beats replaced by a fill down the toms, growing louder."""
    bar, length = _editable(grid)
    start = length - length * beats_long // beats
    for drum in bar:
        if drum != "bd":
            bar[drum][start:] = "." * (length - start)
    fill = {drum: ["."] * length for drum in FILL_DRUMS if drum not in bar}
    bar.update(fill)
    shape = random.randint(3)
    span = length - start
    for n, i in enumerate(range(start, length)):
        if shape == 0:
            drum = FILL_DRUMS[min(len(FILL_DRUMS) - 1, n * len(FILL_DRUMS) // span)]
        elif shape == 1:
            drum = "sn" if n % 2 == 0 else FILL_DRUMS[1 + (n * 4 // span) % 4]
        else:
            drum = "sn" if n < span // 2 else FILL_DRUMS[1 + ((n - span // 2) * 8 // span) % 4]
        if shape == 2 and n % 3 == 1 and n < span // 2:
            continue
        bar[drum][i] = "X" if n >= span - 2 or n % 2 == 0 else "x"
    return _joined(bar)


def _grid(style, beats, unit, variant):
    """The groove's own bar: the pair of feel and hands that no other groove of its style and signature plays."""
    grids = STYLES[style][2][(beats, unit)]
    feels, hands = grids["feels"], grids["hands"]
    if variant >= len(feels) * len(hands):
        raise ValueError(f"{style} {beats}/{unit}: more grooves than pairs of feel and hands")
    feel, over = feels[variant % len(feels)], hands[variant // len(feels)]
    if set(feel) & set(over):
        raise ValueError(f"{style} {beats}/{unit}: a drum on both the feel and the hands")
    grid = {**over, **feel}
    if len({len(_steps(line)) for line in grid.values()}) != 1:
        raise ValueError(f"{style} {beats}/{unit}: lines of different lengths")
    return grid


def _bars(style, beats, unit, bars, variant, random):
    ghosts = STYLES[style][1]
    grid = _grid(style, beats, unit, variant)
    fill_beats = max(1, beats // 4) if unit <= 4 else max(2, beats // 3)
    out = []
    for n in range(bars):
        bar = grid if n % 2 == 0 else _varied_bar(grid, random, ghosts)
        if n == bars - 1 and bars > 1:
            bar = _fill(bar, random, fill_beats * (2 if bars >= 8 else 1), beats)
        elif bars >= 8 and n == bars // 2 - 1:
            bar = _fill(bar, random, fill_beats, beats)
        out.append(bar)
    return out


def _velocity(symbol, step, steps_per_beat, random):
    v = VELOCITY[symbol] + random.randint(-7, 8)
    if symbol in "xo" and step % steps_per_beat:
        v -= 12  # the off-beats of a hat or ride line lie back
    return int(np.clip(v, 1, 127))


def _notes(style, beats, unit, bars, variant, random):
    """(tick, note, velocity, length) of every hit, in order of time."""
    bar_ticks = _bar_ticks(beats, unit)
    notes = []
    hat_open = False
    for n, bar in enumerate(_bars(style, beats, unit, bars, variant, random)):
        length = len(_steps(next(iter(bar.values()))))
        if bar_ticks % length:
            raise ValueError(f"{style} {beats}/{unit}: {length} steps do not divide the bar")
        step_ticks = bar_ticks // length
        steps_per_beat = max(1, length // beats)
        for drum, line in bar.items():
            for i, symbol in enumerate(_steps(line)):
                if symbol == ".":
                    continue
                if drum == "hh" and n == 0 and i == 0 and bars >= 4:
                    drum, symbol = "cr", "X"
                note = NOTES[drum]
                if drum == "hh" and symbol == "o":
                    note = OPEN_HAT
                elif drum == "hh" and symbol == "h":
                    note = HALF_HAT
                elif drum == "rd" and symbol == "b":
                    note = RIDE_BELL
                notes.append((n * bar_ticks + i * step_ticks, note, _velocity(symbol, i, steps_per_beat, random),
                              step_ticks // 2))
                drum = "hh" if drum == "cr" else drum
    notes.sort()
    out = []
    for tick, note, velocity, length in notes:
        if note in (NOTES["hh"], NOTES["cr"]) and hat_open:
            out.append((tick, HAT_CHOKE, 64, length))
            hat_open = False
        if note in (OPEN_HAT, HALF_HAT):
            hat_open = True
        out.append((tick, note, velocity, length))
    return out


def _vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def compile_groove(name, tempo, beats, unit, bars, notes):
    """A format-0 standard MIDI file: name, tempo and signature, every hit as a note on and a note off, and the end of
    the track on the last bar line."""
    end = bars * _bar_ticks(beats, unit)
    events = []
    for tick, note, velocity, length in notes:
        events.append((tick, 1, bytes([0x90 | CHANNEL, note, velocity])))
        events.append((min(tick + length, end), 0, bytes([0x80 | CHANNEL, note, 64])))
    events.sort(key=lambda e: (e[0], e[1]))
    track = b"\x00\xff\x03" + _vlq(len(name)) + name.encode()
    track += b"\x00\xff\x51\x03" + struct.pack(">I", round(60_000_000 / tempo))[1:]
    track += b"\x00\xff\x58\x04" + bytes([beats, unit.bit_length() - 1, 24, 8])
    now = 0
    for tick, _, message in events:
        track += _vlq(tick - now) + message
        now = tick
    track += _vlq(end - now) + b"\xff\x2f\x00"
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_QUARTER)
    return header + b"MTrk" + struct.pack(">I", len(track)) + track


def _variant(style, pattern_id, beats, unit):
    same = [g[1] for g in GROOVES if g[0] == style and (g[3], g[4]) == (beats, unit)]
    return same.index(pattern_id)


def midi_file(resource):
    """The groove stored under the resource id, or nothing for an id that no groove uses."""
    for style, pattern_id, tempo, beats, unit, bars, midi_id in GROOVES:
        if midi_id == resource:
            random = random_for(f"{style} {pattern_id}")
            notes = _notes(style, beats, unit, bars, _variant(style, pattern_id, beats, unit), random)
            return compile_groove(f"{style} {pattern_id}", tempo, beats, unit, bars, notes)
    return b""
