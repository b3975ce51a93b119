// The class window over a school's server, run once by
// bench/schulserver_last.sh BUILD zifferlix-klasse-last against a PostgreSQL
// of its own (the socket folder is the argument): a class of 30 children
// with 100 turns each, once alone and once beside a child who put 1,000,000
// turns on the server. Taken for each: the time from Laden until the window
// has its table, and the process's peak memory (its largest resident set)
// after it. The child with a million turns should cost the window no more
// than one with a hundred.

#include "LernstandKlasseFenster.h"
#include "ServerBefehl.h"
#include "ServerSchema.h"
#include "ServerSpeicher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlError>
#include <QSqlQuery>

#include <sys/resource.h>

#include <cstdio>
#include <string>

namespace {

constexpr int Kinder = 30;
constexpr int FlutZuege = 1000000;

// `anzahl` turns of `kind`, one a minute back from now, every tenth wrong,
// over the first kinds and levels; the server adds them to its sums.
QString Zuege(const QString &kind, int anzahl)
{
    return QStringLiteral(
        "INSERT INTO zifferlix.zuege (id, besitzer, login, zeit, spieler, art, level, negativ, "
        "aufgabe, loesung, ergebnis, geklickt, sekunden) SELECT gen_random_uuid(), '%1', '%1', "
        "localtimestamp - z * interval '1 minute', 'Kind %1', (ARRAY[101, 201, 301, 401])[1 + z "
        "% 4], 1 + z % 3, false, '3 + 4 =', '7', CASE WHEN z % 10 = 0 THEN 'falsch' ELSE "
        "'richtig' END, CASE WHEN z % 10 = 0 THEN '8' END, 2.5 FROM generate_series(1, %2) z")
        .arg(kind, QString::number(anzahl));
}

long SpitzeMiB()
{
    rusage nutzung {};
    getrusage(RUSAGE_SELF, &nutzung);
    return nutzung.ru_maxrss / 1024;
}

// Opens the class window on `klasse` as the teacher; the milliseconds
// until its table stands.
double Oeffnen(const std::string &socket, const std::string &klasse, int &kinder)
{
    TLernstandKlasseFenster fenster;
    QEventLoop warten;
    QObject::connect(&fenster, &TLernstandKlasseFenster::Geladen, &warten, &QEventLoop::quit);
    QElapsedTimer uhr;
    uhr.start();
    fenster.Laden({Adresse(socket, "lehrerin")}, "dem Schulserver", QDate::currentDate(), klasse);
    if (!fenster.IstGeladen()) {
        warten.exec();
    }
    const double ms = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
    kinder = static_cast<int>(fenster.Klasse().Kinder.size());
    if (!fenster.Klasse().NichtLesbar.empty()) {
        std::fprintf(stderr, "%s\n", fenster.Klasse().NichtLesbar.front().Grund.c_str());
    }
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: klasse-last SOCKETORDNER\n");
        return 2;
    }
    const std::string socket = argv[1];
    {
        TServerSpeicher server(Adresse(socket, "verwalter"));
        std::string fehler;
        if (!server.Einrichten(fehler) || !server.KlasseEinrichten("ruhig", fehler)
            || !server.KlasseEinrichten("flut", fehler)) {
            std::fprintf(stderr, "%s\n", fehler.c_str());
            return 1;
        }
    }
    QString sql = QStringLiteral("CREATE ROLE lehrerin LOGIN IN ROLE zifferlix_lehrkraft, "
                                 "zifferlix_klasse_ruhig, zifferlix_klasse_flut;");
    for (int i = 0; i < Kinder; ++i) {
        sql += QStringLiteral("CREATE ROLE kind_%1 LOGIN IN ROLE zifferlix_kind, "
                              "zifferlix_klasse_ruhig, zifferlix_klasse_flut;")
                   .arg(i);
        sql += Zuege(QStringLiteral("kind_%1").arg(i), 100) + QLatin1Char(';');
    }
    sql += QStringLiteral("CREATE ROLE kind_flut LOGIN IN ROLE zifferlix_kind, "
                          "zifferlix_klasse_flut;");
    if (!Ausfuehren(socket, sql)
        || !Ausfuehren(socket, Zuege(QStringLiteral("kind_flut"), FlutZuege))
        || !Ausfuehren(socket, QStringLiteral("VACUUM ANALYZE"))) {
        return 1;
    }
    std::printf("Klassenfenster vom Schulserver (%d Kinder mit je 100 Zügen):\n", Kinder);
    for (const auto &[klasse, text] : {std::pair {"ruhig", "ohne weiteres Kind"},
             std::pair {"flut", "dazu ein Kind mit 1.000.000 Zügen"}}) {
        for (int lauf = 1; lauf <= 3; ++lauf) {
            int kinder = 0;
            const double ms = Oeffnen(socket, klasse, kinder);
            std::printf("  %s, Lauf %d: %d Kinder, %.0f ms bis zur Tabelle, Speicher höchstens "
                        "%ld MiB\n",
                text, lauf, kinder, ms, SpitzeMiB());
        }
    }
    return 0;
}
