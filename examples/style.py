"""The colours and the font of both windows."""

PAPER, CARD, TRACK = "#f3f5f7", "#ffffff", "#d5dbe1"
INK, FAINT_INK = "#1c2733", "#6b7885"
GREEN, BLUE, AMBER = "#1f9d63", "#2f80ed", "#ffb020"
FONT = "DejaVu Sans"
