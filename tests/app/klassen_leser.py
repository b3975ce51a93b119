#!/usr/bin/python3
"""Reads the teacher's window "Lernstand der Klasse" (followed by its class,
if it names one) through the accessibility bus, as a screen reader does
(pyatspi, AT-SPI): one line per row of its table, the cells' names joined
by TABs.

  klassen_leser.py
"""
import sys
import time

import os

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bildschirmleser import alle  # noqa: E402

FENSTER = "Lernstand der Klasse"


def tabelle():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for fenster in app:
                if fenster is None or not (fenster.name or "").startswith(FENSTER):
                    continue
                for obj in alle(fenster):
                    if obj.getRole() == pyatspi.ROLE_TABLE:
                        return obj.queryTable()
        time.sleep(0.1)
    sys.exit("no table in a window named " + FENSTER + " on the accessibility bus")


def main():
    t = tabelle()
    for zeile in range(t.nRows):
        zellen = []
        for spalte in range(t.nColumns):
            zelle = t.getAccessibleAt(zeile, spalte)
            zellen.append(zelle.name if zelle is not None else "")
        print("\t".join(zellen))


main()
