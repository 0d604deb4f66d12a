"""The game's pictures drawn as SVG: shared helpers and the game's own pictures (base), the web
services' screens (services) and the versus screens (versus). tools/make_art.py rasterizes them."""
