// The record in a shared folder where another child was first: the login's
// file made by another user and open to all, an own file open to all, a
// symbolic link in the file's place, and the same for its journal. The
// game writes nothing into any of them and follows no link; it says why in
// German, and its turns wait and reach the record once the folder is set
// right.
#include "Lernstand.h"
#include "LernstandHilfen.h"
#include "LernstandOrt.h"
#include "LernstandWartend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

uid_t Daemon()
{
    const passwd *eintrag = ::getpwnam("daemon");
    return eintrag != nullptr ? eintrag->pw_uid : 1;
}

TEST(LernstandBesetzt, SchreibtNichtInFremdeOderOffeneDateienUndFolgtKeinerVerknuepfung)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QDir wurzel(temp.path());
    const std::string wartend = wurzel.filePath(QStringLiteral("wartend")).toStdString();
    // A record with one turn, as another program made it, to be put in the way.
    const std::string vorlage = wurzel.filePath(QStringLiteral("vorlage")).toStdString();
    {
        TLernstand lernstand(vorlage, "kim");
        lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
        TZug zug;
        zug.Spieler = "Kim";
        lernstand.ZugBeendet(zug);
    }
    const std::string aufnahme = LernstandDatei(vorlage, "kim");
    const auto ablegen = [&](const std::string &pfad, mode_t rechte, uid_t besitzer) {
        ASSERT_TRUE(QFile::copy(QString::fromStdString(aufnahme), QString::fromStdString(pfad)));
        ASSERT_EQ(::chmod(pfad.c_str(), rechte), 0);
        ASSERT_EQ(::chown(pfad.c_str(), besitzer, static_cast<gid_t>(-1)), 0);
    };

    struct TFall
    {
        std::string name;
        // Puts things in the way of ordner/kim.sqlite; `ziel` is what must stay as it is.
        std::function<void(const std::string &datei, const std::string &ziel)> vorbereiten;
        std::string grund;
    };
    const TFall faelle[] = {
        {"besetzt",
            [&](const std::string &datei, const std::string &) { ablegen(datei, 0666, Daemon()); },
            "kim.sqlite\" gehört einem anderen Benutzer (daemon); Zifferlix schreibt nicht "
            "hinein."},
        {"offen",
            [&](const std::string &datei, const std::string &) {
                ablegen(datei, 0666, ::geteuid());
            },
            "kim.sqlite\" darf auch von anderen geschrieben werden (Rechte 0666)"},
        {"verknuepft",
            [&](const std::string &datei, const std::string &ziel) {
                ablegen(ziel, 0600, ::geteuid());
                ASSERT_EQ(::symlink(ziel.c_str(), datei.c_str()), 0);
            },
            "kim.sqlite\" ist eine symbolische Verknüpfung; Zifferlix folgt ihr nicht."},
        {"journal-besetzt",
            [&](const std::string &datei, const std::string &) {
                ablegen(datei, 0600, ::geteuid());
                ablegen(datei + "-journal", 0666, Daemon());
            },
            "kim.sqlite-journal\" gehört einem anderen Benutzer (daemon)"},
        {"journal-verknuepft",
            [&](const std::string &datei, const std::string &ziel) {
                ablegen(datei, 0600, ::geteuid());
                ablegen(ziel, 0600, ::geteuid());
                ASSERT_EQ(::symlink(ziel.c_str(), (datei + "-journal").c_str()), 0);
            },
            "kim.sqlite-journal\" ist eine symbolische Verknüpfung"},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::string ordner = wurzel.filePath(QString::fromStdString(fall.name)).toStdString();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(ordner)));
        const std::string datei = LernstandDatei(ordner, "kim");
        const std::string ziel = ordner + "/ziel.sqlite";
        ASSERT_NO_FATAL_FAILURE(fall.vorbereiten(datei, ziel));
        std::vector<std::string> stehenBleiben;
        for (const std::string &pfad : {datei, datei + "-journal", ziel}) {
            stehenBleiben.push_back(Inhalt(pfad));
        }

        std::vector<std::string> gruende;
        testing::internal::CaptureStderr();
        {
            TLernstand lernstand(ordner, "kim", wartend);
            lernstand.BeendenMillisekunden = 0;
            lernstand.Pausiert = [&](const std::string &grund) {
                gruende.push_back(grund);
            };
            lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
            for (int nummer = 1; nummer <= 3; ++nummer) {
                TZug zug;
                zug.Spieler = "Kim";
                zug.Aufgabe = std::to_string(nummer) + " + 1 =";
                lernstand.ZugBeendet(zug);
            }
            lernstand.SpielBeendet("PC");
            EXPECT_TRUE(lernstand.IstPausiert());
            EXPECT_EQ(lernstand.Wartend(), 5u) << "the match's start, three turns, its end";
        }
        const std::string meldung = testing::internal::GetCapturedStderr();
        EXPECT_EQ(gruende.size(), 1u);
        const std::string grund = gruende.empty() ? std::string() : gruende[0];
        EXPECT_NE(grund.find(fall.grund), std::string::npos) << grund;
        EXPECT_NE(meldung.find("Der Lernstand pausiert: \"" + datei), std::string::npos) << meldung;
        EXPECT_NE(meldung.find("warten in"), std::string::npos) << meldung;
        std::size_t i = 0;
        for (const std::string &pfad : {datei, datei + "-journal", ziel}) {
            EXPECT_EQ(Inhalt(pfad), stehenBleiben[i++]) << pfad << " was written";
        }
        std::string fehler;
        const auto neben = WartendLaden(WartendDatei(wartend, "kim"), fehler);
        EXPECT_EQ(neben ? neben->Eintraege.size() : 0u, 5u) << fehler;

        // Once what was in the way is gone, the next start brings every turn.
        for (const std::string &pfad : {datei, datei + "-journal"}) {
            ::unlink(pfad.c_str());
        }
        TLernstand lernstand(ordner, "kim", wartend);
        EXPECT_TRUE(lernstand.Nachtragen());
        EXPECT_EQ(Zeilen(datei).size(), 3u);
    }
}

} // namespace
