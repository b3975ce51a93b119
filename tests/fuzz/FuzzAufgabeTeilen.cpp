// The task text that the worksheets and Klassenbingo split at the answer
// box: any text from the input, and tasks the generators draw from a seed
// in the input for a kind and level it names. The parts, put together
// around the box, give the task back, without blanks at their ends.
#include "FuzzHilfe.h"

#include "Arbeitsblatt.h"
#include "Aufgabenarten.h"
#include "MyTools.h"
#include "Zufall.h"

#include <string>
#include <vector>

namespace {

std::string OhneRand(const std::string &text)
{
    const std::size_t anfang = text.find_first_not_of(' ');
    if (anfang == std::string::npos) {
        return {};
    }
    return text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
}

void Pruefen(const std::string &aufgabe)
{
    const TAufgabenTeile teile = AufgabeTeilen(aufgabe);
    for (const std::string *teil : {&teile.Vor, &teile.Nach}) {
        FUZZ_PRUEFEN(teil->empty() || (teil->front() != ' ' && teil->back() != ' '));
    }
    const std::size_t luecke = aufgabe.find("??");
    if (luecke == std::string::npos) {
        // The box at the end: the whole task before it.
        FUZZ_PRUEFEN(teile.Vor == OhneRand(aufgabe) && teile.Nach.empty());
        return;
    }
    // The first box: nothing before it holds another.
    FUZZ_PRUEFEN(teile.Vor.find("??") == std::string::npos);
    FUZZ_PRUEFEN(teile.Vor == OhneRand(aufgabe.substr(0, luecke)));
    FUZZ_PRUEFEN(teile.Nach == OhneRand(aufgabe.substr(luecke + 2)));
}

// A cell's width as the board's font would have it, about.
int Breite(std::string_view text)
{
    return static_cast<int>(ZeichenAnzahl(text)) * 7;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, std::size_t groesse)
{
    const std::string_view eingabe = fuzz::Eingabe(daten, groesse);
    Pruefen(std::string(eingabe));

    // Tasks as the generators write them, a few from one seed.
    fuzz::TZahlen zahlen(eingabe);
    const auto art = Aufgabenarten[zahlen.Nimm<uint8_t>() % AufgabenartAnzahl].Code;
    const auto level = zahlen.Nimm<uint8_t>();
    Level = 1 + level % LevelAnzahl;
    NegativeZahlen = (level & 0x80) != 0;
    Zufall::seed(zahlen.Nimm<uint64_t>());
    for (const TBlattAufgabe &aufgabe : BlattAufgabenZiehen(art, 4, AufgabenJeSeite, Breite)) {
        Pruefen(aufgabe.Aufgabe);
        const TAufgabenTeile teile = AufgabeTeilen(aufgabe.Aufgabe);
        // A task has text before its box or after it, and a box at most once.
        FUZZ_PRUEFEN(!teile.Vor.empty() || !teile.Nach.empty());
        FUZZ_PRUEFEN(teile.Nach.find("??") == std::string::npos);
    }
    return 0;
}
