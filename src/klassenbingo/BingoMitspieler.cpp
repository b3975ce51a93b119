#include "BingoMitspieler.h"

#include <QVariant>

#include <utility>

namespace {

const QString RundenSpalten =
    QStringLiteral("id, code, klasse, art, level, negativ, sekunden, anzahl, zustand, aufgerufen");

} // namespace

TBingoMitspieler::TBingoMitspieler(std::string adresse, std::string name, QObject *eltern)
    : QObject(eltern)
    , draht(std::move(adresse))
    , name(std::move(name))
{
    uhr.start();
    connect(&draht, &TBingoDraht::Nachricht, this, &TBingoMitspieler::Nachricht);
    connect(&draht, &TBingoDraht::Getrennt, this, &TBingoMitspieler::Getrennt);
    connect(&draht, &TBingoDraht::Wieder, this, [this] {
        std::string fehler;
        if (Lesen(fehler)) {
            emit Wieder();
            emit ZustandGeaendert();
        }
    });
}

TBingoMitspieler::~TBingoMitspieler()
{
    // A round left before its end is a match left unfinished.
    if (begonnen && Aufzeichnung != nullptr) {
        Aufzeichnung->SpielBeendet(platz > 0 ? name : std::string());
    }
}

double TBingoMitspieler::Jetzt() const
{
    return Sekunden ? Sekunden() : static_cast<double>(uhr.elapsed()) / 1000.0;
}

bool TBingoMitspieler::OffeneRunden(std::vector<TRunde> &runden, std::string &fehler)
{
    if (!draht.Verbunden() && !draht.Oeffnen(fehler)) {
        return false;
    }
    auto abfrage = draht.Ausfuehren(QStringLiteral("SELECT ") + RundenSpalten
            + QStringLiteral(" FROM zifferlix.runden WHERE zustand <> 'beendet' AND angelegt > "
                             "pg_catalog.now() - interval '12 hours' ORDER BY angelegt DESC, "
                             "id DESC"),
        {}, fehler);
    if (!abfrage) {
        return false;
    }
    runden.clear();
    while (abfrage->next()) {
        TRunde neu;
        neu.Id = abfrage->value(0).toLongLong();
        neu.Code = abfrage->value(1).toString().toStdString();
        neu.Klasse = abfrage->value(2).toString().toStdString();
        neu.Art = abfrage->value(3).toInt();
        neu.Level = abfrage->value(4).toInt();
        neu.Negativ = abfrage->value(5).toBool();
        neu.Sekunden = abfrage->value(6).toInt();
        neu.Anzahl = abfrage->value(7).toInt();
        neu.Zustand = abfrage->value(8).toString().toStdString();
        neu.Aufgerufen = abfrage->value(9).toInt();
        runden.push_back(std::move(neu));
    }
    return true;
}

bool TBingoMitspieler::Beitreten(const std::string &neu, std::string &fehler)
{
    if (!draht.Verbunden() && !draht.Oeffnen(fehler)) {
        return false;
    }
    code = neu;
    return Lesen(fehler);
}

bool TBingoMitspieler::Lesen(std::string &fehler)
{
    auto beitritt = draht.Ausfuehren(
        QStringLiteral("SELECT id, kanal, art, level, negativ, sekunden, anzahl, zustand, "
                       "aufgerufen FROM zifferlix.runde_beitreten(?, ?)"),
        {QString::fromStdString(code), QString::fromStdString(name)}, fehler);
    if (!beitritt || !beitritt->next()) {
        return false;
    }
    const QString kanal = beitritt->value(1).toString();
    runde.Id = beitritt->value(0).toLongLong();
    runde.Code = code;
    runde.Art = beitritt->value(2).toInt();
    runde.Level = beitritt->value(3).toInt();
    runde.Negativ = beitritt->value(4).toBool();
    runde.Sekunden = beitritt->value(5).toInt();
    runde.Anzahl = beitritt->value(6).toInt();
    // Listening before the round is read: no call falls between.
    if (!draht.Hoeren(kanal, fehler)) {
        return false;
    }
    const QVariantList id = {static_cast<qlonglong>(runde.Id)};
    auto zustand = draht.Ausfuehren(
        QStringLiteral("SELECT zustand, aufgerufen FROM zifferlix.runden WHERE id = ?"), id,
        fehler);
    auto felder = draht.Ausfuehren(
        QStringLiteral("SELECT feld, loesung FROM zifferlix.runde_karte(?)"), id, fehler);
    auto antworten = draht.Ausfuehren(QStringLiteral("SELECT nr, COALESCE(feld, -1), richtig "
                                                     "FROM zifferlix.runden_antworten WHERE "
                                                     "runde = ?"),
        id, fehler);
    auto bingo = draht.Ausfuehren(
        QStringLiteral("SELECT platz FROM zifferlix.runden_bingos WHERE runde = ?"), id, fehler);
    if (!zustand || !zustand->next() || !felder || !antworten || !bingo) {
        return false;
    }
    runde.Zustand = zustand->value(0).toString().toStdString();
    runde.Aufgerufen = zustand->value(1).toInt();
    karte.fill({});
    while (felder->next()) {
        const int feld = felder->value(0).toInt();
        if (feld >= 0 && feld < KartenFelder) {
            karte[feld] = felder->value(1).toString().toStdString();
        }
    }
    gedeckt.fill(false);
    beantwortet.clear();
    while (antworten->next()) {
        beantwortet.insert(antworten->value(0).toInt());
        const int feld = antworten->value(1).toInt();
        if (antworten->value(2).toBool() && feld >= 0 && feld < KartenFelder) {
            gedeckt[feld] = true;
        }
    }
    platz = bingo->next() ? bingo->value(0).toInt() : 0;
    if (!AufrufeLesen(fehler)) {
        return false;
    }
    if (!begonnen && Aufzeichnung != nullptr && runde.Zustand != "beendet") {
        Aufzeichnung->SpielBegonnen(name, "Klassenbingo", runde.Art, runde.Level, runde.Negativ);
        begonnen = true;
    }
    // The open task is shown from now on.
    if (const TAufruf *offen = Offen(); offen != nullptr && gezeigt.insert(offen->Nr).second) {
        gezeigtUm = Jetzt();
    }
    return true;
}

bool TBingoMitspieler::AufrufeLesen(std::string &fehler)
{
    auto gerufen = draht.Ausfuehren(
        QStringLiteral("SELECT nr, aufgabe, COALESCE(loesung, '') FROM zifferlix.runde_aufrufe(?)"),
        {static_cast<qlonglong>(runde.Id)}, fehler);
    if (!gerufen) {
        return false;
    }
    aufrufe.clear();
    while (gerufen->next()) {
        aufrufe.push_back({gerufen->value(0).toInt(), gerufen->value(1).toString().toStdString(),
            gerufen->value(2).toString().toStdString()});
    }
    return true;
}

const TAufruf *TBingoMitspieler::Offen() const
{
    if (aufrufe.empty() || runde.Zustand == "beendet" || beantwortet.contains(aufrufe.back().Nr)) {
        return nullptr;
    }
    return &aufrufe.back();
}

void TBingoMitspieler::Nachricht(const QString &text)
{
    const QStringList teile = text.split(QLatin1Char('\t'));
    if (teile.value(0) == QLatin1String("aufruf") && teile.size() >= 3) {
        const int nr = teile[1].toInt();
        const int vorher = aufrufe.empty() ? 0 : aufrufe.back().Nr;
        if (nr <= vorher) {
            return;
        }
        if (nr == vorher + 1) {
            aufrufe.push_back({nr, teile[2].toStdString(), {}});
        } else {
            // A call was missed: the list is read again.
            std::string fehler;
            if (!AufrufeLesen(fehler)) {
                return;
            }
        }
        runde.Aufgerufen = nr;
        if (runde.Zustand == "offen") {
            runde.Zustand = "laeuft";
        }
        Abgelaufen(vorher);
        gezeigt.insert(nr);
        gezeigtUm = Jetzt();
        emit Aufgerufen(nr);
    } else if (teile.value(0) == QLatin1String("zustand") && teile.size() >= 2) {
        runde.Zustand = teile[1].toStdString();
        if (runde.Zustand == "beendet") {
            Ende();
        }
        emit ZustandGeaendert();
    }
}

void TBingoMitspieler::Abgelaufen(int nr)
{
    if (nr <= 0 || beantwortet.contains(nr) || !gezeigt.contains(nr) || Aufzeichnung == nullptr) {
        return;
    }
    // Its answer is known to the server's list now that it is over.
    std::string fehler;
    if (!AufrufeLesen(fehler)) {
        return;
    }
    for (const TAufruf &aufruf : aufrufe) {
        if (aufruf.Nr == nr) {
            bool aufKarte = false;
            for (std::size_t i = 0; i < karte.size(); ++i) {
                aufKarte = aufKarte || (karte[i] == aufruf.Loesung && !gedeckt[i]);
            }
            Zug(aufruf, TZugErgebnis::ZeitAbgelaufen, {}, aufKarte);
        }
    }
}

void TBingoMitspieler::Ende()
{
    if (!aufrufe.empty()) {
        Abgelaufen(aufrufe.back().Nr);
    }
    if (begonnen && Aufzeichnung != nullptr) {
        Aufzeichnung->SpielBeendet(platz > 0 ? name : std::string());
    }
    begonnen = false;
}

void TBingoMitspieler::Zug(
    const TAufruf &aufruf, TZugErgebnis ergebnis, const std::string &geklickt, bool loesungAufBrett)
{
    if (Aufzeichnung == nullptr) {
        return;
    }
    TZug zug;
    zug.Spieler = name;
    zug.Art = runde.Art;
    zug.Level = runde.Level;
    zug.Negativ = runde.Negativ;
    zug.Aufgabe = aufruf.Aufgabe;
    zug.Loesung = aufruf.Loesung;
    zug.Ergebnis = ergebnis;
    zug.Geklickt = geklickt;
    zug.LoesungAufBrett = loesungAufBrett;
    zug.Sekunden = std::max(0.0, Jetzt() - gezeigtUm);
    Aufzeichnung->ZugBeendet(zug);
}

bool TBingoMitspieler::Markieren(int feld, TMarkierung &ergebnis, std::string &fehler)
{
    const TAufruf *offen = Offen();
    if (offen == nullptr) {
        fehler = "Gerade ist keine Aufgabe offen.";
        return false;
    }
    if (feld != NichtAufDerKarte && (feld < 0 || feld >= KartenFelder || gedeckt[feld])) {
        fehler = "Dieses Feld ist schon bedeckt.";
        return false;
    }
    auto antwort =
        draht.Ausfuehren(QStringLiteral("SELECT richtig, loesung, COALESCE(platz, 0) FROM "
                                        "zifferlix.runde_markieren(?, ?, ?)"),
            {static_cast<qlonglong>(runde.Id), offen->Nr,
                feld == NichtAufDerKarte ? QVariant(QMetaType(QMetaType::Int)) : QVariant(feld)},
            fehler);
    if (!antwort || !antwort->next()) {
        return false;
    }
    ergebnis.Richtig = antwort->value(0).toBool();
    ergebnis.Loesung = antwort->value(1).toString().toStdString();
    ergebnis.Platz = antwort->value(2).toInt();
    TAufruf aufruf = *offen;
    aufruf.Loesung = ergebnis.Loesung;
    aufrufe.back().Loesung = ergebnis.Loesung;
    beantwortet.insert(aufruf.Nr);
    if (feld == NichtAufDerKarte) {
        Zug(aufruf, TZugErgebnis::Gepasst, {}, !ergebnis.Richtig);
    } else if (ergebnis.Richtig) {
        gedeckt[feld] = true;
        Zug(aufruf, TZugErgebnis::Richtig, {}, false);
    } else {
        Zug(aufruf, TZugErgebnis::Falsch, karte[feld], false);
    }
    if (ergebnis.Platz > 0) {
        platz = ergebnis.Platz;
    }
    return true;
}

bool TBingoMitspieler::BingoMelden(int &ort, std::string &grund)
{
    auto antwort = draht.Ausfuehren(QStringLiteral("SELECT zifferlix.runde_bingo(?)"),
        {static_cast<qlonglong>(runde.Id)}, grund);
    if (!antwort || !antwort->next()) {
        return false;
    }
    ort = platz = antwort->value(0).toInt();
    return true;
}
