#include "TermRechner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Lauf
{
    int exitCode = -1;
    std::string ausgabe; // stdout
    std::string fehler; // stderr
};

// Runs a shell command and collects its output.
Lauf Befehl(const std::string &kommando)
{
    // One file per test process: ctest runs tests side by side.
    const std::string fehlerDatei =
        testing::TempDir() + "aufgaben-stderr-" + std::to_string(::getpid()) + ".txt";
    const std::string befehl = kommando + " 2>'" + fehlerDatei + "'";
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
    std::remove(fehlerDatei.c_str());
    return lauf;
}

// Runs the sampler with the given arguments, without a display.
Lauf Starten(const std::string &argumente)
{
    return Befehl(
        std::string("env -u DISPLAY -u QT_QPA_PLATFORM '") + AUFGABEN_PROGRAMM + "' " + argumente);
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

// Output that does not arrive (a full disk) is no success: a script must not
// take a cut list for a whole one.
TEST(AufgabenProgramm, VolleAusgabeGibtMeldungUndCode1)
{
    for (const std::string &argumente :
        std::vector<std::string> {"--art 101 --level 1 --anzahl 5000 --seed 1", // many full buffers
            "--art 303 --level 2 --anzahl 1 --seed 1", // one line, written at the end
            "--help"}) {
        const Lauf lauf = Starten(argumente + " >/dev/full");
        EXPECT_EQ(lauf.exitCode, 1) << argumente;
        EXPECT_NE(
            lauf.fehler.find("zifferlix-aufgaben: Die Ausgabe konnte nicht geschrieben werden"),
            std::string::npos)
            << argumente << ": " << lauf.fehler;
        EXPECT_EQ(std::count(lauf.fehler.begin(), lauf.fehler.end(), '\n'), 1) << lauf.fehler;
    }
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
    const std::string pdf = testing::TempDir() + "falsch-" + std::to_string(::getpid()) + ".pdf";
    for (const std::string &argumente :
        std::vector<std::string> {"--art 104 --level 1", "--art 101 --level 0",
            "--art 101 --level 5", "--art zwei --level 1", "--art 101", "--level 2",
            "--art 101 --level 1 --anzahl 0", "--art 101 --level 1 --farbe", "--art 101 --level 1x",
            "--art 101 --level", "--art -4294967195 --level 1", "--art 4294967397 --level 1",
            "--art 101 --level 1 --karten 3", "--art 101 --level 1 --pdf",
            "--art 101 --level 1 --pdf ''", "--art 101 --level 1 --pdf --seed 3",
            "--art 101 --level 1 --karten 0 --pdf '" + pdf + "'",
            "--art 101 --level 1 --karten 201 --pdf '" + pdf + "'",
            "--art 101 --level 1 --karten zwei --pdf '" + pdf + "'",
            "--art 101 --level 1 --anzahl 241 --pdf '" + pdf + "'",
            "--art 101 --level 1 --anzahl 30 --karten 3 --pdf '" + pdf + "'"}) {
        const Lauf lauf = Starten(argumente);
        EXPECT_EQ(lauf.exitCode, 2) << argumente;
        EXPECT_TRUE(lauf.ausgabe.empty()) << argumente;
        EXPECT_NE(lauf.fehler.find("Aufruf: zifferlix-aufgaben"), std::string::npos) << argumente;
        EXPECT_FALSE(std::filesystem::exists(pdf)) << argumente;
    }
    const Lauf hilfe = Starten("--help");
    EXPECT_TRUE(hilfe.fehler.empty()) << hilfe.fehler;
    EXPECT_EQ(hilfe.exitCode, 0);
    EXPECT_NE(hilfe.ausgabe.find("--negativ"), std::string::npos);
    EXPECT_NE(hilfe.ausgabe.find("--karten"), std::string::npos);
    EXPECT_NE(hilfe.ausgabe.find("Addiere geschickt"), std::string::npos);
}

// The sheets as PDF files, read back with the poppler tools.

std::string Getrimmt(const std::string &text)
{
    return std::regex_replace(text, std::regex(R"(^\s+|\s+$)"), "");
}

// A wide gap between columns of a page.
const std::regex weit(R"(\s{2,})");

// Blanks of any width as one.
std::string Normal(const std::string &text)
{
    return Getrimmt(std::regex_replace(text, std::regex(R"(\s+)"), " "));
}

// The paper's minus sign and multiplication dot as the evaluator reads them;
// a negative number in brackets it reads as it stands.
std::string Rechenschreibweise(std::string text)
{
    for (const auto &[schule, rechner] : {std::pair<std::string, std::string> {"\u2212", "-"},
             std::pair<std::string, std::string> {"\u00B7", "x"}}) {
        for (std::size_t stelle = text.find(schule); stelle != std::string::npos;
             stelle = text.find(schule, stelle)) {
            text.replace(stelle, schule.size(), rechner);
        }
    }
    return text;
}

// The text of a PDF file, laid out as on paper.
std::string PdfText(const std::string &datei)
{
    const Lauf lauf = Befehl("pdftotext -layout '" + datei + "' -");
    EXPECT_EQ(lauf.exitCode, 0) << lauf.fehler;
    return lauf.ausgabe;
}

// The text of each page, in the evaluator's notation.
std::vector<std::string> PdfSeiten(const std::string &datei)
{
    std::vector<std::string> seiten;
    std::istringstream ein(Rechenschreibweise(PdfText(datei)));
    for (std::string seite; std::getline(ein, seite, '\f');) {
        seiten.push_back(seite);
    }
    return seiten;
}

int PdfSeitenzahl(const std::string &datei)
{
    const Lauf lauf = Befehl("pdfinfo '" + datei + "'");
    std::smatch treffer;
    if (!std::regex_search(lauf.ausgabe, treffer, std::regex(R"(Pages:\s+(\d+))"))) {
        return -1;
    }
    return std::stoi(treffer[1]);
}

// The numbered entries of a page ("7. 1,8 + 2,3 = ..."), number to text, with
// the page each stands on. Tasks never hold a full stop.
void Eintraege(const std::string &seite, int seitenNummer, std::map<int, std::string> &texte,
    std::map<int, int> &seiten)
{
    const std::regex nummer(R"((?:^|\s)(\d+)\.\s)");
    for (const std::string &zeile : Zeilen(seite)) {
        std::vector<std::smatch> anker;
        for (auto it = std::sregex_iterator(zeile.begin(), zeile.end(), nummer);
             it != std::sregex_iterator(); ++it) {
            anker.push_back(*it);
        }
        for (std::size_t i = 0; i < anker.size(); ++i) {
            const auto anfang = static_cast<std::size_t>(anker[i].position() + anker[i].length());
            const auto ende = i + 1 < anker.size()
                ? static_cast<std::size_t>(anker[i + 1].position())
                : zeile.size();
            const int nr = std::stoi(anker[i][1]);
            EXPECT_TRUE(texte.emplace(nr, zeile.substr(anfang, ende - anfang)).second)
                << "Nummer " << nr << " doppelt";
            seiten[nr] = seitenNummer;
        }
    }
}

// "a op b = c" with a true value on both sides.
bool Gleichung(const std::string &text)
{
    const std::size_t gleich = text.find(" = ");
    if (gleich == std::string::npos) {
        return false;
    }
    const auto links = TermWert(text.substr(0, gleich));
    const auto rechts = ZahlLesen(text.substr(gleich + 3));
    return links && rechts && *links == *rechts;
}

// The part of the solved task `mit` that the task `ohne` leaves out; empty
// when `ohne` is not `mit` without one part.
std::string Ausgelassen(const std::string &mit, const std::string &ohne)
{
    std::size_t hinten = 0;
    while (hinten < ohne.size() && hinten < mit.size()
        && mit[mit.size() - 1 - hinten] == ohne[ohne.size() - 1 - hinten]) {
        ++hinten;
    }
    std::size_t vorn = 0;
    while (vorn + hinten < ohne.size() && mit[vorn] == ohne[vorn]) {
        ++vorn;
    }
    if (vorn + hinten != ohne.size() || mit.size() <= ohne.size()) {
        return {};
    }
    return Normal(mit.substr(vorn, mit.size() - hinten - vorn));
}

// True when the answer, put in some gap between the words of the task (or at
// its end), makes a true equation.
bool Loest(const std::string &aufgabe, const std::string &loesung)
{
    for (std::size_t i = 0; i <= aufgabe.size(); ++i) {
        if ((i == 0 || i == aufgabe.size() || aufgabe[i] == ' ')
            && Gleichung(Normal(aufgabe.substr(0, i) + " " + loesung + " " + aufgabe.substr(i)))) {
            return true;
        }
    }
    return false;
}

void DateiSchreiben(const std::string &datei, const std::string &inhalt)
{
    std::ofstream(datei) << inhalt;
}

std::string DateiLesen(const std::string &datei)
{
    std::ifstream ein(datei);
    return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

class AufgabenPdf : public testing::Test
{
protected:
    void SetUp() override
    {
        ordner = testing::TempDir() + "zifferlix-pdf-" + std::to_string(::getpid()) + "/";
        std::filesystem::create_directories(ordner);
    }
    void TearDown() override
    {
        std::error_code egal;
        std::filesystem::permissions(ordner + "geschuetzt", std::filesystem::perms::owner_all,
            std::filesystem::perm_options::add, egal);
        std::filesystem::remove_all(ordner, egal);
    }

    Lauf Pdf(const std::string &argumente, const std::string &datei)
    {
        return Starten(argumente + " --pdf '" + datei + "'");
    }

    std::string ordner;
};

// Task pages, then as many answer pages with the same numbers; each answer
// page shows the task of the same number with its answer, a true equation;
// a gap task's "??" is a box; no answer twice on a page.
TEST_F(AufgabenPdf, ArbeitsblattMitLoesungsseiten)
{
    const struct
    {
        const char *argumente, *ueberschrift;
        int aufgaben, seiten;
    } faelle[] = {
        {"--art 103 --level 2 --anzahl 30 --seed 4",
            "Plusaufgaben mit und ohne Lücke - Fortgeschrittenen-Level", 30, 4},
        {"--art 101 --level 1 --seed 2", "einfache Plus-Aufgaben - Anfänger-Level", 24, 2},
        // Long terms stand in one column, twelve to a page.
        {"--art 512 --level 4 --negativ --anzahl 13 --seed 9",
            "Rechnen mit Klammern - Experten-Level", 13, 4},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.argumente);
        const std::string datei = ordner + "blatt.pdf";
        const Lauf lauf = Pdf(fall.argumente, datei);
        ASSERT_EQ(lauf.exitCode, 0) << lauf.fehler;
        EXPECT_TRUE(lauf.fehler.empty()) << lauf.fehler;
        EXPECT_TRUE(lauf.ausgabe.empty());
        EXPECT_EQ(PdfSeitenzahl(datei), fall.seiten);
        const std::vector<std::string> seiten = PdfSeiten(datei);
        ASSERT_EQ(static_cast<int>(seiten.size()), fall.seiten);

        std::map<int, std::string> aufgaben;
        std::map<int, std::string> geloest;
        std::map<int, int> seiteVon;
        for (int s = 0; s < fall.seiten; ++s) {
            const bool loesungsSeite = s >= fall.seiten / 2;
            const std::string &seite = seiten[s];
            EXPECT_NE(seite.find(loesungsSeite ? "Lösungen" : "Arbeitsblatt"), std::string::npos);
            EXPECT_NE(seite.find(fall.ueberschrift), std::string::npos) << seite;
            EXPECT_EQ(seite.find("Name:") != std::string::npos, !loesungsSeite);
            EXPECT_EQ(seite.find("Datum:") != std::string::npos, !loesungsSeite);
            EXPECT_NE(seite.find(
                          "Seite " + std::to_string(s + 1) + " von " + std::to_string(fall.seiten)),
                std::string::npos);
            EXPECT_EQ(seite.find("??"), std::string::npos) << seite;
            Eintraege(seite, s, loesungsSeite ? geloest : aufgaben, seiteVon);
        }
        ASSERT_EQ(static_cast<int>(aufgaben.size()), fall.aufgaben);
        ASSERT_EQ(static_cast<int>(geloest.size()), fall.aufgaben);
        EXPECT_EQ(aufgaben.rbegin()->first, fall.aufgaben);
        std::map<int, std::set<std::string>> antwortenJeSeite;
        for (const auto &[nr, text] : aufgaben) {
            const std::string mit = Normal(geloest[nr]);
            const std::string ohne = Normal(text);
            EXPECT_TRUE(Gleichung(mit)) << nr << ". " << mit;
            const std::string antwort = Ausgelassen(mit, ohne);
            EXPECT_TRUE(ZahlLesen(antwort).has_value()) << mit << " | " << ohne;
            EXPECT_TRUE(antwortenJeSeite[seiteVon[nr]].insert(antwort).second)
                << "doppelt: " << antwort;
        }
    }
}

// The caller's list first: every answer once, each solving its task; then
// one card per page, 25 different answers of the list, no two cards alike;
// the board face is in the file.
TEST_F(AufgabenPdf, BingoKartenUndListeZumVorlesen)
{
    const struct
    {
        const char *argumente, *ueberschrift;
        int karten;
        std::size_t aufrufe;
        int listenSeiten;
    } faelle[] = {
        {"--art 103 --level 2 --karten 30 --seed 4",
            "Plusaufgaben mit und ohne Lücke - Fortgeschrittenen-Level", 30, 40, 1},
        // Only 25 answers: every card holds them all, each in its own order.
        {"--art 401 --level 2 --karten 12 --seed 1", "einfache Division - Fortgeschrittenen-Level",
            12, 25, 1},
        // Long terms: one column, so the list takes two pages.
        {"--art 512 --level 4 --negativ --karten 2 --seed 9",
            "Rechnen mit Klammern - Experten-Level", 2, 40, 2},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.argumente);
        const std::string datei = ordner + "bingo.pdf";
        const Lauf lauf = Pdf(fall.argumente, datei);
        ASSERT_EQ(lauf.exitCode, 0) << lauf.fehler;
        EXPECT_TRUE(lauf.fehler.empty()) << lauf.fehler;
        EXPECT_EQ(PdfSeitenzahl(datei), fall.listenSeiten + fall.karten);
        const std::vector<std::string> seiten = PdfSeiten(datei);
        ASSERT_EQ(static_cast<int>(seiten.size()), fall.listenSeiten + fall.karten);

        const Lauf schriften = Befehl("pdffonts '" + datei + "'");
        EXPECT_NE(schriften.ausgabe.find("LiberationSansNarrow"), std::string::npos);
        for (const std::string &zeile : Zeilen(schriften.ausgabe)) {
            if (zeile.starts_with("Liberation")) {
                EXPECT_TRUE(std::regex_search(zeile, std::regex(R"(Identity-H\s+yes)"))) << zeile;
            }
        }

        std::map<int, std::string> liste;
        std::map<int, int> seiteVon;
        for (int s = 0; s < fall.listenSeiten; ++s) {
            EXPECT_NE(seiten[s].find("Bingo: Aufgaben zum Vorlesen"), std::string::npos);
            EXPECT_NE(seiten[s].find(fall.ueberschrift), std::string::npos);
            EXPECT_EQ(seiten[s].find("??"), std::string::npos);
            Eintraege(seiten[s], s, liste, seiteVon);
        }
        ASSERT_EQ(liste.size(), fall.aufrufe);
        EXPECT_EQ(liste.rbegin()->first, static_cast<int>(fall.aufrufe));
        std::set<std::string> gerufen;
        std::vector<Bruch> werte;
        for (const auto &[nr, text] : liste) {
            // The answer stands in a column of its own, after the last wide gap.
            const std::string getrimmt = Getrimmt(text);
            std::size_t luecke = 0;
            for (auto it = std::sregex_iterator(getrimmt.begin(), getrimmt.end(), weit);
                 it != std::sregex_iterator(); ++it) {
                luecke = static_cast<std::size_t>(it->position());
            }
            const std::string aufgabe = Normal(getrimmt.substr(0, luecke));
            const std::string loesung = Normal(getrimmt.substr(luecke));
            EXPECT_TRUE(Loest(aufgabe, loesung)) << nr << ". " << aufgabe << " | " << loesung;
            const auto wert = ZahlLesen(loesung);
            ASSERT_TRUE(wert.has_value()) << text;
            EXPECT_EQ(std::count(werte.begin(), werte.end(), *wert), 0) << "doppelt: " << loesung;
            werte.push_back(*wert);
            gerufen.insert(loesung);
        }

        std::set<std::vector<std::string>> karten;
        for (int k = 0; k < fall.karten; ++k) {
            const std::string &seite = seiten[fall.listenSeiten + k];
            EXPECT_NE(seite.find("Zifferlix-Bingo"), std::string::npos);
            EXPECT_NE(seite.find(fall.ueberschrift), std::string::npos);
            EXPECT_NE(seite.find("Name:"), std::string::npos);
            EXPECT_NE(seite.find(
                          "Karte " + std::to_string(k + 1) + " von " + std::to_string(fall.karten)),
                std::string::npos);
            // A row of the grid: five answers, wide apart (an answer may hold
            // one blank between digit groups).
            std::vector<std::string> felder;
            for (const std::string &zeile : Zeilen(seite)) {
                const std::string getrimmt = Getrimmt(zeile);
                std::vector<std::string> teile(
                    std::sregex_token_iterator(getrimmt.begin(), getrimmt.end(), weit, -1),
                    std::sregex_token_iterator());
                if (teile.size() == 5
                    && std::all_of(teile.begin(), teile.end(),
                        [](const std::string &t) { return ZahlLesen(t).has_value(); })) {
                    felder.insert(felder.end(), teile.begin(), teile.end());
                }
            }
            ASSERT_EQ(felder.size(), 25u) << seite;
            EXPECT_EQ(std::set<std::string>(felder.begin(), felder.end()).size(), 25u);
            for (const std::string &feld : felder) {
                EXPECT_EQ(gerufen.count(feld), 1u) << "nicht auf der Liste: " << feld;
            }
            EXPECT_TRUE(karten.insert(felder).second) << "Karte " << k + 1 << " gibt es zweimal";
        }
    }
}

// Paper in school notation: a true minus sign, brackets around a negative
// number after an operator, the multiplication dot; no hyphen as minus.
TEST_F(AufgabenPdf, SchulschreibweiseAufDemPapier)
{
    const struct
    {
        const char *argumente;
        std::vector<std::string> mit, ohne;
    } faelle[] = {
        {"--art 201 --level 1 --negativ --seed 3", {"(\u2212", "\u2212 "}, {"- -", "+ -"}},
        {"--art 101 --level 2 --negativ --seed 5", {"+ (\u2212"}, {"+ -", "- -"}},
        {"--art 401 --level 1 --negativ --seed 2", {": (\u2212"}, {": -"}},
        {"--art 301 --level 1 --seed 1", {"\u00B7 0,", "Kleines 1 x 1"},
            {"Kleines 1 \u00B7 1", " x "}},
        // The list to read out and the cards.
        {"--art 303 --level 2 --negativ --karten 2 --seed 4", {"\u00B7 (\u2212", "\u2212"},
            {" x ", "x -"}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.argumente);
        const std::string datei = ordner + "schule.pdf";
        ASSERT_EQ(Pdf(fall.argumente, datei).exitCode, 0);
        const std::string text = PdfText(datei);
        for (const std::string &teil : fall.mit) {
            EXPECT_NE(text.find(teil), std::string::npos) << teil << "\n" << text;
        }
        // The heading keeps the kind's name as the menu writes it; the tasks
        // take the dot.
        const std::string aufgaben = std::regex_replace(text, std::regex("Kleines 1 x 1"), "");
        for (const std::string &teil : fall.ohne) {
            EXPECT_EQ(aufgaben.find(teil), std::string::npos) << teil << "\n" << text;
        }
        // No hyphen as a sign, none as the operator after a number, a bracket or a gap.
        EXPECT_FALSE(std::regex_search(text, std::regex(R"(-\d|[\d)?] - [\d(?])"))) << text;
    }
}

// Compared as text: the file itself holds the time it was written.
TEST_F(AufgabenPdf, GleicherStartwertGleicheBlaetter)
{
    for (const char *argumente :
        {"--art 203 --level 3 --anzahl 30", "--art 101 --level 1 --karten 5"}) {
        const std::string a = ordner + "a.pdf";
        const std::string b = ordner + "b.pdf";
        const std::string c = ordner + "c.pdf";
        ASSERT_EQ(Pdf(std::string(argumente) + " --seed 7", a).exitCode, 0);
        ASSERT_EQ(Pdf(std::string(argumente) + " --seed 7", b).exitCode, 0);
        ASSERT_EQ(Pdf(std::string(argumente) + " --seed 8", c).exitCode, 0);
        EXPECT_EQ(PdfSeiten(a), PdfSeiten(b)) << argumente;
        EXPECT_NE(PdfSeiten(a), PdfSeiten(c)) << argumente;
    }
}

// A kind with fewer than 25 answers gives no cards, and an old file stays.
TEST_F(AufgabenPdf, ZuWenigeLoesungenFuerEineKarte)
{
    const std::string datei = ordner + "karten.pdf";
    DateiSchreiben(datei, "alt");
    const Lauf lauf = Pdf("--art 302 --level 1 --karten 3", datei);
    EXPECT_EQ(lauf.exitCode, 1);
    EXPECT_NE(lauf.fehler.find("nur 22 verschiedene Lösungen"), std::string::npos) << lauf.fehler;
    EXPECT_EQ(DateiLesen(datei), "alt");
}

TEST_F(AufgabenPdf, NichtSchreibbarGibtCode1MitDemDateinamen)
{
    DateiSchreiben(ordner + "eine-datei.txt", "x");
    for (const std::string &datei :
        {ordner + "fehlt/blatt.pdf", ordner + "eine-datei.txt/blatt.pdf"}) {
        for (const char *art : {"--art 101 --level 1", "--art 101 --level 1 --karten 2"}) {
            const Lauf lauf = Pdf(art, datei);
            EXPECT_EQ(lauf.exitCode, 1) << datei << " " << art;
            EXPECT_NE(lauf.fehler.find("\"" + datei + "\""), std::string::npos) << lauf.fehler;
            EXPECT_TRUE(lauf.ausgabe.empty());
        }
    }
    EXPECT_EQ(DateiLesen(ordner + "eine-datei.txt"), "x");
}

// A read-only folder keeps its old file, and no half-written one appears.
// Root may write there anyway; then there is nothing to see.
TEST_F(AufgabenPdf, SchreibgeschuetzterOrdnerBehaeltDieAlteDatei)
{
    const std::string geschuetzt = ordner + "geschuetzt";
    std::filesystem::create_directories(geschuetzt);
    const std::string datei = geschuetzt + "/blatt.pdf";
    DateiSchreiben(datei, "alt");
    std::filesystem::permissions(
        geschuetzt, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::access(geschuetzt.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "Der Ordner bleibt beschreibbar (root).";
    }
    const Lauf lauf = Pdf("--art 101 --level 1", datei);
    EXPECT_EQ(lauf.exitCode, 1);
    EXPECT_NE(lauf.fehler.find("\"" + datei + "\""), std::string::npos) << lauf.fehler;
    EXPECT_EQ(DateiLesen(datei), "alt");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(geschuetzt),
                  std::filesystem::directory_iterator()),
        1);
}

} // namespace
