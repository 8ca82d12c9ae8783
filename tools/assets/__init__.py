"""Draws the demo game's sprites and synthesises its sounds.

Standard library only, fixed seeds: running it twice gives the same files.
Shapes are signed distance functions sampled on a supersampled grid, then box
filtered down, which gives smooth edges and cheap outlines (a shape grown by
the outline width, drawn under the shape itself).
"""
