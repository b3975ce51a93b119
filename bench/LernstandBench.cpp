// The learning record's costs: recording one turn (a transaction of its own
// on a file in an ordinary folder), and the teacher's overview of a class of
// 30 children with 5,000 turns each: on the terminal, and in the window
// "Lernstand der Klasse" (read in full, and a filter changed).
#include "Lernstand.h"
#include "LernstandKlasse.h"
#include "LernstandKlasseFenster.h"
#include "LernstandLesen.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

constexpr int Kinder = 30;
constexpr int ZuegeJeKind = 5000;

// The Qt SQL driver is a plugin: it needs the application object's paths.
// The class window is measured off screen.
QApplication &Anwendung()
{
    static int argc = 1;
    static char name[] = "zifferlix-bench";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QApplication app(argc, argv);
    return app;
}

TZug BeispielZug(int i)
{
    TZug zug;
    zug.Spieler = "Kim";
    zug.Art = 101 + (i % 3);
    zug.Aufgabe = "2,5 + 3,75 =";
    zug.Loesung = "6,25";
    zug.Ergebnis = i % 4 == 0 ? TZugErgebnis::Falsch : TZugErgebnis::Richtig;
    zug.Geklickt = "6,5";
    zug.Sekunden = 2.5 + i % 7;
    return zug;
}

void BM_ZugAufzeichnen(benchmark::State &state)
{
    Anwendung();
    // In the build folder: an ordinary folder on disk, not a memory one.
    QTemporaryDir ordner(QDir::currentPath() + QStringLiteral("/lernstand-bench-XXXXXX"));
    TLernstand lernstand(ordner.path().toStdString(), "kim");
    lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
    int i = 0;
    for (auto _ : state) {
        lernstand.ZugBeendet(BeispielZug(i++));
    }
    if (lernstand.IstPausiert()) {
        state.SkipWithError("the record paused");
    }
}
BENCHMARK(BM_ZugAufzeichnen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A class's folder, written once in one transaction per child.
const QTemporaryDir &Klassenordner()
{
    static QTemporaryDir ordner(QDir::currentPath() + QStringLiteral("/lernstand-klasse-XXXXXX"));
    static bool gefuellt = false;
    if (!gefuellt) {
        gefuellt = true;
        for (int kind = 0; kind < Kinder; ++kind) {
            const std::string login = "kind" + std::to_string(kind);
            {
                TLernstand lernstand(ordner.path().toStdString(), login);
                lernstand.Oeffnen();
            }
            const QString verbindung = QStringLiteral("fuellen");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung);
                db.setDatabaseName(
                    QDir(ordner.path()).filePath(QString::fromStdString(login + ".sqlite")));
                db.open();
                db.transaction();
                QSqlQuery q(db);
                q.prepare(QStringLiteral(
                    "INSERT INTO zuege (zeit, login, spieler, art, level, negativ, aufgabe, "
                    "loesung, "
                    "ergebnis, geklickt, loesung_auf_brett, sekunden) "
                    "VALUES (?, ?, ?, ?, 1, 0, '2,5 + 3,75 =', '6,25', ?, NULL, NULL, ?)"));
                for (int i = 0; i < ZuegeJeKind; ++i) {
                    q.addBindValue(
                        QString::asprintf("2026-03-%02dT10:%02d:00", 1 + i % 28, i % 60));
                    q.addBindValue(QString::fromStdString(login));
                    q.addBindValue(QStringLiteral("Kind %1").arg(kind));
                    q.addBindValue(101 + 100 * (i % 5));
                    q.addBindValue(
                        i % 3 == 0 ? QStringLiteral("falsch") : QStringLiteral("richtig"));
                    q.addBindValue(1.0 + i % 13);
                    q.exec();
                }
                db.commit();
                db.close();
            }
            QSqlDatabase::removeDatabase(verbindung);
        }
    }
    return ordner;
}

// What zifferlix-lernstand does without --csv: every file read, every turn
// added up per child and kind.
void BM_KlassenUebersicht(benchmark::State &state)
{
    Anwendung();
    const QDir ordner(Klassenordner().path());
    for (auto _ : state) {
        std::map<std::string, TArtZaehler> zaehler;
        for (const QFileInfo &info :
            ordner.entryInfoList({QStringLiteral("*.sqlite")}, QDir::Files)) {
            ZuegeLesen(info.filePath().toStdString(), {}, [&](const TZugZeile &zug) {
                zaehler.try_emplace(zug.Login, QDate(2026, 3, 28)).first->second.Hinzufuegen(zug);
            });
        }
        int arten = 0;
        for (const auto &[login, z] : zaehler) {
            arten += static_cast<int>(z.Ergebnis().size());
        }
        benchmark::DoNotOptimize(arten);
    }
}
BENCHMARK(BM_KlassenUebersicht)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The class window's reading: every turn of every file into memory.
void BM_KlasseLesen(benchmark::State &state)
{
    Anwendung();
    const auto dateien = KlassenDateien(Klassenordner().path().toStdString());
    for (auto _ : state) {
        const TKlasse klasse = KlasseLesen(dateien);
        benchmark::DoNotOptimize(klasse.Kinder.size());
    }
}
BENCHMARK(BM_KlasseLesen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Shows the window on the class folder and waits until its table is filled.
void Oeffnen(TLernstandKlasseFenster &fenster, const std::string &ordner)
{
    fenster.Laden(KlassenDateien(ordner), ordner, QDate(2026, 3, 28));
    fenster.show();
    QEventLoop warten;
    QObject::connect(&fenster, &TLernstandKlasseFenster::Geladen, &warten, &QEventLoop::quit);
    if (!fenster.IstGeladen()) {
        warten.exec();
    }
}

// The window opened on the class until its table is filled: the window
// itself is there at once, the table once the reading job is done.
void BM_KlassenFensterBisTabelle(benchmark::State &state)
{
    Anwendung();
    const std::string ordner = Klassenordner().path().toStdString();
    for (auto _ : state) {
        TLernstandKlasseFenster fenster;
        Oeffnen(fenster, ordner);
        benchmark::DoNotOptimize(fenster.Tabelle->model()->rowCount());
    }
}
BENCHMARK(BM_KlassenFensterBisTabelle)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A filter changed in the open window: the figures of 150,000 turns
// added up anew and the table filled again.
void BM_KlassenFensterFilter(benchmark::State &state)
{
    Anwendung();
    const std::string ordner = Klassenordner().path().toStdString();
    TLernstandKlasseFenster fenster;
    Oeffnen(fenster, ordner);
    int level = 0;
    for (auto _ : state) {
        level = (level + 1) % 2;
        fenster.Level->setCurrentIndex(level);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(fenster.Tabelle->model()->rowCount());
    }
}
BENCHMARK(BM_KlassenFensterFilter)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
