// How long a failed join to a round of Klassenbingo takes, by what the code
// was, run once by
//   bench/schulserver_last.sh BUILD zifferlix-beitritt-zeit
// against a PostgreSQL of its own. A child of class za tries, in turn, a
// code nobody uses, the code of a running round of class zb, and the code
// of an ended round of its own class, 3,000 times each, over one
// connection. Every try must fail with the same words; the times (from the
// call to the answer, as the child's program sees them) should not tell
// the three apart. The server's owner sets the child's counter of failures
// back every 10 tries, so that the limit of failures a minute does not end
// the measurement.

#include "BingoLeitung.h"
#include "RundenBench.h"

#include <QGuiApplication>
#include <QVariant>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr int Versuche = 3000;

using Uhr = std::chrono::steady_clock;

double Perzentil(std::vector<double> werte, double anteil)
{
    std::sort(werte.begin(), werte.end());
    return werte[static_cast<std::size_t>(anteil * static_cast<double>(werte.size() - 1))];
}

// A round of `klasse` made by `login`; its code, or empty after saying why.
std::string RundeAnlegen(
    const std::string &socket, const std::string &login, const std::string &klasse, bool beenden)
{
    TBingoLeitung leitung(Adresse(socket, login));
    TRundenWahl wahl;
    wahl.Klasse = klasse;
    wahl.Art = 101;
    wahl.Anzahl = 30;
    wahl.Sekunden = 20;
    wahl.Saat = 1;
    std::string fehler;
    if (!leitung.Anlegen(wahl, fehler) || (beenden && !leitung.Beenden(fehler))) {
        std::fprintf(stderr, "%s: %s\n", login.c_str(), fehler.c_str());
        return {};
    }
    return leitung.Runde().Code;
}

} // namespace

int main(int argc, char *argv[])
{
    OhneBildschirm();
    QGuiApplication app(argc, argv);
    std::string socket;
    if (const int fehler = RundenBenchBeginnen(argc, argv, "zifferlix-beitritt-zeit", socket)) {
        return fehler;
    }
    if (!Ausfuehren(socket,
            QStringLiteral(
                "SELECT zifferlix.klasse_einrichten('za'); SELECT "
                "zifferlix.klasse_einrichten('zb'); CREATE ROLE za_lehrer LOGIN IN ROLE "
                "zifferlix_lehrkraft, zifferlix_klasse_za; CREATE ROLE zb_lehrer LOGIN IN ROLE "
                "zifferlix_lehrkraft, zifferlix_klasse_zb; CREATE ROLE za_kind LOGIN IN ROLE "
                "zifferlix_kind, zifferlix_klasse_za; CREATE ROLE zb_kind LOGIN IN ROLE "
                "zifferlix_kind, zifferlix_klasse_zb; SELECT zifferlix.kinder_begrenzen()"))) {
        return 1;
    }
    const std::string andereKlasse = RundeAnlegen(socket, "zb_lehrer", "zb", false);
    const std::string beendet = RundeAnlegen(socket, "za_lehrer", "za", true);
    if (andereKlasse.empty() || beendet.empty()) {
        return 1;
    }

    TServerSpeicher verwalter(Adresse(socket, "verwalter"));
    TServerSpeicher kind(Adresse(socket, "za_kind"));
    std::string fehler;
    if (!verwalter.Oeffnen(fehler) || !kind.Oeffnen(fehler)) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return 1;
    }
    QSqlQuery frei(verwalter.Db());
    if (!frei.exec(QStringLiteral(
            "SELECT min(lpad(n::text, 4, '0')) FROM generate_series(0, 9999) n WHERE lpad(n::text, "
            "4, '0') NOT IN (SELECT code FROM zifferlix.runden)"))
        || !frei.next()) {
        std::fprintf(stderr, "%s\n", frei.lastError().text().toLocal8Bit().constData());
        return 1;
    }
    const std::array<std::string, 3> codes = {
        frei.value(0).toString().toStdString(), andereKlasse, beendet};
    const std::array<const char *, 3> namen = {
        "unbenutzt", "Runde einer anderen Klasse", "beendete Runde"};

    QSqlQuery zuruecksetzen(verwalter.Db());
    zuruecksetzen.prepare(
        QStringLiteral("SELECT setval(z, 0) FROM (SELECT to_regclass(format("
                       "'zifferlix.fehlversuche_%s', oid)) AS z FROM pg_roles WHERE rolname = "
                       "'za_kind') s WHERE z IS NOT NULL"));
    QSqlQuery beitreten(kind.Db());
    beitreten.prepare(QStringLiteral("SELECT id FROM zifferlix.runde_beitreten(?, 'Kind')"));

    std::array<std::vector<double>, 3> zeiten;
    QString erste;
    bool gleich = true;
    for (int versuch = 0; versuch < Versuche; ++versuch) {
        if (!zuruecksetzen.exec()) {
            std::fprintf(
                stderr, "%s\n", zuruecksetzen.lastError().text().toLocal8Bit().constData());
            return 1;
        }
        // Each round of three in another order.
        for (int i = 0; i < 3; ++i) {
            const int art = (versuch + i) % 3;
            beitreten.bindValue(0, QString::fromStdString(codes[art]));
            const auto beginn = Uhr::now();
            const bool angenommen = beitreten.exec();
            zeiten[art].push_back(
                std::chrono::duration<double, std::micro>(Uhr::now() - beginn).count());
            const QString antwort = beitreten.lastError().databaseText();
            if (erste.isEmpty()) {
                erste = antwort;
            }
            gleich = gleich && !angenommen && antwort == erste;
        }
    }
    std::printf("Beitritt mit falschem Code, %d Versuche je Art, in µs:\n", Versuche);
    for (int art = 0; art < 3; ++art) {
        const auto &werte = zeiten[art];
        std::printf("  %-27s Median %7.1f  Mittel %7.1f  p90 %7.1f  p99 %7.1f\n", namen[art],
            Perzentil(werte, 0.5),
            std::accumulate(werte.begin(), werte.end(), 0.0) / static_cast<double>(werte.size()),
            Perzentil(werte, 0.9), Perzentil(werte, 0.99));
    }
    std::printf("Jeder Versuch abgelehnt, mit denselben Worten: %s (%s)\n", gleich ? "ja" : "nein",
        erste.toLocal8Bit().constData());
    return gleich ? 0 : 1;
}
