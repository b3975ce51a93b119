#!/usr/bin/python3
"""Reads the teacher's window "Lernstand der Klasse" through the
accessibility bus, as a screen reader does (pyatspi, AT-SPI): one line per
row of its table, the cells' names joined by TABs.

  klassen_leser.py
"""
import sys
import time

import pyatspi

FENSTER = "Lernstand der Klasse"


def alle(wurzel):
    stapel = [wurzel]
    while stapel:
        obj = stapel.pop()
        if obj is None:
            continue
        yield obj
        stapel.extend(reversed([obj.getChildAtIndex(i) for i in range(obj.childCount)]))


def tabelle():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for fenster in app:
                if fenster is None or fenster.name != FENSTER:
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
