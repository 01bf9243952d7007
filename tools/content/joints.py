"""The joints of every piece: its LevelComponent (a road piece) or MechanismComponent (a mechanism piece), which says
where the road enters and leaves it, by two vertices of a road mesh.

A road mesh (the RoadStrip shape) starts with the road's top face, a left and a right vertex for every slice along
the road: vertex 0 is the left edge of the top where the mesh begins, vertex 2 x segments the same edge where it
ends. Every piece takes those two vertices of the meshes under the car at its two ends, so the exit of one piece is
exactly where the entry of the next one goes, whatever the two pieces are.
"""


def entry_vertex():
    return 0


def exit_vertex(segments):
    return 2 * segments


def spline_ref(path):
    return {"ref": path, "component": "Spline"}


def renderer_ref(path):
    return {"ref": path, "component": "MeshRenderer"}


def level_component(segments, spline="Road"):
    """The joints of a road piece, on vertices of the road mesh on the piece's own object."""
    return {"type": "LevelComponent", "spline": spline_ref(spline), "In": entry_vertex(),
            "Out": exit_vertex(segments)}


def mechanism_component(in_mesh, out_mesh, out_segments, spline="Road"):
    """The joints of a mechanism piece: the entry on the first vertex of `in_mesh`, the exit on the last slice of
    `out_mesh` (paths of objects in the piece that carry road meshes)."""
    return {"type": "MechanismComponent", "spline": spline_ref(spline), "In": entry_vertex(),
            "Out": exit_vertex(out_segments), "InVertexMesh": renderer_ref(in_mesh),
            "OutVertexMesh": renderer_ref(out_mesh)}


# The pieces whose joints are a MechanismComponent; the pickups have none.
MECHANISM_PIECES = ("LiftUp", "LiftDown", "MovableBridge", "SwingBridge", "Trap", "Curve90Right", "Curve90Left")
PICKUPS = ("Coin", "Key")


def spline_path(piece):
    """Where a piece keeps its spline: a turntable curve turns it with its pivot."""
    return "Pivot/Road" if piece.startswith("Curve90") else "Road"


def joints_type(piece):
    return "MechanismComponent" if piece in MECHANISM_PIECES else "LevelComponent"
