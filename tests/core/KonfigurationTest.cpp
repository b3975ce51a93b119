/*
 * Checks how configuration keys, user lists, login names and search places are read, using real
 * files in a temporary folder. The fixture creates that folder, remembers the working folder and
 * the environment variables a case changes, and restores them afterwards. A full lookup leads from
 * the configuration file found first, through the user list its UserFile names, to the name of the
 * left player; the cases test the stages singly and then the chain. Where a message on stderr
 * matters, it is captured and compared to the letter.
 */
#include "Konfiguration.h"
#include "Textdatei.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each case writes its files into a fresh temporary folder; the working
// folder and the environment variables it sets are as before afterwards.
class KonfigurationTest : public testing::Test
{
protected:
    // mkdtemp fills in the six X in place, so the string must be writable and is the folder's real
    // name only after the call.
    void SetUp() override
    {
        std::string muster = (fs::temp_directory_path() / "zifferlix-cfg-XXXXXX").string();
        ASSERT_NE(::mkdtemp(muster.data()), nullptr);
        ordner = muster;
        vorher = fs::current_path();
    }
    void TearDown() override
    {
        // The working folder may lie inside the temporary folder, so the process leaves it before
        // it is deleted.
        fs::current_path(vorher);
        for (const auto &[name, wert] : umgebung) {
            Setzen(name, wert);
        }
        fs::remove_all(ordner);
    }

    // Sets (or with none unsets) an environment variable for this case.
    void UmgebungSetzen(const std::string &name, const std::optional<std::string> &wert)
    {
        // Only the first change saves the old value. A loop that sets the same variable several
        // times would otherwise save its own earlier value and restore that. The text is copied at
        // once because setenv may invalidate the pointer getenv returned.
        if (!umgebung.contains(name)) {
            const char *alt = std::getenv(name.c_str());
            umgebung[name] = alt != nullptr ? std::optional<std::string>(alt) : std::nullopt;
        }
        Setzen(name, wert);
    }

    // Writes bytes unchanged, so line ends and NULs reach the disk as given. An existing file of
    // that name is replaced. The stream is a temporary that closes at the end of its statement, so
    // the content is complete before the path is returned.
    std::string Datei(const std::string &name, const std::string &inhalt)
    {
        const fs::path pfad = ordner / name;
        std::ofstream(pfad, std::ios::binary) << inhalt;
        return pfad.string();
    }

    fs::path ordner;

private:
    // No value removes the variable, while an empty string sets it to empty; the cases below tell
    // these two apart.
    static void Setzen(const std::string &name, const std::optional<std::string> &wert)
    {
        if (wert) {
            ::setenv(name.c_str(), wert->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

    fs::path vorher;
    // The values before the case, with none for a variable that was not set. It starts empty each
    // time because gtest builds a new fixture object for each test.
    std::map<std::string, std::optional<std::string>> umgebung;
};

TEST_F(KonfigurationTest, JedesZeilenendeTrennt)
{
    for (const std::string ende : {"\r\n", "\r", "\n"}) {
        // B stands on a last line without a line end, so the end of the file must finish a line
        // too.
        const std::string cfg = Datei("wumpel.cfg", "A=1" + ende + "BingoZeit=ja" + ende + "B=2");
        EXPECT_EQ(LiesCfg(cfg, "BingoZeit"), "ja");
        EXPECT_EQ(LiesCfg(cfg, "B"), "2");
    }
    // The three lines are "a", an empty one and "b": "\r\n" is one break, an empty line counts,
    // and the final "\n" opens no fourth line.
    EXPECT_EQ(InZeilen("a\r\n\r\nb\n").size(), 3u);
}

struct CfgFall
{
    // Becomes a std::string without a length, so the content written ends at the first NUL.
    const char *inhalt;
    const char *ergebnis;
};

// The key is matched without regard to case, blanks and brackets vanish from the value, and only
// the first "=" divides the line. A semicolon, even after a blank, makes the line a comment. Of
// several lines with the key the last one counts, even if its value is empty. Numbers lose
// needless zeros: "007" gives "7" and "0,50" gives "0,5".
TEST_F(KonfigurationTest, ZeilenformatDerKonfiguration)
{
    const CfgFall faelle[] = {
        {"bingozeit=ja\n", "ja"},
        {"BingoZeit = JA\n", "JA"},
        {"BingoZeit=(JA)\n", "JA"},
        {";BingoZeit=JA\n", ""},
        {" ;BingoZeit=JA\n", ""},
        {"BingoZeit=JA\nBingoZeit=NEIN\n", "NEIN"},
        {"BingoZeit=JA\nBingoZeit=\n", ""},
        {"BingoZeit=007\n", "7"},
        {"BingoZeit=0,50\n", "0,5"},
        {"BingoZeit=a=b\n", "a=b"},
        {"BingoZeitX\n", ""},
        {"=BingoZeit=JA\n", ""},
        {"BingoZeit=JA\0BingoZeit=NEIN\n", "JA"},
        {"", ""},
    };
    for (const CfgFall &f : faelle) {
        EXPECT_EQ(LiesCfg(Datei("wumpel.cfg", f.inhalt), "BingoZeit"), f.ergebnis) << f.inhalt;
    }
    // A line without "=" loses its last character: "BingoZeitX" is the key "BingoZeit".
    const std::string ohneGleich = Datei("x.cfg", std::string("BingoZeitX\nA"));
    EXPECT_EQ(LiesCfg(ohneGleich, "BingoZeit"), "");
    // The shortening does not stop at one comma: "0,00,0" comes down to "0".
    EXPECT_EQ(LiesCfg(Datei("y.cfg", "Wert=0,00,0\nZ=1\n"), "Wert"), "0");
}

TEST_F(KonfigurationTest, NulBeendetDenText)
{
    // The length is explicit because the string would otherwise stop at the NUL: 13 bytes for the
    // first line, 1 for the NUL, 15 for the second line and 1 for the literal's own terminator
    // make 30. As the last line with a key wins, "JA" shows that the second one was not read.
    const std::string mitNul = std::string("BingoZeit=JA\n\0BingoZeit=NEIN\n", 30);
    EXPECT_EQ(LiesCfg(Datei("wumpel.cfg", mitNul), "BingoZeit"), "JA");
}

TEST_F(KonfigurationTest, FehlendeDateiOderOrdnerGibtLeer)
{
    EXPECT_EQ(LiesCfg((ordner / "fehlt.cfg").string(), "BingoZeit"), "");
    // A folder can be opened for reading like a file and fails only when it is read, so this is a
    // different path from the missing file above.
    fs::create_directory(ordner / "wumpel.cfg");
    EXPECT_EQ(LiesCfg((ordner / "wumpel.cfg").string(), "BingoZeit"), "");
    EXPECT_EQ(LiesBenutzerCfg((ordner / "wumpel.cfg").string(), "anna"), "");
}

TEST_F(KonfigurationTest, Windows1252WirdUtf8UndUtf8BleibtUtf8)
{
    // The lone byte FC is not valid UTF-8, which marks the text as Windows-1252. There 80 is the
    // euro sign, whereas in Latin-1 it would be a control character.
    EXPECT_EQ(LiesCfg(Datei("a.cfg", "Name=J\xFCrgen\x80\n"), "Name"), "Jürgen€");
    EXPECT_EQ(LiesCfg(Datei("b.cfg", "Name=Jürgen\n"), "Name"), "Jürgen");
}

TEST_F(KonfigurationTest, BenutzerlisteMitLeerzeichenUndTabs)
{
    // Logins match without regard to case, and the first tab ends the login, so later tabs belong
    // to the name. An entry with nothing after the tab is passed over, which is why "leer" finds
    // Leonie Erb. A name of blanks alone does end the search: "blank" gives an empty name and not
    // Blanka.
    const std::string liste = Datei("user.txt",
        "otto\tOtto\n"
        "leer\t\n"
        "LEER\tLeonie Erb\n"
        "ANNA\tAnna Maria  \n"
        "blank\t   \n"
        "blank\tBlanka\n"
        "tab\tA\tB\n"
        "\tnurTab\n"
        "ohneTab Name\n");
    const std::string cfg = Datei("wumpel.cfg", "UserFile=" + liste + "\n");
    EXPECT_EQ(LiesBenutzerCfg(cfg, "anna"), "Anna Maria");
    EXPECT_EQ(LiesBenutzerCfg(cfg, "leer"), "Leonie Erb");
    EXPECT_EQ(LiesBenutzerCfg(cfg, "blank"), "");
    EXPECT_EQ(LiesBenutzerCfg(cfg, "tab"), "A\tB");
    EXPECT_EQ(LiesBenutzerCfg(cfg, "ohneTab Name"), "");
    EXPECT_EQ(LiesBenutzerCfg(cfg, "\tnurTab"), "");
    EXPECT_EQ(LiesBenutzerCfg(cfg, "niemand"), "");
    EXPECT_EQ(LiesBenutzerCfg(Datei("ohne.cfg", "BingoZeit=JA\n"), "anna"), "");
    // The added "x" makes the path name a file that does not exist.
    EXPECT_EQ(LiesBenutzerCfg(Datei("falsch.cfg", "UserFile=" + liste + "x\n"), "anna"), "");
}

// Older editors write a UTF-8 byte-order mark before the first key or login.
TEST_F(KonfigurationTest, ByteOrderMarkAmAnfangWirdUebersprungen)
{
    const std::string bom = "\xEF\xBB\xBF";
    // The literals are split after \xBF because the B of BingoZeit is a hexadecimal digit and
    // would be taken into the escape.
    const CfgFall faelle[] = {
        {"\xEF\xBB\xBF"
         "BingoZeit=JA\n",
            "JA"},
        {"\xEF\xBB\xBF"
         "BingoZeit=J\xFC\n",
            "Jü"}, // the rest in Windows-1252
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "BingoZeit=JA\n",
            ""}, // only one mark is skipped
        {"A=1\n\xEF\xBB\xBF"
         "BingoZeit=JA\n",
            ""}, // not at the start: part of the key
    };
    for (const CfgFall &f : faelle) {
        EXPECT_EQ(LiesCfg(Datei("wumpel.cfg", f.inhalt), "BingoZeit"), f.ergebnis) << f.inhalt;
    }
    // Both files begin with the mark, so it has to be skipped separately in each; otherwise
    // neither "UserFile" nor "kind" would be found.
    const std::string liste = Datei("user.txt", bom + "kind\tAnna\r\nbert\tBert\r\n");
    const std::string cfg = Datei("bom.cfg", bom + "UserFile=" + liste + "\r\n");
    EXPECT_EQ(LiesBenutzerCfg(cfg, "kind"), "Anna");
    EXPECT_EQ(LiesBenutzerCfg(cfg, "bert"), "Bert");
}

// Where "UserFile" leads: the cleaned name first, as stored lists rely on;
// the path as written, blanks around it trimmed, only when no file has the
// cleaned name. A list that cannot be read is said in one line.
TEST_F(KonfigurationTest, BenutzerlisteUnterDemBereinigtenOderDemGeschriebenenNamen)
{
    // Cleaning drops blanks and brackets and shortens numbers: "Klasse 4 (neu).txt" becomes
    // "Klasse4neu.txt" and "007.txt" becomes "7.txt". If both files exist, the cleaned name wins.
    // In the last two cases no list is named, so the users.txt lying there is not used and no
    // message appears.
    const struct
    {
        const char *zeile; // of wumpel.cfg
        std::vector<std::string> dateien; // user lists; a name ending in / is a folder
        const char *gelesen; // the list read, "" for none
        const char *nichtLesbar; // the name in the message, nullptr for none
    } faelle[] = {
        {"UserFile = Klasse 4 (neu).txt", {"Klasse 4 (neu).txt"}, "Klasse 4 (neu).txt", nullptr},
        {"UserFile=   Klasse 4 (neu).txt   ", {"Klasse 4 (neu).txt"}, "Klasse 4 (neu).txt",
            nullptr},
        {"UserFile = Klasse 4 (neu).txt", {"Klasse4neu.txt", "Klasse 4 (neu).txt"},
            "Klasse4neu.txt", nullptr},
        {"UserFile = ( users.txt )", {"users.txt"}, "users.txt", nullptr},
        {"UserFile=007.txt", {"7.txt"}, "7.txt", nullptr},
        {"UserFile=007.txt", {"007.txt"}, "007.txt", nullptr},
        {"UserFile=007.txt", {"7.txt", "007.txt"}, "7.txt", nullptr},
        {"UserFile=Liste=neu.txt", {"Liste=neu.txt"}, "Liste=neu.txt", nullptr},
        {"UserFile = Klasse 4 (neu).txt", {}, "", "Klasse 4 (neu).txt"},
        {"UserFile = klassen/", {"klassen/"}, "", "klassen/"},
        {"UserFile=", {"users.txt"}, "", nullptr},
        {"BingoZeit=JA", {"users.txt"}, "", nullptr},
    };
    const fs::path vorher = fs::current_path();
    int nummer = 0;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.zeile);
        // A folder of its own per case: the list's path is relative to it.
        const fs::path hier = ordner / std::to_string(++nummer);
        fs::create_directory(hier);
        fs::current_path(hier);
        for (const std::string &name : f.dateien) {
            if (name.ends_with('/')) {
                fs::create_directory(name);
            } else {
                // Each list gives the child the list's own file name, so the name returned tells
                // which of two lists was read.
                std::ofstream(name, std::ios::binary) << "kind\t" << name << "\n";
            }
        }
        const std::string cfg = (hier / "wumpel.cfg").string();
        std::ofstream(cfg, std::ios::binary) << "A=1\n" << f.zeile << "\n";
        // The capture spans just this one call, so the comparison below covers everything it wrote
        // to stderr.
        testing::internal::CaptureStderr();
        const std::string name = LiesBenutzerCfg(cfg, "kind");
        const std::string meldung = testing::internal::GetCapturedStderr();
        fs::current_path(vorher);
        EXPECT_EQ(name, f.gelesen);
        if (f.nichtLesbar == nullptr) {
            EXPECT_EQ(meldung, "");
        } else {
            // The message gives the path as written in the configuration, not the cleaned one,
            // below the case's folder.
            EXPECT_EQ(meldung,
                "Zifferlix: Die Benutzerliste \"" + (hier / f.nichtLesbar).string()
                    + "\" (UserFile in " + cfg
                    + ") kann nicht gelesen werden; der linke Spieler heißt \"Mensch\".\n");
        }
    }
}

// A file larger than 1 MiB is no configuration: it is not read, and said so
// once however often it is looked at.
TEST_F(KonfigurationTest, DateiUeberEinemMiBWirdNichtGelesen)
{
    const std::string anfang = "BingoZeit=JA\n;";
    // Yields exactly the requested number of bytes: the key's line comes first, and the filler
    // runs on in a comment line, so it cannot change the value.
    const auto mitGroesse = [&](std::size_t groesse) {
        return anfang + std::string(groesse - anfang.size(), 'x');
    };
    const std::string genau = Datei("genau.cfg", mitGroesse(MaxDateiGroesse));
    const std::string zuGross = Datei("gross.cfg", mitGroesse(MaxDateiGroesse + 1));
    // Makes sure the file sits on the limit itself: this size is still read, one byte more is
    // refused.
    ASSERT_EQ(fs::file_size(genau), MaxDateiGroesse);

    testing::internal::CaptureStderr();
    EXPECT_EQ(LiesCfg(genau, "BingoZeit"), "JA");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // One capture spans two lookups in the same file, so a repeated message would make the
    // comparison fail.
    testing::internal::CaptureStderr();
    EXPECT_EQ(LiesCfg(zuGross, "BingoZeit"), "");
    EXPECT_EQ(LiesBenutzerCfg(zuGross, "kind"), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Zifferlix: Die Konfigurationsdatei \"" + zuGross
            + "\" ist größer als 1 MiB und wird nicht gelesen.\n");

    // Ten bytes of entry plus the full limit in blanks exceed the limit. The list has its own
    // wording, and the general message about an unreadable list must not follow it.
    const std::string liste = Datei("user.txt", "kind\tAnna\n" + std::string(MaxDateiGroesse, ' '));
    testing::internal::CaptureStderr();
    EXPECT_EQ(LiesBenutzerCfg(Datei("wumpel.cfg", "UserFile=" + liste + "\n"), "kind"), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Zifferlix: Die Benutzerliste \"" + liste
            + "\" ist größer als 1 MiB und wird nicht gelesen.\n");
}

TEST_F(KonfigurationTest, GesperrteBenutzerlisteWirdGemeldet)
{
    const std::string liste = Datei("user.txt", "kind\tAnna\n");
    const std::string cfg = Datei("wumpel.cfg", "UserFile=" + liste + "\n");
    const int fd = ::open(liste.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // A flock belongs to the open file, not to the process, so this lock also stops the reader,
    // which opens the list itself within the same process.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(LiesBenutzerCfg(cfg, "kind"), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Zifferlix: Die Benutzerliste \"" + liste + "\" (UserFile in " + cfg
            + ") kann nicht gelesen werden; der linke Spieler heißt \"Mensch\".\n");
    ::flock(fd, LOCK_UN);
    ::close(fd);
    // The failure is not remembered: once the lock is gone, the next lookup reads the list.
    EXPECT_EQ(LiesBenutzerCfg(cfg, "kind"), "Anna");
}

TEST_F(KonfigurationTest, GesperrteDateiGibtNachAllenVersuchenLeer)
{
    const std::string cfg = Datei("wumpel.cfg", "BingoZeit=JA\n");
    const int fd = ::open(cfg.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // A locked configuration looks like a missing one to the caller. Only the value is checked
    // here; stderr is not captured.
    EXPECT_EQ(LiesCfg(cfg, "BingoZeit"), "");
    ::flock(fd, LOCK_UN);
    // The descriptor is still open at this point, so it was the lock alone that prevented reading.
    EXPECT_EQ(LiesCfg(cfg, "BingoZeit"), "JA");
    ::close(fd);
}

struct NamensFall
{
    const char *login;
    std::string liste; // the user list's content
    // The name expected, "Mensch" where the lookup finds none.
    std::string name;
};

// The name's first letter is raised, and "PC" stays as it is. A long name is cut to 80 characters:
// of 100 x there remain one X and 79 x.
TEST_F(KonfigurationTest, LinkerSpielerAusDerBenutzerliste)
{
    const NamensFall faelle[] = {
        {"kind", "kind\tanna\n", "Anna"},
        {"kind", "kind\tPC\n", "PC"},
        {"kind", "kind\täpfel\n", "äpfel"}, // only a to z are raised
        {"kind", "anderes\tBert\n", "Mensch"},
        {"", "\tBert\n", "Mensch"}, // no login name: no lookup
        {"kind", "kind\t" + std::string(100, 'x') + "\n", "X" + std::string(79, 'x')},
    };
    const fs::path vorher = fs::current_path();
    fs::current_path(ordner);
    // No configuration file but the working folder's.
    UmgebungSetzen("XDG_CONFIG_HOME", ordner.string());
    // Both variables now lead to the subfolder zifferlix of the temporary folder, which does not
    // exist. Without this, a configuration on the machine running the test could answer once
    // wumpel.cfg is removed below.
    UmgebungSetzen("XDG_CONFIG_DIRS", ordner.string());
    Datei("wumpel.cfg", "UserFile=benutzer.txt\n");
    for (const NamensFall &f : faelle) {
        SCOPED_TRACE(f.liste);
        // The same path gets new content for each case, so a list kept from the case before would
        // give a wrong name.
        Datei("benutzer.txt", f.liste);
        EXPECT_EQ(LinkerSpielerName(f.login), f.name);
    }
    fs::remove("wumpel.cfg");
    EXPECT_EQ(LinkerSpielerName("kind"), "Mensch") << "no configuration file";
    fs::current_path(vorher);
}

// 1023 characters are the longest value returned whole; one more gives an empty string and not a
// shortened value. This test has no fixture to restore the environment, so it removes its variable
// itself.
TEST(Umgebung, ZuLangeWerteGebenLeer)
{
    ::setenv("ZIFFERLIX_TEST_WERT", std::string(1023, 'x').c_str(), 1);
    EXPECT_EQ(LiesUmgebung("ZIFFERLIX_TEST_WERT").size(), 1023u);
    ::setenv("ZIFFERLIX_TEST_WERT", std::string(1024, 'x').c_str(), 1);
    EXPECT_EQ(LiesUmgebung("ZIFFERLIX_TEST_WERT"), "");
    ::unsetenv("ZIFFERLIX_TEST_WERT");
}

// The login name: LOGINNAME when it is set and not empty, else the
// system's name of the user the program runs as, which a desktop login
// never puts into LOGINNAME; the user list finds the child under either.
TEST_F(KonfigurationTest, LoginNameAusLoginnameSonstVomSystem)
{
    const passwd *benutzer = ::getpwuid(::getuid());
    ASSERT_NE(benutzer, nullptr);
    // Copied at once, because getpwuid returns storage that a later call may overwrite.
    const std::string system = benutzer->pw_name;
    const struct
    {
        std::optional<std::string> loginname;
        std::string login;
    } faelle[] = {
        {std::nullopt, system}, {"", system}, {"anna", "anna"},
        {std::string(1023, 'x'), std::string(1023, 'x')},
        {std::string(1024, 'x'), ""}, // no login rather than a cut one
    };
    for (const auto &f : faelle) {
        // Cut to 20 characters so that the values of over a thousand do not flood the trace.
        SCOPED_TRACE(f.loginname.value_or("(unset)").substr(0, 20));
        UmgebungSetzen("LOGINNAME", f.loginname);
        EXPECT_EQ(LiesLoginName(), f.login);
    }

    // One list holds both logins, so the result shows which was used: the system's login leads to
    // "kim", raised to "Kim", and LOGINNAME to Anna. The working folder's configuration comes
    // first, so the XDG variables need no setting here.
    fs::current_path(ordner);
    Datei("wumpel.cfg", "UserFile=benutzer.txt\n");
    Datei("benutzer.txt", "anna\tAnna\n" + system + "\tkim\n");
    UmgebungSetzen("LOGINNAME", std::nullopt);
    EXPECT_EQ(LinkerSpielerName(LiesLoginName()), "Kim");
    UmgebungSetzen("LOGINNAME", "anna");
    EXPECT_EQ(LinkerSpielerName(LiesLoginName()), "Anna");
}

// Where the configuration file is looked for, as the environment gives the
// desktop's base folders.
TEST_F(KonfigurationTest, KonfigOrteNachXdg)
{
    const passwd *benutzer = ::getpwuid(::getuid());
    ASSERT_NE(benutzer, nullptr);
    // The user's place when HOME is not set: the home folder then comes from the system's user
    // entry.
    const std::string ohneHeim = std::string(benutzer->pw_dir) + "/.config/zifferlix/wumpel.cfg";
    const std::string imHeim = "/home/kim/.config/zifferlix/wumpel.cfg";
    const std::string etc = "/etc/xdg/zifferlix/wumpel.cfg";
    const std::optional<std::string> fehlt;
    // A relative XDG_CONFIG_HOME falls back to .config below HOME, but a relative HOME gives no
    // user's place at all. XDG_CONFIG_DIRS is split at colons: of "schule::/schule/" only the last
    // part is absolute and remains, without its closing slash. /etc/xdg steps in only when the
    // variable is unset or empty, so "schule" alone leaves just the working folder.
    const struct
    {
        std::optional<std::string> heim, konfigHeim, konfigOrdner;
        std::vector<std::string> orte;
    } faelle[] = {
        {"/home/kim", fehlt, fehlt, {"wumpel.cfg", imHeim, etc}},
        {"/home/kim", "", "", {"wumpel.cfg", imHeim, etc}},
        {fehlt, fehlt, fehlt, {"wumpel.cfg", ohneHeim, etc}},
        {"/home/kim", "/cfg/", "/schule:/etc/xdg",
            {"wumpel.cfg", "/cfg/zifferlix/wumpel.cfg", "/schule/zifferlix/wumpel.cfg", etc}},
        // Relative folders count as none.
        {"/home/kim", "cfg", "schule::/schule/",
            {"wumpel.cfg", imHeim, "/schule/zifferlix/wumpel.cfg"}},
        {"heim", fehlt, "schule", {"wumpel.cfg"}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.heim.value_or("(unset)") + " " + f.konfigHeim.value_or("(unset)") + " "
            + f.konfigOrdner.value_or("(unset)"));
        UmgebungSetzen("HOME", f.heim);
        UmgebungSetzen("XDG_CONFIG_HOME", f.konfigHeim);
        UmgebungSetzen("XDG_CONFIG_DIRS", f.konfigOrdner);
        // Compares the order as well, since it decides which file wins.
        EXPECT_EQ(KonfigOrte(), f.orte);
    }
}

// The first configuration file found is the one asked: the working
// folder's, else the user's, else the first of the system's folders that
// has one.
TEST_F(KonfigurationTest, ErsteGefundeneKonfigurationGilt)
{
    // Listed in the order of the search, which the loop at the end relies on.
    const std::vector<std::pair<fs::path, std::string>> orte = {
        {ordner / "arbeit", "arbeit"},
        {ordner / "heim" / "zifferlix", "heim"},
        {ordner / "schule" / "zifferlix", "schule"},
        {ordner / "etc" / "zifferlix", "etc"},
    };
    for (const auto &[pfad, name] : orte) {
        fs::create_directories(pfad);
        std::ofstream(pfad / "wumpel.cfg") << "Ort=" << name << "\n";
    }
    // Named first in XDG_CONFIG_DIRS but without a configuration, so the search has to go on past
    // it.
    fs::create_directories(ordner / "leer");
    UmgebungSetzen("XDG_CONFIG_HOME", (ordner / "heim").string());
    UmgebungSetzen("XDG_CONFIG_DIRS",
        (ordner / "leer").string() + ":" + (ordner / "schule").string() + ":"
            + (ordner / "etc").string());
    fs::current_path(ordner / "arbeit");
    EXPECT_EQ(KonfigDatei(), "wumpel.cfg") << "the working folder's as today";
    for (const auto &[pfad, name] : orte) {
        EXPECT_EQ(LiesCfg(KonfigDatei(), "Ort"), name);
        // Removing the file just found makes the next place the first one, so each pass tests one
        // step of the search.
        fs::remove(pfad / "wumpel.cfg");
    }
    // With nothing left, the working folder's name is still returned, and reading that missing
    // file gives an empty value.
    EXPECT_EQ(KonfigDatei(), "wumpel.cfg") << "none found";
    EXPECT_EQ(LiesCfg(KonfigDatei(), "Ort"), "");
}

// A configuration file found only in a folder of XDG_CONFIG_DIRS is used,
// and the user list it names relative to itself is found there, not in the
// working folder.
TEST_F(KonfigurationTest, BenutzerlisteNebenDerKonfigurationDesSystems)
{
    const fs::path schule = ordner / "schule" / "zifferlix";
    const fs::path arbeit = ordner / "arbeit";
    fs::create_directories(schule / "listen");
    fs::create_directories(arbeit / "listen");
    UmgebungSetzen("XDG_CONFIG_HOME", (ordner / "heim").string());
    UmgebungSetzen(
        "XDG_CONFIG_DIRS", (ordner / "leer").string() + ":" + (ordner / "schule").string());
    fs::current_path(arbeit);
    const std::pair<std::string, std::string> faelle[] = {
        {"UserFile=benutzer.txt", "benutzer.txt"},
        {"UserFile = Klasse 4 (neu).txt", "Klasse 4 (neu).txt"},
        {"UserFile=listen/4b.txt", "listen/4b.txt"},
    };
    for (const auto &[zeile, liste] : faelle) {
        SCOPED_TRACE(zeile);
        std::ofstream(schule / "wumpel.cfg", std::ios::trunc) << zeile << "\n";
        // Both folders hold a list of the same name with different children's names, so "Anna" can
        // come only from the list beside the configuration and "Bert" would betray the working
        // folder.
        std::ofstream(schule / liste) << "kind\tanna\n";
        std::ofstream(arbeit / liste) << "kind\tbert\n";
        EXPECT_EQ(KonfigDatei(), (schule / "wumpel.cfg").string());
        EXPECT_EQ(LinkerSpielerName("kind"), "Anna");
    }
}

} // namespace
