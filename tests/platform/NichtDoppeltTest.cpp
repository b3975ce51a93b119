#include "NichtDoppelt.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Locks in a fresh folder of their own.
class NichtDoppelt : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string muster = (fs::temp_directory_path() / "zifferlix-lock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(muster.data()), nullptr);
        ordner = muster;
    }
    void TearDown() override { fs::remove_all(ordner); }

    fs::path ordner;
};

TEST_F(NichtDoppelt, ZweiterStartDesselbenProgrammsNichtEinesAnderen)
{
    auto erster = std::make_unique<TNichtDoppelt>("/opt/a/zifferlix", ordner.string());
    EXPECT_FALSE(erster->LaeuftBereits());
    EXPECT_TRUE(TNichtDoppelt("/opt/a/zifferlix", ordner.string()).LaeuftBereits());
    EXPECT_TRUE(TNichtDoppelt("/opt/a/../a/zifferlix", ordner.string()).LaeuftBereits())
        << "the same file by another way";
    EXPECT_FALSE(TNichtDoppelt("/opt/b/zifferlix", ordner.string()).LaeuftBereits())
        << "a copy in another folder";
    // A path with blanks, quotes and slashes still makes one plain file name.
    const TNichtDoppelt seltsam("/tmp/a b/\"x\";rm -rf/zifferlix", ordner.string());
    EXPECT_FALSE(seltsam.LaeuftBereits());
    EXPECT_EQ(fs::path(seltsam.LockDatei()).parent_path(), ordner);

    erster.reset();
    EXPECT_FALSE(TNichtDoppelt("/opt/a/zifferlix", ordner.string()).LaeuftBereits())
        << "free again after the end";
}

TEST_F(NichtDoppelt, EinProgrammDasNurNochEndetSperrtNicht)
{
    TNichtDoppelt endet("/opt/a/zifferlix", ordner.string());
    ASSERT_FALSE(endet.LaeuftBereits());
    endet.Freigeben();
    const TNichtDoppelt neu("/opt/a/zifferlix", ordner.string());
    EXPECT_FALSE(neu.LaeuftBereits()) << "the program that only quits let go";
    EXPECT_TRUE(TNichtDoppelt("/opt/a/zifferlix", ordner.string()).LaeuftBereits())
        << "the new start holds the lock";
    // A refused second start that lets go changes nothing for the first.
    TNichtDoppelt abgewiesen("/opt/a/zifferlix", ordner.string());
    ASSERT_TRUE(abgewiesen.LaeuftBereits());
    abgewiesen.Freigeben();
    EXPECT_TRUE(TNichtDoppelt("/opt/a/zifferlix", ordner.string()).LaeuftBereits());
}

TEST_F(NichtDoppelt, GetoeteteInstanzSperrtNicht)
{
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        // Takes the lock and dies without giving it back.
        const TNichtDoppelt sperre("/opt/a/zifferlix", ordner.string());
        ::_exit(sperre.LaeuftBereits() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const TNichtDoppelt neu("/opt/a/zifferlix", ordner.string());
    EXPECT_TRUE(fs::exists(neu.LockDatei()));
    EXPECT_FALSE(neu.LaeuftBereits());
}

// An environment variable set or unset for the life of the object, as it
// was after.
class TUmgebung
{
public:
    TUmgebung(const char *name, std::optional<std::string> wert)
        : name(name)
    {
        if (const char *alt = std::getenv(name)) {
            vorher = alt;
        }
        Setzen(wert);
    }
    ~TUmgebung() { Setzen(vorher); }
    TUmgebung(const TUmgebung &) = delete;
    TUmgebung &operator=(const TUmgebung &) = delete;

private:
    void Setzen(const std::optional<std::string> &wert)
    {
        if (wert) {
            ::setenv(name, wert->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    const char *name;
    std::optional<std::string> vorher;
};

fs::perms Rechte(const fs::path &pfad)
{
    return fs::status(pfad).permissions() & fs::perms::all;
}

// Without a folder given, the lock lives in a folder of the user's own, never
// in the temporary folder that all users share: another user's copy of the
// program, or a file anyone leaves there, cannot refuse this user's start.
TEST_F(NichtDoppelt, SperreImEigenenOrdnerDesBenutzers)
{
    const passwd *benutzer = ::getpwuid(::geteuid());
    ASSERT_NE(benutzer, nullptr);
    const fs::path geteilt = ordner / "tmp";
    const fs::path privat = geteilt / (std::string("runtime-") + benutzer->pw_name);
    fs::create_directory(geteilt);
    fs::permissions(geteilt, fs::perms::all | fs::perms::sticky_bit);
    fs::create_directory(ordner / "run");
    fs::permissions(ordner / "run", fs::perms::owner_all);
    fs::create_directory(ordner / "offen");
    fs::permissions(ordner / "offen",
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
            | fs::perms::others_read | fs::perms::others_exec);

    const struct
    {
        const char *was;
        std::optional<std::string> laufzeitOrdner; // XDG_RUNTIME_DIR
        fs::path sperrOrdner;
    } faelle[] = {
        {"the session's runtime folder", (ordner / "run").string(), ordner / "run"},
        {"no runtime folder set", std::nullopt, privat},
        {"a runtime folder others may read", (ordner / "offen").string(), privat},
    };
    const TUmgebung temp("TMPDIR", geteilt.string());
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.was);
        const TUmgebung laufzeit("XDG_RUNTIME_DIR", fall.laufzeitOrdner);
        const TNichtDoppelt erster("/opt/a/zifferlix");
        EXPECT_FALSE(erster.LaeuftBereits());
        EXPECT_EQ(fs::path(erster.LockDatei()).parent_path(), fall.sperrOrdner);
        EXPECT_TRUE(fs::exists(erster.LockDatei()));
        EXPECT_EQ(Rechte(fall.sperrOrdner), fs::perms::owner_all) << "no one else may write there";
        EXPECT_TRUE(TNichtDoppelt("/opt/a/zifferlix").LaeuftBereits())
            << "the same user's second start";
        EXPECT_TRUE(
            fs::is_empty(geteilt) || fs::equivalent(*fs::directory_iterator(geteilt), privat))
            << "nothing in the shared folder but the user's own";
    }

    // A folder of that name that another user made first is not the user's
    // own: the program runs without the guard rather than lock there.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "Only root can make a folder that belongs to another user.";
    }
    fs::remove_all(privat);
    fs::create_directory(privat);
    fs::permissions(privat, fs::perms::owner_all);
    ASSERT_EQ(::chown(privat.c_str(), 65534, 65534), 0);
    const TUmgebung laufzeit("XDG_RUNTIME_DIR", std::nullopt);
    const TNichtDoppelt fremd("/opt/a/zifferlix");
    EXPECT_FALSE(fremd.LaeuftBereits());
    EXPECT_EQ(fremd.LockDatei(), "");
    EXPECT_TRUE(fs::is_empty(privat));
}

TEST_F(NichtDoppelt, UnbeschreibbarerOrdnerLaesstDasProgrammLaufen)
{
    const TNichtDoppelt ohne("/opt/a/zifferlix", (ordner / "fehlt" / "auch").string());
    EXPECT_FALSE(ohne.LaeuftBereits());
}

} // namespace
