// The replay must find a program that does not do what the inputs ask: each
// case is a short course of a match, told as the soak records it, with the
// disagreement the replay must name (or none).
#include "Nachspiel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The values fill TEinstellung in its declared order: both names, the thinking time in seconds,
// Art 101, Level 1 and no negative numbers. A reordering of those fields would silently change
// what every course here plays.
TGeschehen Fenster(const std::string &links, const std::string &rechts, int bedenkzeit)
{
    TGeschehen g;
    g.Art = TGeschehen::TArt::Sitzung;
    g.Einstellung = {links, rechts, bedenkzeit, 101, 1, false};
    return g;
}

// The left board carries "1" to "25", the right one "26" to "50", column by
// column.
TGeschehen Bretter()
{
    // Since each column holds five answers, the courses can work out a cell from its value. On the
    // left, 7 is the second of the second five and so lies on [2, 2]; on the right, 30 is the
    // fifth answer and lies on [1, 5].
    TGeschehen g;
    g.Art = TGeschehen::TArt::Brett;
    for (int i = 1; i <= 50; ++i) {
        g.Felder.push_back(std::to_string(i));
    }
    return g;
}

// The first field names the kind of line, "Zug" or "Meldung" here, and the meaning of the rest
// depends on it.
TGeschehen Zeile(std::vector<std::string> felder)
{
    TGeschehen g;
    g.Art = TGeschehen::TArt::Zeile;
    g.Felder = std::move(felder);
    return g;
}

// The cell is given as text, either "[column, row]" counted from 1 or "keine" when the answer is
// not on the player's board. The task itself is the same "? =" throughout, so courses differ only
// in answer and cell.
TGeschehen Zug(const std::string &spieler, const std::string &loesung, const std::string &zelle)
{
    return Zeile({"Zug", spieler, "? =", loesung, zelle});
}

TGeschehen Meldung(const std::string &titel, const std::string &text)
{
    return Zeile({"Meldung", titel, text});
}

// Inputs that go to no board or cell keep the zeros. InMeldung stays false, so an input under a
// message must set it afterwards.
TGeschehen Eingabe(TGeschehen::TArt art, int brett = 0, int spalte = 0, int zeile = 0)
{
    TGeschehen g;
    g.Art = art;
    g.Brett = brett;
    g.Spalte = spalte;
    g.Zeile = zeile;
    return g;
}

TGeschehen Klick(int brett, int spalte, int zeile)
{
    return Eingabe(TGeschehen::TArt::Klick, brett, spalte, zeile);
}

TGeschehen Taste(int brett, TTaste taste)
{
    TGeschehen g = Eingabe(TGeschehen::TArt::Taste, brett);
    g.Taste = taste;
    return g;
}

// One Takt is a single timer tick and carries no time of its own; a course lets time pass by
// repeating it.
const TGeschehen Pass = Eingabe(TGeschehen::TArt::Passknopf);
const TGeschehen Takt = Eingabe(TGeschehen::TArt::Takt);

std::vector<TGeschehen> Mal(int n, const TGeschehen &g)
{
    return std::vector<TGeschehen>(n, g);
}

// Lena covers the first column; Tom passes in between with nothing on his board.
std::vector<TGeschehen> LenaDecktSpalteEins()
{
    // With a thinking time of 0 there is no clock, so the course needs no ticks.
    std::vector<TGeschehen> verlauf = {Fenster("Lena", "Tom", 0), Bretter()};
    for (int zeile = 1; zeile <= 5; ++zeile) {
        verlauf.push_back(Zug("Lena", std::to_string(zeile), "[1, " + std::to_string(zeile) + "]"));
        verlauf.push_back(Klick(0, 1, zeile));
        // After the fifth click the line is complete and the match decided, so Tom gets no further
        // task. The course ends there, and each case adds what the program does next. Tom's 99 is
        // on neither board, which go up to 50.
        if (zeile < 5) {
            verlauf.push_back(Zug("Tom", "99", "keine"));
            verlauf.push_back(Pass);
        }
    }
    return verlauf;
}

// The first course is taken by value, so a shared beginning such as anfang stays unchanged and can
// start many cases.
std::vector<TGeschehen> Und(std::vector<TGeschehen> a, const std::vector<TGeschehen> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Fall
{
    const char *name;
    std::vector<TGeschehen> verlauf;
    // Just the beginning is compared, so a case need not repeat the details that follow in the
    // message.
    std::string fehler; // the beginning of the disagreement; empty: none
};

TEST(Nachspiel, FindetWasDasProgrammAndersMacht)
{
    using A = TGeschehen::TArt;
    // The clock of 1 s moves only by Takt entries, so cases without them cannot run out of time.
    // Ten ticks make up the second: nine are too few for a new task, and an eleventh with the move
    // still open is a disagreement.
    const std::vector<TGeschehen> anfang = {Fenster("Lena", "Tom", 1), Bretter()};
    const Fall faelle[] = {
        {"a right click hands the turn over",
            Und(anfang, {Zug("Lena", "7", "[2, 2]"), Klick(0, 2, 2), Zug("Tom", "30", "[1, 5]")}),
            ""},
        {"the same player after a right click",
            Und(anfang, {Zug("Lena", "7", "[2, 2]"), Klick(0, 2, 2), Zug("Lena", "8", "[2, 3]")}),
            "die Aufgabe ging an \"Lena\", am Zug ist Tom"},
        {"the answer on another cell", Und(anfang, {Zug("Lena", "7", "[1, 1]")}),
            "die Lösung \"7\" steht auf [2, 2]"},
        {"a click on the other board or between the cells is no move",
            Und(anfang,
                {Zug("Lena", "7", "[2, 2]"), Klick(1, 2, 2), Klick(0, 0, 0),
                    Zug("Tom", "30", "[1, 5]")}),
            "eine neue Aufgabe, ehe der Zug des Kindes endete"},
        {"a wrong click without its message",
            Und(anfang, {Zug("Lena", "7", "[2, 2]"), Klick(0, 1, 1), Zug("Tom", "30", "[1, 5]")}),
            "eine neue Aufgabe statt der Meldung \"Schade! Das war leider falsch!\""},
        {"a wrong click with its message",
            Und(anfang,
                {Zug("Lena", "7", "[2, 2]"), Klick(0, 1, 1),
                    Meldung("Fehler", "Schade! Das war leider falsch! / ? =7"),
                    Zug("Tom", "30", "[1, 5]")}),
            ""},
        {"input under a message changes nothing",
            Und(anfang,
                {Zug("Lena", "7", "[2, 2]"), Klick(0, 1, 1),
                    [] {
                        // The click hits [1, 5] on the right board, the very cell of Tom's next
                        // answer 30. If the replay counted it despite the open message, it would
                        // disturb the turn.
                        TGeschehen g = Klick(1, 1, 5);
                        g.InMeldung = true;
                        return g;
                    }(),
                    Meldung("Fehler", "Schade! Das war leider falsch! / ? =7"),
                    Zug("Tom", "30", "[1, 5]")}),
            ""},
        {"the keys choose where they stand",
            Und(anfang,
                {Zug("Lena", "12", "[3, 2]"), Taste(0, TTaste::Rechts), Taste(0, TTaste::Ende),
                    Taste(0, TTaste::Links), Taste(0, TTaste::Links), Taste(0, TTaste::Runter),
                    Taste(1, TTaste::Runter), Taste(0, TTaste::Return),
                    Zug("Tom", "30", "[1, 5]")}),
            ""},
        {"a pass whose answer was on the board without its message",
            Und(anfang, {Zug("Lena", "7", "[2, 2]"), Pass, Zug("Tom", "30", "[1, 5]")}),
            "eine neue Aufgabe statt der Meldung \"Das ist die Lösung!\""},
        {"the time runs out after ten ticks of a second",
            Und(Und(anfang, {Zug("Lena", "7", "[2, 2]")}),
                Und(Mal(10, Takt), {Zug("Tom", "30", "[1, 5]")})),
            ""},
        {"the time runs out too early",
            Und(Und(anfang, {Zug("Lena", "7", "[2, 2]")}),
                Und(Mal(9, Takt), {Zug("Tom", "30", "[1, 5]")})),
            "eine neue Aufgabe, ehe der Zug des Kindes endete (Takt 9)"},
        {"the time does not run out",
            Und(Und(anfang, {Zug("Lena", "7", "[2, 2]")}), Und(Mal(11, Takt), {Klick(0, 2, 2)})),
            "die Bedenkzeit von 1 s lief bei Takt 11 ab"},
        {"a line of five wins",
            Und(LenaDecktSpalteEins(), {Meldung("Gratulation!", "Lena hat gewonnen!")}), ""},
        {"a line of five without the winner's message",
            Und(LenaDecktSpalteEins(), {Zug("Tom", "99", "keine")}),
            "eine neue Aufgabe statt der Meldung \"Lena hat gewonnen!\""},
        {"a winner's message without a line",
            Und(anfang,
                {Zug("Lena", "7", "[2, 2]"), Klick(0, 2, 2),
                    Meldung("Gratulation!", "Lena hat gewonnen!")}),
            "eine Meldung, wo keine hingehört"},
        {"the computer covers the first cell with the answer's value",
            {Fenster("PC", "Tom", 0), Bretter(), Zug("PC", "7,0", "[2, 2]"),
                Zug("Tom", "30", "[1, 5]")},
            ""},
        {"new boards only after Nochmal",
            Und(LenaDecktSpalteEins(),
                {Meldung("Gratulation!", "Lena hat gewonnen!"), Eingabe(A::AltP), Bretter()}),
            "neue Bretter mitten in einer Partie"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // A fresh replay for each case, so that no board, turn or error carries over from the one
        // before.
        TNachspiel nachspiel;
        bool gut = true;
        for (const TGeschehen &g : fall.verlauf) {
            // Once an entry is refused, the short circuit keeps the later ones from being read, so
            // Fehler() still tells of the first disagreement.
            gut = gut && nachspiel.Lesen(g);
        }
        // This check carries the cases without a disagreement: every text starts with an empty
        // one, so the next check alone would pass them whatever Fehler() says.
        EXPECT_EQ(gut, fall.fehler.empty());
        EXPECT_TRUE(nachspiel.Fehler().starts_with(fall.fehler)) << nachspiel.Fehler();
    }
}

TEST(Nachspiel, WeissWasDerLernstandHaltenMuss)
{
    TNachspiel nachspiel;
    // Lena's four tasks end in four ways: a wrong click, a pass, the clock running out and a right
    // click. The ticks come from Mal as a vector, hence the nested Und.
    const std::vector<TGeschehen> verlauf = Und(
        {Fenster("Lena", "PC", 1), Bretter(), Zug("Lena", "7", "[2, 2]"), Klick(0, 1, 1),
            Meldung("Fehler", "Schade! Das war leider falsch! / ? =7"), Zug("PC", "99", "keine"),
            Zug("Lena", "8", "[2, 3]"), Pass, Meldung("Fehler", "Das ist die Lösung!"),
            Zug("PC", "26", "[1, 1]"), Zug("Lena", "9", "[2, 4]")},
        Und(Mal(10, Takt),
            {Zug("PC", "27", "[1, 2]"), Zug("Lena", "4,0", "[1, 4]"), Klick(0, 1, 4),
                Zug("PC", "99", "keine"), Eingabe(TGeschehen::TArt::Ende)}));
    for (const TGeschehen &g : verlauf) {
        // Stops at the first refusal, because the results below only mean something after the
        // whole course was read.
        ASSERT_TRUE(nachspiel.Lesen(g)) << nachspiel.Fehler();
    }
    // PC's tasks leave no entry here. The fifth value is what stood on the wrongly clicked cell:
    // Lena hit [1, 1], which carries "1". Only the pass has the last value set, to true, as 8 was
    // on her board. "4,0" stays as the program wrote it, though the board says "4".
    const std::vector<TErwarteterZug> zuege = {
        {"Lena", "? =", "7", "falsch", "1", std::nullopt},
        {"Lena", "? =", "8", "gepasst", "", true},
        {"Lena", "? =", "9", "Zeit abgelaufen", "", std::nullopt},
        {"Lena", "? =", "4,0", "richtig", "", std::nullopt},
    };
    EXPECT_EQ(nachspiel.Zuege(), zuege);
    // Closing the window ends the match without a winner, which is why it also counts as
    // unfinished below.
    EXPECT_TRUE(nachspiel.PartieZuEnde());
    EXPECT_EQ(nachspiel.Sieger(), "");
    // Indexed by board, column and row from 0, so [0][0][3] is Lena's [1, 4]. PC's 26 and 27 cover
    // the first two cells of the right board; the wrong click, the pass and the expired task cover
    // none.
    TZellen bedeckt {};
    bedeckt[0][0][3] = true;
    bedeckt[1][0][0] = true;
    bedeckt[1][0][1] = true;
    EXPECT_EQ(nachspiel.Bedeckt(), bedeckt);
    EXPECT_EQ(nachspiel.Zaehler.Unbeendet, 1);
    // Lena's pass and PC's two tasks with "keine" make three; the expired task is listed as "Zeit
    // abgelaufen" instead.
    EXPECT_EQ(nachspiel.Zaehler.Paesse, 3);
}

} // namespace
