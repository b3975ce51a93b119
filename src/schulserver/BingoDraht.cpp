#include "BingoDraht.h"

#include "Hintergrund.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>

namespace {

// The refusals that the round's functions give in German themselves.
bool EigeneMeldung(const QString &code)
{
    return code == QLatin1String("P0001") || code == QLatin1String("42501")
        || code == QLatin1String("22023") || code == QLatin1String("23514");
}

} // namespace

std::string ServerMeldung(const QString &text)
{
    QString zeile = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    const int trenner = zeile.indexOf(QLatin1String(":  "));
    if (trenner >= 0) {
        zeile = zeile.mid(trenner + 3).trimmed();
    }
    // The driver adds the code in brackets when there is no second line.
    static const QRegularExpression code(QStringLiteral("\\([0-9A-Z]{5}\\)$"));
    zeile.remove(code);
    return zeile.trimmed().toStdString();
}

TBingoDraht::TBingoDraht(std::string adresse, QObject *eltern)
    : QObject(eltern)
    , verbindung(std::move(adresse), 5, true)
{
    wache.setInterval(WachenMillisekunden);
    connect(&wache, &QTimer::timeout, this, &TBingoDraht::Wachen);
}

bool TBingoDraht::Oeffnen(std::string &fehler)
{
    if (!Verbunden()) {
        vorbereitet.clear();
    }
    if (!verbindung.Oeffnen(fehler)) {
        return false;
    }
    getrennt = false;
    wache.start();
    return true;
}

bool TBingoDraht::Lauschen(std::string &fehler)
{
    QSqlDriver *treiber = verbindung.Db().driver();
    if (!treiber->subscribeToNotification(kanal)) {
        fehler = ServerFehler(verbindung.Db(), treiber->lastError());
        return false;
    }
    // One connection per object, so the signal is connected once per driver.
    connect(
        treiber, &QSqlDriver::notification, this, &TBingoDraht::Angekommen, Qt::UniqueConnection);
    return true;
}

void TBingoDraht::Angekommen(const QString &name, QSqlDriver::NotificationSource, const QVariant &)
{
    // The payload is never read: a ring is only a ring.
    if (name == kanal) {
        emit Geklingelt();
    }
}

bool TBingoDraht::Hoeren(const QString &neu, std::string &fehler)
{
    kanal = neu;
    return Lauschen(fehler);
}

QSqlQuery *TBingoDraht::Ausfuehren(
    const QString &sql, const QVariantList &werte, std::string &fehler)
{
    if (getrennt) {
        fehler = VerbindungWeg;
        return nullptr;
    }
    std::unique_ptr<QSqlQuery> &abfrage = vorbereitet[sql];
    bool gut = true;
    if (!abfrage) {
        abfrage = std::make_unique<QSqlQuery>(verbindung.Db());
        gut = abfrage->prepare(sql);
    }
    for (qsizetype i = 0; gut && i < werte.size(); ++i) {
        abfrage->bindValue(static_cast<int>(i), werte[i]);
    }
    gut = gut && abfrage->exec();
    if (gut) {
        return abfrage.get();
    }
    // Prepared anew next time: the line or the statement may be gone.
    const QSqlError irrtum = abfrage->lastError();
    vorbereitet.erase(sql);
    if (verbindung.Getrennt()) {
        fehler = VerbindungWeg;
        Trennen();
    } else if (EigeneMeldung(irrtum.nativeErrorCode())) {
        fehler = ServerMeldung(irrtum.databaseText());
    } else {
        fehler = ServerFehler(verbindung.Db(), irrtum);
    }
    return nullptr;
}

void TBingoDraht::Trennen()
{
    if (getrennt) {
        return;
    }
    getrennt = true;
    takt = 0;
    // Closed at once, so that nothing listens on a socket that is gone.
    vorbereitet.clear();
    verbindung.Schliessen();
    wache.start(WiederMillisekunden);
    emit Getrennt(QString::fromUtf8(VerbindungWeg));
}

void TBingoDraht::Wachen()
{
    if (!getrennt) {
        // libpq has read the server's end when Qt passed it the socket.
        if (verbindung.Getrennt()) {
            Trennen();
            return;
        }
        // A line that breaks without a word is found by asking now and then.
        if (++takt % FragenAlle == 0) {
            std::string fehler;
            Ausfuehren(QStringLiteral("SELECT 1"), {}, fehler);
        }
        return;
    }
    // Whether the server answers again is asked on a worker thread with a
    // connection of its own: a server that does not answer at all holds up
    // no window. Only then is the line itself opened again.
    if (fragt) {
        return;
    }
    fragt = true;
    ImHintergrund(
        this,
        [adresse = verbindung.Adresse()] {
            TServerVerbindung probe(adresse);
            std::string fehler;
            return probe.Oeffnen(fehler);
        },
        [this](bool erreichbar) {
            fragt = false;
            if (erreichbar && getrennt) {
                Wiederverbinden();
            }
        });
}

void TBingoDraht::Wiederverbinden()
{
    std::string fehler;
    if (!verbindung.Oeffnen(fehler)) {
        verbindung.Schliessen();
        return;
    }
    if (!kanal.isEmpty() && !Lauschen(fehler)) {
        verbindung.Schliessen();
        return;
    }
    getrennt = false;
    wache.start(WachenMillisekunden);
    emit Wieder();
}
