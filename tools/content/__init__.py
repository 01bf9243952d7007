"""The generated content under assets/: meshes, materials, road and mechanism pieces, levels, vehicles."""
