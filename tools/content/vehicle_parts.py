"""The pieces a vehicle template is made of: the painted shell, glass, wheels, lights, trim and props.

A template is Car_<id> > Body > parts. The first part, Shell, carries the body's mesh renderer (the one the game
repaints with the second paint) and the box collider the car is known by; everything else keeps its own colours.
The car's origin is on the road under the middle of the car, +z forward; wheels stand on the road (y = radius).
"""

from . import outline as ol
from .prefab import obj, renderer

# How far glass stands proud of the paint, and how thick a screen is.
GLASS_PROUD = 0.012
SCREEN_THICKNESS = 0.05

# Every mesh written this run: file name -> description.
MESHES = {}


def mesh(name, description):
    description = dict(description, type="Mesh")
    if name in MESHES and MESHES[name] != description:
        raise ValueError("two different meshes named " + name)
    MESHES[name] = description
    return name


def box_mesh(name, size, bevel=0.0, segments=None):
    value = {"shape": "Box", "size": [round(s, 4) for s in size], "bevel": round(bevel, 4)}
    if segments:
        value["bevelSegments"] = segments
    return mesh(name, value)


def cylinder_mesh(name, radius, height, segments=24, bevel=0.0, inner=0.0):
    value = {"shape": "Cylinder", "radius": round(radius, 4), "height": round(height, 4), "segments": segments}
    if bevel:
        value["bevel"] = round(bevel, 4)
    if inner:
        value["innerRadius"] = round(inner, 4)
    return mesh(name, value)


def extrusion_mesh(name, points, width, bevel=0.0, taper=0.0, smooth=0.0, segments=None):
    value = {"shape": "Extrusion", "outline": ol.rounded_values(ol.ccw(points)), "width": round(width, 4)}
    if bevel:
        value["bevel"] = round(bevel, 4)
    if segments:
        value["bevelSegments"] = segments
    if taper:
        value["taper"] = round(taper, 4)
    if smooth:
        value["smoothDegrees"] = smooth
    return mesh(name, value)


def _vec(values):
    return [round(float(v), 4) for v in values]


class Model:
    """One vehicle model: its shell and its parts, in the car's own space."""

    def __init__(self, key, paint):
        self.key = key
        self.paint = paint
        self.shell = None
        self.parts = []
        self.outline = None
        self.width = 0.0
        self.taper = 0.0
        self.bevel = 0.0
        self.lowest = 0.0
        self._counts = {}

    # --- names -------------------------------------------------------------------------------------------

    def _name(self, base):
        count = self._counts.get(base, 0)
        self._counts[base] = count + 1
        return base if count == 0 else base + str(count + 1)

    def _mesh_name(self, part):
        return "vehicles/" + self.key + "_" + part

    # --- the shell ---------------------------------------------------------------------------------------

    def body(self, points, width, bevel=0.14, taper=0.0, smooth=0.0, segments=4):
        """The painted shell: the side view `points` pushed out to `width`, its side edges rounded."""
        points = ol.ccw(points)
        z0, y0, z1, y1 = ol.bounds(points)
        centre = ((z0 + z1) / 2, (y0 + y1) / 2)
        local = [(z - centre[0], y - centre[1]) for z, y in points]
        name = extrusion_mesh(self._mesh_name("Body"), local, width, bevel, taper, smooth, segments)
        self.outline, self.width, self.taper, self.bevel, self.lowest = points, width, taper, bevel, y0
        self.shell = obj("Shell", [
            {"type": "BoxCollider", "size": _vec([width, y1 - y0, z1 - z0])},
            renderer(name, self.paint),
        ], position=_vec([0.0, centre[1], centre[0]]))

    def half_width(self, y):
        """Half the shell's width at height y (a taper draws the sides in towards the top)."""
        return self.width / 2 - self.taper * (y - self.lowest)

    # --- plain parts -------------------------------------------------------------------------------------

    def add(self, name, mesh_name, material, position, euler=None, children=None, named=False):
        """A part with a renderer; `named` when the name is already the part's own."""
        self.parts.append(obj(name if named else self._name(name), [renderer(mesh_name, material)],
                              children=children,
                              position=_vec(position), euler=_vec(euler) if euler else None))

    def box(self, name, size, position, material, bevel=0.04, euler=None, shared=None):
        name = self._name(name)
        mesh_name = box_mesh(shared or self._mesh_name(name), size, bevel)
        self.add(name, mesh_name, material, position, euler, named=True)

    def mirrored_box(self, name, size, position, material, bevel=0.04, euler=None):
        """A pair of boxes, one each side of the middle (position's x is the right one's)."""
        name = self._name(name)
        mesh_name = box_mesh(self._mesh_name(name), size, bevel)
        x, y, z = position
        for side, label in ((-1, "Left"), (1, "Right")):
            e = None if euler is None else [euler[0], side * euler[1], side * euler[2]]
            self.add(name + label, mesh_name, material, [side * x, y, z], e)

    def cylinder(self, name, radius, height, position, material, euler=None, bevel=0.0, segments=24, inner=0.0):
        name = self._name(name)
        mesh_name = cylinder_mesh(self._mesh_name(name), radius, height, segments, bevel, inner)
        self.add(name, mesh_name, material, position, euler, named=True)

    def extrusion(self, name, points, width, material, x=0.0, bevel=0.0, taper=0.0, smooth=0.0, segments=None):
        """A side-view part (fender, bed, cab) at its outline's own place, centred on x."""
        name = self._name(name)
        mesh_name = extrusion_mesh(self._mesh_name(name), points, width, bevel, taper, smooth, segments)
        self.add(name, mesh_name, material, [x, 0.0, 0.0], named=True)

    def mirrored_extrusion(self, name, points, width, material, x, bevel=0.0, smooth=0.0):
        name = self._name(name)
        mesh_name = extrusion_mesh(self._mesh_name(name), points, width, bevel, 0.0, smooth)
        for side, label in ((-1, "Left"), (1, "Right")):
            self.add(name + label, mesh_name, material, [side * x, 0.0, 0.0])

    # --- glass -------------------------------------------------------------------------------------------

    def side_glass(self, name, points, material="Car_Glass"):
        """Windows on both sides at once: a thin slab through the shell that stands proud of each side."""
        points = ol.ccw(points)
        low = ol.bounds(points)[1]
        width = 2 * (self.half_width(low) + GLASS_PROUD)
        self.extrusion(name, points, width, material, taper=self.taper)

    def glasshouse(self, belt, pillar, sill=0.04, splits=(), front=True, rear=True, side=True, material="Car_Glass",
                   behind=None):
        """The windows of the shell's upper part above the belt line (and ahead of z = behind, for a cab in front
        of a body): the side windows split at the z values in `splits` (the pillars between them are paint), the
        windscreen and the rear window."""
        house = ol.clip(self.outline, 1, belt, True)
        if behind is not None:
            house = ol.clip(house, 0, behind, True)
        house = ol.convex_part(house)
        if side:
            glass = ol.clip(ol.inset(house, pillar), 1, belt + sill, True)
            pieces = [glass] if len(glass) >= 3 else []
            for z in splits:
                cut = []
                for piece in pieces:
                    cut.append(ol.clip(piece, 0, z - pillar / 2, False))
                    cut.append(ol.clip(piece, 0, z + pillar / 2, True))
                pieces = [p for p in cut if len(p) >= 3 and ol.area(p) > 0.01]
            for piece in sorted(pieces, key=lambda p: -ol.bounds(p)[2]):
                self.side_glass("SideWindow", piece, material)
        for facing, wanted in ((1, front), (-1, rear)):
            if wanted:
                self._screen(house, facing, pillar, sill, belt, material)

    def _screen(self, house, facing, pillar, sill, belt, material):
        """The windscreen (facing +1) or rear window (-1): a thin pane along the house's sloping face."""
        best = None
        n = len(house)
        for i in range(n):
            a, b = house[i], house[(i + 1) % n]
            dz, dy = b[0] - a[0], b[1] - a[1]
            length = (dz * dz + dy * dy) ** 0.5
            if length < 0.05:
                continue
            # Outward normal of a counter-clockwise edge.
            nz, ny = dy / length, -dz / length
            if nz * facing > 0.3 and ny > -0.2 and (best is None or length > best[2]):
                best = (a, b, length, (nz, ny))
        if best is None:
            return
        a, b, length, (nz, ny) = best
        low, high = (a, b) if a[1] < b[1] else (b, a)
        ux, uy = (high[0] - low[0]) / length, (high[1] - low[1]) / length
        start = max(sill, belt + sill - low[1]) if low[1] < belt + sill else sill
        p0 = (low[0] + ux * start, low[1] + uy * start)
        p1 = (high[0] - ux * pillar, high[1] - uy * pillar)
        out = (nz * GLASS_PROUD, ny * GLASS_PROUD)
        inward = (-nz * SCREEN_THICKNESS, -ny * SCREEN_THICKNESS)
        pane = [(p0[0] + out[0], p0[1] + out[1]), (p1[0] + out[0], p1[1] + out[1]),
                (p1[0] + inward[0], p1[1] + inward[1]), (p0[0] + inward[0], p0[1] + inward[1])]
        width = 2 * (self.half_width(p0[1]) - self.bevel - pillar * 0.6)
        name = "Windscreen" if facing > 0 else "RearWindow"
        self.extrusion(name, pane, width, material, taper=self.taper)

    # --- wheels ------------------------------------------------------------------------------------------

    def wheels(self, axles, radius=0.36, tyre=0.3, track=None, rim="Car_Hub", dual_rear=False):
        """Four wheels (two per axle z), standing on the road, their outer faces flush with the shell's sides
        unless `track` (the distance between the wheels' middles) says otherwise."""
        track = track if track is not None else self.width - tyre + 0.06
        tyre_mesh = cylinder_mesh("vehicles/wheels/Tyre_%d_%d" % (round(radius * 100), round(tyre * 100)), radius, tyre, 28,
                                  min(0.3 * tyre, 0.35 * radius))
        rim_mesh = cylinder_mesh("vehicles/wheels/Rim_%d_%d" % (round(radius * 100), round(tyre * 100)), radius * 0.6,
                                 tyre + 0.02, 20, 0.03)
        cap_mesh = cylinder_mesh("vehicles/wheels/Cap_%d_%d" % (round(radius * 100), round(tyre * 100)), radius * 0.22,
                                 tyre + 0.05, 12, 0.02)
        for label, z in axles:
            for side, side_name in ((-1, "L"), (1, "R")):
                hub = [obj("Rim", [renderer(rim_mesh, rim)], children=[obj("Cap", [renderer(cap_mesh, "Car_Trim")])])]
                self.parts.append(obj("Wheel" + label + side_name, [renderer(tyre_mesh, "Car_Tyre")], children=hub,
                                      position=_vec([side * track / 2, radius, z]), euler=[0.0, 0.0, 90.0]))

    # --- lights and trim ---------------------------------------------------------------------------------

    def lamp(self, name, y, x, size, material, front=True, points=None, shared=None):
        """A pair of lamps set into the shell's front (or rear) face at height y, x out from the middle,
        tilted as the face leans."""
        points = points or self.outline
        z, lean = ol.edge_at(points, y, front)
        facing = 1 if front else -1
        depth = size[2]
        euler = [-lean if front else lean, 0.0, 0.0]
        name = self._name(name)
        mesh_name = box_mesh(shared or self._mesh_name(name), size, min(size) * 0.35)
        for side, label in ((-1, "Left"), (1, "Right")):
            self.add(name + label, mesh_name, material, [side * x, y, z + facing * (depth * 0.5 - 0.02)], euler)

    def headlights(self, y, x, size=(0.34, 0.14, 0.08), material="Car_Headlight"):
        self.lamp("Headlight", y, x, size, material, True)

    def taillights(self, y, x, size=(0.32, 0.14, 0.08), material="Car_Taillight"):
        self.lamp("Taillight", y, x, size, material, False)

    def bumpers(self, y, width=None, height=0.2, depth=0.22, material="Car_Trim", front=True, rear=True, reach=0.05):
        width = width if width is not None else self.width + 0.02
        for wanted, facing, name in ((front, 1, "BumperFront"), (rear, -1, "BumperRear")):
            if not wanted:
                continue
            z, _ = ol.edge_at(self.outline, y, facing > 0)
            self.box(name, [width, height, depth], [0.0, y, z + facing * (reach - depth / 2 + 0.02)], material,
                     bevel=min(height, depth) * 0.4)

    def grille(self, y, width, height, material="Car_Black", points=None):
        points = points or self.outline
        z, lean = ol.edge_at(points, y, True)
        self.box("Grille", [width, height, 0.06], [0.0, y, z + 0.005], material, bevel=0.02, euler=[-lean, 0.0, 0.0])

    def mirrors(self, y, z, material=None):
        material = material or "Car_Trim"
        x = self.half_width(y) + 0.04
        self.mirrored_box("Mirror", [0.12, 0.1, 0.16], [x, y, z], material, bevel=0.04)

    def stripe(self, name, y, z0, z1, height, material):
        """A band along both sides at height y, from z0 to z1, following the shell's taper. It is cut short where
        the shell's side gets too low to hold it, so it never stands over a bonnet or a boot."""
        top = y + height / 2 + self.bevel
        low, high = min(z0, z1), max(z0, z1)
        steps = 200
        inside = [low + (high - low) * k / steps for k in range(steps + 1)]
        inside = [z for z in inside if (_top_at(self.outline, z) or -1.0) >= top]
        if len(inside) < 2:
            return
        z0, z1 = inside[0], inside[-1]
        points = [(z0, y - height / 2), (z1, y - height / 2), (z1, y + height / 2), (z0, y + height / 2)]
        self.side_glass(name, points, material)

    # --- the template ------------------------------------------------------------------------------------

    def template(self, root_name):
        return obj(root_name, children=[obj("Body", children=[self.shell] + self.parts)])


def _top_at(points, z):
    """The height of the outline's top at z."""
    best = None
    n = len(points)
    for i in range(n):
        a, b = points[i], points[(i + 1) % n]
        if (a[0] - z) * (b[0] - z) > 0 or a[0] == b[0]:
            continue
        t = (z - a[0]) / (b[0] - a[0])
        y = a[1] + (b[1] - a[1]) * t
        best = y if best is None else max(best, y)
    return best


def top_stripe(model, name, z0, z1, width, x, material, steps=16):
    """A band over the top of the shell from z0 to z1 (z0 > z1: front to back), following its outline, `width`
    wide, centred on x (a pair when x is not 0)."""
    upper, lower = [], []
    for k in range(steps + 1):
        z = z0 + (z1 - z0) * k / steps
        y = _top_at(model.outline, z)
        upper.append((z, y + GLASS_PROUD))
        lower.append((z, y - 0.05))
    points = upper + lower[::-1]
    if x:
        model.mirrored_extrusion(name, points, width, material, x)
    else:
        model.extrusion(name, points, width, material)


def lightbar(model, z, colours=("Car_SirenRed", "Car_SirenBlue"), width=1.1):
    """A bar of two lamps across the roof at z."""
    roof = _top_at(model.outline, z)
    model.box("LightbarBase", [width, 0.08, 0.26], [0.0, roof + 0.03, z], "Car_Trim", bevel=0.03)
    lamp = box_mesh(model._mesh_name("LightbarLamp"), [width * 0.42, 0.12, 0.22], 0.05)
    for side, colour, label in ((-1, colours[0], "Left"), (1, colours[1], "Right")):
        model.add("Lamp" + label, lamp, colour, [side * width * 0.24, roof + 0.12, z])


def roof_rails(model, z0, z1, x):
    y0, y1 = _top_at(model.outline, z0), _top_at(model.outline, z1)
    length = abs(z0 - z1)
    model.mirrored_box("RoofRail", [0.06, 0.06, length], [x, max(y0, y1) + 0.05, (z0 + z1) / 2], "Car_Trim",
                       bevel=0.025)


def spare_wheel(model, z, y, radius=0.34, tyre=0.24):
    model.cylinder("SpareTyre", radius, tyre, [0.0, y, z], "Car_Tyre", euler=[90.0, 0.0, 0.0],
                   bevel=0.08, segments=24)
    model.cylinder("SpareRim", radius * 0.58, tyre + 0.02, [0.0, y, z], "Car_Hub", euler=[90.0, 0.0, 0.0],
                   bevel=0.02, segments=18)


def round_lamps(model, name, y, x, radius, z, material, front=True):
    """A pair of round lamps facing forward (or back) at z."""
    facing = 1 if front else -1
    mesh_name = cylinder_mesh(model._mesh_name(name), radius, 0.1, 16, 0.03)
    for side, label in ((-1, "Left"), (1, "Right")):
        model.add(name + label, mesh_name, material, [side * x, y, z + facing * 0.02], [90.0, 0.0, 0.0])


def exhausts(model, z, y, x, radius=0.06, length=0.3, pair=True):
    mesh_name = cylinder_mesh(model._mesh_name("Exhaust"), radius, length, 12, 0.015, radius * 0.6)
    sides = ((-1, "Left"), (1, "Right")) if pair else ((1, ""),)
    for side, label in sides:
        model.add("Exhaust" + label, mesh_name, "Car_Chrome", [side * x, y, z], [90.0, 0.0, 0.0])
