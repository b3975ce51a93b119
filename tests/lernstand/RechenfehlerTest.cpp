// The slips named for a wrong click: each case is a task as the record keeps
// it, its answer, the value clicked and the slips a teacher is shown. The
// near misses must name nothing.
#include "Rechenfehler.h"

#include <gtest/gtest.h>

namespace {

struct TFall
{
    const char *Aufgabe;
    const char *Loesung;
    const char *Geklickt;
    const char *Erwartet; // RechenfehlerText, "" for none
};

const TFall Faelle[] = {
    // The comma shifted, both ways, by 1 to 3 places; grouped digits read whole.
    {"12,5 + 3,25 =", "15,75", "157,5", "Komma um 1 Stelle nach rechts verschoben"},
    {"12,5 + 3,25 =", "15,75", "1,575", "Komma um 1 Stelle nach links verschoben"},
    {"12,5 + 3,25 =", "15,75", "0,015 75", "Komma um 3 Stellen nach links verschoben"},
    {"12,5 + 3,25 =", "15,75", "15 750", "Komma um 3 Stellen nach rechts verschoben"},
    {"0,25 x 4 =", "1,0", "100", "Komma um 2 Stellen nach rechts verschoben"},
    {"3 + 4 x 2 =", "11", "1,1", "Komma um 1 Stelle nach links verschoben"},
    // The sign lost: a negative answer clicked without its minus.
    {"-2,5 + 1 =", "-1,5", "1,5", "Vorzeichen verloren"},
    {"2,5 - 5 =", "-2,5", "2,5", "Vorzeichen verloren"},
    // The other operation, in every form of task.
    {"12,5 + 3,25 =", "15,75", "9,25", "minus statt plus gerechnet"},
    {"12,5 - 3,25 =", "9,25", "15,75", "plus statt minus gerechnet"},
    {"?? + 3,25 = 15,75", "12,5", "19", "plus statt minus gerechnet"},
    {"12,5 + ?? = 15,75", "3,25", "28,25", "plus statt minus gerechnet"},
    {"?? - 3,25 = 9,25", "12,5", "6", "minus statt plus gerechnet"},
    {"12,5 - ?? = 9,25", "3,25", "21,75", "plus statt minus gerechnet"},
    {"0,6 x 0,5 =", "0,3", "1,2", "geteilt statt mal gerechnet"},
    {"1,2 : 0,4 =", "3", "0,48", "mal statt geteilt gerechnet"},
    {"?? x 0,4 = 1,2", "3", "0,48", "mal statt geteilt gerechnet"},
    {"?? : 0,4 = 3", "1,2", "7,5", "geteilt statt mal gerechnet"},
    {"1,2 : ?? = 3", "0,4", "3,6", "mal statt geteilt gerechnet"},
    {"5 - 5 =", "0", "10", "plus statt minus gerechnet"},
    {"-4 - -1 =", "-3", "-5", "plus statt minus gerechnet"},
    {"0,5 x 2 =", "1", "0,25", "geteilt statt mal gerechnet"},
    // A minus added is no sign lost; zeros added to a whole answer in a task
    // without a comma are no comma shifted.
    {"2 + 2 =", "4", "-4", ""}, {"1,2 : 0,4 =", "3", "-3", ""}, {"5 - 2,5 =", "2,5", "-2,5", ""},
    {"2 x 2 =", "4", "40", ""}, {"10 : 10 =", "1", "100", "mal statt geteilt gerechnet"},
    // Near misses: nothing is named.
    {"12,5 + 3,25 =", "15,75", "157,6", ""},
    {"12,5 + 3,25 =", "15,75", "157 500", ""}, // shifted by 4 places
    {"12,5 + 3,25 =", "15,75", "9,35", ""}, {"12,5 + 3,25 =", "15,75", "-15,7", ""},
    {"1,2 : 0,4 =", "3", "0,49", ""}, {"0,6 x 0,5 =", "0,3", "1,21", ""},
    {"3 + 4 x 2 =", "11", "14", ""}, // a term: no other operation looked for
    {"0,6 x 0,5 =", "0,3", "0,3", ""}, // right
    {"0,6 x 0,5 =", "0,3", "0,30", ""}, // right, written longer
    {"5 - 5 =", "0", "-0", ""}, {"12,5 + 3,25 =", "15,75", "", ""},
    {"12,5 + 3,25 =", "15,75", "zehn", ""},
    {"12,5 + 3,25 =", "15,75", "1 234 567 890,5", ""}, // too long for an exact value
    {"12 + 3 =", "16", "9", ""}, // a task whose answer is not its working: nothing guessed
};

TEST(Rechenfehler, NenntNurWasGenauPasst)
{
    for (const TFall &fall : Faelle) {
        EXPECT_EQ(RechenfehlerText(Rechenfehler(fall.Aufgabe, fall.Loesung, fall.Geklickt)),
            fall.Erwartet)
            << fall.Aufgabe << " " << fall.Loesung << " geklickt " << fall.Geklickt;
    }
}

TEST(Rechenfehler, ZweiPassendeWerdenBeideGenannt)
{
    // 0,2 x 2 = 0,4 is the other operation and no shifted comma.
    const auto fehler = Rechenfehler("0,2 : 2 =", "0,1", "0,4");
    ASSERT_EQ(fehler.size(), 1U);
    EXPECT_EQ(fehler[0].Art, TRechenfehlerArt::AndereRechenart);
    // 0,1 : 0,1 = 1 where 0,1 x 0,1 = 0,01 is also the comma shifted by 2.
    const auto beide = Rechenfehler("0,1 : 0,1 =", "1", "0,01");
    ASSERT_EQ(beide.size(), 2U);
    EXPECT_EQ(beide[0].Art, TRechenfehlerArt::KommaVerschoben);
    EXPECT_EQ(beide[1].Art, TRechenfehlerArt::AndereRechenart);
}

} // namespace
