"""The materials: road, curbs, the mechanisms' three colours, pickups and the car's paints and parts."""

from .files import write


def materials():
    def material(name, color, emission=None):
        value = {"type": "Material", "color": color}
        if emission:
            value["emissionColor"] = emission
            value["keywords"] = ["_EMISSION"]
        write("materials/" + name + ".json", value)

    material("Road", "#5A5F66")
    material("Curb", "#E4E7EB")
    material("LaneMark", "#F5F5F5")
    material("Finish", "#FFFFFF")
    material("FinishArch", "#263238")
    material("Lift_Red", "#E53935", [0.35, 0.04, 0.04, 1.0])
    material("Lift_Yellow", "#FDD835", [0.35, 0.3, 0.02, 1.0])
    material("Lift_Blue", "#1E88E5", [0.03, 0.15, 0.35, 1.0])
    material("Mechanism_Red", "#E53935", [0.35, 0.04, 0.04, 1.0])
    material("Mechanism_Yellow", "#FDD835", [0.35, 0.3, 0.02, 1.0])
    material("Mechanism_Blue", "#1E88E5", [0.03, 0.15, 0.35, 1.0])
    material("Pier", "#455A64")
    material("Coin", "#FFC107", [0.4, 0.3, 0.0, 1.0])
    material("Key", "#FFB300", [0.3, 0.2, 0.0, 1.0])
    material("Cars_Red", "#D32F2F")
    material("Cars_Blue", "#1976D2")
    material("Car_Glass", "#3A5A78")
    material("Car_Roof", "#F2F2F2")
    material("Car_Trim", "#37474F")
    material("Car_Headlight", "#FFF8E1", [0.9, 0.85, 0.6, 1.0])
    material("Car_Taillight", "#FF1744", [0.8, 0.05, 0.08, 1.0])
    material("Car_Tyre", "#212121")
    material("Car_Hub", "#CFD8DC")
