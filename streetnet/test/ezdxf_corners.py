"""Outside check of an exploded road network: every straight kerb line and sidewalk edge ends where a corner arc
of its layer begins or ends, or at a free end of the network (a point given on the command line as x,y pairs
of the free ends' centre-line points, within the road's half width)."""
import math
import sys

import ezdxf

SIDE_LAYERS = ("道路边线", "道路人行道")


def main(path, half_width, free_ends):
    doc = ezdxf.readfile(path)
    straight, arc_ends = [], {layer: [] for layer in SIDE_LAYERS}
    for e in doc.modelspace().query("LWPOLYLINE"):
        if e.dxf.layer not in SIDE_LAYERS:
            continue
        points = [(p[0], p[1], p[4]) for p in e.get_points()]
        if any(abs(p[2]) > 1e-9 for p in points):
            arc_ends[e.dxf.layer] += [points[0][:2], points[-1][:2]]
        else:
            straight.append((e.dxf.layer, points[0][:2], points[-1][:2]))
    bad = 0
    for layer, *ends in straight:
        for end in ends:
            on_arc = any(math.dist(end, q) < 1e-6 for q in arc_ends[layer])
            free = any(math.dist(end, f) <= half_width + 1e-6 for f in free_ends)
            if not on_arc and not free:
                bad += 1
                print(f"LOOSE {layer} {end[0]:.3f},{end[1]:.3f}")
    print(f"SIDELINES {len(straight)} loose={bad}")


if __name__ == "__main__":
    ends = [tuple(float(v) for v in arg.split(",")) for arg in sys.argv[3:]]
    main(sys.argv[1], float(sys.argv[2]), ends)
