// A class folder written through the real learning record: three children
// who practised on known days, and a file that is no record. Today is
// 20.03.2026; the default period runs from 19.02.2026.
//
//   Anna: 01.02. 10 x 101 (level 1) all right; 18.03. 10 x 101 (level 1),
//         9 right, and 5 x 201 (level 2), 2 right, 3 wrong clicks.
//   Ben:  06.03. 12 x 301 (level 2), 6 right.
//   Cem:  01.01. 5 x 401 (level 1), all right; 07.03. 4 x 101 (level 1), all
//         right, and 10 x 401 (level 1), 7 right.
#pragma once

#include <QDate>
#include <QTemporaryDir>

#include <sys/types.h>

#include <array>
#include <string>
#include <vector>

inline const QDate KlassenHeute(2026, 3, 20);

class TKlassenOrdner
{
public:
    TKlassenOrdner();
    std::string Ordner() const { return ordner.path().toStdString(); }
    std::string Datei(const std::string &name) const;

private:
    QTemporaryDir ordner;
};

// A wrong click: the task, its answer and the value clicked.
using TFalschGeklickt = std::array<const char *, 3>;

// ordner/LOGIN.sqlite written through the real record: `richtig` right
// turns of kind 101 by `spieler` on KlassenHeute, under `login`, then the
// wrong clicks `falsch`. Its path.
std::string KindSchreiben(const std::string &ordner, const std::string &login,
    const std::string &spieler, int richtig, const std::vector<TFalschGeklickt> &falsch = {});

// Hands a record file and its journal (if any) to the user `besitzer`, as that
// user's game would have left them (the tests run as root).
void DateiGeben(const std::string &datei, uid_t besitzer);
