"""The thirty vehicle models, each a function that fills a Model. Sizes in world units: a car is about 1.8 wide
and 4 long on a road 4 wide; nothing is longer than 5.2, so every vehicle fits a lift and stops in its middle."""

from . import outline as ol
from .vehicle_parts import cylinder_mesh, exhausts, lightbar, roof_rails, round_lamps, spare_wheel, top_stripe
from .vehicle_shapes import car_outline, fitted_car


# --- everyday cars -----------------------------------------------------------------------------------------

def hatchback(m):
    shell = car_outline(3.7, 0.3, 0.8, 0.72, 0.98, 0.0, -1.42, 1.56, -1.8, 1.1, 0.92)
    fitted_car(m, shell, 1.8, 0.98, (("F", 1.16), ("B", -1.16)), splits=(-0.62,), head=(0.7, 0.56),
               tail=(0.95, 0.6))


def sedan(m):
    shell = car_outline(4.2, 0.3, 0.78, 0.92, 0.98, 0.2, -1.0, 1.5, -1.55, 1.04, 0.98)
    fitted_car(m, shell, 1.82, 0.98, (("F", 1.33), ("B", -1.3)), splits=(-0.42,), head=(0.68, 0.58),
               tail=(0.88, 0.62))


def city_car(m):
    shell = ol.rounded(ol.ccw(car_outline(3.1, 0.3, 0.78, 0.82, 0.98, 0.18, -1.2, 1.62, -1.52, 1.06, 0.96)), 0.14)
    fitted_car(m, shell, 1.7, 0.98, (("F", 0.98), ("B", -0.98)), pillar=0.1, taper=0.1, bevel=0.2, radius=0.34,
               tyre=0.28, head=(0.72, 0.5), tail=(0.95, 0.56), smooth=40.0)


def estate(m):
    shell = car_outline(4.35, 0.3, 0.78, 0.98, 0.99, 0.28, -1.85, 1.52, -2.12, 1.1, 0.98)
    fitted_car(m, shell, 1.82, 0.99, (("F", 1.38), ("B", -1.36)), splits=(-0.36, -1.28), head=(0.68, 0.58),
               tail=(0.92, 0.62))
    roof_rails(m, 0.05, -1.7, 0.6)


def minivan(m):
    shell = car_outline(4.25, 0.32, 0.86, 1.2, 1.06, 0.42, -1.9, 1.86, -2.08, 1.2, 1.0)
    fitted_car(m, shell, 1.86, 1.06, (("F", 1.38), ("B", -1.34)), splits=(0.05, -1.05), head=(0.76, 0.6),
               tail=(1.02, 0.66))
    roof_rails(m, 0.2, -1.7, 0.62)


def pickup(m):
    shell = [(-2.22, 0.4), (2.12, 0.4), (2.25, 0.62), (2.22, 0.96), (2.02, 1.02), (0.98, 1.12), (0.5, 1.78),
             (-0.42, 1.8), (-0.52, 1.14), (-2.2, 1.14), (-2.25, 1.02), (-2.25, 0.6)]
    fitted_car(m, shell, 1.88, 1.16, (("F", 1.42), ("B", -1.34)), radius=0.41, tyre=0.32, head=(0.84, 0.6),
               tail=(0.92, 0.68), bumper=0.5, taper=0.06)
    # The open bed: its dark floor seen over the painted sides.
    m.box("Bed", [1.5, 0.04, 1.58], [0.0, 1.13, -1.36], "Car_Black", bevel=0.01)
    m.box("Tailgate", [1.5, 0.05, 0.06], [0.0, 1.15, -2.14], "Car_Trim", bevel=0.01)
    m.grille(0.78, 1.1, 0.22)


# --- the city's own --------------------------------------------------------------------------------------------

def taxi(m):
    shell = car_outline(4.2, 0.3, 0.8, 0.9, 0.99, 0.22, -1.02, 1.5, -1.56, 1.05, 0.98)
    fitted_car(m, shell, 1.82, 0.99, (("F", 1.32), ("B", -1.3)), splits=(-0.42,), head=(0.68, 0.58),
               tail=(0.88, 0.62))
    m.box("Sign", [0.72, 0.2, 0.3], [0.0, 1.6, -0.42], "Car_TaxiSign", bevel=0.06)
    # A checked band along both sides.
    for k in range(9):
        z = 1.55 - k * 0.34
        y = 0.74 if k % 2 == 0 else 0.86
        m.stripe("Check", y, z - 0.12, z + 0.12 if k else z + 0.1, 0.12, "Car_Black")


def police(m):
    shell = car_outline(4.25, 0.3, 0.8, 0.92, 0.99, 0.22, -1.04, 1.5, -1.58, 1.05, 0.98)
    fitted_car(m, shell, 1.84, 0.99, (("F", 1.33), ("B", -1.32)), splits=(-0.42,), head=(0.68, 0.6),
               tail=(0.88, 0.62))
    lightbar(m, -0.42)
    m.stripe("Stripe", 0.8, -1.5, 1.6, 0.16, "Car_White")
    m.box("PushBar", [1.2, 0.36, 0.08], [0.0, 0.62, 2.2], "Car_Black", bevel=0.03)


def suv(m):
    shell = car_outline(4.4, 0.44, 1.02, 1.3, 1.22, 0.62, -1.92, 1.95, -2.16, 1.34, 1.14)
    fitted_car(m, shell, 1.92, 1.22, (("F", 1.42), ("B", -1.4)), splits=(0.0, -1.12), radius=0.44, tyre=0.34,
               head=(0.9, 0.62), tail=(1.16, 0.68), bumper=0.56, taper=0.08)
    roof_rails(m, 0.42, -1.8, 0.66)
    m.grille(0.82, 1.0, 0.2)


def jeep(m):
    shell = [(-1.86, 0.52), (1.84, 0.52), (1.92, 0.7), (1.9, 1.12), (1.6, 1.2), (0.6, 1.22), (0.56, 1.34),
             (-1.86, 1.34), (-1.92, 1.2), (-1.92, 0.68)]
    m.body(shell, 1.86, bevel=0.1, taper=0.03, smooth=20.0)
    # The upright windscreen in its frame, and the black soft top behind it.
    m.box("ScreenFrame", [1.7, 0.62, 0.08], [0.0, 1.64, 0.52], "Car_Trim", bevel=0.03, euler=[-8.0, 0.0, 0.0])
    m.box("Windscreen", [1.5, 0.48, 0.09], [0.0, 1.64, 0.53], "Car_Glass", bevel=0.02, euler=[-8.0, 0.0, 0.0])
    top = [(0.42, 1.3), (0.45, 1.94), (-1.62, 1.96), (-1.82, 1.3)]
    m.extrusion("SoftTop", top, 1.8, "Car_Black", bevel=0.08, smooth=15.0)
    m.side_glass("SideWindow", [(0.25, 1.42), (0.3, 1.84), (-0.6, 1.84), (-0.6, 1.42)])
    m.side_glass("SideWindow", [(-0.75, 1.42), (-0.75, 1.84), (-1.5, 1.84), (-1.55, 1.42)])
    m.wheels((("F", 1.22), ("B", -1.2)), 0.47, 0.38)
    round_lamps(m, "Headlight", 0.98, 0.64, 0.14, 1.9, "Car_Headlight")
    m.grille(0.95, 0.8, 0.3)
    m.taillights(1.1, 0.7)
    m.bumpers(0.6, width=1.96, height=0.18, material="Car_Black")
    spare_wheel(m, -2.04, 1.0)
    m.mirrored_box("Fender", [0.34, 0.06, 0.9], [0.8, 1.02, 1.2], "Car_Black", bevel=0.02)


def box_truck(m):
    shell = [(-2.5, 0.46), (2.42, 0.46), (2.52, 0.68), (2.5, 1.12), (2.36, 1.26), (2.08, 2.02), (1.32, 2.06),
             (1.28, 0.84), (-2.5, 0.84)]
    m.body(shell, 2.0, bevel=0.14, taper=0.05, smooth=25.0)
    m.glasshouse(1.3, 0.1, rear=False)
    m.box("Cargo", [2.04, 1.8, 3.7], [0.0, 1.76, -0.63], "Car_White", bevel=0.08)
    m.box("CargoDoor", [1.9, 1.6, 0.04], [0.0, 1.76, -2.49], "Car_Chrome", bevel=0.02)
    m.wheels((("F", 1.62), ("B", -1.55)), 0.44, 0.36)
    m.headlights(0.88, 0.7)
    m.bumpers(0.56, width=2.0, material="Car_Black", rear=False)
    m.grille(0.82, 1.1, 0.24)
    m.mirrors(1.6, 2.0)
    m.taillights(0.98, 0.82, size=(0.2, 0.18, 0.08))


def camper(m):
    shell = ol.rounded(ol.ccw([(-2.12, 0.36), (2.05, 0.36), (2.18, 0.62), (2.16, 1.0), (2.0, 1.2),
                               (1.72, 1.86), (-1.95, 1.9), (-2.16, 1.6), (-2.18, 0.62)]), 0.18)
    m.body(shell, 1.9, bevel=0.18, taper=0.07, smooth=35.0)
    m.glasshouse(1.24, 0.1, splits=(0.95, -0.35, -1.2), rear=False)
    m.extrusion("PopTop", [(1.3, 1.86), (1.15, 2.22), (-1.6, 2.3), (-1.75, 1.88)], 1.72, "Car_White",
                bevel=0.08, smooth=20.0)
    m.stripe("Belt", 1.12, -2.1, 2.1, 0.1, "Car_White")
    m.wheels((("F", 1.38), ("B", -1.36)), 0.38, 0.3)
    round_lamps(m, "Headlight", 0.86, 0.62, 0.13, 2.15, "Car_Headlight")
    m.taillights(0.95, 0.72, size=(0.16, 0.3, 0.08))
    m.bumpers(0.5, width=1.92, material="Car_Chrome")
    m.mirrors(1.35, 1.8)


# --- the service fleet -----------------------------------------------------------------------------------------

def ambulance(m):
    shell = [(-2.5, 0.44), (2.42, 0.44), (2.52, 0.66), (2.5, 1.08), (2.34, 1.22), (1.92, 1.94), (1.3, 1.98),
             (1.26, 0.82), (-2.5, 0.82)]
    m.body(shell, 1.98, bevel=0.14, taper=0.05, smooth=25.0)
    m.glasshouse(1.26, 0.1, rear=False)
    m.box("Cabin", [2.02, 1.9, 3.72], [0.0, 1.8, -0.6], "Car_White", bevel=0.1)
    # A red cross on each side and a band round the box.
    for side, label in ((-1, "Left"), (1, "Right")):
        x = side * 1.015
        m.box("CrossUpright" + label, [0.04, 0.8, 0.26], [x, 1.92, -0.7], "Car_Red", bevel=0.01)
        m.box("CrossBar" + label, [0.04, 0.26, 0.8], [x, 1.92, -0.7], "Car_Red", bevel=0.01)
    m.box("Band", [2.06, 0.16, 3.76], [0.0, 1.1, -0.6], "Car_Red", bevel=0.02)
    lightbar(m, 1.62, width=1.2)
    m.box("RoofLamps", [1.6, 0.1, 0.16], [0.0, 2.8, -2.3], "Car_SirenRed", bevel=0.04)
    m.wheels((("F", 1.62), ("B", -1.55)), 0.42, 0.34)
    m.headlights(0.86, 0.7)
    m.bumpers(0.54, width=1.98, material="Car_Black", rear=False)
    m.grille(0.8, 1.0, 0.22)
    m.mirrors(1.55, 1.9)


def fire_truck(m):
    shell = [(-2.6, 0.46), (2.5, 0.46), (2.6, 0.7), (2.58, 1.3), (2.42, 1.5), (2.22, 2.1), (1.2, 2.12),
             (1.12, 1.72), (-2.6, 1.72)]
    m.body(shell, 2.06, bevel=0.12, taper=0.03, smooth=20.0)
    m.glasshouse(1.52, 0.1, rear=False, behind=1.12)
    m.side_glass("RearCabWindow", [(1.95, 1.56), (1.95, 2.0), (1.35, 2.0), (1.35, 1.56)])
    m.stripe("Stripe", 1.2, -2.58, 2.58, 0.14, "Car_White")
    # Lockers along the body, the ladder on top and the lamps on the cab.
    for k, z in enumerate((0.55, -0.35, -1.25, -2.1)):
        m.stripe("Locker", 0.95 if k % 2 else 0.98, z - 0.38, z + 0.38, 0.42, "Car_Chrome")
    for side in (-1, 1):
        m.box("LadderRail", [0.07, 0.07, 4.2], [side * 0.42, 1.96, -0.45], "Car_Chrome", bevel=0.02,
              shared="vehicles/FireTruck_LadderRail")
    for k in range(11):
        m.box("Rung", [0.84, 0.04, 0.05], [0.0, 1.96, 1.5 - k * 0.39], "Car_Chrome", bevel=0.01,
              shared="vehicles/FireTruck_Rung")
    m.box("LadderMount", [0.5, 0.2, 0.5], [0.0, 1.82, -1.9], "Car_Trim", bevel=0.04)
    lightbar(m, 1.7, width=1.3)
    m.wheels((("F", 1.7), ("B", -1.45)), 0.44, 0.36)
    m.headlights(1.0, 0.72)
    m.bumpers(0.6, width=2.1, material="Car_Chrome", rear=False)
    m.grille(0.95, 1.2, 0.34, material="Car_Chrome")
    m.mirrors(1.7, 2.2)


def school_bus(m):
    shell = [(-2.6, 0.44), (2.5, 0.44), (2.6, 0.66), (2.58, 1.04), (2.3, 1.12), (1.62, 1.2), (1.5, 1.36),
             (1.38, 2.3), (-2.5, 2.34), (-2.6, 2.2), (-2.62, 0.66)]
    m.body(shell, 2.04, bevel=0.16, taper=0.03, smooth=25.0)
    m.glasshouse(1.42, 0.09, splits=(0.62, -0.18, -0.98, -1.78), rear=False)
    for y in (1.3, 0.92):
        m.stripe("Rub", y, -2.58, 1.5, 0.06, "Car_Black")
    m.wheels((("F", 1.75), ("B", -1.35)), 0.43, 0.34)
    m.headlights(0.9, 0.7)
    m.taillights(1.1, 0.86, size=(0.2, 0.2, 0.08))
    m.bumpers(0.56, width=2.06, material="Car_Black")
    m.grille(0.78, 0.9, 0.3, material="Car_Chrome")
    m.mirrors(1.5, 1.7)
    m.box("StopArm", [0.05, 0.34, 0.34], [-1.07, 1.3, 1.2], "Car_Red", bevel=0.02)


def city_bus(m):
    shell = [(-2.6, 0.42), (2.56, 0.42), (2.62, 0.62), (2.62, 2.3), (2.5, 2.46), (-2.5, 2.46), (-2.62, 2.34),
             (-2.62, 0.62)]
    m.body(shell, 2.1, bevel=0.18, taper=0.02, smooth=20.0)
    # One long band of glass along each side, the front screen and the destination sign above it.
    m.side_glass("SideWindows", [(2.2, 1.32), (2.2, 2.16), (-2.4, 2.16), (-2.4, 1.32)])
    for z in (1.3, 0.35, -0.6, -1.55):
        m.stripe("Pillar", 1.74, z - 0.05, z + 0.05, 0.9, "Car_Black")
    m.box("Windscreen", [1.8, 1.05, 0.06], [0.0, 1.62, 2.61], "Car_Glass", bevel=0.03)
    m.box("Destination", [1.4, 0.22, 0.06], [0.0, 2.27, 2.615], "Car_TaxiSign", bevel=0.02)
    m.side_glass("Door", [(2.05, 0.55), (2.05, 1.25), (1.45, 1.25), (1.45, 0.55)])
    m.wheels((("F", 1.6), ("B", -1.5)), 0.42, 0.34)
    m.headlights(0.78, 0.74, size=(0.3, 0.14, 0.08))
    m.taillights(0.9, 0.8, size=(0.2, 0.3, 0.08))
    m.bumpers(0.5, width=2.1, material="Car_Black")


def tow_truck(m):
    shell = [(-2.4, 0.46), (2.36, 0.46), (2.46, 0.68), (2.44, 1.08), (2.25, 1.16), (1.3, 1.24), (0.95, 1.96),
             (0.22, 1.98), (0.18, 1.0), (-2.4, 1.0)]
    m.body(shell, 1.96, bevel=0.14, taper=0.05, smooth=25.0)
    m.glasshouse(1.28, 0.1, rear=False)
    m.box("Deck", [1.96, 0.1, 2.5], [0.0, 1.04, -1.1], "Car_Trim", bevel=0.03)
    # The boom with its cable and hook, and the amber lamps that warn behind.
    m.box("BoomPost", [0.3, 0.8, 0.3], [0.0, 1.45, -0.3], "Car_Trim", bevel=0.05)
    # From the top of the post back and up to the end the cable hangs from.
    m.box("Boom", [0.22, 0.22, 2.1], [0.0, 2.04, -1.22], "Car_Orange", bevel=0.05, euler=[13.0, 0.0, 0.0])
    m.box("Cable", [0.04, 0.62, 0.04], [0.0, 1.98, -2.2], "Car_Black", bevel=0.01)
    m.box("Hook", [0.16, 0.14, 0.24], [0.0, 1.62, -2.2], "Car_Chrome", bevel=0.05)
    lightbar(m, 0.6, colours=("Car_Indicator", "Car_Indicator"), width=1.2)
    m.wheels((("F", 1.5), ("B", -1.5)), 0.44, 0.36)
    m.headlights(0.86, 0.68)
    m.bumpers(0.56, width=1.98, material="Car_Chrome", rear=False)
    m.grille(0.82, 1.0, 0.24, material="Car_Chrome")
    m.mirrors(1.5, 1.2)


def ice_cream_van(m):
    shell = ol.rounded(ol.ccw([(-2.3, 0.4), (2.25, 0.4), (2.36, 0.64), (2.34, 1.02), (2.1, 1.14), (1.4, 1.24),
                               (1.05, 2.12), (-2.2, 2.16), (-2.32, 1.98), (-2.34, 0.64)]), 0.16)
    m.body(shell, 1.96, bevel=0.16, taper=0.05, smooth=30.0)
    m.glasshouse(1.3, 0.1, rear=False, splits=(0.9,))
    # The serving hatch with its striped awning, and the big cone on the roof.
    m.side_glass("Hatch", [(0.3, 1.3), (0.3, 1.92), (-1.5, 1.92), (-1.5, 1.3)], material="Car_Black")
    m.mirrored_box("Counter", [0.16, 0.06, 1.8], [1.04, 1.28, -0.6], "Car_White", bevel=0.02)
    for k in range(6):
        m.mirrored_box("Awning", [0.42, 0.04, 0.3], [1.08, 2.0, 0.15 - k * 0.3],
                       "Car_White" if k % 2 == 0 else "Car_Red", bevel=0.01, euler=[0.0, 0.0, -22.0])
    cone = [(-0.28, 2.52), (0.28, 2.52), (0.0, 2.12)]
    m.extrusion("Cone", cone, 0.5, "Car_Cone", bevel=0.08)
    m.cylinder("Scoop", 0.3, 0.5, [0.0, 2.68, -0.0], "Car_IceCream", euler=[0.0, 0.0, 90.0], bevel=0.24,
               segments=24)
    m.cylinder("Cherry", 0.09, 0.16, [0.0, 2.98, 0.0], "Car_Red", euler=[0.0, 0.0, 90.0], bevel=0.07)
    m.wheels((("F", 1.5), ("B", -1.45)), 0.4, 0.32)
    m.headlights(0.82, 0.68)
    m.taillights(1.0, 0.8, size=(0.2, 0.22, 0.08))
    m.bumpers(0.52, width=1.98, material="Car_Chrome")
    m.mirrors(1.45, 1.3)


# --- thrill rides --------------------------------------------------------------------------------------------

def buggy(m):
    shell = [(-1.5, 0.5), (1.4, 0.5), (1.78, 0.78), (1.3, 0.98), (0.2, 1.02), (-1.52, 0.96)]
    m.body(shell, 1.5, bevel=0.12, taper=0.05, smooth=20.0)
    m.box("Seat", [0.55, 0.5, 0.5], [-0.32, 1.2, -0.3], "Car_Seat", bevel=0.1)
    m.box("SeatBack", [0.55, 0.7, 0.16], [-0.32, 1.45, -0.6], "Car_Seat", bevel=0.06, euler=[14.0, 0.0, 0.0])
    m.box("Seat2", [0.55, 0.5, 0.5], [0.36, 1.2, -0.3], "Car_Seat", bevel=0.1, shared="vehicles/Buggy_Seat")
    m.box("SeatBack2", [0.55, 0.7, 0.16], [0.36, 1.45, -0.6], "Car_Seat", bevel=0.06, euler=[14.0, 0.0, 0.0],
          shared="vehicles/Buggy_SeatBack")
    # The roll cage: two hoops joined over the seats.
    for side in (-1, 1):
        m.box("CagePost", [0.08, 1.0, 0.08], [side * 0.68, 1.48, -0.82], "Car_Black", bevel=0.03,
              shared="vehicles/Buggy_CagePost")
        m.box("CageFront", [0.08, 1.0, 0.08], [side * 0.66, 1.42, 0.52], "Car_Black", bevel=0.03,
              euler=[-24.0, 0.0, 0.0], shared="vehicles/Buggy_CageFront")
        m.box("CageTop", [0.08, 0.08, 1.16], [side * 0.68, 1.96, -0.22], "Car_Black", bevel=0.03,
              shared="vehicles/Buggy_CageTop")
    m.box("CageCross", [1.44, 0.08, 0.08], [0.0, 1.96, -0.82], "Car_Black", bevel=0.03)
    m.box("CageCrossFront", [1.44, 0.08, 0.08], [0.0, 1.96, 0.36], "Car_Black", bevel=0.03)
    m.box("Engine", [0.8, 0.42, 0.5], [0.0, 1.14, -1.25], "Car_Engine", bevel=0.06)
    exhausts(m, -1.55, 1.2, 0.25, radius=0.07)
    m.wheels((("F", 1.15), ("B", -1.12)), 0.48, 0.42, track=1.76)
    round_lamps(m, "Spot", 2.05, 0.4, 0.1, 0.36, "Car_Headlight")
    m.box("Bash", [1.1, 0.14, 0.14], [0.0, 0.62, 1.72], "Car_Black", bevel=0.04)


def coupe(m):
    shell = car_outline(4.15, 0.28, 0.74, 0.82, 0.94, 0.0, -1.05, 1.36, -1.78, 1.0, 0.96)
    fitted_car(m, shell, 1.84, 0.94, (("F", 1.3), ("B", -1.3)), taper=0.14, head=(0.66, 0.6), tail=(0.88, 0.62),
               radius=0.37, tyre=0.32)
    exhausts(m, -2.08, 0.42, 0.5)


def roadster(m):
    shell = [(-1.95, 0.28), (1.88, 0.28), (2.02, 0.5), (1.98, 0.72), (1.75, 0.8), (0.6, 0.94), (-1.2, 0.98),
             (-1.96, 0.92), (-2.02, 0.5)]
    m.body(shell, 1.8, bevel=0.18, taper=0.1, smooth=30.0)
    # Open: the cockpit's dark floor, two seats, a low screen and the roll hoops behind the heads.
    m.box("Cockpit", [1.36, 0.04, 1.3], [0.0, 0.95, -0.35], "Car_Black", bevel=0.01)
    for x, label in ((-0.36, "Left"), (0.36, "Right")):
        m.box("Seat" + label, [0.5, 0.16, 0.56], [x, 1.0, -0.3], "Car_Seat", bevel=0.05,
              shared="vehicles/Roadster_Seat")
        m.box("SeatBack" + label, [0.5, 0.62, 0.14], [x, 1.28, -0.68], "Car_Seat", bevel=0.05,
              euler=[12.0, 0.0, 0.0], shared="vehicles/Roadster_SeatBack")
        m.cylinder("Hoop" + label, 0.2, 0.1, [x, 1.48, -0.98], "Car_Chrome", euler=[90.0, 0.0, 0.0], bevel=0.04,
                   inner=0.12)
    m.box("Windscreen", [1.44, 0.34, 0.05], [0.0, 1.12, 0.42], "Car_Glass", bevel=0.02, euler=[-30.0, 0.0, 0.0])
    m.box("ScreenFrame", [1.5, 0.05, 0.07], [0.0, 1.27, 0.34], "Car_Chrome", bevel=0.02, euler=[-30.0, 0.0, 0.0])
    m.box("Wheel", [0.3, 0.3, 0.04], [-0.36, 1.12, 0.12], "Car_Black", bevel=0.1, euler=[-30.0, 0.0, 0.0])
    m.wheels((("F", 1.24), ("B", -1.24)), 0.36, 0.3)
    m.headlights(0.64, 0.58)
    m.taillights(0.78, 0.6)
    m.bumpers(0.4, width=1.76, material="Car_Chrome")
    exhausts(m, -2.1, 0.4, 0.45)


def rally_car(m):
    shell = car_outline(3.8, 0.32, 0.8, 0.72, 0.98, 0.0, -1.45, 1.56, -1.85, 1.1, 0.92)
    fitted_car(m, shell, 1.84, 0.98, (("F", 1.18), ("B", -1.18)), splits=(-0.62,), head=(0.7, 0.58),
               tail=(0.95, 0.62), radius=0.38, tyre=0.32)
    top_stripe(m, "Stripe", 1.9, -1.9, 0.26, 0.0, "Car_White")
    m.stripe("SideStripe", 0.72, -1.8, 1.8, 0.12, "Car_White")
    m.box("Wing", [1.7, 0.06, 0.4], [0.0, 1.72, -1.62], "Car_Black", bevel=0.02)
    m.mirrored_box("WingPost", [0.06, 0.2, 0.14], [0.6, 1.6, -1.6], "Car_Black", bevel=0.02)
    m.box("Scoop", [0.5, 0.1, 0.4], [0.0, 1.6, -0.35], "Car_Black", bevel=0.04)
    m.box("LightPod", [1.3, 0.22, 0.1], [0.0, 0.92, 1.9], "Car_Black", bevel=0.04)
    spot = cylinder_mesh("vehicles/RallyCar_Spot", 0.09, 0.06, 14, 0.02)
    for x in (-0.45, -0.15, 0.15, 0.45):
        m.add("Spot", spot, "Car_Headlight", [x, 0.92, 1.96], [90.0, 0.0, 0.0])
    m.mirrored_box("MudFlap", [0.3, 0.3, 0.03], [0.76, 0.3, -1.6], "Car_Black", bevel=0.01)


def monster_truck(m):
    shell = [(-2.1, 1.12), (2.0, 1.12), (2.12, 1.32), (2.1, 1.6), (1.9, 1.66), (0.92, 1.74), (0.5, 2.34),
             (-0.4, 2.36), (-0.5, 1.76), (-2.08, 1.76), (-2.12, 1.66), (-2.12, 1.3)]
    m.body(shell, 1.84, bevel=0.14, taper=0.06, smooth=25.0)
    m.glasshouse(1.78, 0.1)
    m.box("Bed", [1.48, 0.04, 1.48], [0.0, 1.75, -1.28], "Car_Black", bevel=0.01)
    # The lifted chassis the body sits on, the springs and the giant wheels.
    m.box("Chassis", [1.1, 0.3, 3.7], [0.0, 0.98, 0.0], "Car_Black", bevel=0.06)
    for z in (1.35, -1.35):
        m.box("Axle", [2.1, 0.16, 0.16], [0.0, 0.74, z], "Car_Trim", bevel=0.05,
              shared="vehicles/MonsterTruck_Axle")
        for side in (-1, 1):
            m.box("Spring", [0.16, 0.5, 0.16], [side * 0.62, 0.98, z], "Car_Orange", bevel=0.05,
                  shared="vehicles/MonsterTruck_Spring")
    m.wheels((("F", 1.35), ("B", -1.35)), 0.74, 0.56, track=2.36, rim="Car_Chrome")
    m.headlights(1.45, 0.6)
    m.taillights(1.55, 0.66)
    m.grille(1.4, 1.0, 0.22, material="Car_Chrome")
    lightbar(m, 0.1, colours=("Car_Headlight", "Car_Headlight"), width=1.3)


def muscle_car(m):
    shell = car_outline(4.4, 0.28, 0.78, 0.55, 0.96, -0.25, -0.95, 1.36, -1.95, 1.02, 0.98)
    fitted_car(m, shell, 1.88, 0.96, (("F", 1.42), ("B", -1.38)), taper=0.12, head=(0.66, 0.62),
               tail=(0.86, 0.62), radius=0.38, tyre=0.36, rim="Car_Chrome")
    top_stripe(m, "Stripe", 2.2, -2.2, 0.16, 0.17, "Car_White")
    m.box("Scoop", [0.5, 0.1, 0.6], [0.0, 0.99, 1.1], "Car_Black", bevel=0.04, euler=[-6.0, 0.0, 0.0])
    m.box("Spoiler", [1.6, 0.05, 0.24], [0.0, 1.1, -2.0], "Car_Black", bevel=0.02)
    exhausts(m, -2.28, 0.4, 0.55)


# --- the collector's garage --------------------------------------------------------------------------------------

def sports_car(m):
    shell = [(-2.0, 0.26), (2.02, 0.26), (2.14, 0.42), (2.08, 0.6), (1.7, 0.74), (0.6, 0.88), (-0.2, 1.26),
             (-0.9, 1.26), (-1.9, 0.96), (-2.1, 0.9), (-2.12, 0.42)]
    m.body(shell, 1.88, bevel=0.18, taper=0.16, smooth=30.0)
    m.glasshouse(0.9, 0.09)
    m.wheels((("F", 1.3), ("B", -1.3)), 0.37, 0.34, rim="Car_Chrome")
    m.headlights(0.6, 0.62, size=(0.4, 0.1, 0.08))
    m.taillights(0.82, 0.62, size=(0.42, 0.1, 0.08))
    m.stripe("Intake", 0.56, -0.95, -0.4, 0.16, "Car_Black")
    m.box("Splitter", [1.8, 0.05, 0.22], [0.0, 0.28, 2.08], "Car_Black", bevel=0.02)
    m.box("Lip", [1.5, 0.05, 0.18], [0.0, 0.96, -2.02], "Car_Black", bevel=0.02)
    exhausts(m, -2.15, 0.38, 0.35)
    m.mirrors(0.96, 0.48)


def supercar(m):
    shell = [(-2.15, 0.24), (2.1, 0.24), (2.24, 0.36), (2.18, 0.48), (1.4, 0.72), (0.5, 0.8), (-0.15, 1.14),
             (-0.8, 1.14), (-1.6, 0.92), (-2.18, 0.86), (-2.22, 0.4)]
    m.body(shell, 1.96, bevel=0.2, taper=0.18, smooth=26.0)
    m.glasshouse(0.84, 0.09)
    m.wheels((("F", 1.36), ("B", -1.34)), 0.37, 0.38, rim="Car_Chrome")
    m.headlights(0.46, 0.66, size=(0.46, 0.08, 0.1))
    m.taillights(0.7, 0.64, size=(0.5, 0.08, 0.08))
    m.stripe("Intake", 0.58, -1.05, -0.35, 0.26, "Car_Black")
    m.box("Wing", [1.8, 0.06, 0.42], [0.0, 1.3, -1.92], "Car_Black", bevel=0.02, euler=[6.0, 0.0, 0.0])
    m.mirrored_box("WingPost", [0.06, 0.36, 0.16], [0.62, 1.08, -1.9], "Car_Black", bevel=0.02)
    m.box("Splitter", [1.9, 0.05, 0.26], [0.0, 0.26, 2.16], "Car_Black", bevel=0.02)
    m.box("Diffuser", [1.5, 0.18, 0.1], [0.0, 0.34, -2.2], "Car_Black", bevel=0.03)
    exhausts(m, -2.25, 0.5, 0.2, radius=0.07)
    m.mirrors(0.92, 0.42)


def formula(m):
    # The narrow tub is the painted shell; sidepods, wings and the driver sit on it.
    shell = [(-1.6, 0.2), (2.2, 0.2), (2.3, 0.3), (1.0, 0.62), (0.3, 0.74), (-0.6, 0.82), (-1.7, 0.78),
             (-1.75, 0.3)]
    m.body(shell, 0.84, bevel=0.16, taper=0.18, smooth=22.0)
    m.extrusion("Sidepods", [(0.3, 0.22), (0.3, 0.56), (-1.2, 0.62), (-1.45, 0.24)], 1.44, "Car_Trim",
                bevel=0.12, smooth=20.0)
    m.extrusion("Airbox", [(-0.2, 0.8), (-0.45, 1.24), (-1.45, 0.94), (-1.5, 0.78)], 0.36, "Car_Trim",
                bevel=0.1, smooth=20.0)
    m.cylinder("Helmet", 0.2, 0.36, [0.0, 0.98, 0.06], "Car_Helmet", euler=[0.0, 0.0, 90.0], bevel=0.16)
    m.box("Visor", [0.3, 0.08, 0.05], [0.0, 1.0, 0.26], "Car_Glass", bevel=0.02)
    m.box("FrontWing", [1.9, 0.05, 0.42], [0.0, 0.22, 2.12], "Car_Black", bevel=0.02)
    m.mirrored_box("FrontPlate", [0.04, 0.2, 0.46], [0.94, 0.3, 2.1], "Car_Black", bevel=0.01)
    m.box("RearWing", [1.3, 0.06, 0.42], [0.0, 1.08, -1.82], "Car_Black", bevel=0.02, euler=[8.0, 0.0, 0.0])
    m.mirrored_box("RearPlate", [0.04, 0.5, 0.5], [0.66, 0.92, -1.82], "Car_Black", bevel=0.01)
    m.box("WingPost", [0.08, 0.36, 0.14], [0.0, 0.86, -1.74], "Car_Black", bevel=0.02)
    m.wheels((("F", 1.52), ("B", -1.28)), 0.38, 0.4, track=1.74, rim="Car_Black")
    m.mirrored_box("Arm", [0.6, 0.04, 0.06], [0.45, 0.42, 1.52], "Car_Black", bevel=0.015)
    m.mirrored_box("ArmRear", [0.5, 0.04, 0.06], [0.55, 0.42, -1.28], "Car_Black", bevel=0.015)


def limousine(m):
    shell = car_outline(5.2, 0.3, 0.8, 1.25, 1.0, 0.6, -1.55, 1.5, -2.05, 1.06, 1.0)
    fitted_car(m, shell, 1.86, 1.0, (("F", 1.78), ("B", -1.75)), splits=(-0.2, -0.95), head=(0.7, 0.6),
               tail=(0.9, 0.64), rim="Car_Chrome")
    m.stripe("Chrome", 0.96, -2.55, 2.5, 0.04, "Car_Chrome")
    m.grille(0.66, 0.9, 0.2, material="Car_Chrome")
    m.box("Ornament", [0.05, 0.1, 0.12], [0.0, 0.88, 2.38], "Car_Chrome", bevel=0.02)


def hot_rod(m):
    shell = [(-1.9, 0.42), (1.2, 0.42), (2.0, 0.62), (2.0, 0.92), (0.2, 1.0), (-0.1, 1.5), (-1.3, 1.5),
             (-1.6, 1.2), (-1.95, 1.1), (-1.98, 0.6)]
    m.body(shell, 1.3, bevel=0.14, taper=0.08, smooth=25.0)
    m.glasshouse(1.05, 0.09)
    # The engine stands out of the bonnet with its chrome blower and pipes.
    m.box("Engine", [0.7, 0.32, 0.9], [0.0, 1.08, 1.15], "Car_Engine", bevel=0.06)
    m.box("Blower", [0.42, 0.26, 0.5], [0.0, 1.34, 1.15], "Car_Chrome", bevel=0.06)
    m.box("Scoop", [0.3, 0.14, 0.3], [0.0, 1.52, 1.2], "Car_Black", bevel=0.04)
    header = cylinder_mesh("vehicles/HotRod_Header", 0.05, 0.5, 10, 0.015)
    for side in (-1, 1):
        for k in range(3):
            m.add("Header", header, "Car_Chrome", [side * 0.68, 0.82, 1.35 - k * 0.24], [0.0, 0.0, 90.0])
    m.box("Radiator", [0.7, 0.5, 0.1], [0.0, 0.88, 2.02], "Car_Chrome", bevel=0.04)
    m.mirrored_extrusion("RearFender", ol.arc((-1.25, 0.44), 0.62, 0.0, 180.0, 10) + ol.arc((-1.25, 0.44), 0.48,
                                                                                              180.0, 0.0, 10),
                         0.42, "Car_Black", 0.72, bevel=0.05, smooth=40.0)
    m.wheels((("F", 1.5),), 0.34, 0.24, track=1.7)
    m.wheels((("B", -1.25),), 0.44, 0.42, track=1.62, rim="Car_Chrome")
    m.mirrored_box("FrontAxle", [0.7, 0.06, 0.06], [0.5, 0.34, 1.5], "Car_Chrome", bevel=0.02)
    round_lamps(m, "Headlight", 0.92, 0.56, 0.12, 1.95, "Car_Headlight")
    m.taillights(1.0, 0.45, size=(0.16, 0.1, 0.08))
    exhausts(m, -2.02, 0.5, 0.4)


def vintage(m):
    shell = [(-1.9, 0.62), (1.1, 0.62), (1.9, 0.76), (1.9, 1.22), (0.55, 1.26), (0.4, 1.9), (-1.5, 1.92),
             (-1.75, 1.6), (-1.95, 1.3)]
    m.body(shell, 1.5, bevel=0.12, taper=0.06, smooth=25.0)
    m.glasshouse(1.3, 0.1, splits=(-0.55,), rear=False)
    # Flowing black wings over every wheel joined by the running boards, a tall chrome grille, lamps on stalks
    # and the spare wheel at the back.
    fender = ol.arc((0.0, 0.42), 0.6, 0.0, 180.0, 12) + ol.arc((0.0, 0.42), 0.46, 180.0, 0.0, 12)
    for z, label in ((1.3, "FrontWing"), (-1.3, "RearWing")):
        m.mirrored_extrusion(label, [(p[0] + z, p[1]) for p in fender], 0.42, "Car_Black", 0.78, bevel=0.05,
                             smooth=40.0)
    m.mirrored_box("RunningBoard", [0.4, 0.06, 1.5], [0.78, 0.5, 0.0], "Car_Black", bevel=0.02)
    m.box("Grille", [0.8, 0.62, 0.08], [0.0, 1.0, 1.93], "Car_Chrome", bevel=0.04)
    m.box("GrilleSlats", [0.62, 0.46, 0.04], [0.0, 1.0, 1.97], "Car_Black", bevel=0.01)
    round_lamps(m, "Headlight", 1.24, 0.66, 0.14, 1.75, "Car_Headlight")
    m.mirrored_box("LampStalk", [0.05, 0.3, 0.05], [0.66, 1.05, 1.74], "Car_Chrome", bevel=0.02)
    m.box("Bumper", [1.6, 0.1, 0.1], [0.0, 0.5, 2.08], "Car_Chrome", bevel=0.04)
    m.box("BumperRear", [1.6, 0.1, 0.1], [0.0, 0.5, -2.0], "Car_Chrome", bevel=0.04)
    m.wheels((("F", 1.3), ("B", -1.3)), 0.42, 0.24, track=1.56, rim="Car_White")
    spare_wheel(m, -2.05, 1.2, 0.4, 0.22)
    m.taillights(1.0, 0.5, size=(0.14, 0.14, 0.08))
    m.box("Roof", [1.3, 0.06, 1.9], [0.0, 1.93, -0.55], "Car_Black", bevel=0.03)
