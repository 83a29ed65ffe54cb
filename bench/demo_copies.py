#!/usr/bin/python3
# A site of N copies of the demo's site and the demo's steps run on every copy, for the benchmark of how the
# steps grow with the site:  demo_copies.py SITE.dxf DEMO.scr N OUT.dxf OUT.scr
# The copies lie on a square grid 3000 apart (one copy with all it draws spans under 1000 × 400). Each
# copy's steps are the demo's with every point moved onto the copy, and with the answers that differ on a
# site of several copies: the view the demo starts in (picks take the entity nearest within the pick box,
# which grows with the view), the copy's own earthwork region number where a command asks for one or
# lists the drawing's regions, and the dialog fields that hold a point of the drawing.
import math
import re
import sys

import ezdxf

SPACING = 3000.0
START_VIEW = (210.0, 148.5, 297.0)  # centre and height of a new drawing's view

site, demo, n, out_dxf, out_scr = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]
side = math.ceil(math.sqrt(n))
offsets = [((k % side) * SPACING, (k // side) * SPACING) for k in range(n)]

doc = ezdxf.readfile(site)
msp = doc.modelspace()
originals = list(msp)
for dx, dy in offsets[1:]:
    for e in originals:
        c = e.copy()
        c.translate(dx, dy, 0)
        msp.add_entity(c)
doc.saveas(out_dxf)

steps = open(demo, encoding='utf-8').read().split('\n')
while steps and steps[-1] == '':
    steps.pop()  # an empty line after the last step would repeat it
number = r'-?\d+(?:\.\d+)?'
point = re.compile(r'(?<![\w.@<-])(' + number + r'),(' + number + r')(?:,(' + number + r'))?')


def moved(line, dx, dy):
    if line.startswith(';') or line.startswith('<dialog'):
        return line

    def by(m):
        s = '%g,%g' % (float(m.group(1)) + dx, float(m.group(2)) + dy)
        return s + (',' + m.group(3) if m.group(3) is not None else '')

    return point.sub(by, line)


def copy_steps(k, dx, dy):
    lines = [moved(line, dx, dy) for line in steps]

    def at(command, ahead=1):
        if command not in lines:
            sys.exit('demo_copies.py: the demo has no step %s' % command)
        return lines.index(command) + ahead

    def answer(i, old, new):
        if lines[i] != old:
            sys.exit('demo_copies.py: line %d of the copy is "%s", not "%s"' % (i + 1, lines[i], old))
        lines[i] = new

    # K37_tfqy: the outline's points, Enter closing it, then the region number (Enter takes 1)
    i = at('K37_tfqy')
    while lines[i] != '':
        i += 1
    answer(i + 1, '', str(k + 1))
    answer(at('K37_TFYH'), '1', str(k + 1))
    answer(at('K37_TFBZ', 2), '1', str(k + 1))

    def shift_field(command, control, by):
        i = at(command)
        prefix = '<dialog set %d ' % control
        while not lines[i].startswith(prefix):
            i += 1
        lines[i] = prefix + '%g>' % (float(lines[i][len(prefix):-1]) + by)

    shift_field('K37_TFWG', 2056, dx)  # the grid's alignment point
    shift_field('K37_TFWG', 2055, dy)
    shift_field('K37_BGJS', 226, dx)  # the design plane's first point
    shift_field('K37_BGJS', 227, dy)
    # the region lists (ascending numbers)
    lines.insert(at('K37_BGJS'), '<dialog select 2156 %d>' % k)
    lines.insert(at('K37_TFJS'), '<dialog select 209 %d>' % k)
    lines.insert(at('K37_DMTF'), '<dialog select 209 %d>' % k)
    cx, cy, height = START_VIEW
    return ['ZOOM', 'C', '%g,%g' % (cx + dx, cy + dy), '%g' % height] + lines


with open(out_scr, 'w', encoding='utf-8') as f:
    for k, (dx, dy) in enumerate(offsets):
        f.write('\n'.join(copy_steps(k, dx, dy)) + '\n')
