#!/usr/bin/env python3
"""Writes quorvane.svg, the product picture: a round brass-and-glass desk
ornament with a riveted bezel, gearwork under a glass dome and an engraved
name plate. Run it after changing the design; the build renders the SVG.
Geometry is in the 570 x 570 units of the box the widget draws it in."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (f, ring, circle_path, polar, crescent, gear_path, arc_band,  # noqa: E402
                    engraved)

C = 285.0          # centre of the ornament
R_OUT = 281.0      # outer edge of the bezel: 4 units of clear surround
R_GROOVE = 266.0
R_BAND = 262.0
R_BAND_IN = 236.0
R_GLASS = 222.0
GC = (285.0, 258.0)  # centre of the main gear

def ornament(a):
    """Appends the ornament's <defs> and drawing, in its 570-unit box."""
    a('<defs>')
    # Brass in several lights.
    a('<linearGradient id="brassBevel" gradientUnits="userSpaceOnUse" x1="80" y1="40" x2="490" y2="530">'
      '<stop offset="0" stop-color="#fff3c8"/><stop offset="0.22" stop-color="#e8bf68"/>'
      '<stop offset="0.5" stop-color="#b8842e"/><stop offset="0.78" stop-color="#7a5216"/>'
      '<stop offset="1" stop-color="#3e2808"/></linearGradient>')
    a('<linearGradient id="brassBevelIn" gradientUnits="userSpaceOnUse" x1="120" y1="90" x2="450" y2="480">'
      '<stop offset="0" stop-color="#4a3009"/><stop offset="0.35" stop-color="#8a5e1c"/>'
      '<stop offset="0.7" stop-color="#d9ad55"/><stop offset="1" stop-color="#fbe7a8"/></linearGradient>')
    a('<linearGradient id="brassBand" gradientUnits="userSpaceOnUse" x1="285" y1="20" x2="285" y2="550">'
      '<stop offset="0" stop-color="#f4d792"/><stop offset="0.3" stop-color="#d2a24a"/>'
      '<stop offset="0.62" stop-color="#a8762a"/><stop offset="1" stop-color="#6b4712"/></linearGradient>')
    a('<linearGradient id="groove" gradientUnits="userSpaceOnUse" x1="100" y1="60" x2="470" y2="510">'
      '<stop offset="0" stop-color="#3a2405"/><stop offset="1" stop-color="#1c1002"/></linearGradient>')
    a('<radialGradient id="rivet" cx="0.5" cy="0.5" r="0.5" fx="0.32" fy="0.28">'
      '<stop offset="0" stop-color="#fffbe6"/><stop offset="0.25" stop-color="#f0cd7c"/>'
      '<stop offset="0.65" stop-color="#a7772a"/><stop offset="1" stop-color="#3d2707"/></radialGradient>')
    a('<radialGradient id="dial" gradientUnits="userSpaceOnUse" cx="285" cy="250" r="230">'
      '<stop offset="0" stop-color="#34484a"/><stop offset="0.55" stop-color="#1c2a2b"/>'
      '<stop offset="1" stop-color="#0a1011"/></radialGradient>')
    a('<radialGradient id="gearBrass" cx="0.5" cy="0.5" r="0.62" fx="0.3" fy="0.25">'
      '<stop offset="0" stop-color="#fff0bb"/><stop offset="0.35" stop-color="#deb158"/>'
      '<stop offset="0.75" stop-color="#a37226"/><stop offset="1" stop-color="#5e3e0c"/></radialGradient>')
    a('<radialGradient id="gearCopper" cx="0.5" cy="0.5" r="0.62" fx="0.3" fy="0.25">'
      '<stop offset="0" stop-color="#ffd2b0"/><stop offset="0.35" stop-color="#d98a55"/>'
      '<stop offset="0.75" stop-color="#9c5226"/><stop offset="1" stop-color="#4e240a"/></radialGradient>')
    a('<radialGradient id="gearSteel" cx="0.5" cy="0.5" r="0.62" fx="0.3" fy="0.25">'
      '<stop offset="0" stop-color="#f4f6f8"/><stop offset="0.4" stop-color="#aeb6bd"/>'
      '<stop offset="0.8" stop-color="#66707a"/><stop offset="1" stop-color="#2f363c"/></radialGradient>')
    a('<linearGradient id="blued" gradientUnits="userSpaceOnUse" x1="170" y1="120" x2="300" y2="270">'
      '<stop offset="0" stop-color="#4c6bc4"/><stop offset="0.5" stop-color="#22367a"/>'
      '<stop offset="1" stop-color="#0c1434"/></linearGradient>')
    a('<radialGradient id="ruby" cx="0.5" cy="0.5" r="0.5" fx="0.35" fy="0.3">'
      '<stop offset="0" stop-color="#ffd0d0"/><stop offset="0.3" stop-color="#f0405a"/>'
      '<stop offset="0.75" stop-color="#9a0a26"/><stop offset="1" stop-color="#3c0010"/></radialGradient>')
    a('<linearGradient id="plate" gradientUnits="userSpaceOnUse" x1="0" y1="372" x2="0" y2="426">'
      '<stop offset="0" stop-color="#fbe6a6"/><stop offset="0.12" stop-color="#e6be66"/>'
      '<stop offset="0.55" stop-color="#c8963e"/><stop offset="0.9" stop-color="#9a6a22"/>'
      '<stop offset="1" stop-color="#5a3a0b"/></linearGradient>')
    a('<linearGradient id="plateEdge" gradientUnits="userSpaceOnUse" x1="0" y1="368" x2="0" y2="430">'
      '<stop offset="0" stop-color="#fff6d6"/><stop offset="0.5" stop-color="#8c5e1a"/>'
      '<stop offset="1" stop-color="#2e1c03"/></linearGradient>')
    # Glass: the bezel's shadow inside it, a tint, and the reflections.
    a(f'<radialGradient id="glassShade" gradientUnits="userSpaceOnUse" cx="{C}" cy="{C}" r="{R_GLASS}">'
      '<stop offset="0" stop-color="#000" stop-opacity="0"/><stop offset="0.72" stop-color="#000" stop-opacity="0"/>'
      '<stop offset="0.9" stop-color="#000" stop-opacity="0.28"/><stop offset="1" stop-color="#000" stop-opacity="0.7"/>'
      '</radialGradient>')
    a(f'<radialGradient id="glassTint" gradientUnits="userSpaceOnUse" cx="200" cy="170" r="300">'
      '<stop offset="0" stop-color="#e8f6ff" stop-opacity="0.16"/><stop offset="0.6" stop-color="#bfe0ff" stop-opacity="0.04"/>'
      '<stop offset="1" stop-color="#bfe0ff" stop-opacity="0"/></radialGradient>')
    a('<linearGradient id="reflect" gradientUnits="userSpaceOnUse" x1="130" y1="110" x2="290" y2="290">'
      '<stop offset="0" stop-color="#fff" stop-opacity="0.42"/><stop offset="0.5" stop-color="#fff" stop-opacity="0.14"/>'
      '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>')
    a('<linearGradient id="glint" gradientUnits="userSpaceOnUse" x1="470" y1="470" x2="330" y2="330">'
      '<stop offset="0" stop-color="#fff" stop-opacity="0.42"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>')
    a('<linearGradient id="streak" gradientUnits="userSpaceOnUse" x1="90" y1="250" x2="240" y2="90">'
      '<stop offset="0" stop-color="#fff" stop-opacity="0.05"/><stop offset="0.5" stop-color="#fff" stop-opacity="0.75"/>'
      '<stop offset="1" stop-color="#fff" stop-opacity="0.1"/></linearGradient>')
    a('<radialGradient id="dome" cx="0.5" cy="0.5" r="0.5">'
      '<stop offset="0" stop-color="#fff" stop-opacity="0.34"/><stop offset="0.55" stop-color="#fff" stop-opacity="0.13"/>'
      '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')
    a('<linearGradient id="bridge" x1="0" y1="0" x2="0" y2="1">'
      '<stop offset="0" stop-color="#f6dc98"/><stop offset="0.45" stop-color="#c99a44"/>'
      '<stop offset="1" stop-color="#7c5418"/></linearGradient>')
    # One rivet, one tick, reused around the rings.
    a('<g id="rivetShape"><circle cx="1.3" cy="2" r="5.6" fill="#000" fill-opacity="0.35"/>'
      '<circle cx="0" cy="0" r="5.2" fill="url(#rivet)"/>'
      '<circle cx="0" cy="0" r="5.2" fill="none" stroke="#2e1d04" stroke-width="0.6" stroke-opacity="0.7"/></g>')
    a('</defs>')

    # A solid base under everything, so the seams between rings stay opaque.
    a(f'<circle cx="{C}" cy="{C}" r="{R_OUT - 0.8}" fill="#2a1a04"/>')

    # --- Dial ------------------------------------------------------------------
    a(f'<circle cx="{C}" cy="{C}" r="{R_GLASS}" fill="url(#dial)"/>')
    # A faint engine-turned sunburst on the dial plate.
    for k in range(120):
        x0, y0 = polar(C, C, 40, k * 3)
        x1, y1 = polar(C, C, 214, k * 3)
        op = 0.07 if k % 2 == 0 else 0.03
        a(f'<line x1="{f(x0)}" y1="{f(y0)}" x2="{f(x1)}" y2="{f(y1)}" stroke="#cfe6e0" stroke-opacity="{op}" stroke-width="0.8"/>')
    # Chapter ring with ticks.
    a(ring(C, C, 214, 211.8, "#d9c48a", 'fill-opacity="0.8"'))
    a(ring(C, C, 190.5, 189.5, "#d9c48a", 'fill-opacity="0.55"'))
    for k in range(60):
        major = k % 5 == 0
        r0 = 196 if major else 202
        x0, y0 = polar(C, C, r0, k * 6 - 90)
        x1, y1 = polar(C, C, 211, k * 6 - 90)
        w = 2.6 if major else 1.1
        a(f'<line x1="{f(x0)}" y1="{f(y0)}" x2="{f(x1)}" y2="{f(y1)}" stroke="#ecdcaa" stroke-width="{w}" stroke-linecap="round" stroke-opacity="0.9"/>')
        if major:
            cx_, cy_ = polar(C, C, 201, k * 6 - 90 + 3)
            a(f'<circle cx="{f(cx_)}" cy="{f(cy_)}" r="1.1" fill="#ecdcaa" fill-opacity="0.6"/>')


    # --- Gearwork ----------------------------------------------------------------
    def gear(cx, cy, teeth, pitch_r, rot, fill, windows=5, spoke=14.0, hub_r=None, shadow=True):
        depth = max(5.0, pitch_r * 0.09)
        r_tip = pitch_r + depth * 0.55
        r_root = pitch_r - depth * 0.55
        hub = hub_r if hub_r is not None else max(10.0, pitch_r * 0.26)
        rim = max(7.0, pitch_r * 0.13)
        d = gear_path(cx, cy, r_root, r_tip, teeth, rot, hub + 3 if windows else 0, windows, rim, spoke)
        if shadow:
            for dx, dy, op in ((3, 5, 0.22), (5.5, 9, 0.16), (8, 13, 0.1)):
                a(f'<path d="{d}" fill-rule="evenodd" fill="#000" fill-opacity="{op}" transform="translate({dx},{dy})"/>')
        a(f'<path d="{d}" fill-rule="evenodd" fill="url(#{fill})" stroke="#2c1c04" stroke-width="0.9" stroke-opacity="0.85"/>')
        # A machined step inside the teeth, lit at the top left.
        a(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r_root - rim * 0.45)}" fill="none" stroke="#3a2606" stroke-opacity="0.45" stroke-width="1.2"/>')
        a(f'<circle cx="{f(cx - 0.6)}" cy="{f(cy - 0.8)}" r="{f(r_root - rim * 0.45 - 1.3)}" fill="none" stroke="#fff4cc" stroke-opacity="0.3" stroke-width="0.7"/>')
        # Hub and its arbor.
        a(f'<circle cx="{f(cx + 1)}" cy="{f(cy + 1.6)}" r="{f(hub)}" fill="#000" fill-opacity="0.3"/>')
        a(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(hub)}" fill="url(#{fill})" stroke="#2c1c04" stroke-width="0.8"/>')
        a(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(hub * 0.42)}" fill="url(#gearSteel)" stroke="#1c2024" stroke-width="0.6"/>')
        return r_tip


    def phase_toward(teeth, rot_deg, direction_deg, tooth=True):
        """Rotation that puts a tooth (or a gap) of the gear at direction_deg."""
        p = 360.0 / teeth
        return direction_deg if tooth else direction_deg + p / 2


    m = 6.9  # module: pitch diameter per tooth, shared by meshing gears
    big_t, med_t, small_t, cop_t = 30, 16, 12, 10
    big_r = big_t * m / 2
    med_r = med_t * m / 2
    small_r = small_t * m / 2
    cop_r = cop_t * m / 2

    ang_med, ang_small, ang_cop = -38.0, 214.0, 38.0
    med_c = polar(*GC, big_r + med_r, ang_med)
    small_c = polar(*GC, big_r + small_r, ang_small)
    cop_c = polar(*GC, big_r + cop_r, ang_cop)

    # Gears further back first. A tooth of the main gear points at each partner,
    # and each partner turns a gap towards it.
    gear(*small_c, small_t, small_r, phase_toward(small_t, 0, ang_small + 180, tooth=False), "gearSteel", windows=4, spoke=16)
    gear(*cop_c, cop_t, cop_r, phase_toward(cop_t, 0, ang_cop + 180, tooth=False), "gearCopper", windows=4, spoke=16)
    gear(*med_c, med_t, med_r, phase_toward(med_t, 0, ang_med + 180, tooth=False), "gearBrass", windows=5, spoke=13)
    big_rot = ang_med  # a tooth towards the brass gear; the others mesh near enough
    gear(*GC, big_t, big_r, big_rot, "gearBrass", windows=6, spoke=11, hub_r=22)

    # Bridges hold the outer gears' arbors: a brass bar from each arbor
    # out under the bezel, a jewel bearing at the arbor, a screw at the foot.
    def bridge(cx, cy, direction):
        length = 120.0
        a(f'<g transform="translate({f(cx)},{f(cy)}) rotate({f(direction)})">')
        a(f'<rect x="-10" y="-8" width="{length}" height="26" rx="13" fill="#000" fill-opacity="0.3" transform="translate(2,3)"/>')
        a(f'<rect x="-14" y="-13" width="{length}" height="26" rx="13" fill="url(#bridge)" stroke="#2c1c04" stroke-width="0.9"/>')
        a(f'<rect x="-11" y="-10.5" width="{length - 6}" height="21" rx="10.5" fill="none" stroke="#fff4cc" stroke-opacity="0.35" stroke-width="0.8"/>')
        a('<circle cx="0" cy="0" r="7.5" fill="#d9b25a" stroke="#3a2606" stroke-width="0.8"/>')
        a('<circle cx="0" cy="0" r="5" fill="url(#ruby)" stroke="#3a0010" stroke-width="0.5"/>')
        a('<circle cx="-1.5" cy="-1.7" r="1.3" fill="#fff" fill-opacity="0.8"/>')
        a('<circle cx="34" cy="0" r="6.5" fill="url(#blued)" stroke="#070b1c" stroke-width="0.7"/>')
        a('<line x1="29.5" y1="-2.5" x2="38.5" y2="2.5" stroke="#050814" stroke-width="1.6"/>')
        a('</g>')

    bridge(*small_c, ang_small)
    bridge(*cop_c, ang_cop)

    # A blued-steel hand across the gearwork, with a counterweight.
    hx, hy = GC
    ang = -128.0
    L = 168.0
    tip = polar(hx, hy, L, ang)
    loop = polar(hx, hy, L - 40, ang)
    tail = polar(hx, hy, 40, ang + 180)


    def side(pt_r, off, sign):
        x, y = polar(hx, hy, pt_r, ang)
        nx, ny = math.cos(math.radians(ang + 90 * sign)), math.sin(math.radians(ang + 90 * sign))
        return x + nx * off, y + ny * off


    pts = [tail, side(-30, 6.5, 1), side(0, 5.5, 1), side(L - 58, 2.4, 1), side(L - 40, 11, 1),
           side(L - 24, 2.0, 1), tip, side(L - 24, 2.0, -1), side(L - 40, 11, -1), side(L - 58, 2.4, -1),
           side(0, 5.5, -1), side(-30, 6.5, -1)]
    hand = "M" + "L".join(f"{f(x)},{f(y)}" for x, y in pts) + "Z"
    hand += circle_path(loop[0], loop[1], 5.2)
    for dx, dy, op in ((3, 5, 0.28), (6, 10, 0.15)):
        a(f'<path d="{hand}" fill-rule="evenodd" fill="#000" fill-opacity="{op}" transform="translate({dx},{dy})"/>')
    a(f'<path d="{hand}" fill-rule="evenodd" fill="url(#blued)" stroke="#070b1c" stroke-width="0.8"/>')
    tw = polar(hx, hy, -34, ang)
    a(f'<circle cx="{f(tw[0])}" cy="{f(tw[1])}" r="9" fill="url(#blued)" stroke="#070b1c" stroke-width="0.8"/>')
    # Centre cap with a ruby jewel.
    a(f'<circle cx="{hx + 1.5}" cy="{hy + 2.5}" r="13" fill="#000" fill-opacity="0.35"/>')
    a(f'<circle cx="{hx}" cy="{hy}" r="13" fill="url(#gearBrass)" stroke="#2c1c04" stroke-width="0.9"/>')
    a(f'<circle cx="{hx}" cy="{hy}" r="7" fill="url(#ruby)" stroke="#3a0010" stroke-width="0.6"/>')
    a(f'<ellipse cx="{hx - 2.2}" cy="{hy - 2.6}" rx="2.2" ry="1.4" fill="#fff" fill-opacity="0.85" transform="rotate(-30 {hx - 2.2} {hy - 2.6})"/>')

    # --- Name plate ----------------------------------------------------------------
    px0, px1, py0, py1 = 150.0, 420.0, 372.0, 426.0
    a(f'<rect x="{px0 + 3}" y="{py0 + 6}" width="{px1 - px0}" height="{py1 - py0}" rx="12" fill="#000" fill-opacity="0.4"/>')
    a(f'<rect x="{px0 + 6}" y="{py0 + 10}" width="{px1 - px0}" height="{py1 - py0}" rx="12" fill="#000" fill-opacity="0.18"/>')
    a(f'<rect x="{px0}" y="{py0}" width="{px1 - px0}" height="{py1 - py0}" rx="12" fill="url(#plateEdge)"/>')
    a(f'<rect x="{px0 + 2.5}" y="{py0 + 2.5}" width="{px1 - px0 - 5}" height="{py1 - py0 - 5}" rx="10" fill="url(#plate)"/>')
    a(f'<rect x="{px0 + 8}" y="{py0 + 8}" width="{px1 - px0 - 16}" height="{py1 - py0 - 16}" rx="6" fill="none" stroke="#5a3a0b" stroke-opacity="0.55" stroke-width="1"/>')
    a(f'<rect x="{px0 + 8.8}" y="{py0 + 9}" width="{px1 - px0 - 16}" height="{py1 - py0 - 16}" rx="6" fill="none" stroke="#fff4cc" stroke-opacity="0.45" stroke-width="0.7"/>')
    for sx in (px0 + 17, px1 - 17):
        sy = (py0 + py1) / 2
        a(f'<circle cx="{sx + 0.8}" cy="{sy + 1.2}" r="6" fill="#000" fill-opacity="0.3"/>')
        a(f'<circle cx="{sx}" cy="{sy}" r="6" fill="url(#rivet)" stroke="#2e1d04" stroke-width="0.6"/>')
        x0, y0 = polar(sx, sy, 5, 35)
        x1, y1 = polar(sx, sy, 5, 215)
        a(f'<line x1="{f(x0)}" y1="{f(y0)}" x2="{f(x1)}" y2="{f(y1)}" stroke="#3a2405" stroke-width="1.4"/>')
    a(engraved("QUORVANE", C, 409.5, 28, family="DejaVu Serif", bold=True, spacing=3.2, anchor="middle"))

    # --- Glass -----------------------------------------------------------------------
    a(f'<circle cx="{C}" cy="{C}" r="{R_GLASS}" fill="url(#glassTint)"/>')
    a(f'<circle cx="{C}" cy="{C}" r="{R_GLASS}" fill="url(#glassShade)"/>')
    # The dome's crown catches the light in a broad, soft oval.
    a('<ellipse cx="270" cy="150" rx="150" ry="74" fill="url(#dome)" transform="rotate(-12 270 150)"/>')
    # The big soft reflection of a window across the top left of the dome.
    a(f'<path d="{crescent(C, C, R_GLASS - 7, 150, 300, 58)}" fill="url(#reflect)"/>')
    # A sharper streak where the dome curves most, and a small bright spot.
    a(f'<path d="{crescent(C, C, R_GLASS - 10, 192, 250, 11)}" fill="url(#streak)"/>')
    a('<ellipse cx="168" cy="150" rx="9" ry="4.5" fill="#fff" fill-opacity="0.55" transform="rotate(-42 168 150)"/>')
    a('<ellipse cx="168" cy="150" rx="4" ry="2" fill="#fff" fill-opacity="0.8" transform="rotate(-42 168 150)"/>')
    # Light gathered along the lower right rim of the glass.
    a(f'<path d="{crescent(C, C, R_GLASS - 4, 5, 95, 14)}" fill="url(#glint)"/>')
    a(f'<circle cx="{C}" cy="{C}" r="{R_GLASS - 1}" fill="none" stroke="#fff" stroke-opacity="0.18" stroke-width="1.2"/>')

    # --- Bezel, over the edges of the dial and the glass ---------------------
    a(ring(C, C, R_OUT, R_GROOVE - 0.5, "url(#brassBevel)"))
    a(ring(C, C, R_GROOVE, R_BAND, "url(#groove)"))
    a(ring(C, C, R_BAND, R_BAND_IN, "url(#brassBand)"))
    # Turning marks of the lathe on the flat band.
    r = R_BAND_IN + 1.2
    i = 0
    while r < R_BAND - 0.8:
        colour, op = ("#fff8dc", 0.13) if i % 2 == 0 else ("#3a2405", 0.09)
        a(f'<circle cx="{C}" cy="{C}" r="{f(r)}" fill="none" stroke="{colour}" stroke-opacity="{op}" stroke-width="0.7"/>')
        r += 1.55
        i += 1
    # The band's edges catch the light at the top and fall dark at the bottom.
    a(f'<circle cx="{C}" cy="{C}" r="{R_BAND - 0.6}" fill="none" stroke="#fff3c4" stroke-opacity="0.55" stroke-width="1"/>')
    # Rivets.
    for k in range(24):
        x, y = polar(C, C, (R_BAND + R_BAND_IN) / 2, k * 15 + 7.5)
        a(f'<use xlink:href="#rivetShape" transform="translate({f(x)},{f(y)})"/>')
    # Inner bevel falling towards the glass.
    a(ring(C, C, R_BAND_IN, R_GLASS + 3, "url(#brassBevelIn)"))
    a(ring(C, C, R_GLASS + 3, R_GLASS, "#241603"))

    # --- Highlights on the bezel, lit from the top left -----------------------------
    for r, w, op, a0, a1 in ((R_OUT - 4.5, 3.2, 0.55, 195, 255), (R_OUT - 4.5, 1.6, 0.35, 160, 290),
                             (R_BAND_IN + 5, 2.2, 0.35, 200, 250), (R_BAND - 3, 1.4, 0.3, 180, 280)):
        x0, y0 = polar(C, C, r, a0)
        x1, y1 = polar(C, C, r, a1)
        a(f'<path d="M{f(x0)},{f(y0)}A{f(r)},{f(r)} 0 0 1 {f(x1)},{f(y1)}" fill="none" stroke="#fffbe8" stroke-opacity="{op}" stroke-width="{w}" stroke-linecap="round"/>')
    for r, w, op, a0, a1 in ((R_OUT - 4.5, 2.4, 0.3, 20, 70),):
        x0, y0 = polar(C, C, r, a0)
        x1, y1 = polar(C, C, r, a1)
        a(f'<path d="M{f(x0)},{f(y0)}A{f(r)},{f(r)} 0 0 1 {f(x1)},{f(y1)}" fill="none" stroke="#fff2c0" stroke-opacity="{op}" stroke-width="{w}" stroke-linecap="round"/>')
    # A crisp dark outline keeps the silhouette clean on a light desktop.
    a(f'<circle cx="{C}" cy="{C}" r="{R_OUT - 0.6}" fill="none" stroke="#2a1a04" stroke-width="1.2"/>')


def main():
    out = []
    a = out.append
    a('<?xml version="1.0" encoding="UTF-8"?>')
    a('<!-- Quorvane product picture. Generated by make_quorvane.py beside this file;'
      ' lettering is outlined DejaVu Serif Bold. -->')
    a('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'
      ' version="1.2" baseProfile="tiny" viewBox="0 0 570 570" width="570" height="570">')
    ornament(a)
    a('</svg>')
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "quorvane.svg")
    with open(path, "w") as fh:
        fh.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
