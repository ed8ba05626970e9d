"""Stands in for the colour dialog add-on, which the modules load and never call."""

from tkinter.colorchooser import askcolor

__all__ = ["askcolor"]
