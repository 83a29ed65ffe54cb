"""Writes an R2000 file from another writer: a polyface mesh, a 3 x 3 polygon mesh and a line."""
import sys

import ezdxf

doc = ezdxf.new("R2000")
msp = doc.modelspace()
face = msp.add_polyface()
face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
face.append_face([(1, 0, 0), (2, 0, 0), (2, 1, 0)])
mesh = msp.add_polymesh(size=(3, 3))
for m in range(3):
    for n in range(3):
        mesh.set_mesh_vertex((m, n), (m, n, m * n))
msp.add_line((0, 0), (5, 5))
doc.saveas(sys.argv[1])
