"""The tables from which VyrEffectDsp::initStateBlock puts a model's state block together."""

import struct

LANES = 4
RUNTIME_WORDS = 81
BLANK_MODEL_BYTES = 436


def _words(values):
    """Little-endian 32-bit words: a float as a float, an int as its bit pattern."""
    return b"".join(struct.pack("<f" if isinstance(value, float) else "<I", value) for value in values)


def vector_constants():
    """Twelve vectors of four equal lanes."""
    magnitude_mask, sign_mask = 0x7FFFFFFF, 0x80000000
    constants = [0.0, 1.0, -1.0, 0.5, -0.5, 2.0, -2.0, magnitude_mask, sign_mask, 0.01, 2.0**31, 2.0**-31]
    return _words(constant for constant in constants for _ in range(LANES))


def runtime_state():
    """The start values of the area that all models share. The first is the decay coefficient at 44100 Hz."""
    start_values = [
        (0.996091723, [0]),
        (1.0, [2, 5]),
        (7 / 9, [3, 4]),
        (0.995, [*range(9, 13), *range(73, 77)]),
        (44100.0, [17]),
        (256, [18]),
        (120.0, [20]),
        (0.5, [50, 51, *range(57, 65)]),
    ]
    by_index = {index: value for value, indices in start_values for index in indices}
    return _words(by_index.get(index, 0.0) for index in range(RUNTIME_WORDS))


def blank_model_data():
    """For the models whose own area starts at rest, such as the splitter."""
    return bytes(BLANK_MODEL_BYTES)
