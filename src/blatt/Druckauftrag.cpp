/*
 * Sends a PDF to a print queue and follows the job through a chain of questions, each asked only
 * once the one before is answered. Schicken asks about the queue, Angefragt writes the file and
 * sends it, Gesendet keeps the job's number and starts the timer. From then on Verfolgen asks and
 * Erfahren judges the answer, restarting the timer or ending through Aufhoeren. The steps share
 * the members of the current job, and `lauf` ties each answer to the job it was asked for.
 */
#include "Druckauftrag.h"

#include "Hintergrund.h"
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

void DruckerFragen(QObject *empfaenger, std::shared_ptr<TDruckwarteschlangen> schlangen,
    std::function<void(bool da)> dann)
{
    // The worker's lambda holds its own share of `schlangen`, so the object outlives the question
    // even if the caller lets go of it meanwhile.
    ImHintergrund(
        empfaenger, [schlangen = std::move(schlangen)] { return !schlangen->Drucker().empty(); },
        std::move(dann));
}

TDruckauftrag::TDruckauftrag(QObject *eltern)
    : QObject(eltern)
{
    // Erfahren restarts the timer after an answer, so a slow printing system never has several
    // questions about one job piled up.
    verfolgen.setSingleShot(true);
    connect(&verfolgen, &QTimer::timeout, this, &TDruckauftrag::Verfolgen);
}

template<typename Frage, typename Weiter>
void TDruckauftrag::Nachfragen(Frage frage, Weiter weiter)
{
    // `lauf` is copied when the question is asked and compared when the answer comes. A question
    // from run 3 answered after Schicken has raised `lauf` to 4 is dropped, and the old chain ends
    // there.
    ImHintergrund(this, std::move(frage),
        [this, dieser = lauf, weiter = std::move(weiter)](const auto &antwort) {
            if (dieser == lauf) {
                weiter(antwort);
            }
        });
}

void TDruckauftrag::Melden(const QString &text, bool fehler)
{
    emit Gemeldet(text, fehler);
}

void TDruckauftrag::Schicken(std::shared_ptr<TDruckwarteschlangen> schlangen,
    const std::string &name, const TDruckstueck &stueck, const TDruckOptionen &optionen)
{
    // The timer stops and `lauf` rises before the first question, because Nachfragen copies
    // `lauf`. Clearing `wartetWeil` lets a new job repeat a note that the last one gave.
    verfolgen.stop();
    ++lauf;
    this->schlangen = std::move(schlangen);
    drucker = name;
    nummer = 0;
    folgt = true;
    nachsehen = false;
    wartetWeil.clear();
    // The worker gets copies of the pointer and the name; the members belong to this object's
    // thread and change with the next Schicken.
    Nachfragen([schlangen = this->schlangen, name] { return schlangen->Fragen(name); },
        [this, stueck, optionen](
            const TWarteschlange &schlange) { Angefragt(schlange, stueck, optionen); });
}

void TDruckauftrag::Angefragt(
    const TWarteschlange &schlange, const TDruckstueck &stueck, const TDruckOptionen &optionen)
{
    const QString druckerName = Q(drucker);
    // A stopped queue that still takes jobs passes here; Erfahren tells of the wait later.
    if (!schlange.Gefunden || !schlange.NimmtAn) {
        Protokollieren({"Abgelehnt", drucker});
        Aufhoeren(!schlange.Gefunden
                ? QStringLiteral(
                    "Den Drucker \u201E%1\u201C gibt es nicht (mehr). Nichts wurde gedruckt.")
                      .arg(druckerName)
                : QStringLiteral("Der Drucker \u201E%1\u201C nimmt zurzeit keine Aufträge an%2. "
                                 "Nichts wurde gedruckt.")
                      .arg(druckerName, Klammer(schlange.Meldung)));
        return;
    }
    // The chosen pages as a PDF file, handed to the queue; the folder stays
    // until the queue has read it.
    auto ordner = std::make_shared<const QTemporaryDir>();
    const QString datei = QDir(ordner->path()).filePath(QStringLiteral("druck.pdf"));
    std::string fehler;
    // The order matters: `PdfSchreiben` is called only with at least one page, a valid folder and
    // a function to call. If an earlier test fails, `fehler` stays empty and trimmed() takes off
    // the blank left at the end of the note.
    if (stueck.Seiten < 1 || !ordner->isValid() || !stueck.PdfSchreiben
        || !stueck.PdfSchreiben(datei.toStdString(), &fehler)) {
        QString was = stueck.Was;
        was[0] = was[0].toUpper();
        Aufhoeren(QStringLiteral("%1 ließ sich nicht für den Drucker vorbereiten. %2")
                      .arg(was, Q(fehler))
                      .trimmed());
        return;
    }
    // `ordner` is captured although the lambda never uses it: QTemporaryDir deletes the folder
    // with its last owner, and Senden still has to read the file on the worker.
    Nachfragen(
        [schlangen = schlangen, name = drucker, datei = datei.toStdString(), titel = stueck.Titel,
            optionen, ordner] { return schlangen->Senden(name, datei, titel, optionen); },
        [this, stueck, optionen](
            const TGesendet &gesendet) { Gesendet(gesendet, stueck, optionen); });
}

void TDruckauftrag::Gesendet(
    const TGesendet &gesendet, const TDruckstueck &stueck, const TDruckOptionen &optionen)
{
    const QString druckerName = Q(drucker);
    if (gesendet.Auftrag == 0) {
        Protokollieren({"Abgelehnt", drucker});
        Aufhoeren(QStringLiteral("Der Drucker \u201E%1\u201C hat %2 nicht angenommen (%3). "
                                 "Nichts wurde gedruckt.")
                      .arg(druckerName, stueck.Was, Q(gesendet.Fehler)));
        return;
    }
    // Pages and copies are kept for the closing note, since `stueck` and `optionen` are not passed
    // on from here.
    nummer = gesendet.Auftrag;
    seiten = stueck.Seiten;
    kopien = optionen.Kopien;
    gefragt = 0;
    Melden(QStringLiteral("Auftrag %1 an \u201E%2\u201C: wird übergeben …")
               .arg(nummer)
               .arg(druckerName),
        false);
    Protokollieren({"Auftrag", drucker, std::to_string(nummer)});
    verfolgen.start(AuftragFragenMs);
}

// An empty `fehler` means that the caller has already given its note. `folgt` is cleared before
// the signals, so a slot that asks Folgt() finds the window free.
void TDruckauftrag::Aufhoeren(const QString &fehler)
{
    verfolgen.stop();
    folgt = false;
    nachsehen = false;
    if (!fehler.isEmpty()) {
        Melden(fehler, true);
    }
    emit Beendet();
}

void TDruckauftrag::Verfolgen()
{
    // The job's state, and the queue's when the job waits on it.
    Nachfragen(
        [schlangen = schlangen, name = drucker, nummer = nummer] {
            // Both questions share one trip to the worker. In the other states Erfahren does not
            // look at the queue, so an empty one will do.
            const TAuftragsStand stand = schlangen->Stand(name, nummer);
            const bool wartet = stand == TAuftragsStand::Wartet
                || stand == TAuftragsStand::Zurueckgehalten || stand == TAuftragsStand::Angehalten;
            return std::pair(stand, wartet ? schlangen->Fragen(name) : TWarteschlange {});
        },
        [this](const std::pair<TAuftragsStand, TWarteschlange> &antwort) {
            Erfahren(antwort.first, antwort.second);
        });
}

// Sorts the state into one of three outcomes: a reason to wait, an error, or sent. If none is set,
// the job is asked after again.
void TDruckauftrag::Erfahren(TAuftragsStand stand, const TWarteschlange &schlange)
{
    const QString druckerName = Q(drucker);
    const QString auftrag = QStringLiteral("Auftrag %1").arg(nummer);
    ++gefragt;
    // At 200 ms a question the 6000 ms are up with the 30th answer; the time the answers take is
    // not counted. A job already looked after is judged at every answer.
    const bool zeitUm = nachsehen || gefragt * AuftragFragenMs >= AuftragFolgenMs;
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
    // A job still pending when time is up counts as sent if its queue is running; only a stopped
    // queue makes it a waiting one.
    case TAuftragsStand::Wartet:
        if (zeitUm) {
            if (schlange.Angehalten) {
                wartet = QStringLiteral("%1 wartet: der Drucker \u201E%2\u201C ist angehalten%3.")
                             .arg(auftrag, druckerName, Klammer(schlange.Meldung));
            } else {
                geschickt = true;
            }
        }
        break;
    // Held and stopped jobs are reported at the first answer, without waiting for `zeitUm`.
    case TAuftragsStand::Zurueckgehalten:
        wartet = QStringLiteral("%1 wird vom Drucker \u201E%2\u201C zurückgehalten%3.")
                     .arg(auftrag, druckerName, Klammer(schlange.Meldung));
        break;
    case TAuftragsStand::Angehalten:
        wartet = QStringLiteral("%1 ist angehalten: der Drucker \u201E%2\u201C druckt ihn nicht%3.")
                     .arg(auftrag, druckerName, Klammer(schlange.Meldung));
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
        // The first waiting answer changes to the slower rhythm and counts from 0 again. Beendet
        // is emitted here and once more by Aufhoeren if the job ends later, so slots must bear it
        // twice.
        if (!nachsehen) {
            nachsehen = true;
            folgt = false;
            gefragt = 0;
            // After 600 further answers at 1000 ms the ten minutes are over. The watch then ends
            // without a signal, as Beendet has been emitted and the last note still holds.
            emit Beendet();
        } else if (gefragt * AuftragNachsehenMs >= AuftragNachsehenBisMs) {
            nachsehen = false;
            return;
        }
        verfolgen.start(AuftragNachsehenMs);
        return;
    }
    // Reached while the job prints, is pending or is unknown and time is not up yet.
    if (!geschickt && fehler.isEmpty()) {
        verfolgen.start(nachsehen ? AuftragNachsehenMs : AuftragFragenMs);
        return;
    }
    if (!fehler.isEmpty()) {
        Protokollieren({"Nicht gedruckt", drucker, std::to_string(nummer)});
        Aufhoeren(fehler);
        return;
    }
    // `seiten` counts a single copy: two pages three times read "2 Seiten, 3 Exemplare".
    QString umfang = Seitenwort(seiten);
    if (kopien > 1) {
        umfang += QStringLiteral(", %1 Exemplare").arg(kopien);
    }
    Melden(QStringLiteral("%1 an \u201E%2\u201C geschickt: %3.").arg(auftrag, druckerName, umfang),
        false);
    Protokollieren({"Gedruckt", drucker, std::to_string(nummer), std::to_string(seiten),
        std::to_string(kopien)});
    Aufhoeren({});
}
