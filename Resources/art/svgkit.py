"""Small helpers shared by the artwork generators: geometry for rings, gears
and arcs, and lettering as outlines (through tools/text2path, built in a build
folder). Authoring aid only; the build renders the SVG files these write."""

import glob
import math
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))


def _text2path():
    """The lettering tool: $TEXT2PATH, else the one in any build folder."""
    if os.environ.get("TEXT2PATH"):
        return os.environ["TEXT2PATH"]
    found = sorted(glob.glob(os.path.join(REPO, "build*", "tools", "text2path")))
    if not found:
        raise SystemExit("text2path not found: build the project first or set TEXT2PATH")
    return found[0]


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def circle_path(cx, cy, r):
    return (f"M{f(cx + r)},{f(cy)}A{f(r)},{f(r)} 0 1 0 {f(cx - r)},{f(cy)}"
            f"A{f(r)},{f(r)} 0 1 0 {f(cx + r)},{f(cy)}Z")


def ring(cx, cy, r_out, r_in, fill, extra=""):
    d = circle_path(cx, cy, r_out) + circle_path(cx, cy, r_in)
    return f'<path fill-rule="evenodd" d="{d}" fill="{fill}" {extra}/>'


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def arc_band(cx, cy, r_out, r_in, a0, a1):
    """Annular sector from angle a0 to a1 (degrees, clockwise on screen)."""
    large = 1 if (a1 - a0) % 360 > 180 else 0
    x0, y0 = polar(cx, cy, r_out, a0)
    x1, y1 = polar(cx, cy, r_out, a1)
    x2, y2 = polar(cx, cy, r_in, a1)
    x3, y3 = polar(cx, cy, r_in, a0)
    return (f"M{f(x0)},{f(y0)}A{f(r_out)},{f(r_out)} 0 {large} 1 {f(x1)},{f(y1)}"
            f"L{f(x2)},{f(y2)}A{f(r_in)},{f(r_in)} 0 {large} 0 {f(x3)},{f(y3)}Z")


def crescent(cx, cy, r, a0, a1, depth):
    """A sliver along the inside of a circle: the circle's own arc from a0 to
    a1 and back along a flatter arc `depth` units further in at its middle."""
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    half = math.radians((a1 - a0) / 2)
    chord = 2 * r * math.sin(half)
    sag = r - r * math.cos(half) - depth  # sagitta of the inner arc
    sag = max(sag, 0.5)
    r2 = (chord * chord / 4 + sag * sag) / (2 * sag)
    return (f"M{f(x0)},{f(y0)}A{f(r)},{f(r)} 0 0 1 {f(x1)},{f(y1)}"
            f"A{f(r2)},{f(r2)} 0 0 0 {f(x0)},{f(y0)}Z")


def gear_path(cx, cy, r_root, r_tip, teeth, rot_deg=0.0, hub=0.0, windows=0,
              rim=0.0, spoke=0.0):
    """Spur gear outline with optional spoked windows (use fill-rule evenodd)."""
    p = 2 * math.pi / teeth
    pts = []
    for i in range(teeth):
        a = math.radians(rot_deg) + i * p
        for frac, r in ((-0.5, r_root), (-0.27, r_root), (-0.13, r_tip), (0.13, r_tip),
                        (0.27, r_root)):
            pts.append((cx + r * math.cos(a + frac * p), cy + r * math.sin(a + frac * p)))
    d = "M" + "L".join(f"{f(x)},{f(y)}" for x, y in pts) + "Z"
    if windows:
        r_out = r_root - rim
        w = 360 / windows
        for k in range(windows):
            a0 = rot_deg + k * w + spoke / 2
            a1 = rot_deg + (k + 1) * w - spoke / 2
            d += arc_band(cx, cy, r_out, hub, a0, a1)
    return d


def text_path(text, x, y, size, family="DejaVu Serif", bold=False, italic=False,
              spacing=0.0, anchor="start", stretch=100):
    tool = _text2path()
    args = [tool, "--family", family, "--size", str(size), "--spacing", str(spacing),
            "--anchor", anchor, "--stretch", str(stretch)]
    if bold:
        args.append("--bold")
    if italic:
        args.append("--italic")
    args += [f(x), f(y), text]
    env = dict(os.environ)
    env.setdefault("XDG_RUNTIME_DIR", "/tmp")
    out = subprocess.run(args, check=True, capture_output=True, text=True, env=env)
    return out.stdout.strip()


def engraved(text, x, y, size, ink="#2a1a06", light="#fff4cf", **kw):
    """Lettering cut into metal: a dark fill over a light edge just below it."""
    d = text_path(text, x, y, size, **kw)
    return (f'<path d="{d}" fill="{light}" fill-opacity="0.55" transform="translate(0,0.9)"/>'
            f'<path d="{d}" fill="{ink}"/>')


def text_width(text, size, family="DejaVu Serif", bold=False, italic=False, spacing=0.0):
    tool = _text2path()
    args = [tool, "--measure", "--family", family, "--size", str(size), "--spacing", str(spacing)]
    if bold:
        args.append("--bold")
    if italic:
        args.append("--italic")
    args += ["0", "0", text]
    env = dict(os.environ)
    env.setdefault("XDG_RUNTIME_DIR", "/tmp")
    out = subprocess.run(args, check=True, capture_output=True, text=True, env=env)
    return float(out.stdout.strip())
