"""Turns manifest.txt into named constants and into one resource store for each deliverable."""
