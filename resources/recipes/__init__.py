"""Code that makes the binary resources during the build: one module or package for each family.

A recipe gives the same bytes every time, so its noise is seeded. It imports only its own package and `common`.
"""
