"""The test vehicle: its template with the paintable shell, and its data asset."""

from .files import asset, write
from .prefab import obj, renderer


def vehicle():
    # Only the shell takes the player's paint; everything else on the car reads the same in every colour.
    shell = obj("Shell", [
        {"type": "BoxCollider", "size": [1.8, 0.7, 3.6]},
        renderer("Car_Body", "Cars_Red"),
    ], position=[0.0, 0.75, 0.0])
    wheels = []
    for name, x, z in (("WheelFL", -0.9, 1.2), ("WheelFR", 0.9, 1.2), ("WheelRL", -0.9, -1.2),
                       ("WheelRR", 0.9, -1.2)):
        wheels.append(obj(name, [renderer("Car_Wheel", "Car_Tyre")], position=[x, 0.35, z], euler=[0.0, 0.0, 90.0],
                          children=[obj("Hub", [renderer("Car_Hub", "Car_Hub")])]))
    lights = []
    for side, x in (("Left", -0.58), ("Right", 0.58)):
        lights.append(obj("Headlight" + side, [renderer("Car_Light", "Car_Headlight")], position=[x, 0.88, 1.79]))
        lights.append(obj("Taillight" + side, [renderer("Car_Light", "Car_Taillight")], position=[x, 0.92, -1.79]))
    body = obj("Body", children=[
        shell,
        obj("Cabin", [renderer("Car_Cabin", "Car_Glass")], position=[0.0, 1.3, -0.5]),
        obj("Roof", [renderer("Car_Roof", "Car_Roof")], position=[0.0, 1.58, -0.55]),
        obj("BumperFront", [renderer("Car_Bumper", "Car_Trim")], position=[0.0, 0.52, 1.68]),
        obj("BumperRear", [renderer("Car_Bumper", "Car_Trim")], position=[0.0, 0.52, -1.68]),
        *lights,
        *wheels,
    ])
    write("vehicles/Car_13.json", obj("Car_13", children=[body]))
    write("vehicles/Vehicle_13.json", {
        "type": "Vehicle", "vehicleName": "Roadster", "vehicleId": "13", "vehicleSpeed": 8.0, "acceleration": 1.0,
        "vehicleGroup": "Base", "orderInGroup": 0, "vehicleTemplate": asset("vehicles/Car_13.json"),
        "VehicleMaterials": [asset("materials/Cars_Red.json"), asset("materials/Cars_Blue.json")],
    })
