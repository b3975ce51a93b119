/*
 * Opens the connection to the school's PostgreSQL server and puts its errors into German. libpq,
 * loaded at run time, takes the address apart; Optionen checks the parts and writes them as
 * options for Qt's QPSQL driver, and Oeffnen connects with them. Getrennt asks libpq about the
 * state of the open connection, and AdresseZeigen uses the same parsing to make a form of the
 * address fit for display. ServerFehler and ServerFehlerText choose a German sentence by SQLSTATE,
 * by words in the server's message and by whether the connection is open.
 */
#include "ServerVerbindung.h"

#include "Nachladen.h"

#include <QSqlDriver>
#include <QStringList>
#include <QVariant>

#include <libpq-fe.h>

#include <memory>
#include <utility>

namespace {

// The functions of libpq that read an address, loaded when the first
// address is read; none when libpq is missing.
struct TLibpq
{
    decltype(&PQconninfoParse) Parse;
    decltype(&PQconninfoFree) Free;
    decltype(&PQfreemem) FreeMem;
    decltype(&PQstatus) Status;
};

// Both statics are made once, at the first call, the library before the functions taken from it.
// They last until the program ends, so the pointer can be kept and the functions used as deleters.
const TLibpq *Libpq()
{
    static const TNachladen bibliothek("libpq.so.5");
    static const TLibpq funktionen {
        bibliothek.Funktion<decltype(&PQconninfoParse)>("PQconninfoParse"),
        bibliothek.Funktion<decltype(&PQconninfoFree)>("PQconninfoFree"),
        bibliothek.Funktion<decltype(&PQfreemem)>("PQfreemem"),
        bibliothek.Funktion<decltype(&PQstatus)>("PQstatus"),
    };
    return bibliothek.Vollstaendig() ? &funktionen : nullptr;
}

// libpq's reading of an address, freed with it; none when it cannot be read.
// libpq's own reason is never used: it quotes the address, password and all.
using TTeile = std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption *)>;

TTeile Teile(const TLibpq &libpq, const std::string &adresse)
{
    // libpq allocates this text when it cannot read the address, so it must be given back with
    // libpq's own function.
    char *grund = nullptr;
    PQconninfoOption *teile = libpq.Parse(adresse.c_str(), &grund);
    libpq.FreeMem(grund);
    return {teile, libpq.Free};
}

// A value as libpq reads it in a connection's options: quoted, so that a
// host or folder name may hold anything but ";", which the driver takes for
// a separator.
QString Zitiert(QString wert)
{
    // Backslashes go first. The other way round, the backslash put before a quote would itself be
    // doubled and the quote would end the value early. The name a'b becomes 'a\'b'.
    wert.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    wert.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + wert + QLatin1Char('\'');
}

// The address as options of the QPSQL driver, with the session's
// search_path pinned. A password is refused.
bool Optionen(const std::string &adresse, int wartenSekunden, bool wachsam, QString &optionen,
    std::string &fehler)
{
    const TLibpq *libpq = Libpq();
    if (libpq == nullptr) {
        fehler = "Zifferlix kann keinen PostgreSQL-Server ansprechen (libpq.so.5 lässt sich nicht "
                 "laden; das Paket libpq5 fehlt).";
        return false;
    }
    const TTeile teile = Teile(*libpq, adresse);
    if (!teile) {
        fehler = "Die Adresse des Schulservers ist keine gültige PostgreSQL-Adresse (etwa "
                 "postgresql://server.schule/zifferlix).";
        return false;
    }
    QStringList liste;
    bool zeitGenannt = false;
    QStringList genannt;
    QString sitzung;
    for (const PQconninfoOption *teil = teile.get(); teil->keyword != nullptr; ++teil) {
        // libpq lists every option it knows, with no value for those the address leaves out.
        // Skipping them leaves their defaults to libpq.
        if (teil->val == nullptr) {
            continue;
        }
        const QString name = QString::fromLatin1(teil->keyword);
        const QString wert = QString::fromLocal8Bit(teil->val);
        if (name == QLatin1String("password")) {
            fehler =
                "Die Adresse des Schulservers enthält ein Passwort; Zifferlix nimmt keines an. "
                "Das Passwort gehört in ~/.pgpass (oder die Anmeldung läuft über Kerberos "
                "oder peer).";
            return false;
        }
        if (wert.contains(QLatin1Char(';'))) {
            fehler =
                "Die Adresse des Schulservers enthält ein \";\", das Qt nicht weitergeben kann.";
            return false;
        }
        // Kept aside and joined with the search_path below, because of two "options=" entries the
        // later would replace the first. The space separates the two settings, and since the
        // search_path comes second, it wins over one named in the address.
        if (name == QLatin1String("options")) {
            sitzung = wert + QLatin1Char(' ');
            continue;
        }
        zeitGenannt = zeitGenannt || name == QLatin1String("connect_timeout");
        genannt << name;
        liste << name + QLatin1Char('=') + Zitiert(wert);
    }
    if (!zeitGenannt) {
        liste << QStringLiteral("connect_timeout=%1").arg(wartenSekunden);
    }
    // A line over the network that breaks without a word is noticed within
    // seconds, not hours: a statement waiting on it fails instead of
    // holding up the window.
    if (wachsam) {
        // An idle line is probed after 5 seconds and then every 2; after 3 unanswered probes it
        // counts as dead, so within about 11 seconds. Data sent but not acknowledged is given up
        // after 8000 milliseconds. A value named in the address takes precedence.
        for (const auto &[name, wert] :
            {std::pair {"keepalives_idle", "5"}, std::pair {"keepalives_interval", "2"},
                std::pair {"keepalives_count", "3"}, std::pair {"tcp_user_timeout", "8000"}}) {
            if (!genannt.contains(QLatin1String(name))) {
                liste << QLatin1String(name) + QLatin1Char('=') + QLatin1String(wert);
            }
        }
    }
    // Given last, so that it holds whatever the address says before it.
    liste << QStringLiteral("options=")
            + Zitiert(
                sitzung + QStringLiteral("-c search_path=") + QString::fromLatin1(ServerSuchpfad));
    // The server is told who is speaking (it shows in pg_stat_activity).
    liste << QStringLiteral("application_name=zifferlix");
    optionen = liste.join(QLatin1Char(';'));
    return true;
}

} // namespace

TServerVerbindung::TServerVerbindung(std::string adresse, int wartenSekunden, bool wachsam)
    : adresse(std::move(adresse))
    , wartenSekunden(wartenSekunden)
    , wachsam(wachsam)
{
}

bool TServerVerbindung::Oeffnen(std::string &fehler)
{
    if (sql.Da() && Db().isOpen()) {
        return true;
    }
    // Clears away what a failed or broken connection left behind before a new one is made.
    Schliessen();
    QString optionen;
    if (!Optionen(adresse, wartenSekunden, wachsam, optionen, fehler)) {
        return false;
    }
    QSqlDatabase db = sql.Anlegen(QStringLiteral("QPSQL"));
    // Fails when Qt has no QPSQL driver. That is a different package from libpq, which Optionen
    // has already found by now, hence the separate message.
    if (!db.isValid()) {
        fehler = "Qt kann keinen PostgreSQL-Server ansprechen (das Paket libqt6sql6-psql fehlt).";
        return false;
    }
    // Qt reads the options while opening, so they must be set before open().
    db.setConnectOptions(optionen);
    if (!db.open()) {
        fehler = ServerFehler(db, db.lastError());
        return false;
    }
    return true;
}

bool TServerVerbindung::Getrennt() const
{
    // Qt goes on reporting a connection as open after the server has dropped it, so a true
    // isOpen() is not enough and libpq is asked below.
    if (!sql.Da() || !Db().isOpen()) {
        return true;
    }
    const TLibpq *libpq = Libpq();
    const QVariant griff = Db().driver()->handle();
    // Without libpq, or with a handle of another type, nothing can be found out, and the
    // connection is not reported as lost.
    if (libpq == nullptr || qstrcmp(griff.typeName(), "PGconn*") != 0) {
        return false;
    }
    // The variant holds the PGconn pointer itself, so constData() points to that pointer. PQstatus
    // reads the state libpq has noted and sends nothing, so a break shows after libpq has run into
    // it.
    PGconn *verbindung = *static_cast<PGconn *const *>(griff.constData());
    return verbindung == nullptr || libpq->Status(verbindung) != CONNECTION_OK;
}

// Builds the text from user, host, port and database alone, so a password or other option in the
// address does not appear. An address that cannot be read is replaced whole, not quoted. User u,
// host h, port 5433 and database d end up as u@h:5433/d; a socket folder is written without its
// port.
std::string AdresseZeigen(const std::string &adresse)
{
    const TLibpq *libpq = Libpq();
    const TTeile teile = libpq != nullptr ? Teile(*libpq, adresse) : TTeile(nullptr, nullptr);
    if (!teile) {
        return "postgresql://…";
    }
    QString benutzer;
    QString rechner;
    QString port;
    QString datenbank;
    for (const PQconninfoOption *teil = teile.get(); teil->keyword != nullptr; ++teil) {
        const QString name = QString::fromLatin1(teil->keyword);
        const QString wert = teil->val != nullptr ? QString::fromLocal8Bit(teil->val) : QString();
        if (name == QLatin1String("user")) {
            benutzer = wert;
        } else if (name == QLatin1String("host")) {
            rechner = wert;
        } else if (name == QLatin1String("port")) {
            port = wert;
        } else if (name == QLatin1String("dbname")) {
            datenbank = wert;
        }
    }
    QString text = QStringLiteral("postgresql://");
    if (!benutzer.isEmpty()) {
        text += benutzer + QLatin1Char('@');
    }
    // A socket's folder is named after the database, as libpq writes it.
    const bool ordner = rechner.startsWith(QLatin1Char('/'));
    if (!ordner) {
        text += rechner;
        if (!port.isEmpty()) {
            text += QLatin1Char(':') + port;
        }
    }
    text += QLatin1Char('/') + datenbank;
    if (ordner) {
        text += QStringLiteral("?host=") + rechner;
    }
    return text.toStdString();
}

std::string ServerFehler(const QSqlDatabase &db, const QSqlError &fehler)
{
    // The server's own words come first; the driver's text stands in when the server said nothing.
    return ServerFehlerText(db,
        fehler.databaseText().isEmpty() ? fehler.driverText() : fehler.databaseText(),
        fehler.nativeErrorCode());
}

// The order of the tests matters: 42501 with the word "policy" must come before 42501 alone, and
// the codes before the search for words. A failed login may bring no code, which is why its
// message is searched as well. isOpen() is asked late, so that a refused login is not reported as
// an unreachable server.
std::string ServerFehlerText(const QSqlDatabase &db, const QString &serverText, const QString &code)
{
    std::string text;
    const QString klein = serverText.toLower();
    if (code == QLatin1String("42P01") || code == QLatin1String("3F000")) {
        text = "Auf dem Schulserver ist der Lernstand nicht eingerichtet (zifferlix-lernstand "
               "--schulserver-einrichten).";
    } else if (code == QLatin1String("42501") && klein.contains(QLatin1String("policy"))) {
        text = "Der Schulserver nimmt diese Zeilen nicht an: sie gehören nicht dieser Anmeldung "
               "oder sind mehr als zehn Minuten nach der Uhr des Servers datiert.";
    } else if (code == QLatin1String("42501")) {
        text = "Die Anmeldung am Schulserver darf den Lernstand nicht schreiben oder lesen (ihr "
               "fehlt die Rolle zifferlix_kind oder zifferlix_lehrkraft; löschen dürfen nur "
               "zifferlix_schulleitung und der Eigentümer der Datenbank).";
    } else if (code == QLatin1String("23514") || code.startsWith(QLatin1String("22"))) {
        text = "Der Schulserver nimmt diese Zeilen nicht an: so kann sie kein Kind gespielt "
               "haben.";
    } else if (code == QLatin1String("28P01") || code == QLatin1String("28000")
        || klein.contains(QLatin1String("authentication failed"))
        || klein.contains(QLatin1String("password")) || klein.contains(QLatin1String("role"))) {
        text = "Der Schulserver hat die Anmeldung abgelehnt (Benutzer oder Passwort stimmen "
               "nicht, oder der Zugang ist nicht freigegeben).";
    } else if (!db.isOpen()) {
        text = "Der Schulserver ist nicht erreichbar.";
    } else {
        text = "Der Schulserver meldet einen Fehler.";
    }
    // Server messages can run over several lines; they are joined into one so that the result
    // stays a single sentence with the original in brackets.
    const QString server = serverText.trimmed().replace(QLatin1Char('\n'), QLatin1Char(' '));
    return server.isEmpty() ? text : text + " (PostgreSQL: " + server.toStdString() + ")";
}
