"""The catalogue: which model each vehicle id is, its name, group, place in the group, speed, ramp and paints.

Ids index the shop's and the spinner's preview models, so they run 0 to 29 without gaps; "13", the hatchback
every new player starts with, sits first in the Base group. Speeds and ramps get better with the group: the
cruising speed climbs from 10 to 35 units a second and the ramp to it shortens from 2 s to 0.3 s, so both of the
shop's bars fill further for rarer vehicles.
"""

from . import vehicle_models as models

GROUPS = ("Base", "Core", "Rare", "Epic", "Elite")

# (id, model key, model, name, first paint, second paint), group by group, in the order the shop shows them.
VEHICLES = {
    "Base": [
        ("13", "Hatchback", models.hatchback, "Hatchback", "Red", "Blue"),
        ("0", "Sedan", models.sedan, "Sedan", "Blue", "Gray"),
        ("1", "CityCar", models.city_car, "City Car", "Turquoise", "Pink"),
        ("2", "Estate", models.estate, "Estate", "Green", "Brown"),
        ("3", "Minivan", models.minivan, "Minivan", "White", "BlueDark"),
        ("4", "Pickup", models.pickup, "Pickup", "Orange", "Black"),
    ],
    "Core": [
        ("5", "Taxi", models.taxi, "Taxi", "Yellow", "Orange"),
        ("6", "Police", models.police, "Police Car", "BlueDark", "White"),
        ("7", "Suv", models.suv, "SUV", "Gray", "Black"),
        ("8", "Jeep", models.jeep, "Jeep", "Green", "Brown"),
        ("9", "BoxTruck", models.box_truck, "Box Truck", "Blue", "Red"),
        ("10", "Camper", models.camper, "Camper Van", "Turquoise", "Orange"),
    ],
    "Rare": [
        ("11", "Ambulance", models.ambulance, "Ambulance", "White", "Red"),
        ("12", "FireTruck", models.fire_truck, "Fire Truck", "Red", "Yellow"),
        ("14", "SchoolBus", models.school_bus, "School Bus", "Yellow", "Orange"),
        ("15", "CityBus", models.city_bus, "City Bus", "Green", "Blue"),
        ("16", "TowTruck", models.tow_truck, "Tow Truck", "BlueDark", "Yellow"),
        ("17", "IceCreamVan", models.ice_cream_van, "Ice Cream Van", "Pink", "Turquoise"),
    ],
    "Epic": [
        ("18", "Buggy", models.buggy, "Dune Buggy", "Orange", "Green"),
        ("19", "Coupe", models.coupe, "Coupe", "Violet", "Black"),
        ("20", "Roadster", models.roadster, "Roadster", "Red", "Turquoise"),
        ("21", "RallyCar", models.rally_car, "Rally Car", "Blue", "White"),
        ("22", "MonsterTruck", models.monster_truck, "Monster Truck", "Green", "Violet"),
        ("23", "MuscleCar", models.muscle_car, "Muscle Car", "Orange", "BlueDark"),
    ],
    "Elite": [
        ("24", "SportsCar", models.sports_car, "Sports Car", "Yellow", "Red"),
        ("25", "Supercar", models.supercar, "Supercar", "Green", "Black"),
        ("26", "Formula", models.formula, "Formula Racer", "Red", "BlueDark"),
        ("27", "Limousine", models.limousine, "Limousine", "Black", "White"),
        ("28", "HotRod", models.hot_rod, "Hot Rod", "Violet", "Red"),
        ("29", "Vintage", models.vintage, "Classic", "Brown", "BlueDark"),
    ],
}

SPEED_FIRST, SPEED_LAST = 10.0, 35.0
RAMP_FIRST, RAMP_LAST = 2.0, 0.3


def speed_and_ramp(group_index, order):
    """Thirty steps from the first Base vehicle to the last Elite one."""
    step = (group_index * 6 + order) / 29.0
    speed = SPEED_FIRST + (SPEED_LAST - SPEED_FIRST) * step
    # The ramp shortens evenly in how full the shop's acceleration bar reads (1 / ramp).
    ramp = 1.0 / (1.0 / RAMP_FIRST + (1.0 / RAMP_LAST - 1.0 / RAMP_FIRST) * step)
    return round(speed, 2), round(ramp, 3)


def entries():
    """Every vehicle as a dict, in id order (the catalogue's order)."""
    result = []
    for group_index, group in enumerate(GROUPS):
        for order, (vehicle_id, key, build, name, first, second) in enumerate(VEHICLES[group]):
            speed, ramp = speed_and_ramp(group_index, order)
            result.append({"id": vehicle_id, "key": key, "build": build, "name": name, "group": group,
                           "order": order, "speed": speed, "ramp": ramp,
                           "paints": ("Cars_" + first, "Cars_" + second)})
    return sorted(result, key=lambda entry: int(entry["id"]))
