"""The game's sprites and sounds, drawn and synthesised from nothing but this package."""
