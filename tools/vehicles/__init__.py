"""The vehicle catalogue's content: thirty models built from generated meshes, their data assets and icons."""
