// Klassenbingo under a school's load, run once by
//   bench/schulserver_last.sh BUILD zifferlix-klassenbingo-last
// against a PostgreSQL of its own: 10 classes play a round at once, each
// with its teacher and 30 children, 40 tasks a round, through the real
// clients (TBingoLeitung, TBingoMitspieler), each machine (a teacher or a
// child) on a thread of its own with its own connection. The teacher calls
// a task every 5 seconds (the shortest time a round allows); a child
// answers each after thinking up to four seconds: the right cell mostly, a
// wrong one now and then, sometimes not at all. Taken:
//   - from the teacher's call to a child's machine having the task;
//   - from a child's mark to the teacher's side having it;
//   - every mark the server took reached the teacher once, none twice;
//   - the bingo order equals the order of the deciding marks (the server's
//     own order of answers), and each child's own place.

#include "BingoLeitung.h"
#include "BingoMitspieler.h"
#include "RundenBench.h"
#include "RundenSchema.h"
#include "ServerSchema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int Runden = 10;
constexpr int Kinder = 30;
constexpr int Aufgaben = 40;
// The fastest round the program allows: a task every 5 seconds. A child
// thinks up to four seconds; the class joins within half a minute.
constexpr int AufgabeMillisekunden = RundeMinSekunden * 1000;
constexpr int DenkenMillisekunden = 4000;
constexpr int BeitretenMillisekunden = 30000;

using Uhr = std::chrono::steady_clock;

double Millisekunden(Uhr::duration dauer)
{
    return std::chrono::duration<double, std::milli>(dauer).count();
}

double Perzentil(std::vector<double> werte, double anteil)
{
    if (werte.empty()) {
        return 0;
    }
    std::sort(werte.begin(), werte.end());
    return werte[static_cast<std::size_t>(anteil * static_cast<double>(werte.size() - 1))];
}

std::string Login(int runde, int kind)
{
    return "kb_" + std::to_string(runde) + "_" + std::to_string(kind);
}

// What one round measured, written by its teacher's and children's threads.
struct TRundenMass
{
    std::mutex sperre;
    std::vector<double> aufrufe; // call to child, ms
    std::vector<double> marken; // mark to teacher, ms
    std::map<std::pair<std::string, int>, Uhr::time_point> gesendetUm;
    std::set<std::pair<std::string, int>> gehoert;
    std::map<std::string, int> plaetze; // each child's own place
    std::array<Uhr::time_point, Aufgaben + 1> aufrufUm {};
    std::vector<std::string> loesungen; // of the round's tasks
    int gesendet = 0; // marks the server took
    int doppelt = 0; // marks the teacher heard of twice
    int fehlend = 0; // marks taken but never heard of
    std::string fehler;
    int64_t id = 0;
    std::string code;
    std::vector<std::string> bingoFolge; // as the teacher has it
    std::atomic<int> beigetreten = 0;
    std::atomic<bool> ende = false;

    void Fehler(const std::string &text)
    {
        const std::lock_guard halten(sperre);
        fehler = text;
    }
};

std::mutex anlegenSperre; // the task generators share the process-wide state

// Lets the thread's events run until `fertig` or `millisekunden` are over;
// the thread sleeps in its event loop meanwhile.
void Warten(const std::function<bool()> &fertig, int millisekunden)
{
    if (fertig()) {
        return;
    }
    QEventLoop schleife;
    QTimer nachsehen;
    QObject::connect(&nachsehen, &QTimer::timeout, &schleife, [&] {
        if (fertig()) {
            schleife.quit();
        }
    });
    nachsehen.start(100);
    QTimer::singleShot(millisekunden, &schleife, &QEventLoop::quit);
    schleife.exec();
}

// A child's machine: its own thread and connection; it answers each task
// after thinking up to a second, wrong now and then, sometimes not at all.
void KindSpielen(const std::string &socket, int nummer, int i, TRundenMass &mass)
{
    Warten([&] { return mass.id != 0 || mass.ende; }, 60000);
    std::string code;
    {
        const std::lock_guard halten(mass.sperre);
        code = mass.code;
    }
    const std::string login = Login(nummer, i);
    // The children type the code within a few seconds of each other.
    QRandomGenerator zufall(static_cast<quint32>(nummer * Kinder + i + 1));
    QThread::msleep(zufall.bounded(BeitretenMillisekunden));
    TBingoMitspieler kind(Adresse(socket, login), "Kind " + std::to_string(i));
    std::string fehler;
    if (!kind.Beitreten(code, fehler)) {
        mass.Fehler(login + ": " + fehler);
        return;
    }
    ++mass.beigetreten;
    QObject::connect(&kind, &TBingoMitspieler::Aufgerufen, [&](int nr) {
        const auto jetzt = Uhr::now();
        {
            const std::lock_guard halten(mass.sperre);
            mass.aufrufe.push_back(Millisekunden(jetzt - mass.aufrufUm[nr]));
        }
        // One task in ten stays unanswered; one in seven is marked wrong.
        const quint32 wurf = zufall.bounded(70);
        if (wurf < 7) {
            return;
        }
        const bool falsch = wurf < 17;
        QTimer::singleShot(
            static_cast<int>(zufall.bounded(DenkenMillisekunden)), &kind, [&, nr, falsch] {
                const TAufruf *offen = kind.Offen();
                if (offen == nullptr || offen->Nr != nr) {
                    return;
                }
                std::string loesung;
                {
                    const std::lock_guard halten(mass.sperre);
                    loesung = mass.loesungen[nr - 1];
                    mass.gesendetUm[{login, nr}] = Uhr::now();
                }
                int feld = NichtAufDerKarte;
                for (int f = 0; f < KartenFelder; ++f) {
                    if (!kind.Gedeckt()[f] && (kind.Karte()[f] == loesung) != falsch) {
                        feld = f;
                        break;
                    }
                }
                TMarkierung markierung;
                std::string grund;
                const bool gut = kind.Markieren(feld, markierung, grund);
                const std::lock_guard halten(mass.sperre);
                if (gut) {
                    ++mass.gesendet;
                } else {
                    mass.gesendetUm.erase({login, nr});
                }
            });
    });
    Warten([&] { return mass.ende.load(); }, 600000);
    const std::lock_guard halten(mass.sperre);
    mass.plaetze[login] = kind.Platz();
}

// The teacher's machine: makes the round, waits for the class, calls the
// tasks one by one and hears every mark.
void LehrkraftSpielen(const std::string &socket, int nummer, TRundenMass &mass)
{
    TBingoLeitung leitung(Adresse(socket, "kb_lehrer_" + std::to_string(nummer)));
    TRundenWahl wahl;
    wahl.Klasse = "kb" + std::to_string(nummer);
    wahl.Anzahl = Aufgaben;
    wahl.Sekunden = RundeMinSekunden;
    wahl.Saat = 1000 + static_cast<uint64_t>(nummer);
    std::string fehler;
    bool angelegt = false;
    {
        const std::lock_guard sperre(anlegenSperre);
        angelegt = leitung.Anlegen(wahl, fehler);
    }
    if (!angelegt) {
        mass.Fehler(fehler);
        mass.ende = true;
        return;
    }
    {
        const std::lock_guard halten(mass.sperre);
        for (const TAufgabenStand &aufgabe : leitung.Aufgaben()) {
            mass.loesungen.push_back(aufgabe.Loesung);
        }
        mass.code = leitung.Runde().Code;
        mass.id = leitung.Runde().Id;
    }
    QObject::connect(&leitung, &TBingoLeitung::Beantwortet, [&](const QString &login, int nr) {
        const auto jetzt = Uhr::now();
        const std::lock_guard halten(mass.sperre);
        const auto schluessel = std::make_pair(login.toStdString(), nr);
        if (!mass.gehoert.insert(schluessel).second) {
            ++mass.doppelt;
            return;
        }
        const auto gesendet = mass.gesendetUm.find(schluessel);
        if (gesendet != mass.gesendetUm.end()) {
            mass.marken.push_back(Millisekunden(jetzt - gesendet->second));
        }
    });
    Warten([&] { return mass.beigetreten == Kinder; }, 60000);
    for (int nr = 1; nr <= Aufgaben; ++nr) {
        {
            const std::lock_guard halten(mass.sperre);
            mass.aufrufUm[nr] = Uhr::now();
        }
        if (!leitung.Weiter(fehler)) {
            mass.Fehler(fehler);
            break;
        }
        Warten([] { return false; }, AufgabeMillisekunden);
    }
    // The last marks reach the teacher.
    Warten(
        [&] {
            const std::lock_guard halten(mass.sperre);
            return mass.gehoert.size() >= static_cast<std::size_t>(mass.gesendet);
        },
        10000);
    {
        const std::lock_guard halten(mass.sperre);
        for (const auto &[schluessel, um] : mass.gesendetUm) {
            mass.fehlend += mass.gehoert.contains(schluessel) ? 0 : 1;
        }
        for (const TMitspielerStand *kind : leitung.Bingos()) {
            mass.bingoFolge.push_back(kind->Login);
        }
    }
    mass.ende = true;
    leitung.Beenden(fehler);
}

} // namespace

int main(int argc, char *argv[])
{
    OhneBildschirm();
    QGuiApplication app(argc, argv);
    std::string socket;
    if (const int fehler = RundenBenchBeginnen(argc, argv, "zifferlix-klassenbingo-last", socket)) {
        return fehler;
    }
    QString rollen;
    for (int r = 0; r < Runden; ++r) {
        const QString klasse = QStringLiteral("kb%1").arg(r);
        rollen += QStringLiteral("SELECT zifferlix.klasse_einrichten('%1'); CREATE ROLE "
                                 "kb_lehrer_%2 LOGIN IN ROLE zifferlix_lehrkraft, "
                                 "zifferlix_klasse_%1;")
                      .arg(klasse, QString::number(r));
        for (int k = 0; k < Kinder; ++k) {
            rollen += QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE zifferlix_kind, "
                                     "zifferlix_klasse_%2;")
                          .arg(QString::fromStdString(Login(r, k)), klasse);
        }
    }
    if (!Ausfuehren(socket, rollen)) {
        return 1;
    }

    std::vector<std::unique_ptr<TRundenMass>> masse;
    for (int r = 0; r < Runden; ++r) {
        masse.push_back(std::make_unique<TRundenMass>());
    }
    const auto beginn = Uhr::now();
    {
        // A thread of Qt's own for each machine: its timers and socket run there.
        std::vector<std::unique_ptr<QThread>> faeden;
        for (int r = 0; r < Runden; ++r) {
            TRundenMass &mass = *masse[r];
            faeden.emplace_back(
                QThread::create([&socket, r, &mass] { LehrkraftSpielen(socket, r, mass); }));
            for (int i = 0; i < Kinder; ++i) {
                faeden.emplace_back(
                    QThread::create([&socket, r, i, &mass] { KindSpielen(socket, r, i, mass); }));
            }
        }
        for (const auto &faden : faeden) {
            faden->start();
        }
        for (const auto &faden : faeden) {
            faden->wait();
        }
    }
    const double dauer = Millisekunden(Uhr::now() - beginn) / 1000.0;

    std::vector<double> aufrufe;
    std::vector<double> marken;
    int gesendet = 0;
    int gehoert = 0;
    int doppelt = 0;
    int fehlend = 0;
    int bingos = 0;
    bool folgeStimmt = true;
    bool fehlerfrei = true;
    for (const auto &zeiger : masse) {
        const TRundenMass &mass = *zeiger;
        if (!mass.fehler.empty()) {
            std::fprintf(stderr, "Fehler: %s\n", mass.fehler.c_str());
            fehlerfrei = false;
        }
        aufrufe.insert(aufrufe.end(), mass.aufrufe.begin(), mass.aufrufe.end());
        marken.insert(marken.end(), mass.marken.begin(), mass.marken.end());
        gesendet += mass.gesendet;
        gehoert += static_cast<int>(mass.gehoert.size());
        doppelt += mass.doppelt;
        fehlend += mass.fehlend;
        bingos += static_cast<int>(mass.bingoFolge.size());
        for (std::size_t platz = 0; platz < mass.bingoFolge.size(); ++platz) {
            const auto eigener = mass.plaetze.find(mass.bingoFolge[platz]);
            folgeStimmt = folgeStimmt && eigener != mass.plaetze.end()
                && eigener->second == static_cast<int>(platz + 1);
        }
        // The server's order of the deciding answers.
        TServerSpeicher server(Adresse(socket, "verwalter"));
        std::string grund;
        if (server.Oeffnen(grund)) {
            QSqlQuery abfrage(server.Db());
            abfrage.prepare(QStringLiteral(
                "SELECT besitzer FROM zifferlix.runden_bingos WHERE runde = ? ORDER BY antwort"));
            abfrage.addBindValue(static_cast<qlonglong>(mass.id));
            std::vector<std::string> folge;
            if (abfrage.exec()) {
                while (abfrage.next()) {
                    folge.push_back(abfrage.value(0).toString().toStdString());
                }
            }
            folgeStimmt = folgeStimmt && folge == mass.bingoFolge;
        }
    }
    std::printf("Klassenbingo: %d Runden zu je %d Kindern und %d Aufgaben in %.1f s\n", Runden,
        Kinder, Aufgaben, dauer);
    std::printf(
        "Aufruf bis beim Kind: %zu Aufrufe, Median %.1f ms, p99 %.1f ms, höchstens %.1f ms\n",
        aufrufe.size(), Perzentil(aufrufe, 0.5), Perzentil(aufrufe, 0.99), Perzentil(aufrufe, 1.0));
    std::printf("Marke bis bei der Lehrkraft: %zu Marken, Median %.1f ms, p99 %.1f ms, höchstens "
                "%.1f ms\n",
        marken.size(), Perzentil(marken, 0.5), Perzentil(marken, 0.99), Perzentil(marken, 1.0));
    std::printf("Marken: %d angenommen, %d bei der Lehrkraft, %d fehlen, %d doppelt\n", gesendet,
        gehoert, fehlend, doppelt);
    std::printf("Bingos: %d; Reihenfolge wie die entscheidenden Marken: %s\n", bingos,
        folgeStimmt ? "ja" : "nein");
    const bool gut = fehlerfrei && static_cast<int>(aufrufe.size()) == Runden * Kinder * Aufgaben
        && fehlend == 0 && doppelt == 0 && gehoert == gesendet && folgeStimmt;
    return gut ? 0 : 1;
}
