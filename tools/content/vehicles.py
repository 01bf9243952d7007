"""The vehicle catalogue: every vehicle's part meshes, the materials of its fittings, its template, its data
asset and the sprite asset of its icon (tools/build_vehicles.py renders the icons), and the catalogue listing
them all."""

import os
import shutil

from . import files
from . import vehicle_catalogue as catalogue
from . import vehicle_parts as parts
from .files import asset, write

ICON_SIZE = 256

# Fittings that keep their colour whatever the paint.
MATERIALS = {
    "Car_Chrome": ("#D5DCE2", None),
    "Car_Black": ("#23272D", None),
    "Car_White": ("#F2F4F6", None),
    "Car_Red": ("#D7263D", None),
    "Car_Orange": ("#F57C00", None),
    "Car_Seat": ("#6D4C41", None),
    "Car_Engine": ("#7B8794", None),
    "Car_Cone": ("#E3B06A", None),
    "Car_IceCream": ("#F8BBD0", None),
    "Car_Helmet": ("#FAFAFA", None),
    "Car_SirenRed": ("#FF3B3B", [0.85, 0.08, 0.08, 1.0]),
    "Car_SirenBlue": ("#3B7BFF", [0.1, 0.3, 0.95, 1.0]),
    "Car_TaxiSign": ("#FFF4C2", [0.75, 0.68, 0.35, 1.0]),
    "Car_Indicator": ("#FFB300", [0.8, 0.5, 0.0, 1.0]),
}


def materials():
    for name, (colour, emission) in MATERIALS.items():
        value = {"type": "Material", "color": colour}
        if emission:
            value["emissionColor"] = emission
            value["keywords"] = ["_EMISSION"]
        write("materials/" + name + ".json", value)


def vehicle(entry):
    model = parts.Model(entry["key"], entry["paints"][0])
    entry["build"](model)
    template = "vehicles/Car_" + entry["id"] + ".json"
    write(template, model.template("Car_" + entry["id"]))
    icon = "sprites/VehicleIcon_" + entry["id"]
    write(icon + ".json", {
        "type": "Sprite", "texture": asset(icon + ".png"),
        "rect": {"x": 0, "y": 0, "width": ICON_SIZE, "height": ICON_SIZE}, "pivot": [0.5, 0.5],
    })
    write("vehicles/Vehicle_" + entry["id"] + ".json", {
        "type": "Vehicle", "vehicleName": entry["name"], "vehicleId": entry["id"], "vehicleSpeed": entry["speed"],
        "acceleration": entry["ramp"], "vehicleGroup": entry["group"], "orderInGroup": entry["order"],
        "vehicleSprite": asset(icon + ".json"), "vehicleTemplate": asset(template),
        "VehicleMaterials": [asset("materials/" + paint + ".json") for paint in entry["paints"]],
    })


def vehicles():
    # These folders hold nothing but what this writes: a part or a vehicle that is gone leaves no file behind.
    for owned in ("vehicles", os.path.join("meshes", "vehicles")):
        shutil.rmtree(os.path.join(files.ROOT, owned), ignore_errors=True)
    materials()
    listed = catalogue.entries()
    for entry in listed:
        vehicle(entry)
    for name, description in sorted(parts.MESHES.items()):
        write("meshes/" + name + ".json", description)
    write("vehicles/Vehicles.json", {
        "type": "Vehicles",
        "listVehicles": [asset("vehicles/Vehicle_" + entry["id"] + ".json") for entry in listed],
    })
    return listed
