#!/usr/bin/env python3
"""Draws every sprite of Zentaro as an SVG file in assets/sprites/.

Standard library only. The files keep to the SVG subset that nanosvg (SDL_image) reads:
paths and basic shapes, fill and stroke, opacity, linear and radial gradients and
transforms; no text, filters, masks, clip paths, patterns or CSS. Where a pattern has to
stay inside a shape (stripes on a shirt, the bands of a flag) the geometry is clipped here,
in Python, before it is written.

One style everywhere: flat fills, a darker outline (2 px at the size the sprite is shown),
one soft white highlight, rounded corners, the bright palette of the game.

    python3 tools/art/make_sprites.py            # writes assets/sprites/*.svg
    python3 tools/art/make_sprites.py --out DIR  # somewhere else
"""
import argparse
import math
import os
import sys

# ---------------------------------------------------------------------------------------
# palette

VIOLET = "#7B5CFF"
PINK = "#FF5CA8"
GREEN = "#2ECC71"
CYAN = "#3DD6F5"
ORANGE = "#FF9F43"
HYPE = "#FF5C8A"
GOLD = "#FFC83D"
INK = "#2B2B3A"
WHITE = "#FFFFFF"
RED = "#FF5A5F"
BLUE = "#4A90FF"
SKY = "#8FD3FF"
BROWN = "#A8693F"
GREY = "#A7B1C2"
SKIN = "#FFD2B0"
HAIR = "#5B3A2B"
SILVER = "#C9D3E0"
BRONZE = "#D98A4E"


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def dark(c, t=0.35):
    """The outline colour of a fill: the same hue, darker."""
    return mix(c, "#1E1830", t)


def light(c, t=0.35):
    return mix(c, WHITE, t)


# ---------------------------------------------------------------------------------------
# geometry helpers (used to clip patterns to convex shapes without clipPath)


def f(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _pct(v):
    """Bounding-box gradient coordinates as percentages: nanosvg reads a bare "1" as one
    user unit, not as the whole box."""
    return f(v * 100) + "%"


def pts_d(pts, close=True):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts)
    return d + (" Z" if close else "")


def circle_pts(cx, cy, r, n=40, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def rrect_pts(x, y, w, h, r, n=6):
    r = min(r, w / 2, h / 2)
    out = []
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)]
    for cx, cy, a0 in corners:
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def clip_poly(subject, clip):
    """Sutherland-Hodgman: the part of polygon `subject` inside the convex polygon `clip`
    (clockwise on screen, y down)."""

    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if abs(den) < 1e-12:
            return q
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    # orient the clip polygon clockwise (screen coordinates)
    area = sum(clip[i][0] * clip[(i + 1) % len(clip)][1] - clip[(i + 1) % len(clip)][0] * clip[i][1]
               for i in range(len(clip)))
    if area < 0:
        clip = list(reversed(clip))
    out = list(subject)
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s, a, b):
                    out.append(cross(s, e, a, b))
                out.append(e)
            elif inside(s, a, b):
                out.append(cross(s, e, a, b))
            s = e
    return out


def star_pts(cx, cy, r, inner=0.45, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + 180 * i / n)
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def rounded_poly_d(pts, r):
    """A closed polygon with its corners rounded by radius r (quadratic corners)."""
    n = len(pts)
    d = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        d.append(("M" if i == 0 else "L") + "%s,%s Q%s,%s %s,%s" % (f(a[0]), f(a[1]), f(p1[0]), f(p1[1]), f(b[0]), f(b[1])))
    return " ".join(d) + " Z"


# ---------------------------------------------------------------------------------------
# the drawing surface


class Paint:
    """A gradient fill: its url plus the colour its outline is derived from."""

    def __init__(self, url, base):
        self.url, self.base = url, base

    def __str__(self):
        return self.url


AUTO = object()


class Svg:
    def __init__(self, w=128, h=128, ow=None):
        self.w, self.h = w, h
        self.ow = ow if ow is not None else (4 if max(w, h) <= 128 and w == h else 2)
        self.defs = []
        self.body = []
        self._ids = 0

    # -- paint --------------------------------------------------------------------------
    def _id(self):
        self._ids += 1
        return "g%d" % self._ids

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            op = ' stop-opacity="%s"' % f(s[2]) if len(s) > 2 else ""
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (f(s[0]), s[1], op))
        return "".join(out)

    def lin(self, c0, c1, x1=0, y1=0, x2=0, y2=1, stops=None, user=None):
        """Linear gradient, top to bottom by default; in object units unless
        `user` = (x1, y1, x2, y2) in user space."""
        gid = self._id()
        st = self._stops(stops or [(0, c0), (1, c1)])
        if user:
            x1, y1, x2, y2 = user
            units, c = ' gradientUnits="userSpaceOnUse"', f
        else:
            units, c = "", _pct
        self.defs.append('<linearGradient id="%s"%s x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, units, c(x1), c(y1), c(x2), c(y2), st))
        return Paint("url(#%s)" % gid, mix(c0, c1, 0.5))

    def rad(self, c0, c1, cx=0.5, cy=0.5, r=0.5, stops=None, user=None):
        gid = self._id()
        st = self._stops(stops or [(0, c0), (1, c1)])
        if user:
            cx, cy, r = user
            units, c = ' gradientUnits="userSpaceOnUse"', f
        else:
            units, c = "", _pct
        self.defs.append('<radialGradient id="%s"%s cx="%s" cy="%s" r="%s">%s</radialGradient>'
                         % (gid, units, c(cx), c(cy), c(r), st))
        return Paint("url(#%s)" % gid, mix(c0, c1, 0.5))

    # -- style --------------------------------------------------------------------------
    def _style(self, fill, stroke, sw, opacity, extra=""):
        a = []
        a.append('fill="%s"' % (fill if fill is not None else "none"))
        if stroke is AUTO:
            base = fill.base if isinstance(fill, Paint) else fill
            stroke = dark(base) if base and base != "none" else None
        if stroke:
            a.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                     % (stroke, f(self.ow if sw is None else sw)))
        if opacity is not None and opacity < 1:
            a.append('opacity="%s"' % f(opacity))
        if extra:
            a.append(extra)
        return " ".join(a)

    def add(self, s):
        self.body.append(s)
        return s

    # -- shapes -------------------------------------------------------------------------
    def rect(self, x, y, w, h, fill, rx=0, stroke=AUTO, sw=None, opacity=None, extra=""):
        r = ' rx="%s"' % f(rx) if rx else ""
        return self.add('<rect x="%s" y="%s" width="%s" height="%s"%s %s/>'
                        % (f(x), f(y), f(w), f(h), r, self._style(fill, stroke, sw, opacity, extra)))

    def circle(self, cx, cy, r, fill, stroke=AUTO, sw=None, opacity=None, extra=""):
        return self.add('<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), self._style(fill, stroke, sw, opacity, extra)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=AUTO, sw=None, opacity=None, extra=""):
        return self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>'
                        % (f(cx), f(cy), f(rx), f(ry), self._style(fill, stroke, sw, opacity, extra)))

    def poly(self, pts, fill, stroke=AUTO, sw=None, opacity=None, extra=""):
        if len(pts) < 3:
            return ""
        return self.add('<path d="%s" %s/>' % (pts_d(pts), self._style(fill, stroke, sw, opacity, extra)))

    def path(self, d, fill, stroke=AUTO, sw=None, opacity=None, extra=""):
        return self.add('<path d="%s" %s/>' % (d, self._style(fill, stroke, sw, opacity, extra)))

    def line(self, x1, y1, x2, y2, color, width=None, opacity=None, cap="round"):
        op = ' opacity="%s"' % f(opacity) if opacity is not None and opacity < 1 else ""
        return self.add('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="%s"%s/>'
                        % (f(x1), f(y1), f(x2), f(y2), color, f(self.ow if width is None else width), cap, op))

    def stroke(self, d, color, width=None, opacity=None, cap="round", extra=""):
        op = ' opacity="%s"' % f(opacity) if opacity is not None and opacity < 1 else ""
        return self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="round"%s%s/>'
                        % (d, color, f(self.ow if width is None else width), cap, op, (" " + extra) if extra else ""))

    def tube(self, d, color, width, outline=AUTO, cap="round"):
        """A thick outlined stroke (limbs, handles, letters): darker and wider underneath."""
        oc = dark(color) if outline is AUTO else outline
        if oc:
            self.stroke(d, oc, width + 2 * self.ow, cap=cap)
        self.stroke(d, color, width, cap=cap)

    def shine(self, cx, cy, rx, ry, rot=-30, opacity=0.45):
        """The one soft highlight of a shape."""
        return self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" opacity="%s" transform="rotate(%s %s %s)"/>'
                        % (f(cx), f(cy), f(rx), f(ry), f(opacity), f(rot), f(cx), f(cy)))

    def shadow(self, cx, cy, rx, ry, opacity=0.15):
        return self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#1E1830" opacity="%s"/>'
                        % (f(cx), f(cy), f(rx), f(ry), f(opacity)))

    def group(self, transform, fn):
        self.add('<g transform="%s">' % transform)
        fn()
        self.add("</g>")

    def begin(self, transform=None, opacity=None):
        a = []
        if transform:
            a.append('transform="%s"' % transform)
        if opacity is not None:
            a.append('opacity="%s"' % f(opacity))
        self.add("<g %s>" % " ".join(a))

    def end(self):
        self.add("</g>")

    # -- patterns clipped to a convex outline -------------------------------------------
    def clipped(self, shapes, clip, fill, opacity=None):
        for s in shapes:
            p = clip_poly(s, clip)
            if len(p) >= 3:
                self.poly(p, fill, stroke=None, opacity=opacity)

    def render(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (self.w, self.h, self.w, self.h))
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + "\n" + (defs + "\n" if defs else "") + "\n".join(self.body) + "\n</svg>\n"


SPRITES = {}


def sprite(name, w=128, h=128, ow=None):
    def deco(fn):
        SPRITES[name] = (fn, w, h, ow)
        return fn
    return deco


def sprites(names, w=128, h=128, ow=None):
    """One drawing function for a numbered family: fn(svg, index)."""
    def deco(fn):
        for i, n in enumerate(names):
            SPRITES[n] = ((lambda s, i=i: fn(s, i)), w, h, ow)
        return fn
    return deco


# ---------------------------------------------------------------------------------------
# reusable motifs


def star(s, cx, cy, r, color, inner=0.48, rot=-90, stroke=AUTO, shine=True, round_=None):
    pts = star_pts(cx, cy, r, inner, 5, rot)
    s.path(rounded_poly_d(pts, r * 0.12 if round_ is None else round_), color, stroke=stroke)
    if shine:
        s.shine(cx - r * 0.28, cy - r * 0.28, r * 0.22, r * 0.12, -35, 0.5)


def coin(s, cx, cy, r, color, symbol=True):
    s.circle(cx, cy, r, s.lin(light(color, 0.25), dark(color, 0.1)), stroke=dark(color))
    s.circle(cx, cy, r * 0.76, None, stroke=light(color, 0.45), sw=max(2, r * 0.07))
    if symbol:  # a dollar sign drawn as a curve and a bar
        k = r / 50.0
        d = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s"
             % (f(cx + 15 * k), f(cy - 15 * k), f(cx + 10 * k), f(cy - 24 * k), f(cx - 18 * k), f(cy - 24 * k),
                f(cx - 17 * k), f(cy - 10 * k), f(cx - 16 * k), f(cy + 1 * k), f(cx + 16 * k), f(cy - 1 * k),
                f(cx + 16 * k), f(cy + 11 * k), f(cx + 16 * k), f(cy + 25 * k), f(cx - 12 * k), f(cy + 25 * k),
                f(cx - 17 * k), f(cy + 15 * k)))
        s.line(cx, cy - 31 * k, cx, cy + 31 * k, dark(color), 7 * k + 2 * s.ow)
        s.stroke(d, dark(color), 9 * k + 2 * s.ow)
        s.line(cx, cy - 31 * k, cx, cy + 31 * k, WHITE, 7 * k)
        s.stroke(d, WHITE, 9 * k)
    s.shine(cx - r * 0.42, cy - r * 0.45, r * 0.22, r * 0.12, -40, 0.55)


def gem(s, cx, cy, w, color, stroke=AUTO):
    """A cut diamond, w wide: the crown above, the pavilion below."""
    h = w * 0.82
    top, girdle, bottom = cy - h * 0.42, cy - h * 0.12, cy + h * 0.58
    tl, tr = cx - w * 0.28, cx + w * 0.28
    l, r = cx - w / 2, cx + w / 2
    outline = dark(color, 0.45) if stroke is AUTO else stroke
    body = [(tl, top), (tr, top), (r, girdle), (cx, bottom), (l, girdle)]
    s.path(rounded_poly_d(body, w * 0.05), light(color, 0.05), stroke=outline)
    s.poly([(l, girdle), (r, girdle), (cx, bottom)], dark(color, 0.12), stroke=None)
    s.poly([(cx - w * 0.2, girdle), (cx + w * 0.2, girdle), (cx, bottom)], color, stroke=None)
    s.poly([(tl, top), (tr, top), (cx + w * 0.16, girdle), (cx - w * 0.16, girdle)], light(color, 0.45), stroke=None)
    s.path(rounded_poly_d(body, w * 0.05), None, stroke=outline)
    s.line(l + w * 0.02, girdle, r - w * 0.02, girdle, outline, s.ow * 0.6)
    s.shine(cx - w * 0.2, top + h * 0.12, w * 0.1, w * 0.05, -30, 0.8)


def heart_d(cx, cy, w):
    k = w / 100.0
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
            % (f(cx), f(cy + 38 * k),
               f(cx - 12 * k), f(cy + 28 * k), f(cx - 50 * k), f(cy + 6 * k), f(cx - 50 * k), f(cy - 16 * k),
               f(cx - 50 * k), f(cy - 50 * k), f(cx - 8 * k), f(cy - 48 * k), f(cx), f(cy - 22 * k),
               f(cx + 8 * k), f(cy - 48 * k), f(cx + 50 * k), f(cy - 50 * k), f(cx + 50 * k), f(cy - 16 * k),
               f(cx + 50 * k), f(cy + 6 * k), f(cx + 12 * k), f(cy + 28 * k), f(cx), f(cy + 38 * k)))


def heart(s, cx, cy, w, color, stroke=AUTO):
    s.path(heart_d(cx, cy, w), s.lin(light(color, 0.2), color), stroke=dark(color) if stroke is AUTO else stroke)
    s.shine(cx - w * 0.24, cy - w * 0.2, w * 0.1, w * 0.06, -40, 0.6)


def person(s, cx, cy, k, color, stroke=AUTO):
    """A head-and-shoulders silhouette, about 60*k wide."""
    s.path("M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z"
           % (f(cx - 30 * k), f(cy + 30 * k), f(cx - 30 * k), f(cy + 8 * k), f(cx - 18 * k), f(cy + 2 * k),
              f(cx), f(cy + 2 * k), f(cx), f(cy + 2 * k), f(cx + 18 * k), f(cy + 2 * k), f(cx + 30 * k), f(cy + 8 * k),
              f(cx + 30 * k), f(cy + 30 * k)), color, stroke=stroke)
    s.circle(cx, cy - 14 * k, 14 * k, color, stroke=stroke)


def bolt(s, cx, cy, h, color, stroke=AUTO):
    k = h / 100.0
    pts = [(cx + 12 * k, cy - 50 * k), (cx - 32 * k, cy + 8 * k), (cx - 4 * k, cy + 8 * k), (cx - 12 * k, cy + 50 * k),
           (cx + 32 * k, cy - 10 * k), (cx + 4 * k, cy - 10 * k)]
    s.path(rounded_poly_d(pts, 3 * k), s.lin(light(color, 0.3), color), stroke=dark(color) if stroke is AUTO else stroke)
    s.shine(cx - 2 * k, cy - 24 * k, 5 * k, 12 * k, 30, 0.5)


def disc(s, color, color2=None, r=58):
    c = s.w / 2
    s.circle(c, c + 3, r, "#1E1830", stroke=None, opacity=0.12)
    s.circle(c, c, r, s.lin(light(color, 0.25), color2 or dark(color, 0.08)), stroke=dark(color))
    s.shine(c - r * 0.45, c - r * 0.5, r * 0.28, r * 0.13, -35, 0.35)


def tile(s, color, color2=None, pad=8, rx=26):
    """The rounded square behind the video choices and task pictures."""
    w = s.w - 2 * pad
    s.rect(pad, pad + 3, w, w, "#1E1830", rx=rx, stroke=None, opacity=0.12)
    s.rect(pad, pad, w, w, s.lin(light(color, 0.3), color2 or color), rx=rx, stroke=dark(color))
    s.shine(pad + w * 0.24, pad + w * 0.13, w * 0.16, w * 0.06, -20, 0.35)


# glyphs: white shapes with the outline colour of their button

def glyph_briefcase(s, cx, cy, k, fill, line):
    s.rect(cx - 14 * k, cy - 30 * k, 28 * k, 16 * k, None, rx=6 * k, stroke=line, sw=6 * k + s.ow)
    s.rect(cx - 14 * k, cy - 30 * k, 28 * k, 16 * k, None, rx=6 * k, stroke=fill, sw=6 * k)
    s.rect(cx - 34 * k, cy - 18 * k, 68 * k, 46 * k, fill, rx=9 * k, stroke=line)
    s.line(cx - 34 * k, cy, cx + 34 * k, cy, line, s.ow * 0.8)
    s.rect(cx - 7 * k, cy - 5 * k, 14 * k, 11 * k, light(line, 0.6), rx=3 * k, stroke=line, sw=s.ow * 0.8)


def glyph_cutlery(s, cx, cy, k, fill, line):
    # fork
    fx = cx - 14 * k
    s.tube("M%s,%s L%s,%s" % (f(fx), f(cy - 4 * k), f(fx), f(cy + 32 * k)), fill, 9 * k, line)
    s.path("M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Z"
           % (f(fx - 12 * k), f(cy - 32 * k), f(fx - 12 * k), f(cy - 12 * k), f(fx - 12 * k), f(cy - 2 * k), f(fx), f(cy - 2 * k),
              f(fx + 12 * k), f(cy - 2 * k), f(fx + 12 * k), f(cy - 12 * k), f(fx + 12 * k), f(cy - 32 * k)), fill, stroke=line)
    for dx in (-4, 4):
        s.line(fx + dx * k, cy - 31 * k, fx + dx * k, cy - 14 * k, line, s.ow * 0.8)
    # knife
    kx = cx + 16 * k
    s.path("M%s,%s Q%s,%s %s,%s L%s,%s L%s,%s Z"
           % (f(kx - 5 * k), f(cy + 32 * k), f(kx - 7 * k), f(cy - 34 * k), f(kx + 9 * k), f(cy - 32 * k),
              f(kx + 7 * k), f(cy + 4 * k), f(kx + 5 * k), f(cy + 32 * k)), fill, stroke=line)


def glyph_megaphone(s, cx, cy, k, fill, line):
    s.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (f(cx - 26 * k), f(cy - 12 * k), f(cx + 20 * k), f(cy - 32 * k),
                                              f(cx + 20 * k), f(cy + 24 * k), f(cx - 26 * k), f(cy + 8 * k)), fill, stroke=line)
    s.rect(cx - 36 * k, cy - 14 * k, 14 * k, 24 * k, fill, rx=4 * k, stroke=line)
    s.ellipse(cx + 21 * k, cy - 4 * k, 7 * k, 28 * k, light(line, 0.65), stroke=line)
    s.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (f(cx - 22 * k), f(cy + 8 * k), f(cx - 10 * k), f(cy + 12 * k),
                                              f(cx - 6 * k), f(cy + 30 * k), f(cx - 18 * k), f(cy + 30 * k)), fill, stroke=line)
    for a in (-25, 0, 25):
        ra = math.radians(a)
        x0, y0 = cx + 32 * k + 0 * math.cos(ra), cy - 4 * k
        s.line(x0 + 2 * k * math.cos(ra), y0 + 14 * k * math.sin(ra), x0 + 12 * k * math.cos(ra), y0 + 26 * k * math.sin(ra),
               fill, 5 * k)


def glyph_mic(s, cx, cy, k, fill, line):
    s.stroke("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (f(cx - 22 * k), f(cy - 6 * k), f(cx - 22 * k), f(cy + 18 * k),
                                                   f(cx), f(cy + 18 * k), f(cx + 22 * k), f(cy + 18 * k), f(cx + 22 * k), f(cy - 6 * k)),
             line, 6 * k + 2 * s.ow)
    s.stroke("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (f(cx - 22 * k), f(cy - 6 * k), f(cx - 22 * k), f(cy + 18 * k),
                                                   f(cx), f(cy + 18 * k), f(cx + 22 * k), f(cy + 18 * k), f(cx + 22 * k), f(cy - 6 * k)),
             fill, 6 * k)
    s.tube("M%s,%s L%s,%s" % (f(cx), f(cy + 18 * k), f(cx), f(cy + 32 * k)), fill, 6 * k, line)
    s.tube("M%s,%s L%s,%s" % (f(cx - 14 * k), f(cy + 34 * k), f(cx + 14 * k), f(cy + 34 * k)), fill, 6 * k, line)
    s.rect(cx - 14 * k, cy - 38 * k, 28 * k, 48 * k, fill, rx=14 * k, stroke=line)
    for dy in (-24, -16, -8):
        s.line(cx - 7 * k, cy + dy * k, cx + 7 * k, cy + dy * k, line, s.ow * 0.7)


def glyph_clipboard(s, cx, cy, k, fill, line, check=GREEN):
    s.rect(cx - 28 * k, cy - 32 * k, 56 * k, 68 * k, fill, rx=8 * k, stroke=line)
    s.rect(cx - 13 * k, cy - 38 * k, 26 * k, 13 * k, light(line, 0.5), rx=4 * k, stroke=line)
    for i, dy in enumerate((-12, 4, 20)):
        y = cy + dy * k
        s.stroke("M%s,%s L%s,%s L%s,%s" % (f(cx - 19 * k), f(y), f(cx - 14 * k), f(y + 5 * k), f(cx - 6 * k), f(y - 5 * k)),
                 check if i < 2 else light(line, 0.4), 4 * k)
        s.line(cx + 1 * k, y, cx + 19 * k, y, light(line, 0.3), 4 * k)


def glyph_shirt(s, cx, cy, k, fill, line):
    pts = [(cx - 14 * k, cy - 30 * k), (cx - 36 * k, cy - 20 * k), (cx - 44 * k, cy - 2 * k), (cx - 28 * k, cy + 4 * k),
           (cx - 26 * k, cy + 32 * k), (cx + 26 * k, cy + 32 * k), (cx + 28 * k, cy + 4 * k), (cx + 44 * k, cy - 2 * k),
           (cx + 36 * k, cy - 20 * k), (cx + 14 * k, cy - 30 * k), (cx, cy - 20 * k)]
    s.path(rounded_poly_d(pts, 4 * k), fill, stroke=line)
    s.stroke("M%s,%s Q%s,%s %s,%s" % (f(cx - 14 * k), f(cy - 30 * k), f(cx), f(cy - 14 * k), f(cx + 14 * k), f(cy - 30 * k)), line, s.ow)


def glyph_globe(s, cx, cy, k, fill, line):
    s.circle(cx, cy, 34 * k, fill, stroke=line)
    s.ellipse(cx, cy, 14 * k, 34 * k, None, stroke=line, sw=s.ow * 0.8)
    s.line(cx - 34 * k, cy, cx + 34 * k, cy, line, s.ow * 0.8)
    s.stroke("M%s,%s Q%s,%s %s,%s" % (f(cx - 29 * k), f(cy - 17 * k), f(cx), f(cy - 11 * k), f(cx + 29 * k), f(cy - 17 * k)), line, s.ow * 0.8)
    s.stroke("M%s,%s Q%s,%s %s,%s" % (f(cx - 29 * k), f(cy + 17 * k), f(cx), f(cy + 11 * k), f(cx + 29 * k), f(cy + 17 * k)), line, s.ow * 0.8)


def glyph_note(s, cx, cy, k, fill, line):
    s.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (f(cx - 10 * k), f(cy - 22 * k), f(cx + 28 * k), f(cy - 34 * k),
                                              f(cx + 28 * k), f(cy - 22 * k), f(cx - 10 * k), f(cy - 10 * k)), fill, stroke=line)
    s.tube("M%s,%s L%s,%s" % (f(cx - 6 * k), f(cy - 20 * k), f(cx - 6 * k), f(cy + 22 * k)), fill, 6 * k, line, cap="butt")
    s.tube("M%s,%s L%s,%s" % (f(cx + 24 * k), f(cy - 30 * k), f(cx + 24 * k), f(cy + 12 * k)), fill, 6 * k, line, cap="butt")
    s.ellipse(cx - 15 * k, cy + 24 * k, 12 * k, 9 * k, fill, stroke=line, extra='transform="rotate(-20 %s %s)"' % (f(cx - 15 * k), f(cy + 24 * k)))
    s.ellipse(cx + 15 * k, cy + 14 * k, 12 * k, 9 * k, fill, stroke=line, extra='transform="rotate(-20 %s %s)"' % (f(cx + 15 * k), f(cy + 14 * k)))


def glyph_check(s, cx, cy, k, fill, line):
    s.tube("M%s,%s L%s,%s L%s,%s" % (f(cx - 26 * k), f(cy + 2 * k), f(cx - 8 * k), f(cy + 20 * k), f(cx + 26 * k), f(cy - 18 * k)),
           fill, 13 * k, line)


def camera_body(s, cx, cy, k, color, lens=INK):
    s.rect(cx - 16 * k, cy - 30 * k, 32 * k, 14 * k, dark(color, 0.15), rx=5 * k)
    s.rect(cx - 44 * k, cy - 22 * k, 88 * k, 56 * k, s.lin(light(color, 0.25), color), rx=12 * k)
    s.rect(cx + 24 * k, cy - 16 * k, 12 * k, 7 * k, GOLD, rx=3 * k, sw=s.ow * 0.6)
    s.circle(cx, cy + 6 * k, 21 * k, light(lens, 0.85), stroke=dark(color))
    s.circle(cx, cy + 6 * k, 14 * k, s.rad(light(lens, 0.35), lens), stroke=dark(lens, 0.2))
    s.circle(cx - 5 * k, cy + 1 * k, 4.5 * k, WHITE, stroke=None, opacity=0.8)
    s.shine(cx - 30 * k, cy - 14 * k, 9 * k, 4 * k, -20, 0.5)


def video_camera(s, cx, cy, k, color):
    s.rect(cx - 44 * k, cy - 24 * k, 62 * k, 48 * k, s.lin(light(color, 0.25), color), rx=12 * k)
    s.path(rounded_poly_d([(cx + 16 * k, cy - 8 * k), (cx + 44 * k, cy - 24 * k), (cx + 44 * k, cy + 24 * k), (cx + 16 * k, cy + 8 * k)], 4 * k),
           dark(color, 0.1))
    s.path(rounded_poly_d([(cx - 20 * k, cy - 12 * k), (cx - 20 * k, cy + 12 * k), (cx + 2 * k, cy)], 3 * k), WHITE, stroke=dark(color))
    s.shine(cx - 32 * k, cy - 14 * k, 8 * k, 4 * k, -20, 0.5)


# ---------------------------------------------------------------------------------------
# currencies and status


@sprite("icoMoney")
def _money(s):
    s.shadow(64, 118, 40, 6)
    coin(s, 64, 62, 52, GREEN)


@sprite("icoDiamond")
def _diamond(s):
    s.shadow(64, 118, 38, 6)
    gem(s, 64, 60, 108, CYAN)


@sprite("iconFood")
def _food(s):
    s.shadow(64, 118, 40, 6)
    # a drumstick: the bone, then the meat over it
    s.tube("M38,92 L60,70", "#FFF4E4", 13, dark("#E8D2B5"))
    s.circle(31, 92, 9, "#FFF4E4", stroke=dark("#E8D2B5"))
    s.circle(38, 100, 9, "#FFF4E4", stroke=dark("#E8D2B5"))
    s.path("M52,74 C40,60 44,26 72,18 C98,12 116,34 108,58 C100,84 72,92 52,74 Z", s.lin(light(ORANGE, 0.2), dark(ORANGE, 0.12)), stroke=dark(ORANGE, 0.45))
    s.path("M60,70 C74,76 94,70 102,54", None, stroke=dark(ORANGE, 0.2), sw=3)
    s.shine(72, 34, 13, 7, -30, 0.5)


@sprite("iconHype")
def _hype(s):
    s.shadow(64, 118, 38, 6)
    heart(s, 64, 62, 104, HYPE)
    star(s, 100, 22, 13, GOLD, shine=False)


@sprite("iconSubs")
def _subs(s):
    s.shadow(64, 118, 42, 6)
    person(s, 46, 60, 1.05, light(VIOLET, 0.35))
    person(s, 70, 64, 1.35, s.lin(light(VIOLET, 0.2), VIOLET))
    s.shine(62, 36, 6, 4, -30, 0.5)
    s.circle(102, 92, 18, GREEN)
    s.line(102, 83, 102, 101, WHITE, 6)
    s.line(93, 92, 111, 92, WHITE, 6)


@sprite("iconLevel")
def _level(s):
    s.shadow(64, 118, 40, 6)
    s.path(rounded_poly_d([(64, 8), (114, 36), (114, 90), (64, 118), (14, 90), (14, 36)], 12),
           s.lin(light(GOLD, 0.2), dark(GOLD, 0.1)), stroke=dark(GOLD, 0.45))
    s.path(rounded_poly_d([(64, 22), (102, 44), (102, 84), (64, 106), (26, 84), (26, 44)], 8), light(GOLD, 0.35), stroke=None)
    star(s, 64, 66, 30, "#FFAF1F")


@sprite("iconExp")
def _exp(s):
    s.shadow(64, 118, 34, 6)
    bolt(s, 64, 62, 110, GOLD)
    star(s, 102, 26, 10, WHITE, shine=False, stroke=dark(GOLD, 0.3))
    star(s, 26, 96, 7, WHITE, shine=False, stroke=dark(GOLD, 0.3))


# ---------------------------------------------------------------------------------------
# navigation buttons: a round disc with a white glyph


def nav(s, color, color2, glyph):
    disc(s, color, color2)
    glyph(s, 64, 64, 0.95, WHITE, dark(color, 0.45))


@sprite("navJobs")
def _nav_jobs(s):
    nav(s, GREEN, "#1FAE5D", glyph_briefcase)


@sprite("navFood")
def _nav_food(s):
    nav(s, ORANGE, "#F58220", glyph_cutlery)


@sprite("navHype")
def _nav_hype(s):
    nav(s, HYPE, "#F03C72", glyph_megaphone)


@sprite("navEquipment")
def _nav_equip(s):
    nav(s, CYAN, "#1FB5E0", glyph_mic)


@sprite("navQuests")
def _nav_quests(s):
    nav(s, GOLD, "#F5A623", glyph_clipboard)


@sprite("navShop")
def _nav_shop(s):
    nav(s, VIOLET, "#5F3FF0", glyph_shirt)


@sprite("navProfile")
def _nav_profile(s):
    disc(s, PINK, VIOLET)
    person(s, 64, 70, 1.25, WHITE, stroke=dark(VIOLET, 0.4))
    star(s, 92, 36, 10, GOLD, shine=False)


@sprite("navLanguage")
def _nav_language(s):
    nav(s, BLUE, "#2F6FE0", glyph_globe)


# ---------------------------------------------------------------------------------------
# small interface icons


@sprite("lockIcon")
def _lock(s):
    s.shadow(64, 118, 36, 6)
    s.stroke("M40,58 L40,42 C40,12 88,12 88,42 L88,58", dark(SILVER, 0.4), 14 + 2 * s.ow)
    s.stroke("M40,58 L40,42 C40,12 88,12 88,42 L88,58", SILVER, 14)
    s.rect(24, 52, 80, 62, s.lin(light(GOLD, 0.2), dark(GOLD, 0.1)), rx=14)
    s.circle(64, 78, 9, dark(GOLD, 0.5), stroke=None)
    s.rect(60, 80, 8, 18, dark(GOLD, 0.5), rx=3, stroke=None)
    s.shine(40, 64, 10, 5, -20, 0.5)


@sprite("closeIcon")
def _close(s):
    disc(s, RED, "#F03C50", r=54)
    s.tube("M44,44 L84,84 M84,44 L44,84", WHITE, 14, dark(RED, 0.45))


@sprite("starIcon")
def _star(s):
    s.shadow(64, 118, 38, 6)
    star(s, 64, 64, 58, s.lin(light(GOLD, 0.3), "#FFAF1F"), stroke=dark(GOLD, 0.45))


@sprite("checkIcon")
def _check(s):
    disc(s, GREEN, "#1FAE5D", r=54)
    glyph_check(s, 64, 64, 1.2, WHITE, dark(GREEN, 0.45))


@sprite("photoIcon")
def _photo(s):
    s.shadow(64, 114, 44, 6)
    camera_body(s, 64, 62, 1.2, PINK)
    star(s, 104, 20, 9, GOLD, shine=False)


@sprite("videoIcon")
def _video(s):
    s.shadow(64, 108, 46, 6)
    video_camera(s, 62, 62, 1.22, RED)


@sprite("adIcon")
def _ad_icon(s):
    # a rewarded clip: a little screen with a play button and the gem it pays
    s.shadow(64, 114, 44, 6)
    line = dark(VIOLET, 0.45)
    s.rect(16, 26, 88, 66, s.lin(light(VIOLET, 0.15), VIOLET), rx=14, stroke=line)
    s.rect(24, 34, 72, 50, s.lin("#8FD3FF", "#D8F1FF"), rx=8, stroke=None)
    s.path(rounded_poly_d([(52, 44), (52, 74), (76, 59)], 4), WHITE, stroke=line)
    s.rect(44, 92, 32, 8, line, rx=4, stroke=None)
    s.shine(34, 40, 10, 4, -30, 0.5)
    gem(s, 98, 88, 40, "#3DD6F5")


@sprite("streamIcon")
def _stream(s):
    # on air: a red live dot sending waves both ways
    s.shadow(64, 118, 36, 5)
    for r in (30, 48):
        for side in (-1, 1):
            a0, a1 = math.radians(180 - 40 if side < 0 else -40), math.radians(180 + 40 if side < 0 else 40)
            x0, y0 = 64 + r * math.cos(a0), 60 + r * math.sin(a0)
            x1, y1 = 64 + r * math.cos(a1), 60 + r * math.sin(a1)
            d = "M%s,%s A%s,%s 0 0 %d %s,%s" % (f(x0), f(y0), r, r, 0 if side < 0 else 1, f(x1), f(y1))
            s.tube(d, VIOLET if r == 30 else PINK, 8, dark(VIOLET, 0.4))
    s.circle(64, 60, 18, s.lin(light(RED, 0.25), RED))
    s.circle(64, 60, 7, WHITE, stroke=None)
    s.shine(57, 52, 5, 3, -30, 0.6)
    s.path(rounded_poly_d([(52, 112), (76, 112), (68, 84), (60, 84)], 3), s.lin(light(SILVER, 0.2), SILVER))


def music_button(s, on):
    col = VIOLET if on else GREY
    disc(s, col, PINK if on else dark(GREY, 0.1))
    glyph_note(s, 62, 66, 1.15, WHITE, dark(col, 0.45))
    if not on:
        s.tube("M30,30 L98,98", RED, 9, dark(RED, 0.45))


@sprite("ico_btnMusic0")
def _music_on(s):
    music_button(s, True)


@sprite("ico_btnMusic1")
def _music_off(s):
    music_button(s, False)


# ---------------------------------------------------------------------------------------
# Orsin, the mentor: a friendly bear in a violet hoodie with headphones round his neck

FUR = "#B9804F"
MUZZLE = "#F4DCC0"


def orsin(s, cx=64, cy=60, k=1.0, mood="smile"):
    def P(x, y):
        return f(cx + x * k), f(cy + y * k)
    # hoodie shoulders
    s.path("M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z"
           % (P(-56, 70) + P(-56, 46) + P(-40, 38) + P(-20, 36) + P(20, 36) + P(40, 38) + P(56, 46) + P(56, 70)),
           s.lin(light(VIOLET, 0.2), VIOLET))
    s.path("M%s,%s Q%s,%s %s,%s" % (P(-18, 38) + P(0, 54) + P(18, 38)), None, stroke=dark(VIOLET), sw=s.ow * 0.8)
    s.line(cx - 8 * k, cy + 46 * k, cx - 9 * k, cy + 62 * k, WHITE, 3 * k)
    s.line(cx + 8 * k, cy + 46 * k, cx + 9 * k, cy + 62 * k, WHITE, 3 * k)
    # headphones resting on the neck
    s.stroke("M%s,%s Q%s,%s %s,%s" % (P(-26, 30) + P(0, 50) + P(26, 30)), dark(INK, 0.1), 6 * k)
    s.ellipse(cx - 27 * k, cy + 30 * k, 8 * k, 10 * k, CYAN)
    s.ellipse(cx + 27 * k, cy + 30 * k, 8 * k, 10 * k, CYAN)
    # ears
    for side in (-1, 1):
        s.circle(cx + side * 27 * k, cy - 28 * k, 12 * k, FUR)
        s.circle(cx + side * 27 * k, cy - 28 * k, 6 * k, "#E6A98A", stroke=None)
    # head
    s.ellipse(cx, cy, 36 * k, 33 * k, s.lin(light(FUR, 0.12), dark(FUR, 0.06)))
    s.shine(cx - 17 * k, cy - 20 * k, 10 * k, 5 * k, -30, 0.35)
    s.ellipse(cx, cy + 13 * k, 17 * k, 13 * k, MUZZLE, stroke=dark(FUR, 0.2))
    # eyes and brows
    for side in (-1, 1):
        ex = cx + side * 14 * k
        if mood == "wink" and side == 1:
            s.stroke("M%s,%s Q%s,%s %s,%s" % (P(9, -4) + P(14, -8) + P(19, -4)), INK, 3 * k)
        else:
            s.ellipse(ex, cy - 4 * k, 4 * k, 5 * k, INK, stroke=None)
            s.circle(ex + 1.4 * k, cy - 6 * k, 1.5 * k, WHITE, stroke=None)
        s.stroke("M%s,%s Q%s,%s %s,%s" % (f(ex - 5 * k), f(cy - 13 * k), f(ex), f(cy - 16 * k), f(ex + 5 * k), f(cy - 13 * k)),
                 dark(FUR, 0.5), 2.5 * k)
        s.ellipse(cx + side * 25 * k, cy + 8 * k, 5.5 * k, 3.5 * k, "#FF8FA3", stroke=None, opacity=0.55)
    s.ellipse(cx, cy + 6 * k, 6.5 * k, 4.5 * k, INK, stroke=None)
    s.circle(cx - 2 * k, cy + 4.5 * k, 1.5 * k, WHITE, stroke=None, opacity=0.8)
    if mood == "open":
        s.path("M%s,%s Q%s,%s %s,%s Z" % (P(-8, 14) + P(0, 26) + P(8, 14)), "#C8485A", stroke=INK, sw=2 * k)
    else:
        s.stroke("M%s,%s L%s,%s M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (P(0, 10) + P(0, 14) + P(-8, 15) + P(-4, 19) + P(0, 14) + P(4, 19) + P(8, 15)),
                 INK, 2.2 * k)


def paw(s, x, y, k=1.0):
    s.circle(x, y, 9 * k, FUR)
    s.ellipse(x, y + 1 * k, 4 * k, 3 * k, "#E6A98A", stroke=None)


def burger(s, cx, cy, k):
    s.path("M%s,%s C%s,%s %s,%s %s,%s Z" % (f(cx - 30 * k), f(cy - 4 * k), f(cx - 30 * k), f(cy - 32 * k), f(cx + 30 * k), f(cy - 32 * k),
                                          f(cx + 30 * k), f(cy - 4 * k)), s.lin("#FFC46B", "#E8913A"))
    for x, y in ((-14, -16), (0, -22), (12, -14), (-4, -10)):
        s.ellipse(cx + x * k, cy + y * k, 2.5 * k, 1.5 * k, "#FFF2D6", stroke=None)
    s.path("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (f(cx - 33 * k), f(cy - 2 * k), f(cx + 33 * k), f(cy - 2 * k), f(cx + 28 * k), f(cy + 5 * k),
                                                          f(cx + 10 * k), f(cy + 2 * k), f(cx - 10 * k), f(cy + 6 * k), f(cx - 28 * k), f(cy + 3 * k)), "#6CCB5F")
    s.rect(cx - 31 * k, cy + 2 * k, 62 * k, 10 * k, "#8B4A2B", rx=5 * k)
    s.path("M%s,%s L%s,%s L%s,%s Z" % (f(cx - 24 * k), f(cy + 1 * k), f(cx + 26 * k), f(cy + 1 * k), f(cx + 16 * k), f(cy + 9 * k)), GOLD, stroke=None)
    s.rect(cx - 30 * k, cy + 11 * k, 60 * k, 11 * k, s.lin("#F2A650", "#E08A34"), rx=5.5 * k)
    s.shine(cx - 14 * k, cy - 20 * k, 8 * k, 3.5 * k, -15, 0.5)


@sprite("sprite_orsin")
def _orsin(s):
    orsin(s, 64, 64, 1.0)


@sprite("sprite_food")
def _orsin_food(s):
    orsin(s, 56, 62, 0.95, "open")
    burger(s, 94, 96, 0.72)
    paw(s, 76, 108)
    paw(s, 112, 108)


@sprite("sprite_hype")
def _orsin_hype(s):
    orsin(s, 52, 64, 0.92, "open")
    s.begin("rotate(-18 96 58)")
    glyph_megaphone(s, 96, 58, 0.62, PINK, dark(PINK, 0.45))
    s.end()
    paw(s, 88, 80)


@sprite("sprite_tasks")
def _orsin_tasks(s):
    orsin(s, 52, 60, 0.92, "wink")
    s.begin("rotate(10 98 88)")
    glyph_clipboard(s, 98, 88, 0.62, WHITE, dark(BROWN, 0.2))
    s.end()
    paw(s, 80, 106)


# ---------------------------------------------------------------------------------------
# task pictures and achievements


def people_plus(s, cx, cy, k, plus=True):
    person(s, cx - 16 * k, cy - 2 * k, 0.85 * k, light(VIOLET, 0.55), stroke=dark(VIOLET, 0.45))
    person(s, cx + 4 * k, cy + 2 * k, 1.15 * k, WHITE, stroke=dark(VIOLET, 0.45))
    if plus:
        s.circle(cx + 30 * k, cy + 24 * k, 15 * k, GREEN)
        s.line(cx + 30 * k, cy + 16 * k, cx + 30 * k, cy + 32 * k, WHITE, 5 * k)
        s.line(cx + 22 * k, cy + 24 * k, cx + 38 * k, cy + 24 * k, WHITE, 5 * k)


@sprite("tico_video")
def _tico_video(s):
    tile(s, RED, "#F03C50")
    video_camera(s, 64, 64, 0.95, WHITE)


@sprite("tico_equip")
def _tico_equip(s):
    tile(s, CYAN, "#1FB5E0")
    glyph_mic(s, 64, 62, 1.05, WHITE, dark(CYAN, 0.45))


@sprite("tico_subs")
def _tico_subs(s):
    tile(s, VIOLET, "#5F3FF0")
    people_plus(s, 58, 58, 1.05)


def trophy(s, cx, top, k, metal, stars, gemtop=False):
    base = dark(metal, 0.1)
    # handles
    for side in (-1, 1):
        s.stroke("M%s,%s C%s,%s %s,%s %s,%s" % (f(cx + side * 26 * k), f(top + 10 * k), f(cx + side * 48 * k), f(top + 8 * k),
                                                f(cx + side * 46 * k), f(top + 40 * k), f(cx + side * 20 * k), f(top + 46 * k)),
                 dark(metal, 0.4), 8 * k + 2 * s.ow)
        s.stroke("M%s,%s C%s,%s %s,%s %s,%s" % (f(cx + side * 26 * k), f(top + 10 * k), f(cx + side * 48 * k), f(top + 8 * k),
                                                f(cx + side * 46 * k), f(top + 40 * k), f(cx + side * 20 * k), f(top + 46 * k)),
                 metal, 8 * k)
    s.rect(cx - 24 * k, top + 78 * k, 48 * k, 14 * k, "#6B4A8C", rx=4 * k)
    s.rect(cx - 16 * k, top + 68 * k, 32 * k, 12 * k, base, rx=3 * k)
    s.rect(cx - 6 * k, top + 50 * k, 12 * k, 20 * k, base, rx=2 * k)
    s.path("M%s,%s L%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
           % (f(cx - 30 * k), f(top), f(cx + 30 * k), f(top), f(cx + 30 * k), f(top + 40 * k), f(cx + 14 * k), f(top + 56 * k),
              f(cx), f(top + 56 * k), f(cx - 14 * k), f(top + 56 * k), f(cx - 30 * k), f(top + 40 * k), f(cx - 30 * k), f(top)),
           s.lin(light(metal, 0.35), dark(metal, 0.05), 0, 0, 1, 0))
    s.ellipse(cx, top, 30 * k, 6 * k, dark(metal, 0.15))
    s.shine(cx - 16 * k, top + 20 * k, 4.5 * k, 12 * k, 10, 0.55)
    n = len(stars)
    gap = {1: 0, 2: 26, 3: 21}[n]
    for i, r in enumerate(stars):
        x = cx + (i - (n - 1) / 2) * gap * k
        y = top + 27 * k + (abs(i - (n - 1) / 2) * 3 * k if n > 2 else 0)
        star(s, x, y, r * k, "#FFF6D5" if metal == GOLD else WHITE, inner=0.5, shine=False, stroke=dark(metal, 0.5))
    if gemtop:
        gem(s, cx, top - 14 * k, 30 * k, light(CYAN, 0.1))


@sprite("icoAchievments0")
def _ach0(s):
    s.shadow(64, 120, 30, 5)
    s.path("M36,6 L56,6 L72,52 L52,52 Z", "#4A90FF")
    s.path("M92,6 L72,6 L56,52 L76,52 Z", "#FF5A5F")
    s.circle(64, 80, 36, s.lin(light(BRONZE, 0.3), dark(BRONZE, 0.1)), stroke=dark(BRONZE, 0.45))
    s.circle(64, 80, 27, None, stroke=light(BRONZE, 0.4), sw=3)
    star(s, 64, 81, 18, light(BRONZE, 0.55), shine=False, stroke=dark(BRONZE, 0.4))
    s.shine(46, 64, 8, 4, -35, 0.5)


@sprite("icoAchievments1")
def _ach1(s):
    s.shadow(64, 120, 32, 5)
    trophy(s, 64, 18, 1.0, SILVER, [13, 13])


@sprite("icoAchievments2")
def _ach2(s):
    s.shadow(64, 120, 34, 5)
    for side in (-1, 1):  # a laurel for the gold cup
        s.stroke("M%s,108 Q%s,86 %s,34" % (f(64 + side * 22), f(64 + side * 56), f(64 + side * 50)), "#4FA84A", 3)
        for i in range(5):
            t = (i + 0.5) / 5
            x = (1 - t) ** 2 * (64 + side * 22) + 2 * (1 - t) * t * (64 + side * 56) + t * t * (64 + side * 50)
            y = (1 - t) ** 2 * 108 + 2 * (1 - t) * t * 86 + t * t * 34
            ang = -60 - 40 * t if side > 0 else 240 + 40 * t
            s.ellipse(x + side * 4, y, 8, 4, "#6CCB5F", sw=2, extra='transform="rotate(%s %s %s)"' % (f(ang), f(x + side * 4), f(y)))
    trophy(s, 64, 16, 1.0, GOLD, [10, 13, 10])


@sprite("icoAchievments3")
def _ach3(s):
    s.shadow(64, 120, 34, 5)
    trophy(s, 64, 30, 0.92, CYAN, [10, 12, 10], gemtop=True)
    star(s, 18, 24, 8, WHITE, shine=False, stroke=dark(CYAN, 0.3))
    star(s, 110, 36, 6, WHITE, shine=False, stroke=dark(CYAN, 0.3))
    star(s, 108, 96, 5, WHITE, shine=False, stroke=dark(CYAN, 0.3))


# ---------------------------------------------------------------------------------------
# video choices


@sprite("Unknown")
def _unknown(s):
    tile(s, "#B7B2D6", "#9D97C8")
    s.tube("M44,50 C42,20 86,18 86,46 C86,64 64,62 64,80", WHITE, 15, dark("#9D97C8", 0.45))
    s.circle(64, 100, 10, WHITE, stroke=dark("#9D97C8", 0.45))


def gamepad(s, cx, cy, k):
    s.path("M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z"
           % (f(cx - 30 * k), f(cy - 20 * k), f(cx - 46 * k), f(cy - 20 * k), f(cx - 54 * k), f(cy + 22 * k), f(cx - 40 * k), f(cy + 26 * k),
              f(cx - 30 * k), f(cy + 28 * k), f(cx - 20 * k), f(cy + 30 * k), f(cx - 16 * k), f(cy + 12 * k), f(cx), f(cy + 12 * k),
              f(cx + 16 * k), f(cy + 12 * k), f(cx + 20 * k), f(cy + 30 * k), f(cx + 30 * k), f(cy + 28 * k), f(cx + 40 * k), f(cy + 26 * k),
              f(cx + 54 * k), f(cy + 22 * k), f(cx + 46 * k), f(cy - 20 * k), f(cx + 30 * k), f(cy - 20 * k)), WHITE, stroke=dark(VIOLET, 0.45))
    s.rect(cx - 34 * k, cy - 4 * k, 20 * k, 7 * k, INK, rx=2 * k, stroke=None)
    s.rect(cx - 27.5 * k, cy - 10.5 * k, 7 * k, 20 * k, INK, rx=2 * k, stroke=None)
    s.circle(cx + 22 * k, cy - 6 * k, 5 * k, RED, stroke=None)
    s.circle(cx + 32 * k, cy + 2 * k, 5 * k, GREEN, stroke=None)
    s.circle(cx + 12 * k, cy + 2 * k, 5 * k, BLUE, stroke=None)
    s.circle(cx + 22 * k, cy + 10 * k, 5 * k, GOLD, stroke=None)


def theme_gaming(s):
    tile(s, VIOLET, "#5F3FF0")
    gamepad(s, 64, 62, 0.95)


def theme_cooking(s):
    tile(s, ORANGE, "#F58220")
    s.tube("M84,76 L114,98", "#5A4A6A", 10)
    s.circle(58, 66, 34, "#4A4A5E", stroke=dark("#4A4A5E", 0.4))
    s.circle(58, 66, 27, "#6B6B80", stroke=None)
    s.path("M40,62 C34,46 58,40 64,48 C76,42 86,60 76,70 C78,84 52,88 46,78 C36,78 34,66 40,62 Z", WHITE, stroke="#D9D4E8")
    s.circle(59, 64, 10, "#FFB31A", stroke="#E8931A")
    s.shine(56, 60, 3.5, 2, -30, 0.8)
    for x in (44, 58, 72):  # steam
        s.stroke("M%s,30 C%s,22 %s,18 %s,12" % (x, x - 5, x + 5, x), WHITE, 4, 0.8)


def theme_travel(s):
    tile(s, SKY, "#4FB6F5")
    s.path("M20,96 C20,84 34,80 42,86 C46,74 66,74 70,86 C80,82 92,88 90,98 Z", WHITE, stroke=None, opacity=0.9)
    s.begin("rotate(-30 64 58)")
    s.path("M20,58 C20,52 28,50 40,50 L96,50 C108,50 114,54 114,58 C114,62 108,66 96,66 L40,66 C28,66 20,64 20,58 Z", WHITE, stroke=dark("#4FB6F5", 0.45))
    s.path("M62,50 L44,20 L56,20 L84,50 Z", light(BLUE, 0.3), stroke=dark("#4FB6F5", 0.45))
    s.path("M62,66 L44,96 L56,96 L84,66 Z", light(BLUE, 0.3), stroke=dark("#4FB6F5", 0.45))
    s.path("M26,52 L18,36 L28,36 L38,50 Z", light(BLUE, 0.3), stroke=dark("#4FB6F5", 0.45))
    for x in (56, 68, 80, 92):
        s.circle(x, 57, 2.6, BLUE, stroke=None)
    s.end()


def theme_music(s):
    tile(s, PINK, "#F03C8A")
    line = dark(PINK, 0.45)
    s.stroke("M30,74 C30,30 98,30 98,74", line, 10 + 2 * s.ow)
    s.stroke("M30,74 C30,30 98,30 98,74", WHITE, 10)
    for x in (22, 88):
        s.rect(x, 62, 18, 34, WHITE, rx=8, stroke=line)
        s.rect(x + (10 if x < 64 else -2), 66, 10, 26, VIOLET, rx=4, stroke=line, sw=2.5)
    glyph_note(s, 64, 80, 0.42, GOLD, dark(GOLD, 0.45))


def theme_sport(s):
    tile(s, GREEN, "#1FAE5D")
    s.circle(64, 64, 38, WHITE, stroke=INK)
    ball = circle_pts(64, 64, 36.5, 60)
    s.poly([(64 + 13 * math.cos(math.radians(-90 + 72 * i)), 64 + 13 * math.sin(math.radians(-90 + 72 * i))) for i in range(5)], INK, stroke=None)
    for i in range(5):
        a = math.radians(-90 + 72 * i)
        s.line(64 + 13 * math.cos(a), 64 + 13 * math.sin(a), 64 + 26 * math.cos(a), 64 + 26 * math.sin(a), INK, 3)
        b = a + math.radians(36)
        px, py = 64 + 36 * math.cos(b), 64 + 36 * math.sin(b)
        patch = [(px + 11 * math.cos(b + math.radians(180 + 72 * j)), py + 11 * math.sin(b + math.radians(180 + 72 * j))) for j in range(5)]
        s.poly(clip_poly(patch, ball), INK, stroke=None)
    s.shine(50, 46, 9, 5, -35, 0.6)


def theme_beauty(s):
    tile(s, "#FF8FB8", "#F0609A")
    # lipstick
    s.rect(30, 66, 28, 40, s.lin(light(GOLD, 0.3), GOLD, 0, 0, 1, 0), rx=5)
    s.rect(33, 50, 22, 18, "#E8E0F0", rx=3)
    s.path("M35,50 L35,30 Q35,22 46,18 L53,24 L53,50 Z", "#E8265E")
    s.shine(40, 36, 2.5, 8, 0, 0.5)
    # hand mirror
    s.tube("M88,78 L98,106", "#B87FE0", 9)
    s.ellipse(84, 54, 24, 28, "#B87FE0")
    s.ellipse(84, 54, 17, 21, s.lin("#E9F8FF", "#B8E4F7"), stroke=dark("#B87FE0", 0.3), sw=2)
    s.shine(78, 46, 4, 8, 25, 0.8)


def theme_science(s):
    tile(s, "#2EC4B6", "#1FA89B")
    line = dark("#2EC4B6", 0.5)
    s.path("M54,22 L74,22 L74,48 L96,92 Q100,104 88,104 L40,104 Q28,104 32,92 L54,48 Z", WHITE, stroke=line)
    s.path("M44,74 L84,74 L94,94 Q96,100 88,100 L40,100 Q32,100 34,94 Z", "#B8F060", stroke=None)
    s.path("M54,22 L74,22 L74,48 L96,92 Q100,104 88,104 L40,104 Q28,104 32,92 L54,48 Z", None, stroke=line)
    s.rect(50, 16, 28, 9, WHITE, rx=4, stroke=line)
    for x, y, r in ((56, 88, 5), (70, 82, 3.5), (76, 92, 4), (82, 40, 4), (92, 26, 5.5)):
        s.circle(x, y, r, WHITE, stroke=line, sw=2)
    s.shine(60, 56, 3, 10, 25, 0.6)


def theme_pets(s):
    tile(s, GOLD, "#F5A623")
    s.path("M64,62 C80,62 96,80 92,94 C88,106 74,98 64,98 C54,98 40,106 36,94 C32,80 48,62 64,62 Z", BROWN, stroke=dark(BROWN, 0.4))
    for x, y, r in ((36, 54, 11), (54, 36, 12), (76, 36, 12), (94, 54, 11)):
        s.ellipse(x, y, r * 0.85, r, BROWN, stroke=dark(BROWN, 0.4))
    s.shine(56, 72, 8, 4, -20, 0.4)


THEMES = [theme_gaming, theme_cooking, theme_travel, theme_music, theme_sport, theme_beauty, theme_science, theme_pets]


@sprites(["icoThemes%d" % i for i in range(8)])
def _themes(s, i):
    THEMES[i](s)


def type_vlog(s):
    tile(s, "#FF7A6B", "#F5574A")
    line = dark("#F5574A", 0.5)
    for (x, y, dx, dy) in ((22, 22, 1, 1), (106, 22, -1, 1), (22, 106, 1, -1), (106, 106, -1, -1)):
        s.stroke("M%s,%s L%s,%s L%s,%s" % (x, y + dy * 16, x, y, x + dx * 16, y), WHITE, 6)
    s.circle(64, 62, 26, SKIN, stroke=line)
    s.path("M38,58 C36,34 56,30 66,34 C78,30 92,40 90,58 C84,46 74,44 66,44 C56,46 46,48 38,58 Z", HAIR, stroke=None)
    s.circle(55, 62, 3, INK, stroke=None)
    s.circle(73, 62, 3, INK, stroke=None)
    s.stroke("M55,72 Q64,80 73,72", INK, 3)
    s.circle(96, 96, 7, RED, stroke=WHITE, sw=3)


def type_review(s):
    tile(s, GOLD, "#F5A623")
    for i, x in enumerate((34, 64, 94)):
        star(s, x, 46, 15, WHITE if i < 2 else light(GOLD, 0.55), shine=False, stroke=dark("#F5A623", 0.5))
    s.tube("M80,88 L100,108", "#6B4A8C", 10)
    s.circle(64, 74, 22, s.lin("#EAF8FF", "#BDE6FA"), stroke="#6B4A8C")
    s.circle(64, 74, 22, None, stroke="#6B4A8C", sw=7)
    s.path(heart_d(64, 76, 22), HYPE, stroke=None)
    s.shine(56, 66, 6, 3, -35, 0.8)


def type_tutorial(s):
    tile(s, BLUE, "#2F6FE0")
    line = dark("#2F6FE0", 0.5)
    s.path("M38,62 L38,84 C38,96 90,96 90,84 L90,62 Z", "#3A3A55", stroke=line)
    s.path("M64,30 L112,52 L64,74 L16,52 Z", "#4A4A68", stroke=line)
    s.path("M64,34 L104,52 L64,70 L24,52 Z", "#5A5A7A", stroke=None)
    s.stroke("M64,52 L100,60 L100,86", GOLD, 4)
    s.circle(64, 52, 5, GOLD, stroke=dark(GOLD, 0.4), sw=2)
    s.path("M100,84 L94,100 L106,100 Z", GOLD, stroke=dark(GOLD, 0.4), sw=2)
    s.shine(50, 46, 10, 3, 20, 0.35)


def type_challenge(s):
    tile(s, "#FF6B3D", "#F04A1F")
    line = dark("#F04A1F", 0.45)
    s.path("M64,18 C70,36 92,44 94,72 C96,96 80,110 64,110 C46,110 30,98 32,74 C34,58 44,50 48,38 C54,48 56,54 60,56 C64,44 60,30 64,18 Z",
           s.lin(GOLD, "#FF8A1F"), stroke=line)
    s.path("M64,60 C70,72 82,78 80,92 C78,102 70,106 64,106 C56,106 48,100 48,90 C48,80 56,76 58,68 C62,74 62,70 64,60 Z", "#FFF2B0", stroke=None)
    bolt(s, 64, 86, 38, WHITE, stroke=line)


TYPES = [type_vlog, type_review, type_tutorial, type_challenge]


@sprites(["icoTypes%d" % i for i in range(4)])
def _types(s, i):
    TYPES[i](s)


def shield_pts(cx, top, w, h):
    return [(cx - w / 2, top), (cx + w / 2, top), (cx + w / 2, top + h * 0.45), (cx, top + h), (cx - w / 2, top + h * 0.45)]


def shield(s, cx, top, w, h, fill, line):
    s.path("M%s,%s L%s,%s L%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
           % (f(cx - w / 2), f(top), f(cx + w / 2), f(top), f(cx + w / 2), f(top + h * 0.42),
              f(cx + w / 2), f(top + h * 0.72), f(cx + w * 0.2), f(top + h * 0.9), f(cx), f(top + h),
              f(cx - w * 0.2), f(top + h * 0.9), f(cx - w / 2), f(top + h * 0.72), f(cx - w / 2), f(top + h * 0.42)), fill, stroke=line)


def wing(s, cx, cy, side, color):
    for i in range(3):
        y = cy - 14 + i * 12
        x0 = cx + side * 2
        s.path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
               % (f(x0), f(y), f(x0 + side * 16), f(y - 10), f(x0 + side * (30 - i * 5)), f(y - 6), f(x0 + side * (34 - i * 6)), f(y + 2),
                  f(x0 + side * 22), f(y + 8), f(x0 + side * 10), f(y + 8), f(x0), f(y + 8)), color)


PARTNER_LOOK = [
    # metal, inner, stars, wings, crown
    ("#8FA3B8", "#B8C6D6", 1, False, False),
    (BRONZE, light(BRONZE, 0.35), 1, False, False),
    (SILVER, "#E6EDF5", 2, False, False),
    (GOLD, "#FFE8A3", 3, True, False),
    (VIOLET, PINK, 3, True, True),
]


@sprites(["icoPartnership%d" % i for i in range(5)])
def _partner(s, i):
    metal, inner, nstars, wings, crown = PARTNER_LOOK[i]
    s.shadow(64, 120, 34, 5)
    top = 30 if crown else 18
    h = 84 if not crown else 80
    if i >= 1:  # a ribbon behind
        rib = [None, "#4A90FF", "#4A90FF", RED, CYAN][i]
        s.path("M36,%s L24,%s L36,%s L30,%s L52,%s Z" % (top + 46, top + 86, top + 80, top + 94, top + 60), rib)
        s.path("M92,%s L104,%s L92,%s L98,%s L76,%s Z" % (top + 46, top + 86, top + 80, top + 94, top + 60), rib)
    if wings:
        wing(s, 24, top + 30, -1, WHITE if i == 3 else light(CYAN, 0.4))
        wing(s, 104, top + 30, 1, WHITE if i == 3 else light(CYAN, 0.4))
    fill = s.lin(light(metal, 0.25), dark(metal, 0.08))
    if i == 4:
        fill = s.lin(VIOLET, PINK)
    shield(s, 64, top, 80, h, fill, dark(metal, 0.45))
    shield(s, 64, top + 8, 62, h - 20, s.lin(light(inner, 0.3), inner), None)
    if i == 4:
        s.rect(24, top, 80, 8, GOLD, rx=3, stroke=dark(GOLD, 0.45), sw=2)
        gem(s, 64, top + 40, 34, CYAN)
    else:
        for j in range(nstars):
            x = 64 + (j - (nstars - 1) / 2) * 22
            y = top + 36 + (6 if nstars == 3 and j != 1 else 0)
            star(s, x, y, 12 if nstars > 1 else 18, WHITE, shine=False, stroke=dark(metal, 0.45))
    if crown:
        s.path(rounded_poly_d([(40, 28), (42, 6), (54, 18), (64, 2), (74, 18), (86, 6), (88, 28)], 3), s.lin(light(GOLD, 0.3), GOLD),
               stroke=dark(GOLD, 0.45))
        for x, y in ((42, 6), (64, 2), (86, 6)):
            s.circle(x, y, 4, PINK if x != 64 else CYAN, stroke=dark(GOLD, 0.45), sw=2)
        star(s, 16, 100, 6, WHITE, shine=False, stroke=dark(VIOLET, 0.3))
        star(s, 112, 104, 5, WHITE, shine=False, stroke=dark(VIOLET, 0.3))
    s.shine(44, top + 16, 8, 4, -30, 0.5)


# ---------------------------------------------------------------------------------------
# wardrobe controls


@sprite("icoBuy")
def _buy(s):
    line = dark(GREEN, 0.5)
    s.shadow(64, 118, 40, 5)
    s.stroke("M10,22 L28,22 L40,84 L100,84", line, 8 + 2 * s.ow)
    s.stroke("M10,22 L28,22 L40,84 L100,84", "#E8ECF4", 8)
    s.path(rounded_poly_d([(30, 34), (114, 34), (104, 72), (38, 72)], 5), s.lin(light(GREEN, 0.2), GREEN), stroke=line)
    for x in (52, 68, 84, 98):
        s.line(x, 40, x - 2, 66, light(GREEN, 0.5), 3)
    s.circle(48, 102, 10, INK, stroke=None)
    s.circle(92, 102, 10, INK, stroke=None)
    s.circle(48, 102, 4, GREY, stroke=None)
    s.circle(92, 102, 4, GREY, stroke=None)
    s.shine(52, 44, 10, 3, -8, 0.5)


@sprite("icoDress")
def _dress(s):
    line = dark(VIOLET, 0.45)
    s.shadow(64, 118, 44, 5)
    s.stroke("M54,34 C52,18 76,14 76,28 C76,38 64,38 64,48", line, 6 + 2 * s.ow)
    s.stroke("M54,34 C52,18 76,14 76,28 C76,38 64,38 64,48", SILVER, 6)
    s.path("M64,48 L112,86 Q118,94 108,94 L20,94 Q10,94 16,86 Z", None, stroke=line, sw=8 + 2 * s.ow)
    s.path("M64,48 L112,86 Q118,94 108,94 L20,94 Q10,94 16,86 Z", None, stroke=s.lin(light(VIOLET, 0.3), VIOLET), sw=8)
    glyph_shirt(s, 64, 98, 0.38, PINK, dark(PINK, 0.45))
    s.shine(40, 70, 8, 3, -38, 0.5)


@sprite("icoDoor")
def _door(s):
    wood = "#C98A55"
    s.shadow(64, 120, 40, 5)
    s.rect(26, 10, 76, 110, "#F1E6D8", rx=8, stroke=dark("#F1E6D8", 0.4))
    s.rect(34, 18, 60, 102, s.lin(light(wood, 0.2), dark(wood, 0.05)), rx=6)
    s.rect(42, 28, 44, 32, light(wood, 0.15), rx=5, stroke=dark(wood, 0.25), sw=2.5)
    s.rect(42, 70, 44, 38, light(wood, 0.15), rx=5, stroke=dark(wood, 0.25), sw=2.5)
    s.circle(82, 66, 5.5, GOLD, stroke=dark(GOLD, 0.45), sw=2.5)
    s.rect(14, 116, 100, 6, "#8FA3B8", rx=3, stroke=None)
    s.shine(48, 34, 4, 8, 15, 0.4)


# ---------------------------------------------------------------------------------------
# the avatar: 120 x 240, four layers drawn at the same rectangle in this order:
# avatarBase, skinsPants*, skinsBoots*, skinsBody* (the top goes over the waistband).

AW, AH = 120, 240
SHOULDER = (33.0, 96.0)   # left shoulder joint; the right one mirrors it
WRIST = (25.0, 148.0)


def mirror(pts):
    return [(AW - x, y) for x, y in pts]


def arm_point(t, side=-1, off=0.0):
    """A point t units down the left arm axis (off across it); side +1 mirrors to the right arm."""
    dx, dy = WRIST[0] - SHOULDER[0], WRIST[1] - SHOULDER[1]
    ln = math.hypot(dx, dy)
    ux, uy = dx / ln, dy / ln
    nx, ny = uy, -ux
    x, y = SHOULDER[0] + ux * t + nx * off, SHOULDER[1] + uy * t + ny * off
    return (AW - x, y) if side > 0 else (x, y)


def sleeve_poly(side, t1, w0=11.0, w1=9.5, t0=-10.0):
    pts = [arm_point(t0, -1, -w0), arm_point(t0, -1, w0), arm_point(t1, -1, w1), arm_point(t1, -1, -w1)]
    return mirror(pts) if side > 0 else pts


# the torso of a top, as two convex halves meeting at the neckline's point
NECK_L, NECK_R, NECK_Y = 50.0, 70.0, 86.0


def torso_halves(neck_depth=95.0, hem=154.0):
    left = [(38.0, 86.0), (NECK_L, NECK_Y), (60.0, neck_depth), (60.0, hem), (34.0, hem), (30.5, 95.0)]
    return [left, mirror(left)[::-1]]


def torso_outline(neck_depth=95.0, hem=154.0):
    return [(38.0, 86.0), (NECK_L, NECK_Y), (60.0, neck_depth), (NECK_R, NECK_Y), (82.0, 86.0), (89.5, 95.0), (86.0, hem),
            (34.0, hem), (30.5, 95.0)]


def circle_poly(cx, cy, r, n=14):
    return circle_pts(cx, cy, r, n)


def pattern_stripes(s, pieces, color, y0, y1, step, width, opacity=None):
    bands = []
    y = y0
    while y < y1:
        bands.append([(-10, y), (130, y), (130, y + width), (-10, y + width)])
        y += step
    for p in pieces:
        s.clipped(bands, p, color, opacity)


def pattern_vstripes(s, pieces, color, x0, x1, step, width, y0=0, y1=240, opacity=None):
    bands = []
    x = x0
    while x < x1:
        bands.append([(x, y0), (x + width, y0), (x + width, y1), (x, y1)])
        x += step
    for p in pieces:
        s.clipped(bands, p, color, opacity)


def pattern_dots(s, pieces, color, r, step, y0, y1, x0=20, x1=100):
    dots = []
    row = 0
    y = y0
    while y < y1:
        x = x0 + (step / 2 if row % 2 else 0)
        while x < x1:
            dots.append(circle_poly(x, y, r))
            x += step
        y += step * 0.87
        row += 1
    for p in pieces:
        s.clipped(dots, p, color)


def pattern_shapes(s, pieces, shapes, color, opacity=None):
    for p in pieces:
        s.clipped(shapes, p, color, opacity)


def draw_sleeve(s, side, color, t1, cuff=None, pattern=None):
    poly = sleeve_poly(side, t1)
    s.path(rounded_poly_d(poly, 3), color, stroke=dark(color))
    if pattern:
        pattern([poly])
        s.path(rounded_poly_d(poly, 3), None, stroke=dark(color))
    if cuff:
        band = [arm_point(t1 - 5, -1, -9.8), arm_point(t1 - 5, -1, 9.8), arm_point(t1, -1, 9.5), arm_point(t1, -1, -9.5)]
        band = mirror(band) if side > 0 else band
        s.path(rounded_poly_d(band, 2), cuff, stroke=dark(cuff))
    return poly


def draw_top(s, color, sleeve, neck_depth=95.0, pattern=None, cuff=None, hem_band=None, sleeve_color=None,
             collar=None, shade=True):
    """A top: sleeves (length along the arm), then the torso; `pattern(pieces)` paints
    clipped to the cloth."""
    sc = sleeve_color or color
    for side in (-1, 1):
        draw_sleeve(s, side, sc, sleeve, cuff, pattern)
    outline = torso_outline(neck_depth)
    fill = s.lin(light(color, 0.12), dark(color, 0.06)) if shade else color
    s.path(rounded_poly_d(outline, 4), fill, stroke=dark(color))
    if pattern:
        pattern(torso_halves(neck_depth))
    if hem_band:
        band = [(34.3, 148.0), (85.7, 148.0), (86.0, 154.0), (34.0, 154.0)]
        s.poly(band, hem_band, stroke=None)
    s.path(rounded_poly_d(outline, 4), None, stroke=dark(color))
    if collar:
        s.stroke("M%s,%s L60,%s L%s,%s" % (f(NECK_L), f(NECK_Y), f(neck_depth), f(NECK_R), f(NECK_Y)), collar, 3.5)
    # the one highlight, on the left shoulder
    s.shine(44, 100, 7, 3.5, -25, 0.3)


def crew_neck(s, color):
    s.stroke("M%s,%s Q60,%s %s,%s" % (f(NECK_L + 0.5), f(NECK_Y + 0.5), f(NECK_Y + 15), f(NECK_R - 0.5), f(NECK_Y + 0.5)), dark(color, 0.2), 3.5)


# -- the base figure --------------------------------------------------------------------


@sprite("avatarBase", AW, AH, 2)
def _avatar_base(s):
    s.shadow(60, 236, 38, 5, 0.18)
    skin, line = SKIN, dark(SKIN, 0.4)
    # legs and bare feet (covered by trousers and shoes)
    for x in (41, 62):
        s.rect(x, 146, 17, 76, skin, rx=7, stroke=line)
    s.ellipse(49, 226, 10, 6, skin, stroke=line)
    s.ellipse(71, 226, 10, 6, skin, stroke=line)
    # arms and hands
    for side in (-1, 1):
        a, b = arm_point(-2, side), arm_point(52, side)
        s.tube("M%s,%s L%s,%s" % (f(a[0]), f(a[1]), f(b[0]), f(b[1])), skin, 12, line)
        h = arm_point(60, side)
        s.circle(h[0], h[1], 8, skin, stroke=line)
        th = arm_point(56, side, -6 if side < 0 else -6)
        s.ellipse(th[0], th[1], 3.2, 4.5, skin, stroke=line, sw=1.5)
    # torso: a plain vest, always under a top
    s.path(rounded_poly_d([(38, 88), (82, 88), (87, 96), (84, 152), (36, 152), (33, 96)], 5), "#F2F2F7", stroke=dark("#F2F2F7", 0.4))
    # neck
    s.rect(53, 66, 14, 26, skin, rx=5, stroke=line)
    s.ellipse(60, 74, 7, 3, dark(SKIN, 0.12), stroke=None, opacity=0.7)
    # ears, head, hair, face
    for x in (33.5, 86.5):
        s.circle(x, 50, 6.5, skin, stroke=line)
        s.circle(x, 50, 3, dark(SKIN, 0.12), stroke=None)
    s.ellipse(60, 46, 27, 29, s.lin(light(SKIN, 0.15), SKIN), stroke=line)
    s.path("M31,52 C26,24 42,10 61,10 C82,10 94,24 89,52 C88,44 86,38 82,33 C76,39 62,41 50,36 C46,31 44,30 42,33 C37,38 33,44 31,52 Z",
           s.lin(light(HAIR, 0.15), HAIR), stroke=dark(HAIR, 0.35))
    s.path("M44,33 C50,20 66,16 76,22 C68,22 60,28 56,35 Z", light(HAIR, 0.2), stroke=None)
    s.shine(52, 19, 9, 3.5, -12, 0.35)
    for x in (49, 71):
        s.ellipse(x, 51, 3.6, 4.6, INK, stroke=None)
        s.circle(x + 1.3, 49.2, 1.4, WHITE, stroke=None)
    s.stroke("M44,42 Q49,39.5 54,42", dark(HAIR, 0.2), 2.2)
    s.stroke("M66,42 Q71,39.5 76,42", dark(HAIR, 0.2), 2.2)
    s.stroke("M59,55 Q61.5,58 59,60", dark(SKIN, 0.3), 1.8)
    s.path("M51,64 Q60,73 69,64 Q60,67 51,64 Z", "#C8485A", stroke=dark("#C8485A", 0.3), sw=1.6)
    s.ellipse(42.5, 60, 5, 3, "#FF8FA3", stroke=None, opacity=0.5)
    s.ellipse(77.5, 60, 5, 3, "#FF8FA3", stroke=None, opacity=0.5)
    s.shine(45, 33, 5, 2.5, -30, 0.3)


# -- tops ---------------------------------------------------------------------------------


def top_plain(s):
    c = "#9DB4CC"
    draw_top(s, c, 28)
    crew_neck(s, c)


def top_stripes(s):
    c, navy = "#FAFAFF", "#2F3E8C"
    draw_top(s, c, 28, pattern=lambda pieces: pattern_stripes(s, pieces, navy, 92, 160, 10, 4.5))
    crew_neck(s, navy)


def top_dots(s):
    c = "#FF7FB0"
    draw_top(s, c, 28, pattern=lambda pieces: pattern_dots(s, pieces, WHITE, 2.6, 11, 92, 160, 12, 110))
    crew_neck(s, c)


def top_logo(s):
    c = "#3A3A4E"
    draw_top(s, c, 28)
    crew_neck(s, c)
    # our channel's badge: a violet-to-pink heart in a gold ring
    s.circle(60, 116, 13, s.lin(VIOLET, PINK), stroke=GOLD, sw=2.5)
    s.path(heart_d(60, 117, 15), WHITE, stroke=None)
    star(s, 76, 104, 4, GOLD, shine=False, stroke=None)
    s.rect(48, 132, 24, 3, GREY, rx=1.5, stroke=None, opacity=0.8)


def top_hoodie(s):
    c = "#3CC27A"
    draw_top(s, c, 52, neck_depth=97, cuff=dark(c, 0.15), hem_band=dark(c, 0.12))
    # the hood lying round the neck
    s.path("M44,86 C44,100 76,100 76,86 C74,80 68,78 60,80 C52,78 46,80 44,86 Z", None, stroke=dark(c, 0.35), sw=7)
    s.path("M44,86 C44,100 76,100 76,86", None, stroke=light(c, 0.15), sw=4)
    # drawstrings and the pocket
    for x in (55, 65):
        s.line(x, 96, x - (1 if x < 60 else -1), 114, WHITE, 2)
        s.circle(x - (1 if x < 60 else -1), 115, 1.8, WHITE, stroke=None)
    s.path("M44,128 L76,128 L82,146 L38,146 Z", dark(c, 0.08), stroke=dark(c, 0.35), sw=1.6)


def top_suit(s):
    # the gem-priced jacket: violet velvet, gold piping, a diamond tie pin and sparkles
    c = "#6A48F0"
    draw_top(s, c, 52, neck_depth=120, cuff=GOLD, shade=False)
    s.path(rounded_poly_d(torso_outline(120), 4), s.lin("#8A6BFF", "#4B2FC8"), stroke=dark(c))
    # shirt and tie in the neckline
    s.poly([(NECK_L + 1, NECK_Y + 1), (NECK_R - 1, NECK_Y + 1), (60, 119)], WHITE, stroke=None)
    s.path("M57,90 L63,90 L61.5,94 L65,114 L60,120 L55,114 L58.5,94 Z", "#FF5CA8", stroke=dark("#FF5CA8", 0.4), sw=1.5)
    gem(s, 60, 102, 8, CYAN)
    # lapels with gold piping
    s.path("M50,86 L60,120 L49,104 L42,96 Z", light(c, 0.1), stroke=GOLD, sw=2)
    s.path("M70,86 L60,120 L71,104 L78,96 Z", light(c, 0.1), stroke=GOLD, sw=2)
    s.rect(70, 100, 9, 3, PINK, rx=1, stroke=None)
    s.path("M71,100 L73,96 L75,100 L77,96 L78,100 Z", PINK, stroke=None)
    for y in (128, 139):
        s.circle(60, y, 2.4, GOLD, stroke=dark(GOLD, 0.4), sw=1)
    s.path(rounded_poly_d(torso_outline(120), 4), None, stroke=dark(c))
    for x, y, r in ((40, 112, 3.5), (80, 134, 3), (47, 142, 2.5), (36, 126, 2)):
        star(s, x, y, r, WHITE, inner=0.35, shine=False, stroke=None)
    s.shine(44, 100, 7, 3.5, -25, 0.35)


def top_jersey(s):
    c = "#FF4D4D"
    draw_top(s, c, 26, neck_depth=100,
             pattern=lambda pieces: pattern_vstripes(s, pieces, WHITE, 34, 36, 99, 5) or pattern_vstripes(s, pieces, WHITE, 81, 83, 99, 5))
    s.path("M%s,%s L60,100 L%s,%s" % (f(NECK_L), f(NECK_Y), f(NECK_R), f(NECK_Y)), None, stroke=WHITE, sw=4)
    for side in (-1, 1):
        band = [arm_point(16, -1, -10.3), arm_point(16, -1, 10.3), arm_point(20, -1, 10), arm_point(20, -1, -10)]
        s.poly(mirror(band) if side > 0 else band, WHITE, stroke=None)
    star(s, 60, 124, 13, WHITE, stroke=dark(c, 0.3))


def top_sweater(s):
    c, teal, cream = "#F2A541", "#2EC4B6", "#FFF3DC"

    def knit(pieces):
        zig = []
        for i in range(12):
            x = 28 + i * 6
            zig.append([(x, 112), (x + 3, 106), (x + 6, 112), (x + 3, 118)])
        pattern_stripes(s, pieces, teal, 103, 104, 50, 3)
        pattern_stripes(s, pieces, teal, 119, 120, 50, 3)
        pattern_shapes(s, pieces, zig, cream)
        pattern_dots(s, pieces, cream, 1.3, 8, 132, 146, 24, 100)
    draw_top(s, c, 52, cuff=dark(c, 0.12), hem_band=dark(c, 0.12), pattern=knit)
    crew_neck(s, dark(c, 0.05))
    for x in range(37, 86, 4):
        s.line(x, 148.5, x, 153.5, dark(c, 0.3), 1)


def top_stars(s):
    c = "#2C3A7A"

    def stars(pieces):
        pts = [(40, 104), (70, 98), (55, 120), (80, 128), (38, 140), (66, 146), (48, 92), (24, 112), (96, 112), (86, 100), (26, 100), (94, 124)]
        pattern_shapes(s, pieces, [star_pts(x, y, 4.6, 0.45) for x, y in pts], GOLD)
    draw_top(s, c, 28, neck_depth=100, pattern=stars)
    # shirt collar and buttons
    s.path("M50,86 L60,100 L52,102 L45,90 Z", WHITE, stroke=dark(WHITE, 0.4), sw=1.5)
    s.path("M70,86 L60,100 L68,102 L75,90 Z", WHITE, stroke=dark(WHITE, 0.4), sw=1.5)
    for y in (110, 124, 138):
        s.circle(60, y, 1.8, WHITE, stroke=None)


def top_leather(s):
    c = "#34303E"
    draw_top(s, c, 52, neck_depth=130, cuff=dark(c, 0.2))
    s.poly([(NECK_L + 1, NECK_Y + 1), (NECK_R - 1, NECK_Y + 1), (66, 152), (54, 152)], WHITE, stroke=None)
    crew_neck(s, "#E0E0EA")
    s.path("M50,86 L56,130 L46,112 L38,98 Z", light(c, 0.12), stroke=dark(c), sw=1.6)
    s.path("M70,86 L64,130 L74,112 L82,98 Z", light(c, 0.12), stroke=dark(c), sw=1.6)
    s.line(66, 130, 66, 153, SILVER, 2)
    s.line(54, 130, 54, 153, dark(c), 1.6)
    s.line(52, 150, 68, 150, dark(c, 0.3), 1.2, opacity=0.6)
    for x, y in ((36, 96), (40, 93), (84, 96), (80, 93)):
        s.circle(x, y, 1.4, SILVER, stroke=None)
    s.shine(44, 110, 3, 12, 10, 0.25)
    s.shine(77, 112, 2, 10, -10, 0.2)


TOPS = [top_plain, top_stripes, top_dots, top_logo, top_hoodie, top_suit, top_jersey, top_sweater, top_stars, top_leather]


@sprites(["skinsBody%d" % i for i in range(10)], AW, AH, 2)
def _tops(s, i):
    TOPS[i](s)


# -- trousers ---------------------------------------------------------------------------

WAIST, CROTCH = 143.0, 168.0


def trouser_pieces(hem=219.0, flare=0.0):
    left = [(36.0, WAIST), (60.0, WAIST), (60.0, CROTCH), (59.0, hem), (35.0 - flare, hem)]
    return [left, mirror(left)[::-1]]


def trouser_outline(hem=219.0, flare=0.0):
    return [(36.0, WAIST), (84.0, WAIST), (85.0 + flare, hem), (61.0, hem), (60.0, CROTCH), (59.0, hem), (35.0 - flare, hem)]


def draw_trousers(s, color, hem=219.0, pattern=None, belt=None, flare=0.0, seams=True):
    out = trouser_outline(hem, flare)
    s.path(rounded_poly_d(out, 3), s.lin(light(color, 0.1), dark(color, 0.05)), stroke=dark(color))
    if pattern:
        pattern(trouser_pieces(hem, flare))
    s.poly([(36, WAIST), (84, WAIST), (84.1, WAIST + 6), (35.9, WAIST + 6)], belt or dark(color, 0.15), stroke=None)
    s.path(rounded_poly_d(out, 3), None, stroke=dark(color))
    if seams:
        s.line(60, WAIST + 7, 60, CROTCH - 2, dark(color, 0.3), 1.4)
    s.shine(44, 160, 2.5, 9, 0, 0.25)


def pants_plain(s):
    draw_trousers(s, "#6E7E96")


def pants_jeans(s):
    c = "#3F6FD1"
    draw_trousers(s, c, belt=dark(c, 0.2))
    stitch = 'stroke-dasharray="3 2"'
    s.stroke("M38,152 Q44,158 52,152", GOLD, 1.2, extra=stitch)
    s.stroke("M82,152 Q76,158 68,152", GOLD, 1.2, extra=stitch)
    s.stroke("M57,170 L56,214", GOLD, 1.1, extra=stitch)
    s.stroke("M63,170 L64,214", GOLD, 1.1, extra=stitch)
    s.rect(58, 144, 4, 5, SILVER, rx=1, stroke=None)


def pants_chinos(s):
    c = "#C9A66B"
    draw_trousers(s, c, belt="#7A4E2D")
    s.rect(56, 143.5, 8, 5, GOLD, rx=1, stroke=dark(GOLD, 0.4), sw=1)
    s.line(47, 172, 47, 216, dark(c, 0.25), 1.2)
    s.line(73, 172, 73, 216, dark(c, 0.25), 1.2)


def pants_track(s):
    c = "#2E2E3E"
    draw_trousers(s, c, pattern=lambda pieces: pattern_vstripes(s, pieces, WHITE, 36.5, 39, 99, 2) or
                  pattern_vstripes(s, pieces, WHITE, 40.5, 42, 99, 2) or pattern_vstripes(s, pieces, WHITE, 79.5, 81, 99, 2) or
                  pattern_vstripes(s, pieces, WHITE, 82.5, 84, 99, 2))
    s.line(56, 145, 55, 155, WHITE, 1.2)
    s.line(64, 145, 65, 155, WHITE, 1.2)


def pants_shorts(s):
    c = "#5B8DEF"
    draw_trousers(s, c, hem=184, belt=dark(c, 0.2))
    for x0, x1 in ((35.2, 59.0), (61.0, 84.8)):
        s.rect(x0, 178, x1 - x0, 6, light(c, 0.2), rx=2, stroke=dark(c), sw=1.5)
    s.stroke("M38,152 Q44,158 52,152", GOLD, 1.2, extra='stroke-dasharray="3 2"')


def pants_galaxy(s):
    # the gem-priced pair: a night-sky gradient full of little stars
    out = trouser_outline()
    s.path(rounded_poly_d(out, 3), s.lin(VIOLET, CYAN, stops=[(0, "#4B2FC8"), (0.55, "#B84DDB"), (1, "#3DD6F5")]), stroke="#2E1F7A")
    stars = [star_pts(x, y, r, 0.4) for x, y, r in ((42, 160, 3), (52, 182, 2.4), (44, 204, 3.2), (70, 164, 2.6), (78, 188, 3.4),
                                                      (66, 208, 2.4), (55, 214, 2), (80, 150, 2), (38, 190, 2))]
    pattern_shapes(s, trouser_pieces(), stars, WHITE)
    s.poly([(36, WAIST), (84, WAIST), (84.1, WAIST + 6), (35.9, WAIST + 6)], GOLD, stroke=None)
    gem(s, 60, 146, 9, CYAN)
    s.path(rounded_poly_d(out, 3), None, stroke="#2E1F7A")
    s.shine(44, 160, 2.5, 9, 0, 0.35)


def pants_plaid(s):
    c = "#D9383A"

    def plaid(pieces):
        pattern_vstripes(s, pieces, "#7A1E2A", 32, 90, 12, 5, opacity=0.55)
        pattern_stripes(s, pieces, "#7A1E2A", 150, 222, 12, 5, opacity=0.55)
        pattern_vstripes(s, pieces, GOLD, 40, 90, 12, 1, opacity=0.9)
        pattern_stripes(s, pieces, GOLD, 158, 222, 12, 1, opacity=0.9)
    draw_trousers(s, c, pattern=plaid, belt="#3A2A35")


def pants_skirt(s):
    c = "#FF7FB0"
    pts = [(37, WAIST), (83, WAIST), (92, 192), (28, 192)]
    s.path(rounded_poly_d(pts, 3), s.lin(light(c, 0.1), dark(c, 0.05)), stroke=dark(c))
    for i in range(1, 6):
        t = i / 6
        s.line(37 + 46 * t, WAIST + 6, 28 + 64 * t, 191, dark(c, 0.25), 1.3)
    s.poly([(37, WAIST), (83, WAIST), (83.6, WAIST + 6), (36.4, WAIST + 6)], dark(c, 0.2), stroke=None)
    s.path(rounded_poly_d(pts, 3), None, stroke=dark(c))
    s.shine(44, 160, 2.5, 9, 0, 0.3)


def pants_camo(s):
    c = "#7C8C4A"
    blobs = []
    for x, y, r in ((42, 156, 6), (70, 152, 5), (52, 176, 7), (76, 182, 6), (40, 198, 6), (64, 204, 7), (48, 214, 4), (80, 212, 5)):
        blobs.append([(x + r * 1.3 * math.cos(a) * (1 + 0.25 * math.sin(3 * a)), y + r * math.sin(a)) for a in [i * math.pi / 7 for i in range(14)]])
    dark_blobs = [[(x + 6, y + 10) for x, y in b] for b in blobs]
    draw_trousers(s, c, pattern=lambda pieces: pattern_shapes(s, pieces, blobs, "#4E5A2C") or pattern_shapes(s, pieces, dark_blobs, "#A89A62"),
                  belt="#3E4A22")
    for x in (36, 74):
        s.rect(x, 180, 10, 12, "#6B7A3E", rx=2, stroke=dark(c), sw=1.4)


def pants_white(s):
    c = "#F4F2EC"
    draw_trousers(s, c, belt="#3A2A35")
    s.rect(55, 143, 10, 6, GOLD, rx=1.5, stroke=dark(GOLD, 0.4), sw=1.2)
    s.line(47, 172, 47, 216, dark(c, 0.2), 1.2)
    s.line(73, 172, 73, 216, dark(c, 0.2), 1.2)


PANTS = [pants_plain, pants_jeans, pants_chinos, pants_track, pants_shorts, pants_galaxy, pants_plaid, pants_skirt, pants_camo, pants_white]


@sprites(["skinsPants%d" % i for i in range(10)], AW, AH, 2)
def _pants(s, i):
    PANTS[i](s)


# -- shoes ------------------------------------------------------------------------------

FEET = (48.0, 72.0)   # centres of the two shoes


def shoe(s, cx, side, color, top=212.0, sole=WHITE, sole_h=5.0, toe=None, shaft=None, heel=False):
    """One shoe seen from the front, toe turned a little outwards; `shaft` = top of a boot."""
    w = 13.5
    if shaft is not None:
        s.path(rounded_poly_d([(cx - 10.5, shaft), (cx + 10.5, shaft), (cx + 11.5, 224), (cx - 11.5, 224)], 3),
               s.lin(light(color, 0.1), color, 0, 0, 1, 0), stroke=dark(color))
    body = "M%s,234 L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,234 Z" % (
        f(cx - w), f(cx - w), f(top + 10), f(cx - w), f(top), f(cx), f(top),
        f(cx + w), f(top), f(cx + w), f(top + 10), f(cx + w))
    s.path(body, s.lin(light(color, 0.15), color), stroke=dark(color))
    if toe:
        s.path("M%s,%s Q%s,%s %s,%s L%s,%s Z" % (f(cx - w + 1), f(232 - sole_h), f(cx), f(219), f(cx + w - 1), f(232 - sole_h),
                                               f(cx - w + 1), f(232 - sole_h)), toe, stroke=dark(toe, 0.3), sw=1.4)
    s.rect(cx - w - 0.5, 234 - sole_h, 2 * w + 1, sole_h + 1.5, sole, rx=2.5, stroke=dark(sole, 0.35), sw=1.6)
    if heel:
        s.rect(cx - 4, 235, 8, 3, dark(color, 0.3), rx=1, stroke=None)
    s.shine(cx - 5, top + 5, 3, 1.8, -20, 0.45)


def both(fn):
    for side, cx in ((-1, FEET[0]), (1, FEET[1])):
        fn(side, cx)


def boots_plain(s):
    both(lambda side, cx: shoe(s, cx, side, "#8A94A6", toe="#F2F2F7"))


def boots_sneakers(s):
    def one(side, cx):
        shoe(s, cx, side, "#F8F8FC", sole="#E6E6EE")
        s.stroke("M%s,226 Q%s,222 %s,216" % (f(cx - 9), f(cx + 2), f(cx + 10)), RED, 3)
        s.line(cx - 4, 214, cx + 4, 214, GREY, 1.3)
    both(one)


def boots_boots(s):
    def one(side, cx):
        shoe(s, cx, side, "#8B5A3C", top=210, sole="#4A3328", shaft=194)
        s.line(cx - 10.5, 200, cx + 10.5, 200, dark("#8B5A3C", 0.3), 1.4)
    both(one)


def boots_sandals(s):
    def one(side, cx):
        s.ellipse(cx, 227, 11, 7, SKIN, stroke=dark(SKIN, 0.4))
        for dx in (-6, -2, 2, 6):
            s.circle(cx + dx, 222.5, 1.8, light(SKIN, 0.3), stroke=dark(SKIN, 0.4), sw=0.8)
        s.rect(cx - 14, 231, 28, 5, "#C98A55", rx=2.5, stroke=dark("#C98A55"), sw=1.6)
        s.stroke("M%s,231 Q%s,222 %s,231" % (f(cx - 10), f(cx), f(cx + 10)), "#E06A3A", 3)
        s.line(cx, 224, cx, 231, "#E06A3A", 2.4)
    both(one)


def boots_hightops(s):
    def one(side, cx):
        shoe(s, cx, side, "#E8364A", top=212, toe=WHITE, shaft=200)
        for y in (204, 209, 214):
            s.line(cx - 4, y, cx + 4, y - 1.5, WHITE, 1.4)
        s.circle(cx + 7 * side, 208, 2.2, WHITE, stroke=dark("#E8364A"), sw=1)
    both(one)


def boots_dress(s):
    def one(side, cx):
        shoe(s, cx, side, "#2E2A36", top=214, sole="#1E1A26", sole_h=3.5, heel=True)
        s.shine(cx + 3, 222, 5, 1.8, -10, 0.5)
    both(one)


def boots_rain(s):
    both(lambda side, cx: shoe(s, cx, side, "#FFD23D", top=210, sole="#3A3A4E", shaft=190))


def boots_cowboy(s):
    def one(side, cx):
        shoe(s, cx, side, "#C98A55", top=212, sole="#6B4026", shaft=192, heel=True)
        s.stroke("M%s,196 Q%s,204 %s,196" % (f(cx - 7), f(cx), f(cx + 7)), "#FFE0A8", 1.4)
        s.stroke("M%s,204 Q%s,212 %s,204" % (f(cx - 7), f(cx), f(cx + 7)), "#FFE0A8", 1.4)
        s.path("M%s,192 L%s,188 L%s,192 Z" % (f(cx - 10.5), f(cx - 8), f(cx - 5)), "#C98A55", sw=1.4)
    both(one)


def boots_running(s):
    def one(side, cx):
        shoe(s, cx, side, "#3DD6F5", sole="#B8F060", toe="#E6FAFF")
        s.stroke("M%s,224 L%s,218 L%s,224 L%s,218" % (f(cx - 9), f(cx - 3), f(cx + 3), f(cx + 9)), "#FF5CA8", 2.2)
    both(one)


def boots_gold(s):
    def one(side, cx):
        shoe(s, cx, side, "#FFC83D", top=211, sole=WHITE, toe="#FFE9A8", shaft=203)
        gem(s, cx, 207, 7, CYAN)
        s.shine(cx + 4, 222, 3, 1.5, -10, 0.7)
    both(one)


BOOTS = [boots_plain, boots_sneakers, boots_boots, boots_sandals, boots_hightops, boots_dress, boots_rain, boots_cowboy, boots_running, boots_gold]


@sprites(["skinsBoots%d" % i for i in range(10)], AW, AH, 2)
def _boots(s, i):
    BOOTS[i](s)


# ---------------------------------------------------------------------------------------
# rooms (360 x 400): wall above, floor below, the middle kept clear for the avatar and the cat

RW, RH = 360, 400
FLOOR_Y = 282


def cloud(s, cx, cy, k, color=WHITE, opacity=None):
    s.begin(opacity=opacity)
    s.path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
           % (f(cx - 40 * k), f(cy + 14 * k), f(cx - 52 * k), f(cy + 14 * k), f(cx - 52 * k), f(cy - 6 * k), f(cx - 34 * k), f(cy - 6 * k),
              f(cx - 30 * k), f(cy - 26 * k), f(cx - 2 * k), f(cy - 30 * k), f(cx + 6 * k), f(cy - 12 * k),
              f(cx + 20 * k), f(cy - 24 * k), f(cx + 46 * k), f(cy - 14 * k), f(cx + 40 * k), f(cy + 2 * k),
              f(cx + 56 * k), f(cy + 4 * k), f(cx + 54 * k), f(cy + 14 * k), f(cx + 40 * k), f(cy + 14 * k)), color, stroke=None)
    s.end()


def plant(s, cx, base, k, pot="#E06A3A"):
    leaf = "#4FBF6A"
    for ang, ln in ((-60, 46), (-30, 56), (0, 62), (30, 54), (60, 44), (-85, 34), (85, 34)):
        a = math.radians(ang - 90)
        x1, y1 = cx + math.cos(a) * ln * k, base - 28 * k + math.sin(a) * ln * k
        mx, my = cx + math.cos(a) * ln * 0.5 * k, base - 28 * k + math.sin(a) * ln * 0.5 * k
        nx, ny = -math.sin(a) * 10 * k, math.cos(a) * 10 * k
        s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (f(cx), f(base - 28 * k), f(mx + nx), f(my + ny), f(x1), f(y1),
                                                     f(mx - nx), f(my - ny), f(cx), f(base - 28 * k)),
               leaf if ang % 60 else light(leaf, 0.15), stroke=dark(leaf))
    s.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (f(cx - 20 * k), f(base - 32 * k), f(cx + 20 * k), f(base - 32 * k),
                                              f(cx + 15 * k), f(base), f(cx - 15 * k), f(base)), s.lin(light(pot, 0.15), pot))
    s.rect(cx - 22 * k, base - 36 * k, 44 * k, 8 * k, light(pot, 0.1), rx=3 * k)


def wood_floor(s, y0, color, plank=28):
    s.rect(0, y0, RW, RH - y0, s.lin(light(color, 0.1), dark(color, 0.08)), stroke=None)
    y, row = y0 + 14, 0
    while y < RH:
        s.line(0, y, RW, y, dark(color, 0.18), 1.5)
        x = (row * 53) % 120
        while x < RW:
            s.line(x, y - 14 + (0 if row else 0), x, y, dark(color, 0.15), 1.2)
            x += 120
        y += 14 + row * 2
        row += 1


# True while the winter rooms are drawn: every window looks out on a snowy sky.
WINTER = False
WINTER_SKY = ("#A9BCD6", "#EEF3FA")


def snowfall(s, x, y, w, h, n=14, night=False):
    """Flakes spread over a window's pane, and snow piled along its bottom edge."""
    for i in range(n):
        fx = x + w * ((i * 0.618 + 0.13) % 1.0)
        fy = y + h * ((i * 0.377 + 0.21) % 0.86)
        s.circle(fx, fy, 1.6 + (i % 3) * 0.9, WHITE, stroke=None, opacity=0.95 if not night else 0.8)
    s.path("M%s,%s C%s,%s %s,%s %s,%s L%s,%s Z" % (f(x), f(y + h), f(x + w * 0.3), f(y + h - 9), f(x + w * 0.7), f(y + h - 4),
                                               f(x + w), f(y + h - 8), f(x + w), f(y + h)), WHITE, stroke=None)


def window(s, x, y, w, h, sky0=SKY, sky1="#D8F1FF", frame=WHITE, cross=True, night=False):
    if WINTER and not night:
        sky0, sky1 = WINTER_SKY
    s.rect(x - 6, y - 6, w + 12, h + 12, frame, rx=6)
    s.rect(x, y, w, h, s.lin(sky0, sky1), rx=3, stroke=dark(frame, 0.3))
    if night:
        s.circle(x + w * 0.72, y + h * 0.3, min(w, h) * 0.12, "#FFF6D5", stroke=None)
    elif WINTER:
        snowfall(s, x, y, w, h)
    else:
        cloud(s, x + w * 0.35, y + h * 0.45, min(w, h) / 150, opacity=0.95)
    if cross:
        s.line(x + w / 2, y, x + w / 2, y + h, frame, 6, cap="butt")
        s.line(x, y + h / 2, x + w, y + h / 2, frame, 6, cap="butt")
    s.shine(x + w * 0.2, y + h * 0.2, w * 0.12, 4, -35, 0.35)
    s.rect(x - 12, y + h + 4, w + 24, 9, light(frame, 0.0), rx=3)


def poster(s, x, y, w, h, color, motif):
    s.rect(x, y, w, h, WHITE, rx=4, stroke=dark(WHITE, 0.35))
    s.rect(x + 5, y + 5, w - 10, h - 10, s.lin(light(color, 0.2), color), rx=3, stroke=None)
    motif(x + w / 2, y + h / 2)


@sprite("roomBg0", RW, RH, 2)
def _room0(s):
    # a small cosy first room: peach wallpaper, a little window, a bed, an old desk
    wall = "#FFD9B8"
    s.rect(0, 0, RW, FLOOR_Y, s.lin(light(wall, 0.15), wall), stroke=None)
    for x in range(12, RW, 36):
        s.rect(x, 0, 12, FLOOR_Y, light(wall, 0.35), stroke=None, opacity=0.5)
    wood_floor(s, FLOOR_Y, "#C98A55")
    s.rect(0, FLOOR_Y - 10, RW, 12, "#F4EDE4", stroke=dark("#F4EDE4", 0.3))
    window(s, 38, 46, 92, 86)
    s.path("M26,34 L144,34 L144,40 L26,40 Z", "#B86B4B")
    s.path("M26,40 L54,40 C52,80 56,120 40,150 L26,150 Z", "#FF8FA3")
    s.path("M144,40 L116,40 C118,80 114,120 130,150 L144,150 Z", "#FF8FA3")
    # posters
    poster(s, 246, 50, 58, 74, VIOLET, lambda cx, cy: star(s, cx, cy, 18, GOLD, stroke=dark(GOLD, 0.4)))
    poster(s, 214, 140, 40, 36, CYAN, lambda cx, cy: s.path(heart_d(cx, cy + 2, 24), WHITE, stroke=None))
    # shelf with books
    s.rect(268, 150, 64, 6, "#B86B4B")
    for i, c in enumerate((RED, BLUE, GOLD, GREEN)):
        s.rect(272 + i * 11, 126 + (i % 2) * 4, 9, 24 - (i % 2) * 4, c, rx=1.5)
    # bed on the left
    s.rect(8, 220, 110, 64, "#B86B4B", rx=6)
    s.rect(4, 186, 14, 100, "#9A5638", rx=5)
    s.rect(16, 206, 106, 40, s.lin("#9DB4CC", "#7F98B3"), rx=10)
    s.rect(22, 196, 38, 22, WHITE, rx=9)
    s.path("M60,206 L122,206 L122,246 L60,246 Z", s.lin("#6FA8DC", "#4F86C0"), stroke=dark("#4F86C0"))
    for x in (74, 90, 106):
        s.line(x, 210, x, 244, light("#6FA8DC", 0.35), 3)
    s.rect(14, 282, 8, 12, "#7A4326", rx=2)
    s.rect(106, 282, 8, 12, "#7A4326", rx=2)
    # desk with an old laptop and a lamp on the right
    s.rect(252, 222, 100, 10, "#C98A55", rx=3)
    s.rect(258, 232, 8, 58, "#A8693F", rx=2)
    s.rect(338, 232, 8, 58, "#A8693F", rx=2)
    s.path("M280,220 L318,220 L322,190 L276,190 Z", "#5A5A70")
    s.rect(280, 194, 38, 22, "#8FD3FF", rx=2, stroke=None)
    s.rect(272, 218, 54, 5, "#4A4A5E", rx=2)
    s.stroke("M336,222 L336,184 L322,174", "#4A4A5E", 3)
    s.path("M312,170 L332,166 L330,182 L316,184 Z", GOLD)
    # rug and a plant
    s.ellipse(180, 340, 110, 30, "#FF9F43", stroke=dark("#FF9F43"))
    s.ellipse(180, 340, 86, 21, "#FFC46B", stroke=None)
    s.ellipse(180, 340, 62, 14, "#FF9F43", stroke=None, opacity=0.6)
    plant(s, 330, 300, 0.8)
    s.shine(70, 70, 16, 6, -30, 0.25)


def brick_wall(s, y0, y1, base, mortar):
    s.rect(0, y0, RW, y1 - y0, mortar, stroke=None)
    row = 0
    y = y0 + 2
    while y < y1:
        x = -20 if row % 2 else 0
        while x < RW:
            shade = mix(base, WHITE, ((x * 7 + row * 13) % 5) * 0.04)
            s.rect(x + 2, y, 36, 14, shade, rx=2, stroke=None)
            x += 40
        y += 17
        row += 1


@sprite("roomBg1", RW, RH, 2)
def _room1(s):
    # a bright loft: white bricks, a big factory window over the city, pendant lamps, a sofa
    brick_wall(s, 0, FLOOR_Y, "#F6F1EC", "#E6DDD4")
    s.rect(0, FLOOR_Y, RW, RH - FLOOR_Y, s.lin("#D8DCE4", "#BFC5D1"), stroke=None)
    for y in (312, 352):
        s.line(0, y, RW, y, "#B3B9C6", 1.5)
    for x in (90, 200, 300):
        s.line(x, FLOOR_Y, x - 20, RH, "#B3B9C6", 1.5)
    s.rect(0, FLOOR_Y - 6, RW, 8, "#8B94A6", stroke=None)
    # the big window with the city
    x0, y0, w, h = 30, 28, 190, 190
    s.rect(x0 - 6, y0 - 6, w + 12, h + 12, "#3A3A4E", rx=4)
    s.rect(x0, y0, w, h, s.lin(*(WINTER_SKY if WINTER else ("#7CC8FF", "#D8F1FF"))), stroke=None)
    if not WINTER:
        cloud(s, x0 + 60, y0 + 50, 0.7)
    for i, (bx, bw, bh) in enumerate(((0, 36, 80), (34, 28, 110), (60, 40, 70), (98, 30, 125), (126, 40, 90), (164, 26, 105))):
        s.rect(x0 + bx, y0 + h - bh, bw, bh, mix("#9FB6D9", "#7E95BE", (i % 3) / 2), stroke=None)
        for wy in range(int(y0 + h - bh + 10), int(y0 + h - 6), 14):
            for wx in range(int(x0 + bx + 6), int(x0 + bx + bw - 6), 10):
                s.rect(wx, wy, 5, 7, "#E6F2FF", stroke=None, opacity=0.8)
    if WINTER:
        snowfall(s, x0, y0, w, h, n=26)
    for i in range(1, 4):
        s.line(x0 + w * i / 4, y0, x0 + w * i / 4, y0 + h, "#3A3A4E", 5, cap="butt")
        s.line(x0, y0 + h * i / 4, x0 + w, y0 + h * i / 4, "#3A3A4E", 5, cap="butt")
    s.shine(x0 + 40, y0 + 30, 26, 8, -35, 0.25)
    # pendant lamps
    for x in (262, 318):
        s.line(x, 0, x, 54, "#3A3A4E", 2)
        s.path("M%s,54 L%s,54 L%s,76 L%s,76 Z" % (x - 8, x + 8, x + 20, x - 20), "#3A3A4E")
        s.ellipse(x, 78, 12, 4, "#FFE9A8", stroke=None)
        s.path("M%s,80 L%s,80 L%s,150 L%s,150 Z" % (x - 12, x + 12, x + 36, x - 36), "#FFF3C4", stroke=None, opacity=0.25)
    # a framed picture and the sofa
    s.rect(256, 116, 72, 54, "#3A3A4E", rx=3)
    s.rect(262, 122, 60, 42, s.lin(PINK, VIOLET), stroke=None)
    s.circle(280, 140, 9, GOLD, stroke=None)
    s.path("M262,164 L286,138 L304,154 L322,136 L322,164 Z", "#5F3FF0", stroke=None, opacity=0.7)
    s.rect(236, 214, 120, 44, s.lin("#8FA3B8", "#74889E"), rx=14)
    s.rect(228, 234, 136, 44, s.lin("#9DB4CC", "#8299B3"), rx=12)
    s.rect(248, 224, 36, 24, GOLD, rx=8)
    s.rect(300, 224, 36, 24, "#FF8FA3", rx=8)
    s.rect(236, 276, 8, 12, "#3A3A4E", rx=2)
    s.rect(348, 276, 8, 12, "#3A3A4E", rx=2)
    # a ring light on a stand, the blogger's first proper gear
    rx = 96
    s.line(rx, 296, rx, 206, "#3A3A4E", 3)
    s.line(rx, 296, rx - 14, 318, "#3A3A4E", 3)
    s.line(rx, 296, rx + 14, 318, "#3A3A4E", 3)
    s.circle(rx, 188, 22, None, stroke="#3A3A4E", sw=9)
    s.circle(rx, 188, 22, None, stroke="#FFFDF0", sw=5)
    plant(s, 28, 300, 1.0, "#F4EDE4")
    plant(s, 332, 330, 0.7, "#3A3A4E")
    s.ellipse(180, 350, 120, 28, "#F4F1FA", stroke=dark("#F4F1FA", 0.25))


@sprite("roomBg2", RW, RH, 2)
def _room2(s):
    # a luxury penthouse studio: glass wall over the night city, neon strip, marble, studio lights
    s.rect(0, 0, RW, FLOOR_Y, s.lin("#1F1A3A", "#3B2C6E"), stroke=None)
    # floor-to-ceiling windows
    x0, y0, w, h = 14, 24, 332, 236
    s.rect(x0, y0, w, h, s.lin("#201A4A", "#6A3FA0", stops=[(0, "#171338"), (0.6, "#4B2F8C"), (1, "#C85CA8")]), stroke=None)
    for sx, sy in ((40, 50), (90, 40), (150, 70), (210, 44), (300, 60), (260, 90), (120, 100), (330, 40)):
        star(s, sx, sy, 3, "#FFF6D5", inner=0.4, shine=False, stroke=None)
    s.circle(286, 76, 18, "#FFF6D5", stroke=None)
    for i, (bx, bw, bh) in enumerate(((0, 40, 90), (36, 30, 140), (62, 46, 110), (104, 28, 160), (130, 44, 100), (170, 34, 150),
                                      (200, 40, 120), (238, 30, 170), (264, 40, 96), (300, 32, 130))):
        col = mix("#2A2460", "#3A2F78", (i % 3) / 2)
        s.rect(x0 + bx, y0 + h - bh, bw, bh, col, stroke=None)
        for wy in range(int(y0 + h - bh + 10), int(y0 + h - 6), 13):
            for wx in range(int(x0 + bx + 5), int(x0 + bx + bw - 5), 9):
                if (wx * 3 + wy * 7) % 5 < 2:
                    s.rect(wx, wy, 4, 6, "#FFD98A", stroke=None, opacity=0.9)
    if WINTER:
        snowfall(s, x0, y0, w, h, n=36, night=True)
    for i in range(0, 5):
        s.line(x0 + w * i / 4, y0, x0 + w * i / 4, y0 + h, "#D8C9FF", 4, cap="butt", opacity=0.9)
    s.rect(x0, y0, w, h, None, stroke="#D8C9FF", sw=4)
    s.shine(90, 80, 50, 10, -35, 0.12)
    # neon strip along the ceiling
    s.rect(0, 6, RW, 8, s.lin(VIOLET, PINK, 0, 0, 1, 0), stroke=None)
    s.rect(0, 0, RW, 8, "#120E28", stroke=None)
    # marble floor
    s.rect(0, FLOOR_Y, RW, RH - FLOOR_Y, s.lin("#F4F1FA", "#D9D2EC"), stroke=None)
    for d in ("M0,300 C60,310 90,330 150,330 C210,330 240,360 300,370", "M120,290 C160,310 200,300 240,320 C280,340 330,330 360,350",
              "M0,360 C40,350 80,380 130,390"):
        s.stroke(d, "#C7BEE0", 1.5, 0.8)
    s.rect(0, FLOOR_Y - 4, RW, 6, GOLD, stroke=None)
    # white curved sofa with cushions
    s.path("M212,262 C212,232 230,224 250,224 L330,224 C350,224 356,236 356,262 Z", "#F4F1FA", stroke=dark("#F4F1FA", 0.3))
    s.rect(204, 252, 156, 36, s.lin("#FFFFFF", "#E6E0F4"), rx=16)
    s.rect(236, 236, 30, 22, PINK, rx=8)
    s.rect(306, 236, 30, 22, CYAN, rx=8)
    s.rect(272, 238, 26, 20, GOLD, rx=8)
    # a studio softbox and a gold floor lamp
    s.line(52, 300, 52, 170, "#2B2B3A", 3)
    s.line(52, 300, 34, 326, "#2B2B3A", 3)
    s.line(52, 300, 70, 326, "#2B2B3A", 3)
    s.path("M26,120 L78,120 L90,182 L14,182 Z", "#2B2B3A")
    s.path("M20,126 L84,126 L84,176 L20,176 Z", s.lin("#FFFFFF", "#FFF3C4"), stroke=None)
    s.path("M14,182 L90,182 L100,300 L4,300 Z", "#FFF6D5", stroke=None, opacity=0.12)
    s.line(150, 170, 150, 290, GOLD, 3)
    s.path("M134,150 L166,150 L160,172 L140,172 Z", GOLD)
    s.ellipse(150, 292, 14, 4, dark(GOLD, 0.2), stroke=None)
    # a low glass table by the sofa
    s.rect(216, 300, 60, 6, "#D8ECFF", rx=3, stroke="#9CB8D8")
    s.line(224, 306, 224, 322, GOLD, 3)
    s.line(268, 306, 268, 322, GOLD, 3)
    s.rect(236, 290, 16, 10, PINK, rx=2)
    plant(s, 330, 322, 0.75, GOLD)
    s.ellipse(180, 356, 120, 26, "#B84DDB", stroke=dark("#B84DDB"), opacity=0.9)
    s.ellipse(180, 356, 100, 19, "#D98AF0", stroke=None, opacity=0.6)


# ---------------------------------------------------------------------------------------
# seasonal backgrounds (360 x 640)

BW, BH = 360, 640


def skyline(s, base, color, windows, seed, heights=(120, 200), lit=None, light_color="#FFF2C4"):
    x = -10
    i = seed
    while x < BW + 10:
        w = 34 + (i * 17) % 30
        h = heights[0] + (i * 53) % (heights[1] - heights[0])
        s.rect(x, base - h, w, h + 2, color, stroke=None)
        if i % 4 == 0:
            s.rect(x + w / 2 - 2, base - h - 14, 4, 14, color, stroke=None)
        if windows:
            for wy in range(int(base - h + 12), int(base - 10), 16):
                for wx in range(int(x + 7), int(x + w - 8), 11):
                    on = lit is None or (wx * 7 + wy * 3 + i) % 4 == 0
                    s.rect(wx, wy, 6, 8, light_color if on else windows, stroke=None, opacity=0.9)
        x += w + 4
        i += 1


def tree(s, cx, base, k, color="#4FBF6A"):
    s.rect(cx - 5 * k, base - 34 * k, 10 * k, 36 * k, "#8B5A3C", rx=3 * k)
    s.circle(cx, base - 56 * k, 28 * k, color)
    s.circle(cx - 18 * k, base - 40 * k, 18 * k, color)
    s.circle(cx + 18 * k, base - 42 * k, 18 * k, dark(color, 0.08))
    s.shine(cx - 10 * k, base - 70 * k, 9 * k, 5 * k, -30, 0.3)


def pine(s, cx, base, k, snow=True):
    s.rect(cx - 5 * k, base - 16 * k, 10 * k, 18 * k, "#6B4026", rx=2 * k)
    for w, y in ((40, 14), (32, 40), (24, 64)):
        pts = [(cx, base - (y + 40) * k), (cx + w * k, base - y * k), (cx - w * k, base - y * k)]
        s.path(rounded_poly_d(pts, 4 * k), "#2E7D5B", stroke=dark("#2E7D5B", 0.4))
        if snow:
            s.path("M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
                f(cx), f(base - (y + 40) * k), f(cx + w * 0.45 * k), f(base - (y + 22) * k), f(cx + 6 * k), f(base - (y + 18) * k),
                f(cx), f(base - (y + 22) * k), f(cx - 6 * k), f(base - (y + 18) * k), f(cx - w * 0.45 * k), f(base - (y + 22) * k)),
                WHITE, stroke=None)


@sprite("SummerTheme", BW, BH, 2)
def _summer(s):
    s.rect(0, 0, BW, BH, s.lin("#4FB6F5", "#CFEFFF", stops=[(0, "#4FB6F5"), (0.6, "#A8DEFF"), (1, "#E6F7FF")]), stroke=None)
    s.circle(282, 96, 70, GOLD, stroke=None, opacity=0.18)
    s.circle(282, 96, 48, GOLD, stroke=None, opacity=0.3)
    s.circle(282, 96, 34, s.lin("#FFE27A", "#FFC83D"), stroke=dark(GOLD, 0.25))
    cloud(s, 90, 130, 1.1)
    cloud(s, 250, 210, 0.8, opacity=0.9)
    cloud(s, 60, 300, 0.6, opacity=0.8)
    skyline(s, 470, "#B8D8F2", None, 3, (120, 230))
    skyline(s, 500, "#8FB8E0", "#A8CCEE", 7, (80, 180), lit=None, light_color="#D8ECFF")
    s.rect(0, 496, BW, BH - 496, s.lin("#7BD88A", "#4FBF6A"), stroke=None)
    s.path("M0,520 C80,500 160,530 240,512 C300,500 340,508 360,512 L360,640 L0,640 Z", "#5CC873", stroke=None)
    s.rect(0, 578, BW, 62, "#E6D8C0", stroke=None)
    s.rect(0, 574, BW, 6, "#CDBB9C", stroke=None)
    for x in (34, 118, 250, 330):
        tree(s, x, 560, 0.9 + (x % 3) * 0.1)
    for x, c in ((70, PINK), (90, GOLD), (180, RED), (200, PINK), (292, GOLD), (308, WHITE)):
        s.circle(x, 560, 4, c, stroke=dark(c))


@sprite("WinterTheme", BW, BH, 2)
def _winter(s):
    s.rect(0, 0, BW, BH, s.lin("#1E2A5E", "#F2A8C8", stops=[(0, "#1A1F4E"), (0.45, "#3B3C8C"), (0.75, "#8A6BC8"), (1, "#F2A8C8")]), stroke=None)
    for x, y, r in ((30, 40, 2), (80, 90, 1.5), (140, 30, 2), (200, 70, 1.5), (320, 140, 2), (250, 30, 1.5), (110, 160, 1.5), (40, 200, 2), (340, 60, 1.5)):
        s.circle(x, y, r, WHITE, stroke=None, opacity=0.9)
    s.circle(270, 110, 44, "#FFF6D5", stroke=None, opacity=0.15)
    s.circle(270, 110, 30, "#FFF6D5", stroke=dark("#FFF6D5", 0.2))
    s.circle(258, 100, 5, "#EDE2B8", stroke=None)
    s.circle(280, 122, 4, "#EDE2B8", stroke=None)
    skyline(s, 480, "#4A3F86", "#5A4F96", 5, (140, 240), lit=True, light_color="#FFD98A")
    skyline(s, 520, "#2E2A5E", "#3A3570", 2, (90, 180), lit=True, light_color="#FFC46B")
    # snow on the ground and along the roofs of the near row
    s.path("M0,508 C60,496 120,512 180,502 C240,492 300,506 360,498 L360,640 L0,640 Z", "#F4F8FF", stroke=None)
    s.path("M0,560 C90,548 170,572 260,556 C300,550 340,556 360,558 L360,640 L0,640 Z", "#E6EEFA", stroke=None)
    for x, k in ((40, 1.0), (112, 0.8), (250, 1.1), (326, 0.85)):
        pine(s, x, 560 + (x % 7), k)
    # a snowman
    s.circle(186, 560, 22, WHITE, stroke="#B8C6E0")
    s.circle(186, 526, 15, WHITE, stroke="#B8C6E0")
    s.circle(181, 523, 1.8, INK, stroke=None)
    s.circle(191, 523, 1.8, INK, stroke=None)
    s.path("M186,528 L198,531 L186,532 Z", ORANGE, stroke=None)
    s.path("M172,540 C180,546 192,546 200,540 L202,546 C192,552 180,552 170,546 Z", RED, stroke=dark(RED))
    for y in (552, 562):
        s.circle(186, y, 2, INK, stroke=None)


@sprite("snowflake")
def _snowflake(s):
    c = "#E6F4FF"
    line = "#9CC8EE"
    for i in range(6):
        a = math.radians(i * 60 - 90)
        x1, y1 = 64 + 50 * math.cos(a), 64 + 50 * math.sin(a)
        s.line(64, 64, x1, y1, line, 14)
    for i in range(6):
        a = math.radians(i * 60 - 90)
        for t, ln in ((0.55, 16), (0.8, 10)):
            px, py = 64 + 50 * t * math.cos(a), 64 + 50 * t * math.sin(a)
            for d in (-1, 1):
                b = a + d * math.radians(50)
                s.line(px, py, px + ln * math.cos(b), py + ln * math.sin(b), line, 10)
    for i in range(6):
        a = math.radians(i * 60 - 90)
        s.line(64, 64, 64 + 50 * math.cos(a), 64 + 50 * math.sin(a), c, 7)
        for t, ln in ((0.55, 16), (0.8, 10)):
            px, py = 64 + 50 * t * math.cos(a), 64 + 50 * t * math.sin(a)
            for d in (-1, 1):
                b = a + d * math.radians(50)
                s.line(px, py, px + ln * math.cos(b), py + ln * math.sin(b), c, 4)
    s.circle(64, 64, 11, WHITE, stroke=line, sw=3)


# ---------------------------------------------------------------------------------------
# flags, pet, gift, pointing hand, production, level-up, game over


def flag_frame():
    return rrect_pts(8, 26, 112, 76, 9, 6)


def flag_finish(s, frame, line):
    s.path(pts_d(frame), None, stroke=line)
    s.shine(30, 40, 12, 5, -20, 0.35)


@sprite("flagEn")
def _flag_en(s):
    frame = flag_frame()
    blue, red, line = "#2A4FA8", "#E8364A", "#1E2F6A"
    s.shadow(64, 112, 50, 5)
    s.poly(frame, blue, stroke=None)
    x0, y0, x1, y1 = 8, 26, 120, 102

    def band(ax, ay, bx, by, half):
        dx, dy = bx - ax, by - ay
        ln = math.hypot(dx, dy)
        nx, ny = -dy / ln * half, dx / ln * half
        ex, ey = dx / ln * 20, dy / ln * 20
        return [(ax - ex + nx, ay - ey + ny), (bx + ex + nx, by + ey + ny), (bx + ex - nx, by + ey - ny), (ax - ex - nx, ay - ey - ny)]
    for a, b in (((x0, y0), (x1, y1)), ((x1, y0), (x0, y1))):
        s.poly(clip_poly(band(a[0], a[1], b[0], b[1], 9), frame), WHITE, stroke=None)
    # the thin red diagonals sit off-centre, as on the real flag
    for a, b, off in (((x0, y0), (x1, y1), 3), ((x1, y0), (x0, y1), -3)):
        bd = band(a[0], a[1], b[0], b[1], 3)
        bd = [(x + off * 0.6, y - off) for x, y in bd]
        s.poly(clip_poly(bd, frame), red, stroke=None)
    s.poly(clip_poly([(52, 0), (76, 0), (76, 128), (52, 128)], frame), WHITE, stroke=None)
    s.poly(clip_poly([(0, 52), (128, 52), (128, 76), (0, 76)], frame), WHITE, stroke=None)
    s.poly(clip_poly([(57, 0), (71, 0), (71, 128), (57, 128)], frame), red, stroke=None)
    s.poly(clip_poly([(0, 57), (128, 57), (128, 71), (0, 71)], frame), red, stroke=None)
    flag_finish(s, frame, line)


@sprite("flagRu")
def _flag_ru(s):
    frame = flag_frame()
    s.shadow(64, 112, 50, 5)
    for i, c in enumerate((WHITE, "#2A5FD8", "#E8364A")):
        y = 26 + i * 76 / 3
        s.poly(clip_poly([(0, y), (128, y), (128, y + 76 / 3 + 0.5), (0, y + 76 / 3 + 0.5)], frame), c, stroke=None)
    flag_finish(s, frame, "#3A3A5E")


@sprite("cat")
def _cat(s):
    fur, line = "#FFB36B", dark("#FFB36B", 0.45)
    s.shadow(64, 120, 40, 6)
    s.tube("M88,112 C112,112 118,92 108,80", fur, 10, line)
    s.path("M36,118 C30,92 40,66 64,66 C88,66 98,92 92,118 Z", s.lin(light(fur, 0.1), fur), stroke=line)
    s.path("M50,118 C48,100 54,88 64,88 C74,88 80,100 78,118 Z", "#FFF1E0", stroke=None)
    for x in (50, 78):
        s.ellipse(x, 117, 9, 5, "#FFF1E0", stroke=line)
    # head
    s.path("M30,30 L40,8 L54,24 Z", fur, stroke=line)
    s.path("M98,30 L88,8 L74,24 Z", fur, stroke=line)
    s.path("M36,26 L41,15 L48,24 Z", "#FF9FB0", stroke=None)
    s.path("M92,26 L87,15 L80,24 Z", "#FF9FB0", stroke=None)
    s.ellipse(64, 44, 36, 30, s.lin(light(fur, 0.15), fur), stroke=line)
    for d in ("M58,16 L60,26", "M64,15 L64,26", "M70,16 L68,26"):
        s.stroke(d, dark(fur, 0.25), 3)
    for x in (50, 78):
        s.ellipse(x, 44, 6, 7.5, INK, stroke=None)
        s.circle(x + 2, 41, 2.2, WHITE, stroke=None)
    s.path("M60,52 L68,52 L64,57 Z", "#FF7A90", stroke=None)
    s.stroke("M64,57 Q60,62 56,59 M64,57 Q68,62 72,59", INK, 2)
    for y, dy in ((54, -2), (59, 2)):
        s.line(38, y, 22, y + dy, dark(fur, 0.3), 1.6)
        s.line(90, y, 106, y + dy, dark(fur, 0.3), 1.6)
    s.ellipse(40, 52, 5, 3, "#FF8FA3", stroke=None, opacity=0.5)
    s.ellipse(88, 52, 5, 3, "#FF8FA3", stroke=None, opacity=0.5)
    for y in (78, 90):
        s.stroke("M38,%s Q44,%s 46,%s" % (y, y - 2, y + 4), dark(fur, 0.2), 3)
        s.stroke("M90,%s Q84,%s 82,%s" % (y, y - 2, y + 4), dark(fur, 0.2), 3)
    s.shine(46, 28, 9, 4, -25, 0.4)


@sprite("gift")
def _gift(s):
    box, rib = PINK, GOLD
    s.shadow(64, 120, 46, 6)
    s.rect(18, 58, 92, 60, s.lin(light(box, 0.1), dark(box, 0.08)), rx=8)
    s.rect(12, 44, 104, 22, s.lin(light(box, 0.2), box), rx=7)
    s.rect(56, 44, 16, 74, s.lin(light(rib, 0.2), rib), rx=3)
    s.rect(18, 66, 92, 6, dark(box, 0.2), stroke=None, opacity=0.5)
    s.path("M64,44 C44,22 26,30 34,42 C38,48 52,46 64,44 Z", rib)
    s.path("M64,44 C84,22 102,30 94,42 C90,48 76,46 64,44 Z", rib)
    s.circle(64, 42, 7, light(rib, 0.1))
    s.shine(28, 50, 8, 3, -10, 0.5)
    star(s, 106, 22, 8, WHITE, shine=False, stroke=dark(GOLD, 0.3))


@sprite("hand")
def _hand(s):
    # a hand pointing down, seen from the back: the sleeve above, the index finger below
    skin, line = SKIN, dark(SKIN, 0.45)
    s.shadow(52, 124, 14, 3, 0.12)
    s.rect(34, 0, 60, 20, s.lin(light(VIOLET, 0.2), VIOLET), rx=6)
    s.rect(32, 16, 64, 10, WHITE, rx=4, stroke=dark(WHITE, 0.35))
    s.tube("M52,64 L52,112", skin, 18, line)
    s.rect(46, 100, 12, 12, light(SKIN, 0.45), rx=5, stroke=dark(SKIN, 0.25), sw=1.5)
    s.rect(34, 24, 60, 50, s.lin(light(skin, 0.12), skin), rx=18, stroke=line)
    for x, y in ((67, 74), (79, 72), (90, 66)):
        s.ellipse(x, y, 7, 9, skin, stroke=line)
    s.ellipse(35, 50, 7, 15, skin, stroke=line, extra='transform="rotate(12 35 50)"')
    s.rect(44, 58, 16, 12, skin, rx=4, stroke=None)
    s.shine(50, 36, 9, 4, -15, 0.5)


@sprite("videoReel")
def _reel(s):
    c = VIOLET
    s.shadow(64, 120, 44, 5)
    s.path("M40,112 L120,104 L120,90 L40,98 Z", INK, stroke=dark(INK, 0.3))
    for x in range(60, 118, 10):
        y = 98.5 - (x - 40) * 0.1
        s.rect(x, y, 5, 5, WHITE, rx=1, stroke=None)
    s.circle(56, 60, 48, s.lin(light(c, 0.25), c))
    for i in range(5):
        a = math.radians(-90 + 72 * i)
        s.circle(56 + 27 * math.cos(a), 60 + 27 * math.sin(a), 11, light(c, 0.75), stroke=dark(c))
    s.circle(56, 60, 8, GOLD, stroke=dark(GOLD, 0.4))
    s.shine(34, 30, 10, 5, -35, 0.45)


@sprite("levelUpStar")
def _level_up(s):
    for i in range(12):
        a = math.radians(i * 30)
        s.line(64 + 44 * math.cos(a), 64 + 44 * math.sin(a), 64 + 60 * math.cos(a), 64 + 60 * math.sin(a), GOLD, 5, opacity=0.8)
    star(s, 64, 66, 50, s.lin("#FFE27A", "#FFAF1F"), stroke=dark(GOLD, 0.45))
    s.path(rounded_poly_d([(64, 40), (84, 62), (72, 62), (72, 86), (56, 86), (56, 62), (44, 62)], 3), WHITE, stroke=dark(GOLD, 0.45))


@sprite("gameOverArt")
def _game_over(s):
    c = "#8A94A6"
    s.shadow(64, 116, 50, 6)
    s.rect(44, 26, 28, 14, dark(c, 0.15), rx=5)
    s.rect(10, 34, 108, 74, s.lin(light(c, 0.25), c), rx=14)
    s.circle(64, 72, 28, "#D8DCE4", stroke=dark(c))
    s.circle(64, 72, 19, s.rad("#6B6B80", "#3A3A4E"), stroke=dark(INK, 0.2))
    s.stroke("M52,56 L62,70 L56,78 L68,92", WHITE, 3)
    s.stroke("M62,70 L76,64", WHITE, 2.5)
    # a plaster across the corner and a sad little face
    s.begin("rotate(-35 98 46)")
    s.rect(82, 40, 34, 12, "#FFD2B0", rx=5, stroke=dark("#FFD2B0", 0.35), sw=2)
    s.rect(94, 40, 10, 12, "#F2BC98", stroke=None)
    s.end()
    s.circle(24, 50, 2.5, INK, stroke=None)
    s.circle(38, 50, 2.5, INK, stroke=None)
    s.stroke("M25,60 Q31,55 37,60", INK, 2.5)
    s.path("M40,52 Q43,58 40,60 Q37,58 40,52 Z", SKY, stroke=dark(SKY), sw=1.5)


# ---------------------------------------------------------------------------------------
# the wordmark, the app icon and the house advertisement


def wordmark(s, k=1.0, dx=0.0, dy=0.0, outline="#3A2A8C"):
    """'Zentaro' written with strokes, drawn in a 300 x 128 box, scaled by k."""
    letters = [
        "M14,34 L54,34 L16,90 L58,90",                                   # Z
        "M72,70 L100,70 C100,56 92,50 86,50 C76,50 70,58 70,70 C70,82 78,90 86,90 C92,90 96,88 99,84",  # e
        "M114,90 L114,52 M114,68 C114,56 120,50 128,50 C136,50 140,56 140,66 L140,90",  # n
        "M160,32 L160,80 C160,87 164,90 172,90 M150,52 L172,52",         # t
        "M214,52 L214,90 M214,70 C214,58 206,50 198,50 C188,50 182,60 182,70 C182,80 188,90 198,90 C206,90 214,82 214,70",  # a
        "M232,90 L232,52 M232,70 C232,58 240,50 252,50",                 # r
    ]
    s.begin("translate(%s %s) scale(%s)" % (f(dx), f(dy), f(k)))
    paint = s.lin(VIOLET, PINK, user=(10, 0, 300, 0))
    for d in letters:
        s.stroke(d, outline, 12 + 7)
    for d in letters:
        s.stroke(d, str(paint), 12)
    # the last letter is a gold play button
    s.circle(274, 70, 22, outline, stroke=None)
    s.circle(274, 70, 18.5, s.lin("#FFE27A", "#FFAF1F"), stroke=None)
    s.path(rounded_poly_d([(268, 60), (268, 80), (284, 70)], 2), WHITE, stroke=None)
    s.shine(24, 38, 6, 3, -20, 0.6)
    star(s, 174, 24, 9, GOLD, shine=False, stroke=outline, round_=1)
    s.end()


@sprite("logo", 256, 128, 3)
def _logo(s):
    wordmark(s, 256 / 304.0, 2, 8)


@sprite("appIcon", 256, 256, 6)
def _app_icon(s):
    s.rect(8, 8, 240, 240, s.lin(VIOLET, PINK, 0, 0, 1, 1), rx=56, stroke=dark(VIOLET, 0.3))
    s.shine(70, 40, 44, 14, -20, 0.25)
    line = dark(VIOLET, 0.45)
    s.rect(46, 82, 124, 96, WHITE, rx=24, stroke=line)
    s.path(rounded_poly_d([(168, 112), (214, 88), (214, 172), (168, 148)], 8), WHITE, stroke=line)
    s.path(rounded_poly_d([(92, 106), (92, 154), (134, 130)], 6), PINK, stroke=dark(PINK, 0.4))
    star(s, 196, 56, 22, GOLD, stroke=dark(GOLD, 0.45))
    s.path(heart_d(62, 206, 34), "#FFE27A", stroke=dark(GOLD, 0.45), sw=4)


def house(s, cx, base, k):
    wall, roof = "#FFF3DC", "#FF5A5F"
    s.rect(cx + 34 * k, base - 150 * k, 18 * k, 40 * k, "#B86B4B")
    for i, (x, y, r) in enumerate(((cx + 46 * k, base - 166 * k, 9 * k), (cx + 56 * k, base - 184 * k, 12 * k), (cx + 70 * k, base - 204 * k, 15 * k))):
        s.circle(x, y, r, WHITE, stroke=None, opacity=0.8 - i * 0.15)
    s.rect(cx - 70 * k, base - 100 * k, 140 * k, 100 * k, s.lin(light(wall, 0.3), wall), rx=4 * k)
    s.path(rounded_poly_d([(cx - 86 * k, base - 96 * k), (cx, base - 168 * k), (cx + 86 * k, base - 96 * k)], 8 * k), s.lin(light(roof, 0.15), dark(roof, 0.05)))
    s.circle(cx, base - 122 * k, 13 * k, SKY, stroke=dark(roof))
    s.rect(cx - 16 * k, base - 56 * k, 32 * k, 56 * k, "#A8693F", rx=6 * k)
    s.circle(cx + 8 * k, base - 26 * k, 2.5 * k, GOLD, stroke=None)
    for x in (cx - 52 * k, cx + 24 * k):
        s.rect(x, base - 80 * k, 28 * k, 28 * k, s.lin("#FFE9A8", "#FFC46B"), rx=3 * k, stroke="#B86B4B")
        s.line(x + 14 * k, base - 80 * k, x + 14 * k, base - 52 * k, "#B86B4B", 2 * k)
        s.line(x, base - 66 * k, x + 28 * k, base - 66 * k, "#B86B4B", 2 * k)
        s.rect(x - 3 * k, base - 50 * k, 34 * k, 8 * k, "#6CCB5F", rx=3 * k)
        for j in range(4):
            s.circle(x + (3 + j * 8) * k, base - 50 * k, 3 * k, (PINK, GOLD, RED, WHITE)[j], stroke=None)
    s.shine(cx - 50 * k, base - 118 * k, 16 * k, 5 * k, -38, 0.35)


@sprite("adHouse", BW, BH, 2)
def _ad_house(s):
    s.rect(0, 0, BW, BH, s.lin("#6FC3FF", "#E6F7FF"), stroke=None)
    s.circle(60, 60, 28, GOLD, stroke=dark(GOLD, 0.25))
    cloud(s, 260, 66, 0.9)
    cloud(s, 80, 240, 0.7, opacity=0.9)
    # a banner of stars and coins where the title would be
    s.rect(40, 120, 280, 70, s.lin(VIOLET, PINK, 0, 0, 1, 0), rx=35, stroke=dark(VIOLET, 0.35))
    for i in range(5):
        star(s, 100 + i * 40, 155, 15 if i == 2 else 11, GOLD, stroke=dark(GOLD, 0.45))
    s.shine(90, 134, 30, 6, -5, 0.3)
    # the hill, the house, a fence and trees
    s.path("M0,470 C90,430 270,430 360,470 L360,640 L0,640 Z", s.lin("#7BD88A", "#4FBF6A"), stroke=None)
    house(s, 180, 480, 1.45)
    for x in range(10, 110, 16):
        s.rect(x, 446, 8, 34, WHITE, rx=3)
    for x in range(254, 354, 16):
        s.rect(x, 446, 8, 34, WHITE, rx=3)
    s.rect(6, 456, 104, 6, WHITE, rx=3)
    s.rect(250, 456, 104, 6, WHITE, rx=3)
    tree(s, 40, 446, 0.9)
    tree(s, 322, 446, 1.0)
    for x, y in ((40, 300), (318, 262), (330, 360), (30, 380)):
        coin(s, x, y, 14, GOLD, symbol=False)
    # the play button and a hand pointing at it
    s.rect(80, 540, 200, 64, "#1E1830", rx=32, stroke=None, opacity=0.15)
    s.rect(80, 534, 200, 64, s.lin("#5FE08E", GREEN), rx=32, stroke=dark(GREEN, 0.45))
    s.path(rounded_poly_d([(166, 550), (166, 582), (194, 566)], 4), WHITE, stroke=None)
    s.shine(120, 546, 26, 6, -5, 0.35)
    s.rect(4, 4, BW - 8, BH - 8, None, rx=24, stroke=WHITE, sw=8)


# ---------------------------------------------------------------------------------------
# equipment


@sprite("equipIcon1")
def _equip_mic(s):
    # a studio microphone on a little desk stand
    body, line = "#4A4A5E", dark("#4A4A5E", 0.35)
    s.shadow(64, 120, 36, 5)
    s.rect(40, 108, 48, 10, body, rx=5)
    s.line(64, 108, 64, 86, body, 6)
    s.stroke("M40,56 L40,68 C40,92 88,92 88,68 L88,56", line, 6 + 2 * s.ow)
    s.stroke("M40,56 L40,68 C40,92 88,92 88,68 L88,56", SILVER, 6)
    s.rect(44, 8, 40, 72, s.lin(light(SILVER, 0.3), SILVER, 0, 0, 1, 0), rx=20, stroke=dark(SILVER, 0.45))
    for y in range(18, 48, 8):
        s.line(50, y, 78, y, dark(SILVER, 0.3), 2)
    s.rect(44, 48, 40, 10, GOLD, stroke=dark(GOLD, 0.45), sw=2.5)
    s.shine(54, 26, 4, 10, 0, 0.6)


@sprite("equipIcon2")
def _equip_pop(s):
    # a pop filter: a round mesh on a gooseneck clamp
    frame, line = "#3A3A4E", dark("#3A3A4E", 0.3)
    s.shadow(64, 120, 40, 5)
    s.stroke("M98,116 L98,96 C98,80 84,82 84,70", frame, 5)
    s.rect(90, 110, 18, 10, frame, rx=3)
    s.circle(56, 56, 42, frame, stroke=line)
    mesh = circle_pts(56, 56, 36, 40)
    s.poly(mesh, "#5E6A88", stroke=None, opacity=0.9)
    lines = []
    for i in range(-40, 41, 8):
        lines.append([(56 + i - 1, 0), (56 + i + 1, 0), (56 + i + 1, 128), (56 + i - 1, 128)])
        lines.append([(0, 56 + i - 1), (128, 56 + i - 1), (128, 56 + i + 1), (0, 56 + i + 1)])
    s.clipped(lines, mesh, "#9AA6C4", opacity=0.8)
    s.circle(56, 56, 36, None, stroke=light(frame, 0.3), sw=3)
    s.shine(40, 36, 10, 5, -35, 0.4)


@sprite("equipIcon3")
def _equip_camera(s):
    s.shadow(64, 116, 48, 6)
    camera_body(s, 64, 62, 1.25, "#4A4A5E", lens="#2B2B3A")
    s.circle(64, 69.5, 30, None, stroke=SILVER, sw=3)
    s.rect(14, 40, 14, 8, RED, rx=3, sw=2)


@sprite("equipIcon4")
def _equip_tripod(s):
    metal, line = "#5A5A70", dark("#5A5A70", 0.35)
    s.shadow(64, 120, 48, 5)
    for d in ("M64,46 L22,118", "M64,46 L106,118", "M64,46 L64,120"):
        s.tube(d, metal, 6, line)
    s.tube("M44,84 L84,84", metal, 4, line)
    s.rect(40, 18, 48, 28, s.lin("#7A7A90", metal), rx=6)
    s.rect(58, 40, 12, 12, dark(metal, 0.15), rx=2)
    s.tube("M88,30 L112,20", GOLD, 4, dark(GOLD, 0.45))
    s.shine(50, 24, 8, 3, -10, 0.4)


@sprite("equipIcon5")
def _equip_light(s):
    # a studio softbox on a stand
    s.shadow(64, 120, 40, 5)
    s.line(64, 66, 64, 112, "#3A3A4E", 5)
    s.line(64, 112, 40, 122, "#3A3A4E", 5)
    s.line(64, 112, 88, 122, "#3A3A4E", 5)
    s.path(rounded_poly_d([(20, 12), (108, 12), (96, 70), (32, 70)], 5), "#3A3A4E", stroke=dark("#3A3A4E", 0.3))
    s.path(rounded_poly_d([(28, 18), (100, 18), (90, 64), (38, 64)], 4), s.lin("#FFFFFF", "#FFF3C4"), stroke=None)
    for x in (8, 120):
        s.line(x, 36, x + (8 if x < 64 else -8), 40, GOLD, 4)
    s.line(64, 2, 64, 8, GOLD, 4)
    s.shine(44, 28, 12, 4, -10, 0.6)


# ---------------------------------------------------------------------------------------
# jobs


@sprite("jobIcon1")
def _job_parents(s):
    # asking the parents: mum and dad, a heart above and a coin between them
    s.shadow(64, 120, 46, 5)

    def face(cx, cy, k):
        s.circle(cx - 5 * k, cy, 1.8 * k, INK, stroke=None)
        s.circle(cx + 5 * k, cy, 1.8 * k, INK, stroke=None)
        s.stroke("M%s,%s Q%s,%s %s,%s" % (f(cx - 4 * k), f(cy + 5 * k), f(cx), f(cy + 8 * k), f(cx + 4 * k), f(cy + 5 * k)), INK, 1.6 * k)
    person(s, 38, 72, 1.05, s.lin(light("#FF8FB8", 0.2), "#FF8FB8"))
    s.circle(38, 57, 14.5, SKIN, stroke=dark(SKIN, 0.4))
    s.path("M23,60 C18,36 58,34 53,60 C52,50 44,44 38,46 C32,44 24,50 23,60 Z", HAIR, stroke=dark(HAIR, 0.35))
    face(38, 59, 1.0)
    person(s, 88, 70, 1.2, s.lin(light(BLUE, 0.2), BLUE))
    s.circle(88, 53, 16.5, SKIN, stroke=dark(SKIN, 0.4))
    s.path("M72,50 C72,34 104,34 104,50 C98,42 78,42 72,50 Z", "#3A3A4E", stroke=None)
    face(88, 55, 1.1)
    coin(s, 63, 100, 15, GOLD, symbol=False)
    heart(s, 63, 24, 26, HYPE)


@sprite("jobIcon2")
def _job_flyers(s):
    s.shadow(64, 120, 46, 5)
    for ang, col in ((-16, GOLD), (-4, CYAN), (10, PINK)):
        s.begin("rotate(%s 64 70)" % ang)
        s.rect(34, 20, 60, 86, WHITE, rx=5, stroke=dark(WHITE, 0.35))
        s.rect(40, 26, 48, 34, col, rx=3, stroke=None)
        star(s, 64, 43, 11, WHITE, shine=False, stroke=None)
        for y in (68, 78, 88):
            s.line(42, y, 86 - (y % 20), y, GREY, 4)
        s.end()


@sprite("jobIcon3")
def _job_newspaper(s):
    paper, line = "#F4F1EA", dark("#F4F1EA", 0.4)
    s.shadow(64, 120, 48, 5)
    s.rect(20, 18, 88, 96, paper, rx=6, stroke=line)
    s.rect(28, 26, 72, 12, INK, rx=3, stroke=None)
    s.rect(28, 46, 34, 30, SKY, rx=3, stroke=dark(SKY))
    s.circle(38, 56, 5, GOLD, stroke=None)
    s.path("M30,74 L44,60 L60,74 Z", GREEN, stroke=None)
    for y in (48, 56, 64, 72):
        s.line(68, y, 98, y, GREY, 3)
    for y in (84, 92, 100):
        s.line(30, y, 98, y, GREY, 3)
    s.shine(40, 24, 10, 3, -5, 0.4)


@sprite("jobIcon4")
def _job_guitar(s):
    wood, line = "#E8913A", dark("#E8913A", 0.4)
    s.shadow(64, 120, 40, 5)
    s.begin("rotate(35 64 64)")
    s.rect(58, 2, 12, 60, "#7A4326", rx=3)
    s.rect(55, 0, 18, 14, "#5A3018", rx=4)
    s.circle(64, 80, 26, s.lin(light(wood, 0.2), wood), stroke=line)
    s.circle(64, 56, 20, s.lin(light(wood, 0.2), wood), stroke=line)
    s.circle(64, 72, 8, "#5A3018", stroke=None)
    s.rect(54, 92, 20, 5, "#5A3018", rx=2, stroke=None)
    for x in (61, 64, 67):
        s.line(x, 8, x, 94, "#FFF3DC", 1)
    s.shine(52, 48, 6, 3, -40, 0.4)
    s.end()
    glyph_note(s, 28, 30, 0.4, PINK, dark(PINK, 0.45))


@sprite("jobIcon5")
def _job_hotdog(s):
    s.shadow(64, 118, 50, 5)
    s.begin("rotate(-15 64 68)")
    s.path("M16,70 C16,98 112,98 112,70 Z", s.lin("#FFC46B", "#E8913A"))
    s.rect(10, 56, 108, 20, s.lin("#E8564A", "#C83A32"), rx=10)
    s.stroke("M22,62 Q30,56 38,62 Q46,68 54,62 Q62,56 70,62 Q78,68 86,62 Q94,56 102,62", GOLD, 4)
    s.path("M16,70 C14,52 26,48 36,54 L92,54 C102,48 114,52 112,70 C112,74 100,66 64,66 C28,66 16,74 16,70 Z", s.lin("#FFD08A", "#F2A650"))
    s.shine(36, 58, 10, 2.5, -5, 0.5)
    s.end()


@sprite("jobIcon6")
def _job_pizza(s):
    # pizza delivery: a box with a slice on the lid
    box, line = "#E0B07A", dark("#E0B07A", 0.4)
    s.shadow(64, 120, 52, 5)
    s.rect(12, 70, 104, 40, s.lin(light(box, 0.15), box), rx=6)
    s.path("M12,70 L32,44 L116,44 L116,70 Z", light(box, 0.25), stroke=line)
    s.path("M40,66 L88,50 L84,86 Z", "#FFD23D", stroke=dark("#FFD23D"))
    s.path("M40,66 L88,50 L90,44 L36,62 Z", "#E8913A", stroke=None)
    for x, y in ((66, 62), (76, 70), (80, 58)):
        s.circle(x, y, 4, "#E8364A", stroke=None)
    s.rect(20, 88, 40, 6, RED, rx=3, stroke=None)


@sprite("jobIcon7")
def _job_waiter(s):
    # a waiter's cloche on a tray, with the bow tie of the uniform
    metal = SILVER
    s.shadow(64, 120, 48, 5)
    s.ellipse(64, 82, 56, 10, s.lin(light(metal, 0.2), metal))
    s.path("M20,78 C20,40 108,40 108,78 Z", s.lin(light(metal, 0.35), metal, 0, 0, 1, 0), stroke=dark(metal, 0.45))
    s.circle(64, 38, 7, GOLD, stroke=dark(GOLD, 0.45))
    s.shine(42, 58, 6, 12, 30, 0.5)
    s.path("M64,106 L44,96 L44,116 Z", INK, stroke=dark(INK, 0.3))
    s.path("M64,106 L84,96 L84,116 Z", INK, stroke=dark(INK, 0.3))
    s.circle(64, 106, 5, "#4A4A5E", stroke=dark(INK, 0.3))
    star(s, 108, 30, 7, WHITE, shine=False, stroke=dark(metal, 0.4))


@sprite("jobIcon8")
def _job_cocktail(s):
    s.shadow(64, 120, 30, 5)
    s.line(64, 70, 64, 110, "#B8E4F7", 6)
    s.ellipse(64, 112, 22, 5, "#B8E4F7", stroke=dark("#B8E4F7"))
    s.path("M18,30 L110,30 L64,76 Z", s.lin("#FF8FB8", "#FF5C8A"), stroke=dark(HYPE))
    s.path("M18,30 L110,30 L104,36 L24,36 Z", WHITE, stroke=None, opacity=0.5)
    s.circle(94, 30, 13, GOLD, stroke=dark(GOLD))
    s.circle(94, 30, 8, "#FFE27A", stroke=None)
    s.line(40, 10, 60, 50, "#8B5A3C", 3)
    s.path("M22,20 C26,2 54,0 60,14 Z", CYAN, stroke=dark(CYAN))
    s.shine(44, 40, 6, 2.5, -10, 0.6)


@sprite("jobIcon9")
def _job_manager(s):
    case, line = "#8B5A3C", dark("#8B5A3C", 0.4)
    s.shadow(64, 120, 50, 5)
    s.rect(46, 28, 36, 20, None, rx=7, stroke=line, sw=8 + 2 * s.ow)
    s.rect(46, 28, 36, 20, None, rx=7, stroke="#6B4026", sw=8)
    s.rect(12, 42, 104, 70, s.lin(light(case, 0.15), case), rx=12)
    s.line(12, 70, 116, 70, line, 3)
    for x in (36, 84):
        s.rect(x - 7, 64, 14, 12, GOLD, rx=3, stroke=dark(GOLD, 0.45), sw=2.5)
    s.stroke("M24,104 L46,88 L62,96 L90,80", GREEN, 5)
    s.path("M86,74 L100,76 L94,88 Z", GREEN, stroke=None)
    s.shine(30, 52, 10, 4, -10, 0.4)


# ---------------------------------------------------------------------------------------
# food, from a cheap sip of water to a hearty pizza


@sprite("foodIcon1")
def _food_water(s):
    s.shadow(64, 120, 26, 5)
    s.rect(52, 6, 24, 14, BLUE, rx=3)
    s.path("M50,20 L78,20 L82,34 C92,40 92,50 92,56 L92,108 Q92,118 82,118 L46,118 Q36,118 36,108 L36,56 C36,50 36,40 46,34 Z",
           s.lin("#D8F1FF", "#A8DEFF", 0, 0, 1, 0), stroke=dark(SKY, 0.4))
    s.path("M38,70 L90,70 L90,108 Q90,116 82,116 L46,116 Q38,116 38,108 Z", "#6FC3FF", stroke=None, opacity=0.7)
    s.rect(36, 60, 56, 18, BLUE, rx=2, stroke=None)
    s.path(heart_d(64, 70, 14), WHITE, stroke=None)
    s.shine(46, 48, 4, 12, 0, 0.7)


@sprite("foodIcon2")
def _food_bread(s):
    crust = "#E8A04A"
    s.shadow(64, 118, 50, 5)
    s.path("M14,92 C8,56 30,36 64,36 C98,36 120,56 114,92 Q112,104 100,104 L28,104 Q16,104 14,92 Z", s.lin(light(crust, 0.15), dark(crust, 0.08)))
    for x in (40, 60, 80):
        s.stroke("M%s,52 Q%s,60 %s,70" % (x, x + 8, x + 4), light(crust, 0.45), 5)
    s.shine(40, 46, 12, 5, -15, 0.4)


@sprite("foodIcon3")
def _food_apple(s):
    s.shadow(64, 120, 40, 5)
    s.stroke("M64,34 C64,24 66,16 72,10", "#7A4326", 6)
    s.path("M68,28 C74,12 96,10 100,16 C92,28 80,30 68,28 Z", "#4FBF6A")
    s.path("M64,36 C54,26 20,26 18,62 C16,96 42,118 64,108 C86,118 112,96 110,62 C108,26 74,26 64,36 Z", s.lin("#FF6B6B", "#E8364A"))
    s.shine(38, 54, 8, 12, 20, 0.5)


@sprite("foodIcon4")
def _food_noodles(s):
    s.shadow(64, 120, 48, 5)
    s.line(70, 8, 100, 64, "#C98A55", 5)
    s.line(84, 4, 106, 62, "#C98A55", 5)
    s.path("M12,58 L116,58 C116,92 94,112 64,112 C34,112 12,92 12,58 Z", s.lin(light(RED, 0.15), "#D9383A"))
    s.ellipse(64, 58, 52, 12, "#FFE9A8", stroke=dark(RED))
    for x in (36, 50, 64, 78, 92):
        s.stroke("M%s,52 Q%s,58 %s,64" % (x - 6, x + 6, x - 2), "#F2C14E", 3)
    s.circle(44, 56, 7, "#FFF6E0", stroke="#F2C14E", sw=2)
    s.circle(44, 56, 3, GOLD, stroke=None)
    s.rect(70, 50, 12, 8, "#4FBF6A", rx=2, stroke=None)
    s.stroke("M24,80 Q64,94 104,80", WHITE, 4, 0.6)
    s.shine(30, 74, 8, 3, 20, 0.4)


@sprite("foodIcon5")
def _food_burger(s):
    s.shadow(64, 118, 48, 5)
    burger(s, 64, 70, 1.55)


@sprite("foodIcon6")
def _food_steak(s):
    meat = "#C8564A"
    s.shadow(64, 118, 54, 5)
    s.ellipse(64, 82, 58, 24, WHITE, stroke=dark(WHITE, 0.3))
    s.ellipse(64, 80, 46, 17, "#F4F1FA", stroke=None)
    s.path("M26,72 C20,52 46,40 70,46 C94,52 108,62 100,80 C94,94 70,94 54,90 C38,88 30,84 26,72 Z", s.lin(light(meat, 0.15), meat))
    s.path("M44,60 C56,56 74,58 84,66", None, stroke="#F4D6C0", sw=4)
    for x in (46, 60, 74, 88):
        s.line(x - 8, 64, x + 2, 82, dark(meat, 0.3), 3)
    s.path("M96,78 C104,70 112,72 110,80 C108,86 100,86 96,78 Z", "#6CCB5F")
    s.shine(44, 56, 9, 3, -20, 0.45)


@sprite("foodIcon7")
def _food_pizza(s):
    s.shadow(64, 118, 52, 5)
    s.circle(64, 62, 54, s.lin("#F2B868", "#E0903A"))
    s.circle(64, 62, 46, "#FFD23D", stroke="#E8A04A", sw=2)
    for i in range(4):
        a = math.radians(45 * i)
        s.line(64 - 46 * math.cos(a), 62 - 46 * math.sin(a), 64 + 46 * math.cos(a), 62 + 46 * math.sin(a), "#E8A04A", 2)
    for x, y in ((44, 44), (80, 40), (90, 70), (60, 84), (38, 72), (66, 58)):
        s.circle(x, y, 7, "#E8364A", stroke=dark("#E8364A"), sw=2)
    for x, y in ((54, 34), (76, 82), (30, 58), (92, 52)):
        s.ellipse(x, y, 4, 2.5, "#4FBF6A", stroke=None)
    s.shine(36, 32, 12, 5, -35, 0.35)


def in_winter(draw):
    """The same drawing with every window looking out on winter."""
    def winter(s):
        global WINTER
        WINTER = True
        try:
            draw(s)
        finally:
            WINTER = False
    return winter


for _i, _room in enumerate((_room0, _room1, _room2)):
    SPRITES["roomBg%dWinter" % _i] = (in_winter(_room), RW, RH, 2)


# ---- end of sprites ---------------------------------------------------------------------


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "sprites"))
    ap.add_argument("names", nargs="*", help="only these sprites")
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    names = args.names or sorted(SPRITES)
    for name in names:
        fn, w, h, ow = SPRITES[name]
        svg = Svg(w, h, ow)
        fn(svg)
        with open(os.path.join(args.out, name + ".svg"), "w", encoding="utf-8", newline="\n") as out:
            out.write(svg.render())
    print("wrote %d sprites to %s" % (len(names), os.path.normpath(args.out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
