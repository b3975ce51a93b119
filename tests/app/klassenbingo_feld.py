#!/usr/bin/env python3
"""Where a Klassenbingo task's answer stands on a card, worked out apart from
the program: the task in German decimal notation ("1,5 + 2,5 =") is evaluated
exactly with fractions and compared with each answer of the card (the
answers separated by "|"). Prints the cell's index (0 to 24), or -1 when the
answer is not on the card; exits 2 when the task cannot be read.

    klassenbingo_feld.py AUFGABE KARTE
"""
import re
import sys
from fractions import Fraction


def zahl(text):
    return Fraction(text.replace(" ", "").replace(",", "."))


def wert(aufgabe):
    ausdruck = aufgabe.strip().rstrip("=").strip()
    ausdruck = ausdruck.replace("x", "*").replace(":", "/").replace("−", "-")
    ausdruck = re.sub(r"\d+(?:,\d+)?", lambda m: f"Fraction('{m.group().replace(',', '.')}')",
                      ausdruck)
    if not re.fullmatch(r"[Fraction('0-9.)+\-*/ ]*", ausdruck):
        sys.exit(2)
    return eval(ausdruck, {"Fraction": Fraction})  # only numbers and operators


def main():
    aufgabe, karte = sys.argv[1], sys.argv[2].split("|")
    gesucht = wert(aufgabe)
    for feld, antwort in enumerate(karte):
        if zahl(antwort) == gesucht:
            print(feld)
            return
    print(-1)


main()
