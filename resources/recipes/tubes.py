"""Transfer tables of a triode: the plate voltage for each grid voltage.

The curves pass through the circuits' rest points. The grid resistor decides how soon grid current flattens them as the
grid nears the cathode.
"""

import struct

import numpy as np
from scipy.interpolate import CubicSpline

LOWEST_GRID, HIGHEST_GRID, POINTS_PER_VOLT = -5.0, 5.0, 200.0
SUPPLY = 250.0

# Grid and plate in volts. The round ones only shape the curve.
CUT_OFF = [(-5, 249.98706929), (-3.5, 248.2), (-2.5, 232.5), (-1.581656, 191.42014814814814)]
CURVES = {
    "68k": CUT_OFF
    + [(-1.204541, 169.69726666666665), (-0.84, 147.5), (0, 108.333145667), (0.8, 97), (2.5, 88.5), (5, 82.2878822)],
    "250k": CUT_OFF
    + [(-1.204285, 169.71433333333334), (-0.840703, 147.47524390243905)]
    + [(0, 116.705866704), (0.8, 108.3), (2.5, 100), (5, 93.7636680053)],
}


def table(grid_resistor):
    grid, plate = np.array(CURVES[grid_resistor]).T
    size = round((HIGHEST_GRID - LOWEST_GRID) * POINTS_PER_VOLT) + 1

    # The current dies away exponentially towards cut-off, so it is the logarithm of the drop that is smooth.
    log_drop = CubicSpline(grid, np.log(SUPPLY - plate), bc_type="natural")
    volts = SUPPLY - np.exp(log_drop(np.linspace(LOWEST_GRID, HIGHEST_GRID, size)))

    return struct.pack("<dddq", LOWEST_GRID, HIGHEST_GRID, POINTS_PER_VOLT, size) + volts.astype("<f8").tobytes()
