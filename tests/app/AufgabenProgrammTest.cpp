#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Lauf
{
    int exitCode = -1;
    std::string ausgabe; // stdout
    std::string fehler; // stderr
};

// Runs the sampler with the given arguments, without a display.
Lauf Starten(const std::string &argumente)
{
    const std::string fehlerDatei = testing::TempDir() + "aufgaben-stderr.txt";
    const std::string befehl = std::string("env -u DISPLAY -u QT_QPA_PLATFORM '")
        + AUFGABEN_PROGRAMM + "' " + argumente + " 2>'" + fehlerDatei + "'";
    Lauf lauf;
    FILE *rohr = ::popen(befehl.c_str(), "r");
    if (rohr == nullptr) {
        return lauf;
    }
    std::array<char, 4096> puffer {};
    std::size_t n = 0;
    while ((n = std::fread(puffer.data(), 1, puffer.size(), rohr)) > 0) {
        lauf.ausgabe.append(puffer.data(), n);
    }
    const int status = ::pclose(rohr);
    lauf.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE *f = std::fopen(fehlerDatei.c_str(), "r")) {
        while ((n = std::fread(puffer.data(), 1, puffer.size(), f)) > 0) {
            lauf.fehler.append(puffer.data(), n);
        }
        std::fclose(f);
    }
    return lauf;
}

std::vector<std::string> Zeilen(const std::string &text)
{
    std::vector<std::string> zeilen;
    std::istringstream ein(text);
    for (std::string z; std::getline(ein, z);) {
        zeilen.push_back(z);
    }
    return zeilen;
}

TEST(AufgabenProgramm, SchreibtAufgabeTabLoesungMitVerschiedenenLoesungenJeBrett)
{
    const Lauf lauf = Starten("--art 101 --level 1 --anzahl 60 --seed 4");
    ASSERT_EQ(lauf.exitCode, 0) << lauf.fehler;
    EXPECT_TRUE(lauf.fehler.empty()) << lauf.fehler;
    const std::vector<std::string> zeilen = Zeilen(lauf.ausgabe);
    ASSERT_EQ(zeilen.size(), 60u);
    std::set<std::string> brett;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const std::size_t tab = zeilen[i].find('\t');
        ASSERT_NE(tab, std::string::npos) << zeilen[i];
        EXPECT_TRUE(zeilen[i].substr(0, tab).ends_with(" =")) << zeilen[i];
        if (i % 25 == 0) {
            brett.clear();
        }
        EXPECT_TRUE(brett.insert(zeilen[i].substr(tab + 1)).second) << "doppelt: " << zeilen[i];
    }
    EXPECT_EQ(Starten("--art 101 --level 1 --anzahl 60 --seed 4").ausgabe, lauf.ausgabe);
    EXPECT_NE(Starten("--art 101 --level 1 --anzahl 60 --seed 5").ausgabe, lauf.ausgabe);
}

TEST(AufgabenProgramm, NegativeZahlenNurMitSchalter)
{
    const Lauf ohne = Starten("--art 201 --level 2 --anzahl 100 --seed 1");
    const Lauf mit = Starten("--art 201 --level 2 --anzahl 100 --seed 1 --negativ");
    ASSERT_EQ(ohne.exitCode, 0);
    ASSERT_EQ(mit.exitCode, 0);
    EXPECT_FALSE(std::regex_search(ohne.ausgabe, std::regex(R"(-\d)")));
    EXPECT_NE(mit.ausgabe.find(" -"), std::string::npos);
    EXPECT_NE(mit.ausgabe.find("\t-"), std::string::npos);
}

TEST(AufgabenProgramm, FalscheArgumenteGebenHinweisUndCode2)
{
    for (const char *argumente :
        {"--art 104 --level 1", "--art 101 --level 0", "--art 101 --level 5",
            "--art zwei --level 1", "--art 101", "--level 2", "--art 101 --level 1 --anzahl 0",
            "--art 101 --level 1 --farbe", "--art 101 --level 1x", "--art 101 --level",
            "--art -4294967195 --level 1", "--art 4294967397 --level 1"}) {
        const Lauf lauf = Starten(argumente);
        EXPECT_EQ(lauf.exitCode, 2) << argumente;
        EXPECT_TRUE(lauf.ausgabe.empty()) << argumente;
        EXPECT_NE(lauf.fehler.find("Aufruf: zifferlix-aufgaben"), std::string::npos) << argumente;
    }
    const Lauf hilfe = Starten("--help");
    EXPECT_TRUE(hilfe.fehler.empty()) << hilfe.fehler;
    EXPECT_EQ(hilfe.exitCode, 0);
    EXPECT_NE(hilfe.ausgabe.find("--negativ"), std::string::npos);
    EXPECT_NE(hilfe.ausgabe.find("Addiere geschickt"), std::string::npos);
}

} // namespace
