"""Turns samples into the files that the program reads."""

import io

import soundfile


def flac(samples, rate, bits):
    """A FLAC image of samples within ±1, with one column for each channel."""
    if abs(samples).max() >= 1:
        raise ValueError("the sound would clip")

    image = io.BytesIO()
    soundfile.write(image, samples, rate, format="FLAC", subtype=f"PCM_{bits}")
    return image.getvalue()
