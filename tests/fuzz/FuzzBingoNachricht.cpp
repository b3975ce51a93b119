// What the Klassenbingo windows read from the school's server: messages
// on a round's channels and the rows of a round, as the teacher's and the
// child's side read them. The first byte of the input chooses: a message
// as the server writes it from fields in the input, read back field for
// field; any text as a message; or rows of any values as a round's and a
// card's answers.
#include "FuzzHilfe.h"

#include "Arbeitsblatt.h"
#include "BingoNachricht.h"

#include <QString>
#include <QVariant>

#include <string>

namespace {

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

// A text as the server sends it: UTF-8 without NUL, as PostgreSQL's text.
std::string ServerText(std::string_view roh)
{
    std::string text = QString::fromUtf8(roh.data(), static_cast<qsizetype>(roh.size()))
                           .remove(QChar(0))
                           .toStdString();
    return text;
}

std::string OhneTab(std::string text)
{
    std::erase(text, '\t');
    return text;
}

// Messages written as the round's functions on the server format them.
void GeschriebenLesen(fuzz::TZahlen &zahlen)
{
    const auto nr = zahlen.Nimm<int32_t>();
    const auto lfd = zahlen.Nimm<int64_t>();
    const auto feld = zahlen.Nimm<int32_t>();
    const auto platz = zahlen.Nimm<int32_t>();
    const auto schalter = zahlen.Nimm<uint8_t>();
    const auto teile = fuzz::Teile(zahlen.Rest(), 3);
    const std::string text = ServerText(teile[0]);
    // A login is a role's name: it holds no TAB.
    const std::string login = OhneTab(ServerText(teile[1]));
    const std::string zustand = OhneTab(ServerText(teile[2]));

    const TBingoNachricht aufruf =
        BingoNachrichtLesen(QStringLiteral("aufruf\t%1\t%2").arg(QString::number(nr), Q(text)));
    FUZZ_PRUEFEN(aufruf.Art == TNachrichtArt::Aufruf && aufruf.Nr == nr);
    FUZZ_PRUEFEN(aufruf.Aufgabe == text);
    const TBingoNachricht lehrkraft =
        BingoNachrichtLesen(QStringLiteral("aufruf\t%1").arg(QString::number(nr)));
    FUZZ_PRUEFEN(lehrkraft.Art == TNachrichtArt::Aufruf && lehrkraft.Nr == nr);
    FUZZ_PRUEFEN(!lehrkraft.Aufgabe.has_value());

    const TBingoNachricht neu = BingoNachrichtLesen(QStringLiteral("zustand\t") + Q(zustand));
    FUZZ_PRUEFEN(neu.Art == TNachrichtArt::Zustand && neu.Zustand == zustand);

    // A player's name is the child's own text.
    const TBingoNachricht beitritt =
        BingoNachrichtLesen(QStringLiteral("beitritt\t%1\t%2").arg(Q(login), Q(text)));
    FUZZ_PRUEFEN(beitritt.Art == TNachrichtArt::Beitritt);
    FUZZ_PRUEFEN(beitritt.Login == login && beitritt.Name == text);

    // No cell ("not on my card") and no bingo are NULL, written as nothing.
    const bool ohneFeld = (schalter & 1) != 0;
    const bool ohnePlatz = (schalter & 2) != 0;
    const bool richtig = (schalter & 4) != 0;
    const TBingoNachricht antwort =
        BingoNachrichtLesen(QStringLiteral("antwort\t%1\t%2\t%3\t%4\t%5\t%6")
                                .arg(QString::number(lfd), Q(login), QString::number(nr),
                                    ohneFeld ? QString() : QString::number(feld),
                                    richtig ? QStringLiteral("t") : QStringLiteral("f"),
                                    ohnePlatz ? QString() : QString::number(platz)));
    FUZZ_PRUEFEN(antwort.Art == TNachrichtArt::Antwort);
    FUZZ_PRUEFEN(antwort.Antwort.Lfd == lfd && antwort.Antwort.Login == login);
    FUZZ_PRUEFEN(antwort.Antwort.Nr == nr && antwort.Antwort.Richtig == richtig);
    FUZZ_PRUEFEN(antwort.Antwort.Feld == (ohneFeld ? NichtAufDerKarte : feld));
    FUZZ_PRUEFEN(antwort.Antwort.Platz == (ohnePlatz ? 0 : platz));
}

// Any text as a message: read or passed over, never more.
void BeliebigLesen(std::string_view roh)
{
    const TBingoNachricht nachricht =
        BingoNachrichtLesen(QString::fromUtf8(roh.data(), static_cast<qsizetype>(roh.size())));
    if (nachricht.Art == TNachrichtArt::Beitritt) {
        FUZZ_PRUEFEN(nachricht.Login.find('\t') == std::string::npos);
    }
    if (nachricht.Art == TNachrichtArt::Antwort) {
        FUZZ_PRUEFEN(nachricht.Antwort.Login.find('\t') == std::string::npos);
    }
}

// A value of one of the kinds a server's row holds.
QVariant Wert(fuzz::TZahlen &zahlen)
{
    switch (zahlen.Nimm<uint8_t>() % 7) {
    case 0:
        return {};
    case 1:
        return QVariant(QMetaType(QMetaType::Int));
    case 2:
        return zahlen.Nimm<int32_t>();
    case 3:
        return static_cast<qlonglong>(zahlen.Nimm<int64_t>());
    case 4:
        return (zahlen.Nimm<uint8_t>() & 1) != 0;
    case 5:
        return QString::number(zahlen.Nimm<int32_t>() % 40);
    default: {
        const auto laenge = zahlen.Nimm<uint8_t>() % 8;
        std::string text;
        for (int i = 0; i < laenge; ++i) {
            text += static_cast<char>(zahlen.Nimm<uint8_t>());
        }
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    }
}

QVariantList Zeile(fuzz::TZahlen &zahlen)
{
    QVariantList zeile;
    const int spalten = zahlen.Nimm<uint8_t>() % 12;
    for (int i = 0; i < spalten; ++i) {
        zeile << Wert(zahlen);
    }
    return zeile;
}

TZeilen Zeilen(fuzz::TZahlen &zahlen)
{
    TZeilen zeilen(zahlen.Nimm<uint8_t>() % 8);
    for (QVariantList &zeile : zeilen) {
        zeile = Zeile(zahlen);
    }
    return zeilen;
}

// Whatever the rows hold, every card has its 25 cells.
void ZeilenLesen(fuzz::TZahlen &zahlen)
{
    const QVariantList runde = Zeile(zahlen);
    const TZeilen aufgaben = Zeilen(zahlen);
    const TZeilen karten = Zeilen(zahlen);
    const TZeilen mitspieler = Zeilen(zahlen);
    const TZeilen antworten = Zeilen(zahlen);
    const TRundenBild bild = RundenBildAus(runde, aufgaben, karten, mitspieler, antworten);
    FUZZ_PRUEFEN(bild.Aufgaben.size() == aufgaben.size());
    FUZZ_PRUEFEN(bild.Antworten.size() == antworten.size());
    FUZZ_PRUEFEN(bild.Karten.size() <= karten.size());
    for (const auto &[login, karte] : bild.Karten) {
        FUZZ_PRUEFEN(karte.size() == static_cast<std::size_t>(KartenFelder));
    }
    const TKartenBild karte = KartenBildAus(Zeile(zahlen), Zeilen(zahlen), antworten, karten);
    FUZZ_PRUEFEN(karte.Karte.size() == static_cast<std::size_t>(KartenFelder));
    FUZZ_PRUEFEN(karte.Antworten.size() == antworten.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, std::size_t groesse)
{
    fuzz::TZahlen zahlen(fuzz::Eingabe(daten, groesse));
    switch (zahlen.Nimm<uint8_t>() % 3) {
    case 0:
        GeschriebenLesen(zahlen);
        break;
    case 1:
        BeliebigLesen(zahlen.Rest());
        break;
    default:
        ZeilenLesen(zahlen);
        break;
    }
    return 0;
}
