// Sending the record to the school's server when names and rows are odd,
// and quitting when the server does not answer.

#include "Lernstand.h"
#include "LernstandBote.h"
#include "LernstandPostausgang.h"
#include "SchulserverGrundlage.h"
#include "ServerSpeicher.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

std::vector<TZugZeile> ServerZuege(const std::string &adresse)
{
    std::vector<TZugZeile> zuege;
    std::string fehler;
    TServerSpeicher server(adresse);
    EXPECT_TRUE(server.ZuegeLesen(
        {}, [&](const TZugZeile &zug) { zuege.push_back(zug); }, &fehler))
        << fehler;
    return zuege;
}

} // namespace

// Names that a statement's text built piece by piece would have broken
// ("%2" taken for a place-holder, a quote ending the text) arrive exactly;
// a NUL, which would cut a text short, is dropped when the turn is recorded.
TEST_F(Schulserver, NamenMitProzentUndAnfuehrungszeichenKommenGenauAn)
{
    Einrichten();
    const std::pair<std::string, std::string> namen[] = {{"Tim%2", "Tim%2"},
        {"Team %14", "Team %14"}, {"O'Brien \"der %1.\"", "O'Brien \"der %1.\""},
        {std::string("Ni\0na", 5), "Nina"}};
    TLernstand lernstand(Ordner("kind"), "kind_a");
    for (const auto &[name, _] : namen) {
        lernstand.SpielBegonnen(name, "PC", 101, 1, false);
        lernstand.ZugBeendet(RichtigerZug("1 + " + name, name));
        lernstand.SpielBeendet(name);
    }
    lernstand.Beenden();
    EXPECT_EQ(Senden(lernstand.Datei(), Adresse("kind_a")), 4);
    const std::vector<TZugZeile> zuege = ServerZuege(Adresse("kind_a"));
    ASSERT_EQ(zuege.size(), std::size(namen));
    QStringList spiele;
    for (std::size_t i = 0; i < zuege.size(); ++i) {
        const std::string &soll = namen[i].second;
        EXPECT_EQ(zuege[i].Spieler, soll);
        EXPECT_EQ(zuege[i].Aufgabe, "1 + " + soll);
        spiele << QString::fromStdString(soll + "|" + soll);
    }
    spiele.sort();
    EXPECT_EQ(Wert(QStringLiteral("SELECT string_agg(links || '|' || sieger, ';' ORDER BY "
                                  "links COLLATE \"C\") FROM zifferlix.spiele s JOIN "
                                  "zifferlix.spielenden e ON e.spiel = s.id")),
        spiele.join(QLatin1Char(';')).toStdString());
}

// A turn the server refuses (a control character no child can type) is set
// aside with the server's reason; the 20 turns after it are sent, and
// nothing waits any more.
TEST_F(Schulserver, EinAbgelehnterZugHaeltDieZwanzigDanachNichtAuf)
{
    Einrichten();
    TLernstand lernstand(Ordner("kind"), "kind_a");
    lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
    lernstand.ZugBeendet(RichtigerZug("1 + 1\x1b[31m"));
    for (int i = 0; i < 20; ++i) {
        lernstand.ZugBeendet(RichtigerZug(std::to_string(i) + " + 1"));
    }
    lernstand.SpielBeendet("Kim");
    lernstand.Beenden();

    TPostausgang ausgang(lernstand.Datei());
    TServerSpeicher server(Adresse("kind_a"));
    int gesendet = 0;
    int beiseite = 0;
    std::string fehler;
    ASSERT_TRUE(LernstandSenden(ausgang, server, gesendet, fehler, nullptr, &beiseite)) << fehler;
    EXPECT_EQ(gesendet, 20);
    EXPECT_EQ(beiseite, 1);
    EXPECT_EQ(ausgang.Ungesendet(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.zuege")), "20");
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.spielenden")), "1");
    std::vector<TBeiseite> zeilen;
    ASSERT_TRUE(ausgang.Beiseite(zeilen, fehler)) << fehler;
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].Art, "Zug");
    EXPECT_NE(zeilen[0].Grund.find("Schulserver"), std::string::npos) << zeilen[0].Grund;

    // Sent again: nothing more goes, the refused turn stays aside.
    ASSERT_TRUE(LernstandSenden(ausgang, server, gesendet, fehler, nullptr, &beiseite)) << fehler;
    EXPECT_EQ(gesendet, 0);
    EXPECT_EQ(beiseite, 0);

    // The teacher's tool lists it as not sendable, with the reason.
    QString ausgabe;
    Ausfuehren(
        QStringLiteral(ZIFFERLIX_LERNSTAND), {QString::fromStdString(lernstand.Datei())}, &ausgabe);
    EXPECT_TRUE(ausgabe.contains(
        QStringLiteral("Nicht übertragbar (Zug %1").arg(QString::fromStdString(zeilen[0].Uuid))))
        << ausgabe.toStdString();
}

// A server port that takes the connection and never answers: the bote
// stops within 3 s all the same, and its turns wait in the record.
TEST(SchulserverSchweigt, DerBoteEndetBinnenDreiSekunden)
{
    const int lauscher = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(lauscher, 0);
    sockaddr_in ort {};
    ort.sin_family = AF_INET;
    ort.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(lauscher, reinterpret_cast<sockaddr *>(&ort), sizeof ort), 0);
    ASSERT_EQ(::listen(lauscher, 8), 0);
    socklen_t laenge = sizeof ort;
    ASSERT_EQ(::getsockname(lauscher, reinterpret_cast<sockaddr *>(&ort), &laenge), 0);
    const std::string adresse =
        "postgresql://kind@127.0.0.1:" + std::to_string(ntohs(ort.sin_port)) + "/zifferlix";

    QTemporaryDir ordner;
    TLernstand lernstand(ordner.path().toStdString(), "kind");
    lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
    lernstand.ZugBeendet(RichtigerZug("1 + 1"));
    lernstand.Beenden();
    {
        TLernstandBote bote(lernstand.Datei(), adresse);
        bote.Starten();
        // The bote's connection is in the port's queue (the kernel took it).
        pollfd warten {lauscher, POLLIN, 0};
        ASSERT_EQ(::poll(&warten, 1, 20000), 1) << "the bote never called";
        QElapsedTimer uhr;
        uhr.start();
        EXPECT_TRUE(bote.Beenden(BoteEndeMillisekunden));
        EXPECT_LT(uhr.elapsed(), 3000);
    }
    ::close(lauscher);
    TPostausgang ausgang(lernstand.Datei());
    EXPECT_EQ(ausgang.Ungesendet(), 2) << "the match's start and its turn wait";
}
