#!/usr/bin/python3
"""Reads the running program through the accessibility bus, as a screen
reader does (pyatspi, AT-SPI), for the real-window tests.

  bildschirmleser.py spiel                 the game window as one JSON object
  bildschirmleser.py druecken BRETT NAME   the action "press" on the open cell
                                           of that board with that name
  bildschirmleser.py plan BRETT             the keys that lead from the focused
                                           cell of that board to an open cell
                                           with the task's answer, or none
                                           when no open cell has it; with the
                                           focused cell and the cell each key
                                           leads to (JSON)
  bildschirmleser.py knopf NAME             the first action of the showing
                                           button named NAME
  bildschirmleser.py meldung               the showing message box: its
                                           name, role and texts (JSON)
  bildschirmleser.py menue                 the items of the open popup menu (JSON)
  bildschirmleser.py titel                 the title window's buttons (JSON)
  bildschirmleser.py fokus                 the focused object (JSON)
  bildschirmleser.py lauschen DATEI        writes every name change, focus and
                                           state change to DATEI until killed

The program is the application of the process ZIFFERLIX_PID on the bus, or
without it the one named "Zifferlix"; the game window is its dialog whose
name ends in "-Level".
"""
import decimal
import json
import os
import re
import sys
import time

import pyatspi

PROGRAMM = "Zifferlix"


def programm():
    # By its process, which the bus itself tells: asking each application
    # its name waits for a busy one, a screen reader above all.
    pid = int(os.environ.get("ZIFFERLIX_PID") or 0)
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and (app.get_process_id() == pid if pid
                                        else app.name == PROGRAMM):
                    return app
            except Exception:  # an application that just went away
                continue
        time.sleep(0.1)
    sys.exit("zifferlix is not on the accessibility bus")


def alle(wurzel, nur_sichtbare=False):
    """Every object below wurzel, depth first; or only those showing."""
    stapel = [wurzel]
    while stapel:
        obj = stapel.pop()
        if obj is None:
            continue
        if nur_sichtbare and not obj.getState().contains(pyatspi.STATE_SHOWING):
            continue
        yield obj
        stapel.extend(reversed([obj.getChildAtIndex(i) for i in range(obj.childCount)]))


def spielfenster(app):
    for fenster in app:
        if fenster is not None and fenster.name.endswith("-Level") \
                and fenster.getState().contains(pyatspi.STATE_SHOWING):
            return fenster
    return None


def zustaende(obj):
    menge = obj.getState()
    namen = []
    for name in ("checked", "focused", "focusable", "enabled", "sensitive", "showing",
                 "checkable", "is_default"):
        if menge.contains(getattr(pyatspi, "STATE_" + name.upper())):
            namen.append(name)
    return namen


def zelle_lesen(zelle):
    aktion = zelle.queryAction()
    return {
        "name": zelle.name,
        "beschreibung": zelle.description,
        "rolle": zelle.getRoleName(),
        "zustand": zustaende(zelle),
        "aktionen": [aktion.getName(i) for i in range(aktion.nActions)],
    }


def spiel_lesen(fenster):
    ergebnis = {"fenster": fenster.name, "bretter": {}, "aufgabe": None, "ansage": None,
                "uhr": None, "knoepfe": []}
    for obj in alle(fenster):
        rolle = obj.getRole()
        if rolle == pyatspi.ROLE_TABLE:
            tabelle = obj.queryTable()
            ergebnis["bretter"][obj.name] = {
                "zustand": zustaende(obj),
                "zeilen": tabelle.nRows,
                "spalten": tabelle.nColumns,
                "zellen": [zelle_lesen(obj.getChildAtIndex(i)) for i in range(obj.childCount)],
            }
        elif rolle == pyatspi.ROLE_LABEL:
            ergebnis["aufgabe"] = obj.name
        elif rolle == pyatspi.ROLE_STATUS_BAR:
            ergebnis["ansage"] = obj.name
        elif rolle == pyatspi.ROLE_PROGRESS_BAR:
            wert = obj.queryValue()
            ergebnis["uhr"] = {"name": obj.name, "wert": wert.currentValue,
                               "min": wert.minimumValue, "max": wert.maximumValue}
        elif rolle == pyatspi.ROLE_PUSH_BUTTON:
            ergebnis["knoepfe"].append({"name": obj.name, "zustand": zustaende(obj)})
    return ergebnis


def spiel():
    fenster = spielfenster(programm())
    if fenster is None:
        sys.exit("no game window on the accessibility bus")
    print(json.dumps(spiel_lesen(fenster), ensure_ascii=False))


def druecken(brett, name):
    fenster = spielfenster(programm())
    for obj in alle(fenster):
        if obj.getRole() == pyatspi.ROLE_TABLE and obj.name == brett:
            for i in range(obj.childCount):
                zelle = obj.getChildAtIndex(i)
                if zelle.name == name and not zelle.getState().contains(pyatspi.STATE_CHECKED):
                    # Where it is, as it was before the press.
                    ort = zelle.description
                    aktion = zelle.queryAction()
                    namen = [aktion.getName(j) for j in range(aktion.nActions)]
                    if not aktion.doAction(namen.index("press")):
                        sys.exit("the action press failed")
                    print(ort)
                    return
            sys.exit(f"no open cell {name} on {brett}")
    sys.exit(f"no board {brett}")


def zahl(text):
    """A number written the German way ("0,123 4", "-1,5") as a Decimal."""
    return decimal.Decimal(text.replace(" ", "").replace(",", "."))


def rechnen(aufgabe):
    """The answer of a simple task "a + b =" or "a - b =", as a child would."""
    treffer = re.fullmatch(r"\s*(.+?) ([+-]) (.+?) =\s*", aufgabe)
    if treffer is None:
        sys.exit(f"cannot work out the task {aufgabe!r}")
    links, zeichen, rechts = treffer.groups()
    return zahl(links) + zahl(rechts) if zeichen == "+" else zahl(links) - zahl(rechts)


def plan(brett):
    fenster = spielfenster(programm())
    if fenster is None:
        sys.exit("no game window on the accessibility bus")
    stand = spiel_lesen(fenster)
    zellen = stand["bretter"][brett]["zellen"]
    fokus = [i for i, zelle in enumerate(zellen) if "focused" in zelle["zustand"]]
    if len(fokus) != 1:
        sys.exit(f"no single focused cell on {brett}")
    antwort = rechnen(stand["aufgabe"])
    ziele = [i for i, zelle in enumerate(zellen)
             if "checked" not in zelle["zustand"] and zahl(zelle["name"]) == antwort]
    def stelle(index):
        return {"name": zellen[index]["name"], "beschreibung": zellen[index]["beschreibung"]}

    ergebnis = {"aufgabe": stand["aufgabe"], "antwort": str(antwort),
                "brett": stand["bretter"][brett]["zustand"], "fokus": stelle(fokus[0]),
                "tasten": None}
    if ziele:
        von, nach = fokus[0], ziele[0]
        dx = nach % 5 - von % 5
        dy = nach // 5 - von // 5
        ergebnis["ziel"] = zellen[nach]["name"]
        ergebnis["tasten"] = (["Right"] * dx if dx > 0 else ["Left"] * -dx) + \
            (["Down"] * dy if dy > 0 else ["Up"] * -dy)
        # The way there, one cell a key.
        schritte, hier = [], von
        for taste in ergebnis["tasten"]:
            hier += {"Right": 1, "Left": -1, "Down": 5, "Up": -5}[taste]
            schritte.append(dict(stelle(hier), taste=taste))
        ergebnis["schritte"] = schritte
    print(json.dumps(ergebnis, ensure_ascii=False))


def knopf(name):
    for obj in alle(programm()):
        if obj.getRole() == pyatspi.ROLE_PUSH_BUTTON and obj.name == name \
                and obj.getState().contains(pyatspi.STATE_SHOWING):
            if not obj.queryAction().doAction(0):
                sys.exit(f"the button {name} did not act")
            return
    sys.exit(f"no button {name}")


def meldung():
    for fenster in programm():
        if fenster is None or fenster.getRole() not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) \
                or fenster.name.endswith("-Level") \
                or not fenster.getState().contains(pyatspi.STATE_SHOWING):
            continue
        texte = [obj.name for obj in alle(fenster) if obj.getRole() == pyatspi.ROLE_LABEL]
        print(json.dumps({"name": fenster.name, "rolle": fenster.getRoleName(), "texte": texte},
                         ensure_ascii=False))
        return
    print("{}")


def menue():
    for obj in alle(programm()):
        if obj.getRole() == pyatspi.ROLE_POPUP_MENU \
                and obj.getState().contains(pyatspi.STATE_SHOWING):
            print(json.dumps([obj.getChildAtIndex(i).name for i in range(obj.childCount)],
                             ensure_ascii=False))
            return
    print("[]")


def titel():
    app = programm()
    for fenster in app:
        if fenster is not None and fenster.name.startswith("Zifferlix") \
                and fenster.getState().contains(pyatspi.STATE_SHOWING):
            knoepfe = [{"name": obj.name, "rolle": obj.getRoleName(),
                        "zustand": zustaende(obj),
                        "aktionen": [obj.queryAction().getName(i)
                                     for i in range(obj.queryAction().nActions)]}
                       for obj in alle(fenster) if obj.getRole() == pyatspi.ROLE_PUSH_BUTTON]
            print(json.dumps(knoepfe, ensure_ascii=False))
            return
    sys.exit("no title window on the accessibility bus")


def fokus():
    """The innermost focused object of a showing window (a cell rather
    than its board)."""
    gefunden = {}
    for fenster in programm():
        for obj in alle(fenster, nur_sichtbare=True):
            if obj.getState().contains(pyatspi.STATE_FOCUSED):
                gefunden = {"name": obj.name, "rolle": obj.getRoleName(),
                            "beschreibung": obj.description}
    print(json.dumps(gefunden, ensure_ascii=False))


def lauschen(datei):
    ausgabe = open(datei, "a", buffering=1, encoding="utf-8")

    def ereignis(e):
        quelle = e.source
        try:
            if quelle.getApplication().name != PROGRAMM:
                return
            # Asked at once, as a screen reader asks it.
            name = quelle.name
            rolle = quelle.getRoleName()
        except Exception:  # the object is gone already
            return
        ausgabe.write(f"{e.type}\t{e.detail1}\t{rolle}\t{name}\n")

    for art in ("object:property-change:accessible-name", "focus:",
                "object:state-changed:focused", "object:state-changed:checked",
                "object:property-change:accessible-value"):
        pyatspi.Registry.registerEventListener(ereignis, art)
    ausgabe.write("lauscht\n")
    pyatspi.Registry.start()


if __name__ == "__main__":
    befehl = sys.argv[1]
    if befehl == "spiel":
        spiel()
    elif befehl == "druecken":
        druecken(sys.argv[2], sys.argv[3])
    elif befehl == "plan":
        plan(sys.argv[2])
    elif befehl == "knopf":
        knopf(sys.argv[2])
    elif befehl == "meldung":
        meldung()
    elif befehl == "menue":
        menue()
    elif befehl == "titel":
        titel()
    elif befehl == "fokus":
        fokus()
    elif befehl == "lauschen":
        lauschen(sys.argv[2])
    else:
        sys.exit(f"unknown command {befehl}")
