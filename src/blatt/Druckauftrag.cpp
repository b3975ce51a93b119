#include "Druckauftrag.h"

#include "Protokoll.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

// What the queue says of itself ("Papierstau"), in brackets after a space;
// nothing when it says nothing.
QString Klammer(const std::string &meldung)
{
    return meldung.empty() ? QString() : QStringLiteral(" (%1)").arg(Q(meldung));
}

QString Seitenwort(int seiten)
{
    return seiten == 1 ? QStringLiteral("1 Seite") : QStringLiteral("%1 Seiten").arg(seiten);
}

} // namespace

TDruckauftrag::TDruckauftrag(QObject *eltern)
    : QObject(eltern)
{
    verfolgen.setInterval(AuftragFragenMs);
    connect(&verfolgen, &QTimer::timeout, this, &TDruckauftrag::Verfolgen);
}

void TDruckauftrag::Melden(const QString &text, bool fehler)
{
    emit Gemeldet(text, fehler);
}

void TDruckauftrag::Schicken(TDruckwarteschlangen &schlangen, const std::string &name,
    const TDruckstueck &stueck, const TDruckOptionen &optionen)
{
    verfolgen.stop();
    verfolgen.setInterval(AuftragFragenMs);
    nachsehen = false;
    wartetWeil.clear();
    const QString druckerName = Q(name);
    const TWarteschlange schlange = schlangen.Fragen(name);
    if (!schlange.Gefunden || !schlange.NimmtAn) {
        Melden(!schlange.Gefunden
                ? QStringLiteral(
                    "Den Drucker \u201E%1\u201C gibt es nicht (mehr). Nichts wurde gedruckt.")
                      .arg(druckerName)
                : QStringLiteral("Der Drucker \u201E%1\u201C nimmt zurzeit keine Aufträge an%2. "
                                 "Nichts wurde gedruckt.")
                      .arg(druckerName, Klammer(schlange.Meldung)),
            true);
        Protokollieren({"Abgelehnt", name});
        emit Beendet();
        return;
    }
    // The chosen pages as a PDF file, handed to the queue.
    const QTemporaryDir ordner;
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("druck.pdf"));
    std::string fehler;
    if (stueck.Seiten < 1 || !ordner.isValid() || !stueck.PdfSchreiben
        || !stueck.PdfSchreiben(datei.toStdString(), &fehler)) {
        QString was = stueck.Was;
        was[0] = was[0].toUpper();
        Melden(QStringLiteral("%1 ließ sich nicht für den Drucker vorbereiten. %2")
                   .arg(was, Q(fehler))
                   .trimmed(),
            true);
        emit Beendet();
        return;
    }
    const TGesendet gesendet = schlangen.Senden(name, datei.toStdString(), stueck.Titel, optionen);
    if (gesendet.Auftrag == 0) {
        Melden(QStringLiteral("Der Drucker \u201E%1\u201C hat %2 nicht angenommen (%3). "
                              "Nichts wurde gedruckt.")
                   .arg(druckerName, stueck.Was, Q(gesendet.Fehler)),
            true);
        Protokollieren({"Abgelehnt", name});
        emit Beendet();
        return;
    }
    this->schlangen = &schlangen;
    drucker = name;
    nummer = gesendet.Auftrag;
    seiten = stueck.Seiten;
    kopien = optionen.Kopien;
    gefragt = 0;
    Melden(QStringLiteral("Auftrag %1 an \u201E%2\u201C: wird übergeben …")
               .arg(nummer)
               .arg(druckerName),
        false);
    Protokollieren({"Auftrag", name, std::to_string(nummer)});
    verfolgen.start();
}

void TDruckauftrag::Verfolgen()
{
    const QString druckerName = Q(drucker);
    const QString auftrag = QStringLiteral("Auftrag %1").arg(nummer);
    const TAuftragsStand stand = schlangen->Stand(drucker, nummer);
    ++gefragt;
    const bool zeitUm = nachsehen || gefragt * AuftragFragenMs >= AuftragFolgenMs;
    const auto grund = [&] {
        return Klammer(schlangen->Fragen(drucker).Meldung);
    };
    QString fehler;
    QString wartet;
    bool geschickt = false;
    switch (stand) {
    case TAuftragsStand::Fertig:
        geschickt = true;
        break;
    case TAuftragsStand::Druckt:
        geschickt = zeitUm;
        break;
    case TAuftragsStand::Unbekannt:
        if (zeitUm) {
            fehler = QStringLiteral("%1 an \u201E%2\u201C ist dem Drucksystem nicht bekannt; ob er "
                                    "gedruckt wurde, lässt sich nicht sagen.")
                         .arg(auftrag, druckerName);
        }
        break;
    case TAuftragsStand::Wartet:
        if (zeitUm) {
            const TWarteschlange schlange = schlangen->Fragen(drucker);
            if (schlange.Angehalten) {
                wartet = QStringLiteral("%1 wartet: der Drucker \u201E%2\u201C ist angehalten%3.")
                             .arg(auftrag, druckerName, Klammer(schlange.Meldung));
            } else {
                geschickt = true;
            }
        }
        break;
    case TAuftragsStand::Zurueckgehalten:
        wartet = QStringLiteral("%1 wird vom Drucker \u201E%2\u201C zurückgehalten%3.")
                     .arg(auftrag, druckerName, grund());
        break;
    case TAuftragsStand::Angehalten:
        wartet = QStringLiteral("%1 ist angehalten: der Drucker \u201E%2\u201C druckt ihn nicht%3.")
                     .arg(auftrag, druckerName, grund());
        break;
    case TAuftragsStand::Storniert:
        fehler =
            QStringLiteral("%1 an \u201E%2\u201C wurde abgebrochen.").arg(auftrag, druckerName);
        break;
    case TAuftragsStand::Abgebrochen:
        fehler = QStringLiteral("%1 konnte auf \u201E%2\u201C nicht gedruckt werden: das "
                                "Drucksystem hat ihn abgebrochen.")
                     .arg(auftrag, druckerName);
        break;
    }
    if (!wartet.isEmpty()) {
        // Said once (and anew when the reason changes); the window is free,
        // and the job is looked after until it ends.
        if (wartet != wartetWeil) {
            wartetWeil = wartet;
            Melden(wartet, true);
            Protokollieren({"Wartet", drucker, std::to_string(nummer)});
        }
        if (!nachsehen) {
            nachsehen = true;
            gefragt = 0;
            verfolgen.setInterval(AuftragNachsehenMs);
            emit Beendet();
        } else if (gefragt * AuftragNachsehenMs >= AuftragNachsehenBisMs) {
            verfolgen.stop();
        }
        return;
    }
    if (!geschickt && fehler.isEmpty()) {
        return;
    }
    verfolgen.stop();
    nachsehen = false;
    if (!fehler.isEmpty()) {
        Melden(fehler, true);
        Protokollieren({"Nicht gedruckt", drucker, std::to_string(nummer)});
        emit Beendet();
        return;
    }
    QString umfang = Seitenwort(seiten);
    if (kopien > 1) {
        umfang += QStringLiteral(", %1 Exemplare").arg(kopien);
    }
    Melden(QStringLiteral("%1 an \u201E%2\u201C geschickt: %3.").arg(auftrag, druckerName, umfang),
        false);
    Protokollieren({"Gedruckt", drucker, std::to_string(nummer), std::to_string(seiten),
        std::to_string(kopien)});
    emit Beendet();
}
