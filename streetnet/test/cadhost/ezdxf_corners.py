"""Outside check of an exploded road network: every straight kerb line and sidewalk edge ends where a corner arc
of its kind begins or ends, or at a free end of the network (given on the command line as x,y pairs of the free
ends' centre-line points, within the road's half width). The kind is the edge type of the piece's "类型" data
(the host's EXPLODE) or else its layer (K37_DLZK)."""
import math
import sys

import ezdxf

SIDE_LAYERS = ("道路边线", "道路人行道")
# Edge types: kerb lines 3 and 5 with their end arcs, sidewalk edges 2 and 6 with theirs.
KIND_OF_TYPE = {3: "kerb", 5: "kerb", 33: "kerb", 34: "kerb", 55: "kerb", 56: "kerb",
                2: "walk", 6: "walk", 22: "walk", 23: "walk", 66: "walk", 67: "walk"}


def kind(e):
    if e.has_xdata("类型"):
        codes = [value for code, value in e.get_xdata("类型") if code == 1070]
        return KIND_OF_TYPE.get(codes[0]) if codes else None
    return e.dxf.layer if e.dxf.layer in SIDE_LAYERS else None


def main(path, half_width, free_ends):
    doc = ezdxf.readfile(path)
    straight, arc_ends = [], {}
    for e in doc.modelspace().query("LWPOLYLINE"):
        k = kind(e)
        if k is None:
            continue
        points = [(p[0], p[1], p[4]) for p in e.get_points()]
        if any(abs(p[2]) > 1e-9 for p in points):
            arc_ends.setdefault(k, []).extend([points[0][:2], points[-1][:2]])
        else:
            straight.append((k, points[0][:2], points[-1][:2]))
    bad = 0
    for layer, *ends in straight:
        for end in ends:
            on_arc = any(math.dist(end, q) < 1e-6 for q in arc_ends.get(layer, []))
            free = any(math.dist(end, f) <= half_width + 1e-6 for f in free_ends)
            if not on_arc and not free:
                bad += 1
                print(f"LOOSE {layer} {end[0]:.3f},{end[1]:.3f}")
    print(f"SIDELINES {len(straight)} loose={bad}")


if __name__ == "__main__":
    ends = [tuple(float(v) for v in arg.split(",")) for arg in sys.argv[3:]]
    main(sys.argv[1], float(sys.argv[2]), ends)
