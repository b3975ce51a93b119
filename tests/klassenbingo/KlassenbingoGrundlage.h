// A round of Klassenbingo on a PostgreSQL 15 of the test's own: the
// server's set-up by the teacher's program, the class 4a with three
// children who play (kind_a, kind_b, kind_c) and their teacher, a child
// and a teacher of another class, and the real clients of both sides.
#pragma once

#include "BingoLeitung.h"
#include "BingoMitspieler.h"
#include "SchulserverGrundlage.h"
#include "TermRechner.h"

#include <QProcess>

#include <memory>

class KlassenbingoTest : public Schulserver
{
protected:
    void SetUp() override
    {
        Schulserver::SetUp();
        ASSERT_NO_FATAL_FAILURE(Einrichten());
        QString ausgabe;
        ASSERT_EQ(Psql("verwalter",
                      QStringLiteral("CREATE ROLE kind_c LOGIN; CREATE ROLE kind_x LOGIN; CREATE "
                                     "ROLE lehrer_b LOGIN; GRANT zifferlix_kind TO kind_c, "
                                     "kind_x; GRANT zifferlix_lehrkraft TO lehrer_b"),
                      &ausgabe),
            0)
            << ausgabe.toStdString();
        ASSERT_NO_FATAL_FAILURE(KlasseEinrichten("4a", {"kind_c"}));
        ASSERT_NO_FATAL_FAILURE(KlasseEinrichten("4b", {"kind_x", "lehrer_b"}));
    }

    // A round of 4a made by its teacher: 30 simple additions, a fixed seed.
    std::unique_ptr<TBingoLeitung> RundeAnlegen(int anzahl = 30)
    {
        auto leitung = std::make_unique<TBingoLeitung>(Adresse("lehrerin"));
        TRundenWahl wahl;
        wahl.Klasse = "4a";
        wahl.Art = 101;
        wahl.Anzahl = anzahl;
        wahl.Sekunden = 20;
        wahl.Saat = 4711;
        std::string fehler;
        EXPECT_TRUE(leitung->Anlegen(wahl, fehler)) << fehler;
        return leitung;
    }

    // The child `login` in the round with `code`, playing as `name`.
    std::unique_ptr<TBingoMitspieler> Beitreten(
        const std::string &login, const std::string &code, TAufzeichnung *aufzeichnung = nullptr)
    {
        auto kind = std::make_unique<TBingoMitspieler>(Adresse(login), "Name " + login);
        kind->Aufzeichnung = aufzeichnung;
        std::string fehler;
        EXPECT_TRUE(kind->Beitreten(code, fehler)) << login << ": " << fehler;
        return kind;
    }

    // The open cell with the answer of the child's open task, worked out
    // independently of the program; NichtAufDerKarte when none has it.
    static int FeldMitAntwort(const TBingoMitspieler &kind)
    {
        EXPECT_NE(kind.Offen(), nullptr);
        if (kind.Offen() == nullptr) {
            return NichtAufDerKarte;
        }
        const auto wert = TermWert(kind.Offen()->Aufgabe);
        EXPECT_TRUE(wert.has_value()) << kind.Offen()->Aufgabe;
        for (int feld = 0; feld < KartenFelder; ++feld) {
            if (!kind.Gedeckt()[feld] && ZahlLesen(kind.Karte()[feld]) == wert) {
                return feld;
            }
        }
        return NichtAufDerKarte;
    }

    // A cell that does not carry the answer of the open task.
    static int FalschesFeld(const TBingoMitspieler &kind)
    {
        const int richtig = FeldMitAntwort(kind);
        for (int feld = 0; feld < KartenFelder; ++feld) {
            if (!kind.Gedeckt()[feld] && feld != richtig) {
                return feld;
            }
        }
        return NichtAufDerKarte;
    }

    // psql as `rolle` running `sql`, started in the background.
    std::unique_ptr<QProcess> PsqlImHintergrund(const std::string &rolle, const QString &sql)
    {
        auto prozess = std::make_unique<QProcess>();
        prozess->setProcessChannelMode(QProcess::MergedChannels);
        prozess->start(QStringLiteral("psql"),
            {QStringLiteral("-X"), QStringLiteral("-At"), QStringLiteral("-v"),
                QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), socket,
                QStringLiteral("-U"), QString::fromStdString(rolle), QStringLiteral("-d"),
                QStringLiteral("zifferlix"), QStringLiteral("-c"), sql});
        EXPECT_TRUE(prozess->waitForStarted(20000));
        return prozess;
    }

    // psql as `rolle`: true when the server refused the statement.
    bool Abgelehnt(const std::string &rolle, const QString &sql, QString *ausgabe = nullptr)
    {
        QString text;
        const int code = Psql(rolle, sql, &text);
        if (ausgabe != nullptr) {
            *ausgabe = text;
        }
        return code != 0;
    }
};

// A running round, its first task called: kind_a joined from psql, as a
// child trying tricks would, and kind_b through the program, its turns kept
// in aufzeichnungB.
class LaufendeRunde : public KlassenbingoTest
{
protected:
    void SetUp() override
    {
        KlassenbingoTest::SetUp();
        leitung = RundeAnlegen();
        ASSERT_TRUE(leitung);
        code = QString::fromStdString(leitung->Runde().Code);
        id = QString::number(leitung->Runde().Id);
        QString ausgabe;
        ASSERT_EQ(Psql("kind_a",
                      QStringLiteral("SELECT kanal FROM zifferlix.runde_beitreten('%1', 'Anna')")
                          .arg(code),
                      &ausgabe),
            0)
            << ausgabe.toStdString();
        kanalKinder = ausgabe.trimmed();
        kindB = Beitreten("kind_b", leitung->Runde().Code, &aufzeichnungB);
        std::string fehler;
        ASSERT_TRUE(leitung->Weiter(fehler)) << fehler;
        ASSERT_TRUE(WartenBis([this] { return kindB->Offen() != nullptr; }));
    }

    QString MitId(const char *muster) const { return QString::fromUtf8(muster).arg(id); }

    std::unique_ptr<TBingoLeitung> leitung;
    TAufzeichnungAttrappe aufzeichnungB;
    std::unique_ptr<TBingoMitspieler> kindB;
    QString code;
    QString id;
    QString kanalKinder; // the children's channel, as kind_a learned it
};
