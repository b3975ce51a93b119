#include "LernstandLesen.h"

#include "Lernstand.h"
#include "LernstandGrenze.h"
#include "LernstandOrt.h"
#include "LernstandSchema.h"
#include "LernstandVerbindung.h"

#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <numeric>
#include <set>

namespace {

std::string Text(const QVariant &wert)
{
    return wert.toString().toStdString();
}

// How long a reader waits for a writer that holds the file.
constexpr int LesenWarteMillisekunden = 2000;
// Texts longer than this (no task, answer or name is) are cut when read.
constexpr int MaxTextLaenge = 200;

// A column as text of at most MaxTextLaenge characters, whatever it holds.
QString TextSpalte(const QString &spalte)
{
    return QStringLiteral("substr(CAST(%1 AS TEXT), 1, %2)")
        .arg(spalte, QString::number(MaxTextLaenge));
}

// A column as a whole number of 32 bits, else 0.
QString ZahlSpalte(const QString &spalte)
{
    return QStringLiteral("CASE WHEN typeof(%1) = 'integer' AND %1 BETWEEN -2147483648 AND "
                          "2147483647 THEN %1 ELSE 0 END")
        .arg(spalte);
}

// A number as German text: 2.000.000.
std::string Zahl(long long zahl)
{
    return QLocale(QLocale::German).toString(zahl).toStdString();
}

// Why the file's "spiele" or "zuege" are not what the program writes (a
// view, a virtual table, or columns computed as they are read), in German;
// none when they are plain tables, or not there.
std::optional<std::string> KeineTabellen(QSqlDatabase &db)
{
    QSqlQuery abfrage(db);
    if (!abfrage.exec(QStringLiteral(
            "SELECT name, type FROM pragma_table_list WHERE schema = 'main' AND lower(name) IN "
            "('spiele', 'zuege') AND type <> 'table' UNION ALL SELECT 'zuege', 'berechnet' FROM "
            "pragma_table_xinfo('zuege') WHERE hidden <> 0"))) {
        return FehlerText(abfrage.lastError()).toStdString();
    }
    if (!abfrage.next()) {
        return std::nullopt;
    }
    const std::string name = Text(abfrage.value(0));
    const std::string art = Text(abfrage.value(1));
    const std::string was = art == "view" ? "eine Sicht (View)"
        : art == "virtual"                ? "eine virtuelle Tabelle"
        : art == "berechnet"              ? "eine Tabelle mit berechneten Spalten"
                                          : "keine gewöhnliche Tabelle";
    return "In der Datei ist \"" + name + "\" " + was
        + ", wie Zifferlix sie nie schreibt; sie wird nicht gelesen.";
}

// Why turns of a file of `besitzer` that claim the logins `fremde` are not
// counted, in German.
std::string FremdeZuegeText(const std::string &besitzer, const std::set<std::string> &fremde)
{
    constexpr std::size_t Genannt = 3;
    std::string namen;
    std::size_t anzahl = 0;
    for (const std::string &login : fremde) {
        if (anzahl++ == Genannt) {
            namen += ", …";
            break;
        }
        namen += (namen.empty() ? "" : ", ") + login;
    }
    return "Die Datei gehört dem Benutzer " + besitzer + ", enthält aber Züge, die "
        + (fremde.size() == 1 ? "einem anderen Login" : "anderen Logins") + " (" + namen
        + ") zugeschrieben sind; sie werden nicht gezählt.";
}

// The turns of an open record from `seit` on, within `grenzen`; a German
// reason when the file cannot be read as one.
std::optional<std::string> ZeilenLesen(QSqlDatabase &db, const std::string &seit,
    const std::string &dateiLogin, const TLeseGrenzen &grenzen, std::vector<TZugZeile> &zuege)
{
    QSqlError lesefehler;
    const int version = SchemaVersion(db, &lesefehler);
    if (version < 0 && lesefehler.type() != QSqlError::NoError) {
        return FehlerText(lesefehler).toStdString();
    }
    if (version > LernstandSchemaVersion) {
        return NeuereVersionText(version).toStdString();
    }
    QSqlQuery abfrage(db);
    if (version == 0) {
        // A file just begun (by a program that is making it now) has no
        // tables yet: an empty record. Any other is no record.
        if (!abfrage.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            return FehlerText(abfrage.lastError()).toStdString();
        }
        if (abfrage.next() && abfrage.value(0).toInt() == 0) {
            return std::nullopt;
        }
    }
    if (version < 1) {
        return std::string("Die Datei ist kein Lernstand von Zifferlix.");
    }
    if (auto grund = KeineTabellen(db)) {
        return grund;
    }
    // A version-1 file has no login, no clicked value and no pass detail
    // yet: the login is the file's name. Turns have their UUIDs from
    // version 3 on.
    const QString spalten =
        (version >= 2 ? QStringList {TextSpalte(QStringLiteral("login")),
             TextSpalte(QStringLiteral("geklickt")), QStringLiteral("loesung_auf_brett")}
                            .join(QStringLiteral(", "))
                      : QStringLiteral("'', NULL, NULL"))
        + (version >= 3 ? QStringLiteral(", ") + TextSpalte(QStringLiteral("uuid"))
                        : QStringLiteral(", ''"));
    abfrage.setForwardOnly(true);
    abfrage.prepare(
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, CASE WHEN typeof(sekunden) IN "
                       "('integer', 'real') THEN sekunden ELSE 0 END, %9 FROM zuege %10 "
                       "ORDER BY id")
            .arg(TextSpalte(QStringLiteral("spieler")), TextSpalte(QStringLiteral("zeit")),
                ZahlSpalte(QStringLiteral("art")), ZahlSpalte(QStringLiteral("level")),
                ZahlSpalte(QStringLiteral("negativ")), TextSpalte(QStringLiteral("aufgabe")),
                TextSpalte(QStringLiteral("loesung")), TextSpalte(QStringLiteral("ergebnis")),
                spalten, seit.empty() ? QString() : QStringLiteral("WHERE zeit >= ?")));
    if (!seit.empty()) {
        abfrage.addBindValue(QString::fromStdString(seit));
    }
    if (!abfrage.exec()) {
        return FehlerText(abfrage.lastError()).toStdString();
    }
    TZugZeile zug;
    while (abfrage.next()) {
        if (zuege.size() >= grenzen.Zuege) {
            return "Die Datei enthält mehr als " + Zahl(static_cast<long long>(grenzen.Zuege))
                + " Züge, mehr als ein Lernstand haben kann; sie wird nicht gelesen.";
        }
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
        zug.LoesungAufBrett =
            aufBrett.isNull() ? std::nullopt : std::optional<bool>(aufBrett.toInt() != 0);
        zug.Uuid = Text(abfrage.value(12));
        zuege.push_back(zug);
    }
    if (abfrage.lastError().type() != QSqlError::NoError) {
        return FehlerText(abfrage.lastError()).toStdString();
    }
    return std::nullopt;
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
    const std::function<void(const TZugZeile &)> &je, std::string *fehler, std::string *hinweis,
    const TLeseGrenzen &grenzen)
{
    const auto melden = [&](const std::string &grund) {
        if (fehler != nullptr) {
            *fehler = "\"" + datei + "\": " + grund;
        }
        return false;
    };
    if (hinweis != nullptr) {
        hinweis->clear();
    }
    const QFileInfo info(QString::fromStdString(datei));
    struct stat stand
    {
    };
    if (::lstat(datei.c_str(), &stand) != 0) {
        return melden(errno == ENOENT || errno == ENOTDIR
                ? "Die Datei gibt es nicht."
                : "Die Datei kann nicht gelesen werden (kein Zugriff auf ihren Ordner).");
    }
    if (S_ISLNK(stand.st_mode)) {
        return melden("Die Datei ist eine symbolische Verknüpfung; ihr wird nicht gefolgt.");
    }
    if (!S_ISREG(stand.st_mode) || !info.isReadable()) {
        return melden("Die Datei kann nicht gelesen werden (keine Datei oder kein Leserecht).");
    }
    const bool eigen = stand.st_uid == ::geteuid();
    const std::string dateiLogin =
        eigen ? info.completeBaseName().toStdString() : LoginVon(stand.st_uid);
    // The rows are read into memory and the file let go before any is handed
    // on: a reader that waits (a pager) never holds up a writer.
    std::vector<TZugZeile> zuege;
    std::optional<std::string> grund;
    {
        TSqlVerbindung verbindung("lernstand-lesen");
        QSqlDatabase db = verbindung.Anlegen(QStringLiteral("QSQLITE"));
        db.setDatabaseName(info.absoluteFilePath());
        // Where it may, the reader opens its own file for writing: the first
        // read then takes back what a writer that stopped halfway left in
        // the journal. It writes nothing else. Another user's file is only
        // read: a journal made up by its owner would have SQLite write, and
        // even remove a file that the journal names.
        const bool schreibbar =
            eigen && info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
        db.setConnectOptions(schreibbar
                ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(LesenWarteMillisekunden)
                : QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1")
                      .arg(LesenWarteMillisekunden));
        if (!db.open()) {
            grund = FehlerText(db.lastError()).toStdString();
        } else {
            const TSchrittGrenze grenze(db, grenzen.Schritte);
            grund = grenze.Gesetzt() ? ZeilenLesen(db, seit, dateiLogin, grenzen, zuege)
                                     : "Die Datei kann nicht gelesen werden (Qt gibt die "
                                       "SQLite-Verbindung nicht heraus).";
            if (grenze.Erreicht()) {
                grund = "Das Lesen der Datei braucht mehr als " + Zahl(grenzen.Schritte)
                    + " Rechenschritte von SQLite, mehr als ein Lernstand braucht; sie wird nicht "
                      "gelesen.";
            }
        }
    }
    if (grund) {
        return melden(*grund);
    }
    std::set<std::string> fremde;
    for (const TZugZeile &zug : zuege) {
        if (!eigen && zug.Login != dateiLogin) {
            fremde.insert(zug.Login);
            continue;
        }
        je(zug);
    }
    if (!fremde.empty() && hinweis != nullptr) {
        *hinweis = "\"" + datei + "\": " + FremdeZuegeText(dateiLogin, fremde);
    }
    return true;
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

TKinderZaehler::TKinderZaehler(QDate heute)
    : heute(heute)
{
}

void TKinderZaehler::Hinzufuegen(const TZugZeile &zug)
{
    const auto kind = std::pair {zug.Login, zug.Spieler};
    auto eintrag = zaehler.find(kind);
    if (eintrag == zaehler.end()) {
        kinder.push_back(kind);
        eintrag = zaehler.emplace(kind, TArtZaehler(heute)).first;
    }
    eintrag->second.Hinzufuegen(zug);
}

std::vector<TKindStand> TKinderZaehler::Ergebnis() const
{
    std::vector<TKindStand> staende;
    for (const auto &kind : kinder) {
        for (const TArtStand &stand : zaehler.at(kind).Ergebnis()) {
            staende.push_back({kind.first, kind.second, stand});
        }
    }
    return staende;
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
