#include "NichtDoppelt.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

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

TEST_F(NichtDoppelt, UnbeschreibbarerOrdnerLaesstDasProgrammLaufen)
{
    const TNichtDoppelt ohne("/opt/a/zifferlix", (ordner / "fehlt" / "auch").string());
    EXPECT_FALSE(ohne.LaeuftBereits());
}

} // namespace
