#include "BingoLeitung.h"

#include "ServerSchema.h"
#include "Zufall.h"

#include <QVariant>

#include <algorithm>
#include <utility>

TBingoLeitung::TBingoLeitung(std::string adresse, QObject *eltern)
    : QObject(eltern)
    , draht(std::move(adresse))
{
    uhr.setSingleShot(true);
    connect(&uhr, &QTimer::timeout, this, &TBingoLeitung::Takt);
    connect(&draht, &TBingoDraht::Nachricht, this, &TBingoLeitung::Nachricht);
    connect(&draht, &TBingoDraht::Getrennt, this, &TBingoLeitung::Getrennt);
    // Back again: what happened meanwhile is read anew.
    connect(&draht, &TBingoDraht::Wieder, this, [this] {
        std::string fehler;
        if (Lesen(fehler)) {
            emit Wieder();
            emit Geaendert();
        }
    });
}

bool TBingoLeitung::Klassen(std::vector<std::string> &klassen, std::string &fehler)
{
    if (!draht.Verbunden() && !draht.Oeffnen(fehler)) {
        return false;
    }
    auto abfrage = draht.Ausfuehren(
        QStringLiteral("SELECT DISTINCT k.name FROM zifferlix.klassen k WHERE "
                       "pg_catalog.pg_has_role(session_user, k.rolle, 'MEMBER') ORDER BY 1"),
        {}, fehler);
    if (!abfrage) {
        return false;
    }
    klassen.clear();
    while (abfrage->next()) {
        klassen.push_back(abfrage->value(0).toString().toStdString());
    }
    return true;
}

namespace {

TRunde RundeAus(const QSqlQuery &zeile)
{
    TRunde runde;
    runde.Id = zeile.value(0).toLongLong();
    runde.Code = zeile.value(1).toString().toStdString();
    runde.Klasse = zeile.value(2).toString().toStdString();
    runde.Art = zeile.value(3).toInt();
    runde.Level = zeile.value(4).toInt();
    runde.Negativ = zeile.value(5).toBool();
    runde.Sekunden = zeile.value(6).toInt();
    runde.Anzahl = zeile.value(7).toInt();
    runde.Zustand = zeile.value(8).toString().toStdString();
    runde.Aufgerufen = zeile.value(9).toInt();
    return runde;
}

const QString RundenSpalten =
    QStringLiteral("id, code, klasse, art, level, negativ, sekunden, anzahl, zustand, aufgerufen");

} // namespace

bool TBingoLeitung::OffeneRunden(std::vector<TRunde> &runden, std::string &fehler)
{
    if (!draht.Verbunden() && !draht.Oeffnen(fehler)) {
        return false;
    }
    auto abfrage = draht.Ausfuehren(QStringLiteral("SELECT ") + RundenSpalten
            + QStringLiteral(" FROM zifferlix.runden WHERE zustand <> 'beendet' AND lehrkraft = "
                             "CAST(session_user AS text) ORDER BY angelegt DESC, id DESC"),
        {}, fehler);
    if (!abfrage) {
        return false;
    }
    runden.clear();
    while (abfrage->next()) {
        runden.push_back(RundeAus(*abfrage));
    }
    return true;
}

bool TBingoLeitung::Anlegen(const TRundenWahl &wahl, std::string &fehler)
{
    if (!draht.Verbunden() && !draht.Oeffnen(fehler)) {
        return false;
    }
    // Every child of the class gets a card, whether it joins or not.
    auto kinder =
        draht.Ausfuehren(QStringLiteral("SELECT DISTINCT x.rolname FROM (") + KlassenMitglieder()
                + QStringLiteral(") x WHERE pg_catalog.pg_has_role(x.rolname, 'zifferlix_kind', "
                                 "'MEMBER') ORDER BY 1"),
            {QString::fromStdString(wahl.Klasse)}, fehler);
    if (!kinder) {
        return false;
    }
    std::vector<std::string> logins;
    while (kinder->next()) {
        logins.push_back(kinder->value(0).toString().toStdString());
    }
    if (logins.empty()) {
        fehler = "Die Klasse " + wahl.Klasse + " hat auf dem Schulserver keine Kinder.";
        return false;
    }
    uint64_t saat = wahl.Saat;
    if (saat == 0) {
        Zufall::randomize();
        saat = (static_cast<uint64_t>(Zufall::random(1 << 30)) << 31)
            ^ static_cast<uint64_t>(Zufall::random(1 << 30)) ^ 1u;
    }
    const std::vector<TBlattAufgabe> gezogen = RundenAufgabenZiehen(wahl, saat, fehler);
    if (!fehler.empty()) {
        return false;
    }
    QStringList texte;
    QStringList loesungen;
    for (const TBlattAufgabe &aufgabe : gezogen) {
        texte << QString::fromStdString(aufgabe.Aufgabe);
        loesungen << QString::fromStdString(aufgabe.Loesung);
    }
    QStringList namen;
    std::vector<int> felder;
    for (const std::string &login : logins) {
        namen << QString::fromStdString(login);
        for (const int platz : KarteAusteilen(gezogen.size(), saat, login)) {
            felder.push_back(platz + 1);
        }
    }
    auto neu = draht.Ausfuehren(
        QStringLiteral("SELECT id FROM zifferlix.runde_anlegen(?, ?, ?, ?, ?, ?, CAST(? AS "
                       "text[]), CAST(? AS text[]), CAST(? AS text[]), CAST(? AS integer[]))"),
        {QString::fromStdString(wahl.Klasse), wahl.Art, wahl.Level, wahl.Negativ, wahl.Sekunden,
            static_cast<qlonglong>(saat & 0x3fffffffffffffffULL), TextFeld(texte),
            TextFeld(loesungen), TextFeld(namen), ZahlFeld(felder)},
        fehler);
    if (!neu || !neu->next()) {
        return false;
    }
    return Oeffnen(neu->value(0).toLongLong(), fehler);
}

bool TBingoLeitung::Oeffnen(int64_t id, std::string &fehler)
{
    uhr.stop();
    if (!draht.Verbunden() && !draht.Oeffnen(fehler)) {
        return false;
    }
    auto zeile = draht.Ausfuehren(
        QStringLiteral("SELECT kanal_lehrkraft FROM zifferlix.runden WHERE id = ?"),
        {static_cast<qlonglong>(id)}, fehler);
    if (!zeile) {
        return false;
    }
    if (!zeile->next()) {
        fehler = "Diese Runde gibt es auf dem Schulserver nicht (mehr).";
        return false;
    }
    // Listening first: nothing that happens while the round is read is missed.
    if (!draht.Hoeren(zeile->value(0).toString(), fehler)) {
        return false;
    }
    runde.Id = id;
    return Lesen(fehler);
}

bool TBingoLeitung::Lesen(std::string &fehler)
{
    const QVariantList id = {static_cast<qlonglong>(runde.Id)};
    auto zeile = draht.Ausfuehren(QStringLiteral("SELECT ") + RundenSpalten
            + QStringLiteral(" FROM zifferlix.runden WHERE id = ?"),
        id, fehler);
    if (!zeile || !zeile->next()) {
        return false;
    }
    runde = RundeAus(*zeile);
    auto gestellt = draht.Ausfuehren(QStringLiteral("SELECT nr, aufgabe, loesung FROM "
                                                    "zifferlix.runden_aufgaben WHERE runde = ? "
                                                    "ORDER BY nr"),
        id, fehler);
    auto gedeckt = draht.Ausfuehren(
        QStringLiteral("SELECT besitzer, feld, nr FROM zifferlix.runden_karten WHERE runde = ?"),
        id, fehler);
    auto kinder = draht.Ausfuehren(QStringLiteral("SELECT besitzer, name FROM "
                                                  "zifferlix.runden_mitspieler WHERE runde = ? "
                                                  "ORDER BY beigetreten, besitzer"),
        id, fehler);
    auto gegeben = draht.Ausfuehren(QStringLiteral("SELECT a.lfd, a.besitzer, a.nr, "
                                                   "COALESCE(a.feld, -1), a.richtig, "
                                                   "COALESCE(b.platz, 0) FROM "
                                                   "zifferlix.runden_antworten a LEFT JOIN "
                                                   "zifferlix.runden_bingos b ON b.runde = "
                                                   "a.runde AND b.antwort = a.lfd WHERE a.runde = "
                                                   "? ORDER BY a.lfd"),
        id, fehler);
    if (!gestellt || !gedeckt || !kinder || !gegeben) {
        return false;
    }
    aufgaben.clear();
    while (gestellt->next()) {
        aufgaben.push_back({gestellt->value(0).toInt(), gestellt->value(1).toString().toStdString(),
            gestellt->value(2).toString().toStdString()});
    }
    karten.clear();
    while (gedeckt->next()) {
        std::vector<int> &karte = karten[gedeckt->value(0).toString().toStdString()];
        karte.resize(KartenFelder);
        const int feld = gedeckt->value(1).toInt();
        if (feld >= 0 && feld < KartenFelder) {
            karte[feld] = gedeckt->value(2).toInt();
        }
    }
    mitspieler.clear();
    antworten.clear();
    while (kinder->next()) {
        Kind(kinder->value(0).toString().toStdString()).Name =
            kinder->value(1).toString().toStdString();
    }
    while (gegeben->next()) {
        Antwort(gegeben->value(0).toLongLong(), gegeben->value(1).toString().toStdString(),
            gegeben->value(2).toInt(), gegeben->value(3).toInt(), gegeben->value(4).toBool(),
            gegeben->value(5).toInt());
    }
    return true;
}

TMitspielerStand &TBingoLeitung::Kind(const std::string &login)
{
    const auto gefunden = std::find_if(mitspieler.begin(), mitspieler.end(),
        [&](const TMitspielerStand &kind) { return kind.Login == login; });
    if (gefunden != mitspieler.end()) {
        return *gefunden;
    }
    mitspieler.push_back({login, login, {}, 0});
    return mitspieler.back();
}

void TBingoLeitung::Antwort(
    qint64 lfd, const std::string &login, int nr, int feld, bool richtig, int platz)
{
    // A mark read and also heard counts once.
    if (!antworten.insert(lfd).second) {
        return;
    }
    if (nr >= 1 && nr <= static_cast<int>(aufgaben.size())) {
        ++(richtig ? aufgaben[nr - 1].Richtig : aufgaben[nr - 1].Falsch);
    }
    TMitspielerStand &kind = Kind(login);
    if (richtig && feld >= 0 && feld < KartenFelder) {
        kind.Gedeckt[feld] = true;
    }
    if (platz > 0) {
        kind.Platz = platz;
    }
}

void TBingoLeitung::Nachricht(const QString &text)
{
    const QStringList teile = text.split(QLatin1Char('\t'));
    const QString art = teile.value(0);
    if (art == QLatin1String("beitritt") && teile.size() >= 3) {
        Kind(teile[1].toStdString()).Name = teile[2].toStdString();
    } else if (art == QLatin1String("antwort") && teile.size() >= 7) {
        const std::string login = teile[2].toStdString();
        const int nr = teile[3].toInt();
        Antwort(teile[1].toLongLong(), login, nr, teile[4].isEmpty() ? -1 : teile[4].toInt(),
            teile[5] == QLatin1String("t"), teile[6].toInt());
        emit Beantwortet(QString::fromStdString(login), nr);
    } else if (art == QLatin1String("aufruf") && teile.size() >= 2) {
        runde.Aufgerufen = std::max(runde.Aufgerufen, teile[1].toInt());
    } else if (art == QLatin1String("zustand") && teile.size() >= 2) {
        runde.Zustand = teile[1].toStdString();
    } else {
        return;
    }
    emit Geaendert();
}

bool TBingoLeitung::Weiter(std::string &fehler)
{
    auto nr = draht.Ausfuehren(QStringLiteral("SELECT zifferlix.runde_weiter(?)"),
        {static_cast<qlonglong>(runde.Id)}, fehler);
    if (!nr || !nr->next()) {
        return false;
    }
    runde.Aufgerufen = nr->value(0).toInt();
    runde.Zustand = "laeuft";
    if (uhr.isActive() || restMillisekunden > 0) {
        restMillisekunden = 0;
        uhr.start(runde.Sekunden * 1000);
    }
    emit Geaendert();
    return true;
}

namespace {

bool ZustandSetzen(TBingoDraht &draht, int64_t id, const char *zustand, std::string &fehler)
{
    return draht
        .Ausfuehren(QStringLiteral("SELECT zifferlix.runde_zustand(?, ?)"),
            {static_cast<qlonglong>(id), QString::fromLatin1(zustand)}, fehler)
        .has_value();
}

} // namespace

bool TBingoLeitung::Pause(std::string &fehler)
{
    if (!ZustandSetzen(draht, runde.Id, "pause", fehler)) {
        return false;
    }
    if (uhr.isActive()) {
        restMillisekunden = std::max(1, uhr.remainingTime());
        uhr.stop();
    }
    runde.Zustand = "pause";
    emit Geaendert();
    return true;
}

bool TBingoLeitung::Beenden(std::string &fehler)
{
    uhr.stop();
    restMillisekunden = 0;
    if (!ZustandSetzen(draht, runde.Id, "beendet", fehler)) {
        return false;
    }
    runde.Zustand = "beendet";
    emit Geaendert();
    return true;
}

bool TBingoLeitung::Starten(std::string &fehler)
{
    if (runde.Aufgerufen == 0) {
        if (!Weiter(fehler)) {
            return false;
        }
    } else if (!ZustandSetzen(draht, runde.Id, "laeuft", fehler)) {
        return false;
    }
    // A round taken up again gives its task called last the whole time.
    restMillisekunden = 0;
    runde.Zustand = "laeuft";
    uhr.start(runde.Sekunden * 1000);
    emit Geaendert();
    return true;
}

bool TBingoLeitung::Fortsetzen(std::string &fehler)
{
    if (!ZustandSetzen(draht, runde.Id, "laeuft", fehler)) {
        return false;
    }
    runde.Zustand = "laeuft";
    if (restMillisekunden > 0) {
        uhr.start(restMillisekunden);
        restMillisekunden = 0;
    }
    emit Geaendert();
    return true;
}

int TBingoLeitung::Restsekunden() const
{
    const int millisekunden = uhr.isActive() ? uhr.remainingTime() : restMillisekunden;
    return std::max(0, (millisekunden + 999) / 1000);
}

void TBingoLeitung::Takt()
{
    std::string fehler;
    const bool gut = runde.Aufgerufen < runde.Anzahl ? Weiter(fehler) : Beenden(fehler);
    if (!gut) {
        LetzterFehler = fehler;
        emit Geaendert();
    } else if (runde.Zustand == "laeuft" && !uhr.isActive()) {
        uhr.start(runde.Sekunden * 1000);
    }
}

std::vector<TAufgabenStand> TBingoLeitung::Aufgerufene() const
{
    const auto ende =
        aufgaben.begin() + std::clamp(runde.Aufgerufen, 0, static_cast<int>(aufgaben.size()));
    return {aufgaben.begin(), ende};
}

std::vector<const TMitspielerStand *> TBingoLeitung::Bingos() const
{
    std::vector<const TMitspielerStand *> bingos;
    for (const TMitspielerStand &kind : mitspieler) {
        if (kind.Platz > 0) {
            bingos.push_back(&kind);
        }
    }
    std::sort(bingos.begin(), bingos.end(),
        [](const TMitspielerStand *a, const TMitspielerStand *b) { return a->Platz < b->Platz; });
    return bingos;
}

std::vector<const TMitspielerStand *> TBingoLeitung::EinsFehlt() const
{
    std::vector<const TMitspielerStand *> knapp;
    for (const TMitspielerStand &kind : mitspieler) {
        if (kind.Platz == 0 && MeisteInEinerLinie(kind.Gedeckt) == KartenSeite - 1) {
            knapp.push_back(&kind);
        }
    }
    return knapp;
}

std::vector<std::string> TBingoLeitung::Zusammenfassung() const
{
    std::vector<std::string> zeilen;
    const int kinder = static_cast<int>(mitspieler.size());
    for (const TAufgabenStand &aufgabe : aufgaben) {
        std::string zeile = std::to_string(aufgabe.Nr) + ". " + aufgabe.Aufgabe + " (Lösung "
            + aufgabe.Loesung + "): ";
        if (aufgabe.Nr > runde.Aufgerufen) {
            zeile += "nicht aufgerufen";
        } else {
            zeile += std::to_string(aufgabe.Richtig) + " richtig, " + std::to_string(aufgabe.Falsch)
                + " falsch, "
                + std::to_string(std::max(0, kinder - aufgabe.Richtig - aufgabe.Falsch))
                + " ohne Antwort";
        }
        zeilen.push_back(std::move(zeile));
    }
    return zeilen;
}
