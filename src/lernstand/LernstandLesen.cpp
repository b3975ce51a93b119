#include "LernstandLesen.h"

#include "LernstandSchema.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>

namespace {

QString NeueVerbindung()
{
    static std::atomic<int> zaehler {0};
    return QStringLiteral("lernstand-lesen-%1").arg(++zaehler);
}

std::string Text(const QVariant &wert)
{
    return wert.toString().toStdString();
}

} // namespace

bool ZugRichtig(const TZugZeile &zug)
{
    return ZugAusgang(zug) == TAusgang::Richtig;
}

std::optional<TAusgang> ZugAusgang(const TZugZeile &zug)
{
    if (zug.Ergebnis == "richtig") {
        return TAusgang::Richtig;
    }
    if (zug.Ergebnis == "falsch") {
        return TAusgang::Falsch;
    }
    if (zug.Ergebnis == "gepasst") {
        return zug.LoesungAufBrett.has_value() && !*zug.LoesungAufBrett ? TAusgang::Richtig
                                                                        : TAusgang::Gepasst;
    }
    if (zug.Ergebnis == "Zeit abgelaufen") {
        return TAusgang::ZeitAbgelaufen;
    }
    return std::nullopt;
}

bool ZuegeLesen(const std::string &datei, const std::string &seit,
    const std::function<void(const TZugZeile &)> &je, std::string *fehler)
{
    const auto melden = [&](const std::string &grund) {
        if (fehler != nullptr) {
            *fehler = grund;
        }
        return false;
    };
    const QFileInfo info(QString::fromStdString(datei));
    if (!info.isFile() || !info.isReadable()) {
        return melden("\"" + datei + "\" kann nicht gelesen werden.");
    }
    const QString verbindung = NeueVerbindung();
    bool gut = false;
    std::string grund;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung);
        db.setDatabaseName(info.absoluteFilePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (!db.open()) {
            grund = db.lastError().text().toStdString();
        } else {
            const int version = SchemaVersion(db);
            // A version-1 file has no login, no clicked value and no pass
            // detail yet: the login is the file's name.
            const QString spalten = version >= 2
                ? QStringLiteral("login, geklickt, loesung_auf_brett")
                : QStringLiteral("'', NULL, NULL");
            QSqlQuery abfrage(db);
            abfrage.setForwardOnly(true);
            abfrage.prepare(QStringLiteral("SELECT spieler, zeit, art, level, negativ, aufgabe, "
                                           "loesung, ergebnis, sekunden, %1 FROM zuege "
                                           "WHERE zeit >= ? ORDER BY id")
                                .arg(spalten));
            abfrage.addBindValue(QString::fromStdString(seit));
            if (version < 1 || !abfrage.exec()) {
                grund = version < 1 ? "kein Lernstand von Zifferlix"
                                    : abfrage.lastError().text().toStdString();
            } else {
                const std::string dateiLogin = info.completeBaseName().toStdString();
                TZugZeile zug;
                while (abfrage.next()) {
                    zug.Spieler = Text(abfrage.value(0));
                    zug.Zeit = Text(abfrage.value(1));
                    zug.Art = abfrage.value(2).toInt();
                    zug.Level = abfrage.value(3).toInt();
                    zug.Negativ = abfrage.value(4).toInt() != 0;
                    zug.Aufgabe = Text(abfrage.value(5));
                    zug.Loesung = Text(abfrage.value(6));
                    zug.Ergebnis = Text(abfrage.value(7));
                    zug.Sekunden = abfrage.value(8).toDouble();
                    zug.Login = Text(abfrage.value(9));
                    if (zug.Login.empty()) {
                        zug.Login = dateiLogin;
                    }
                    zug.Geklickt = Text(abfrage.value(10));
                    const QVariant aufBrett = abfrage.value(11);
                    zug.LoesungAufBrett = aufBrett.isNull()
                        ? std::nullopt
                        : std::optional<bool>(aufBrett.toInt() != 0);
                    je(zug);
                }
                gut = abfrage.lastError().type() == QSqlError::NoError;
                if (!gut) {
                    grund = abfrage.lastError().text().toStdString();
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(verbindung);
    return gut || melden("\"" + datei + "\" kann nicht gelesen werden: " + grund + ".");
}

int TAusgaenge::Summe() const
{
    return std::accumulate(Zahl.begin(), Zahl.end(), 0);
}

int TArtStand::ProzentRichtig() const
{
    return Anzahl == 0 ? 0 : static_cast<int>(std::lround(100.0 * Richtig() / Anzahl));
}

double Median(std::vector<double> werte)
{
    if (werte.empty()) {
        return 0;
    }
    const std::size_t mitte = werte.size() / 2;
    std::nth_element(
        werte.begin(), werte.begin() + static_cast<std::ptrdiff_t>(mitte), werte.end());
    const double oben = werte[mitte];
    if (werte.size() % 2 == 1) {
        return oben;
    }
    const double unten =
        *std::max_element(werte.begin(), werte.begin() + static_cast<std::ptrdiff_t>(mitte));
    return (unten + oben) / 2;
}

TArtZaehler::TArtZaehler(QDate heute)
    : heute(heute)
{
}

void TArtZaehler::Hinzufuegen(const TZugZeile &zug)
{
    const std::optional<TAusgang> ausgang = ZugAusgang(zug);
    if (!ausgang) {
        return;
    }
    auto art = std::find_if(
        arten.begin(), arten.end(), [&](const TArt &a) { return a.stand.Art == zug.Art; });
    if (art == arten.end()) {
        arten.push_back({});
        art = arten.end() - 1;
        art->stand.Art = zug.Art;
    }
    const auto index = static_cast<std::size_t>(*ausgang);
    ++art->stand.Anzahl;
    ++art->stand.Ausgaenge.Zahl[index];
    art->sekunden.push_back(zug.Sekunden);
    const QDate tag =
        QDate::fromString(QString::fromStdString(zug.Zeit.substr(0, 10)), Qt::ISODate);
    const qint64 vor = tag.isValid() ? tag.daysTo(heute) : -1;
    if (vor >= 0 && vor < ChartTage) {
        ++art->stand.Tage[static_cast<std::size_t>(ChartTage - 1 - vor)].Zahl[index];
    }
}

std::vector<TArtStand> TArtZaehler::Ergebnis() const
{
    std::vector<TArtStand> staende;
    for (const TArt &art : arten) {
        staende.push_back(art.stand);
        staende.back().MedianSekunden = Median(art.sekunden);
    }
    std::sort(staende.begin(), staende.end(),
        [](const TArtStand &a, const TArtStand &b) { return a.Art < b.Art; });
    return staende;
}

bool SpielerStandLesen(const std::string &datei, const std::string &spieler, QDate heute,
    std::vector<TArtStand> &staende, std::string *fehler)
{
    staende.clear();
    if (!QFileInfo::exists(QString::fromStdString(datei))) {
        return true;
    }
    TArtZaehler zaehler(heute);
    const bool gelesen = ZuegeLesen(
        datei, {},
        [&](const TZugZeile &zug) {
            if (zug.Spieler == spieler) {
                zaehler.Hinzufuegen(zug);
            }
        },
        fehler);
    if (gelesen) {
        staende = zaehler.Ergebnis();
    }
    return gelesen;
}

int HoechsterTag(const std::vector<TArtStand> &staende)
{
    int hoechster = 1;
    for (const TArtStand &stand : staende) {
        for (const TAusgaenge &tag : stand.Tage) {
            hoechster = std::max(hoechster, tag.Summe());
        }
    }
    return hoechster;
}

std::vector<int32_t> UebenVorschlag(const std::vector<TArtStand> &staende)
{
    std::vector<const TArtStand *> schwach;
    for (const TArtStand &stand : staende) {
        // Below the share as whole numbers: richtig / anzahl < 80 / 100.
        if (stand.Anzahl >= UebenAbAufgaben
            && 100LL * stand.Richtig() < static_cast<long long>(UebenUnterProzent) * stand.Anzahl) {
            schwach.push_back(&stand);
        }
    }
    // Shares compared exactly: a/b < c/d as a*d < c*b.
    std::sort(schwach.begin(), schwach.end(), [](const TArtStand *a, const TArtStand *b) {
        const long long links = static_cast<long long>(a->Richtig()) * b->Anzahl;
        const long long rechts = static_cast<long long>(b->Richtig()) * a->Anzahl;
        return links != rechts ? links < rechts : a->Art < b->Art;
    });
    std::vector<int32_t> arten;
    for (std::size_t i = 0; i < schwach.size() && i < 2; ++i) {
        arten.push_back(schwach[i]->Art);
    }
    return arten;
}
