"""A picture of a drive's STEP model as FreeCAD reads it: its tessellation drawn with matplotlib, and
the section at z = 0 where the belt meets each pulley.

run as: STEP_IN=drive.step PNG_OUT=drive.png QT_QPA_PLATFORM=offscreen freecadcmd render_drive_step.py
"""
import os

import FreeCAD
import Part
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
from matplotlib.patches import PathPatch
from matplotlib.path import Path
from mpl_toolkits.mplot3d.art3d import Poly3DCollection
import numpy as np

shape = Part.read(os.environ["STEP_IN"])
solids = shape.Solids   # one list: each access makes new objects
belt = min(solids, key=lambda s: s.Volume)
pulleys = sorted([s for s in solids if s is not belt], key=lambda s: s.BoundBox.Center.x)
parts = [(pulleys[0], (0.72, 0.72, 0.75)), (pulleys[1], (0.72, 0.72, 0.75)), (belt, (0.25, 0.35, 0.6))]
light = np.array([0.4, -0.6, 0.7]); light /= np.linalg.norm(light)

fig = plt.figure(figsize=(15, 8), dpi=100)
ax = fig.add_subplot(1, 2, 1, projection="3d", computed_zorder=False)
# Painted far to near: the belt's far half, the pulleys, the belt's near half (the viewer is on -y).
pulley_layers, belt_layers = [], []
for so, colour in parts:
    pts, faces = so.tessellate(0.2)
    p = np.array([[v.x, v.y, v.z] for v in pts])
    tri = p[np.array(faces)]
    n = np.cross(tri[:, 1] - tri[:, 0], tri[:, 2] - tri[:, 0])
    n /= np.linalg.norm(n, axis=1)[:, None] + 1e-12
    shade = 0.35 + 0.65 * np.abs(n @ light)
    fc = np.clip(np.array(colour)[None, :] * shade[:, None], 0, 1)
    if so is belt:
        near = tri.mean(axis=1)[:, 1] < 0
        belt_layers = [(tri[~near], fc[~near]), (tri[near], fc[near])]
    else:
        pulley_layers.append((tri, fc))
for z, (tri, fc) in enumerate([belt_layers[0]] + pulley_layers + [belt_layers[1]]):
    ax.add_collection3d(Poly3DCollection(tri, facecolors=fc, edgecolors="none", zorder=z))
bb = shape.BoundBox
ax.set_xlim(bb.XMin, bb.XMax); ax.set_ylim(bb.YMin, bb.YMax); ax.set_zlim(-40, 40)
ax.set_box_aspect((bb.XLength, bb.YLength, 80))
ax.view_init(elev=35, azim=-65)
ax.set_axis_off()
ax.set_title(os.path.basename(os.environ["STEP_IN"]) + ": FreeCAD's tessellation")

# The section at z = 0 on the small pulley's wrap and where the upper run reaches the large pulley
# (the first drive of check_drive_step.py).
for k, (xlim, ylim, title) in enumerate([((-60, -20), (-25, 25), "section z = 0, small pulley's wrap"),
                                         ((140, 200), (70, 115), "section z = 0, the upper run reaching the large pulley")]):
    a2 = fig.add_subplot(2, 2, 2 * (k + 1))
    for so, colour in parts:
        vertices, codes = [], []
        for wire in so.slice(FreeCAD.Vector(0, 0, 1), 0.0):
            pts = [(v.x, v.y) for v in wire.discretize(Deflection=0.002)]
            vertices += pts + [pts[0]]
            codes += [Path.MOVETO] + [Path.LINETO] * (len(pts) - 1) + [Path.CLOSEPOLY]
        a2.add_patch(PathPatch(Path(vertices, codes), facecolor=colour, edgecolor="black", linewidth=0.4))
    a2.set_xlim(*xlim); a2.set_ylim(*ylim); a2.set_aspect("equal"); a2.set_title(title, fontsize=10)
plt.tight_layout()
plt.savefig(os.environ["PNG_OUT"])
