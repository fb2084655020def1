#!/usr/bin/env python3
"""Writes the preferences window's tab pictures into tabicons/: one brass
bezel with a glass face per tab, a bold glyph under the glass, and a pressed
state in which the button sits lower, its glass in shadow and its glyph lit.
The build renders each SVG onto both window shades at every tab size; the
surround is transparent here and takes the shade there.

Geometry is in a 100 x 100 box (the 600 x 600 twip picture). At the smallest
size a unit is 0.4 px, so the glyphs keep strokes of 5 units or more and no
detail finer than the glass reflections."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import f, ring, circle_path, polar, crescent, gear_path, text_path  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
C = 50.0
R_OUT = 47.0       # bezel edge: room for its shadow inside the box
R_GROOVE = 42.2
R_BAND_IN = 39.0
R_GLASS = 36.5

# A glyph is a list of parts: ("fill", d) for a solid outline (even-odd), or
# ("stroke", d, width) for a line drawn with round ends.


def house():
    d = ("M50,25L76,48.5L69,48.5L69,73L56,73L56,58.5L44,58.5L44,73L31,73L31,48.5L24,48.5Z")
    return [("fill", d)]


def gear():
    d = gear_path(C, C, 17.5, 25.5, 8, rot_deg=-90 + 22.5)
    d += circle_path(C, C, 8.5)
    return [("fill", d)]


def letters():
    d = text_path("Aa", C, 62.5, 36, family="DejaVu Serif", bold=True, anchor="middle",
                  spacing=-0.5)
    return [("fill", d)]


def speaker():
    body = "M24,42L33,42L45,31L45,69L33,58L24,58Z"
    parts = [("fill", body)]
    for r in (9.5, 18.5):
        x0, y0 = polar(47, C, r, -48)
        x1, y1 = polar(47, C, r, 48)
        parts.append(("stroke", f"M{f(x0)},{f(y0)}A{f(r)},{f(r)} 0 0 1 {f(x1)},{f(y1)}", 5.2))
    return parts


def crosshair():
    parts = [("stroke", circle_path(C, C, 15.5), 5.0)]
    for deg in (0, 90, 180, 270):
        x0, y0 = polar(C, C, 8, deg)
        x1, y1 = polar(C, C, 26, deg)
        parts.append(("stroke", f"M{f(x0)},{f(y0)}L{f(x1)},{f(y1)}", 5.0))
    parts.append(("fill", circle_path(C, C, 3.6)))
    return parts


def brackets():
    return [("stroke", "M37,34L24,50L37,66", 6.0),
            ("stroke", "M63,34L76,50L63,66", 6.0),
            ("stroke", "M55,31L45,69", 5.4)]


def window():
    frame = ("M27,29H73V71H27Z" "M32,41H68V66H32Z")
    return [("fill", frame), ("fill", "M50,41H54V66H50Z"), ("fill", "M32,52H68V55H32Z")]


def info():
    stem = "M43,41H55V64.5H59V70H41V64.5H45V46.5H43Z"
    return [("fill", circle_path(50.5, 30.5, 5.6)), ("fill", stem)]


GLYPHS = {
    "general": house,
    "config": gear,
    "fonts": letters,
    "sounds": speaker,
    "position": crosshair,
    "development": brackets,
    "window": window,
    "about": info,
}


def draw_glyph(a, parts, paint, outline=None, transform="", alpha=1.0):
    """The glyph once: solid parts filled, lines stroked, all in `paint`;
    with an outline, a dark edge drawn first around every part."""
    t = f' transform="{transform}"' if transform else ""
    a(f'<g{t}>')
    if alpha < 1:
        paint = f'{paint}" fill-opacity="{f(alpha)}" stroke-opacity="{f(alpha)}'

    for part in parts:
        if part[0] == "fill":
            if outline:
                colour, width = outline
                a(f'<path d="{part[1]}" fill-rule="evenodd" fill="none" stroke="{colour}"'
                  f' stroke-width="{f(width * 2)}" stroke-linejoin="round"/>')
            a(f'<path d="{part[1]}" fill-rule="evenodd" fill="{paint}"/>')
        else:
            _, d, w = part
            if outline:
                colour, width = outline
                a(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(w + width * 2)}"'
                  ' stroke-linecap="round" stroke-linejoin="round"/>')
            a(f'<path d="{d}" fill="none" stroke="{paint}" stroke-width="{f(w)}"'
              ' stroke-linecap="round" stroke-linejoin="round"/>')
    a('</g>')


def defs(a, pressed):
    a('<defs>')
    a('<linearGradient id="bevel" gradientUnits="userSpaceOnUse" x1="14" y1="8" x2="86" y2="92">'
      '<stop offset="0" stop-color="#fff3c8"/><stop offset="0.25" stop-color="#e8bf68"/>'
      '<stop offset="0.55" stop-color="#b8842e"/><stop offset="0.8" stop-color="#7a5216"/>'
      '<stop offset="1" stop-color="#3e2808"/></linearGradient>')
    a('<linearGradient id="band" gradientUnits="userSpaceOnUse" x1="50" y1="6" x2="50" y2="94">'
      '<stop offset="0" stop-color="#f4d792"/><stop offset="0.35" stop-color="#d2a24a"/>'
      '<stop offset="0.7" stop-color="#a8762a"/><stop offset="1" stop-color="#6b4712"/></linearGradient>')
    a('<linearGradient id="bevelIn" gradientUnits="userSpaceOnUse" x1="22" y1="16" x2="78" y2="84">'
      '<stop offset="0" stop-color="#4a3009"/><stop offset="0.4" stop-color="#8a5e1c"/>'
      '<stop offset="0.75" stop-color="#d9ad55"/><stop offset="1" stop-color="#fbe7a8"/></linearGradient>')
    if pressed:
        # Pushed in: the glass falls into the bezel's shadow and the glyph
        # glows amber, like a lamp behind it switched on.
        a('<radialGradient id="dial" gradientUnits="userSpaceOnUse" cx="50" cy="56" r="40">'
          '<stop offset="0" stop-color="#23302f"/><stop offset="0.6" stop-color="#121b1b"/>'
          '<stop offset="1" stop-color="#050808"/></radialGradient>')
        a('<radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="50" cy="51" r="34">'
          '<stop offset="0" stop-color="#ffb040" stop-opacity="0.7"/>'
          '<stop offset="0.6" stop-color="#e07a10" stop-opacity="0.25"/>'
          '<stop offset="1" stop-color="#e07a10" stop-opacity="0"/></radialGradient>')
        a('<linearGradient id="ink" gradientUnits="userSpaceOnUse" x1="0" y1="26" x2="0" y2="74">'
          '<stop offset="0" stop-color="#fff0b0"/><stop offset="0.5" stop-color="#ffc552"/>'
          '<stop offset="1" stop-color="#e08a1c"/></linearGradient>')
    else:
        a('<radialGradient id="dial" gradientUnits="userSpaceOnUse" cx="44" cy="40" r="46">'
          '<stop offset="0" stop-color="#3d5557"/><stop offset="0.55" stop-color="#203031"/>'
          '<stop offset="1" stop-color="#0b1213"/></radialGradient>')
        a('<linearGradient id="ink" gradientUnits="userSpaceOnUse" x1="0" y1="26" x2="0" y2="74">'
          '<stop offset="0" stop-color="#fffbe6"/><stop offset="0.45" stop-color="#f2d48a"/>'
          '<stop offset="1" stop-color="#c9953e"/></linearGradient>')
    a(f'<radialGradient id="edgeShade" gradientUnits="userSpaceOnUse" cx="{C}" cy="{C}" r="{R_GLASS}">'
      '<stop offset="0" stop-color="#000" stop-opacity="0"/><stop offset="0.75" stop-color="#000" stop-opacity="0"/>'
      '<stop offset="1" stop-color="#000" stop-opacity="0.55"/></radialGradient>')
    a('<linearGradient id="reflect" gradientUnits="userSpaceOnUse" x1="22" y1="18" x2="50" y2="50">'
      '<stop offset="0" stop-color="#fff" stop-opacity="0.5"/><stop offset="0.6" stop-color="#fff" stop-opacity="0.12"/>'
      '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>')
    a('<linearGradient id="glint" gradientUnits="userSpaceOnUse" x1="80" y1="80" x2="58" y2="58">'
      '<stop offset="0" stop-color="#fff" stop-opacity="0.4"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>')
    a('<linearGradient id="inset" gradientUnits="userSpaceOnUse" x1="0" y1="13" x2="0" y2="40">'
      '<stop offset="0" stop-color="#000" stop-opacity="0.75"/><stop offset="1" stop-color="#000" stop-opacity="0"/></linearGradient>')
    a('<radialGradient id="rivet" cx="0.5" cy="0.5" r="0.5" fx="0.32" fy="0.28">'
      '<stop offset="0" stop-color="#fffbe6"/><stop offset="0.3" stop-color="#f0cd7c"/>'
      '<stop offset="0.7" stop-color="#a7772a"/><stop offset="1" stop-color="#3d2707"/></radialGradient>')
    a('</defs>')


def icon(key, pressed):
    out = []
    a = out.append
    a('<?xml version="1.0" encoding="UTF-8"?>')
    a(f'<!-- Quorvane preferences tab picture "{key}"{", pressed" if pressed else ""}.'
      ' Generated by ../make_tabicons.py; lettering is outlined DejaVu Serif Bold. -->')
    a('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'
      ' version="1.2" baseProfile="tiny" viewBox="0 0 100 100" width="100" height="100">')
    defs(a, pressed)

    # The button stands on the window: a soft shadow below and to the right,
    # almost gone when it is pressed down.
    if pressed:
        a(f'<circle cx="{C + 0.4}" cy="{C + 0.6}" r="{R_OUT + 0.6}" fill="#000" fill-opacity="0.22"/>')
    else:
        for dx, dy, grow, op in ((1.0, 1.6, 0.8, 0.12), (0.8, 1.2, 0.3, 0.18), (0.5, 0.8, 0, 0.22)):
            a(f'<circle cx="{C + dx}" cy="{C + dy}" r="{R_OUT + grow}" fill="#000" fill-opacity="{op}"/>')

    # Bezel: outer bevel, a dark groove, the flat band with rivets, and the
    # inner bevel falling to the glass.
    a(f'<circle cx="{C}" cy="{C}" r="{R_OUT - 0.3}" fill="#2a1a04"/>')
    a(ring(C, C, R_OUT, R_GROOVE, "url(#bevel)"))
    a(ring(C, C, R_GROOVE, R_GROOVE - 0.9, "#2a1a04", 'fill-opacity="0.85"'))
    a(ring(C, C, R_GROOVE - 0.9, R_BAND_IN, "url(#band)"))
    for k in range(8):
        x, y = polar(C, C, (R_GROOVE - 0.9 + R_BAND_IN) / 2 + 0.1, k * 45 + 22.5)
        a(f'<circle cx="{f(x + 0.25)}" cy="{f(y + 0.35)}" r="1.35" fill="#000" fill-opacity="0.35"/>')
        a(f'<circle cx="{f(x)}" cy="{f(y)}" r="1.25" fill="url(#rivet)"/>')
    a(ring(C, C, R_BAND_IN, R_GLASS, "url(#bevelIn)"))
    if pressed:
        a(ring(C, C, R_OUT, R_GLASS, "#000", 'fill-opacity="0.2"'))

    # Glass face, and the glyph under it.
    a(f'<circle cx="{C}" cy="{C}" r="{R_GLASS}" fill="url(#dial)"/>')
    if pressed:
        a(f'<circle cx="{C}" cy="{C}" r="{R_GLASS}" fill="url(#glow)"/>')
    parts = GLYPHS[key]()
    # The glyph stands off the face and casts a shadow on it; pressed, it
    # moves down with the button.
    shift = "translate(0.6,0.9)" if pressed else ""
    shadow = "translate(1.6,2.4)" if pressed else "translate(1.8,2.6)"
    draw_glyph(a, parts, "#000", transform=shadow, alpha=0.55)
    draw_glyph(a, parts, "url(#ink)", outline=("#241403", 0.9), transform=shift)
    a(f'<circle cx="{C}" cy="{C}" r="{R_GLASS}" fill="url(#edgeShade)"/>')
    if pressed:
        # The bezel's own shadow across the top of the sunken glass.
        a(f'<path d="{crescent(C, C, R_GLASS, 200, 340, 9)}" fill="url(#inset)"/>')
        a(f'<path d="{crescent(C, C, R_GLASS - 2, 150, 235, 7)}" fill="url(#reflect)" opacity="0.45"/>')
    else:
        a(f'<path d="{crescent(C, C, R_GLASS - 1.8, 148, 292, 10)}" fill="url(#reflect)"/>')
        a(f'<path d="{crescent(C, C, R_GLASS - 1.2, 8, 82, 4)}" fill="url(#glint)"/>')

    # The bezel lit from the top left; pressed, the light falls on its lower
    # right instead, as on a button pushed into its seat.
    arcs = ((R_OUT - 1.6, 1.5, 0.55, 195, 260), (R_BAND_IN + 0.8, 0.9, 0.35, 20, 80))
    if pressed:
        arcs = ((R_OUT - 1.6, 1.3, 0.35, 15, 80), (R_BAND_IN + 0.8, 0.9, 0.25, 200, 250))
    for r, w, op, a0, a1 in arcs:
        x0, y0 = polar(C, C, r, a0)
        x1, y1 = polar(C, C, r, a1)
        a(f'<path d="M{f(x0)},{f(y0)}A{f(r)},{f(r)} 0 0 1 {f(x1)},{f(y1)}" fill="none" stroke="#fffbe8"'
          f' stroke-opacity="{op}" stroke-width="{w}" stroke-linecap="round"/>')
    a(f'<circle cx="{C}" cy="{C}" r="{R_OUT - 0.4}" fill="none" stroke="#2a1a04" stroke-width="0.8"/>')
    a('</svg>')
    return "\n".join(out) + "\n"


def main():
    folder = os.path.join(HERE, "tabicons")
    os.makedirs(folder, exist_ok=True)
    for key in GLYPHS:
        for pressed in (False, True):
            name = f"{key}{'-clicked' if pressed else ''}.svg"
            with open(os.path.join(folder, name), "w") as fh:
                fh.write(icon(key, pressed))


if __name__ == "__main__":
    main()
