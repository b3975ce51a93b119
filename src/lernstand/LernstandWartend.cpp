/*
 * Keeps entries that still wait in a JSON file per login, and reads them back. WartendSpeichern
 * turns each entry into an object with Objekt and replaces the file as a whole; WartendLaden
 * reverses this with Eintrag. The two helpers must agree on every key and on the words in
 * WasNamen, since a key that is missing on reading silently becomes a default value. The order of
 * the entries is kept both ways.
 */
#include "LernstandWartend.h"

#include "LernstandOrt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string Text(const QJsonValue &wert)
{
    return wert.toString().toStdString();
}

// Objekt uses the value of TWas as the index, so the order here must follow that enum. Eintrag
// compares with the same words.
const char *const WasNamen[] = {"beginn", "zug", "ende"};

QJsonObject Objekt(const TEintrag &eintrag)
{
    QJsonObject o;
    o[QStringLiteral("was")] = QString::fromLatin1(WasNamen[static_cast<int>(eintrag.Was)]);
    o[QStringLiteral("spiel")] = eintrag.Spiel;
    o[QStringLiteral("zeit")] = eintrag.Zeit;
    o[QStringLiteral("stapel")] = eintrag.Stapel;
    // Only the fields of the entry's own kind are written. Beginn and Zug share the keys "art",
    // "level" and "negativ", filled from the entry or from its turn.
    switch (eintrag.Was) {
    case TEintrag::TWas::Beginn:
        o[QStringLiteral("links")] = Text(eintrag.Links);
        o[QStringLiteral("rechts")] = Text(eintrag.Rechts);
        o[QStringLiteral("art")] = eintrag.Art;
        o[QStringLiteral("level")] = eintrag.Level;
        o[QStringLiteral("negativ")] = eintrag.Negativ;
        break;
    case TEintrag::TWas::Zug: {
        const TZug &zug = eintrag.Zug;
        o[QStringLiteral("spieler")] = Text(zug.Spieler);
        o[QStringLiteral("art")] = zug.Art;
        o[QStringLiteral("level")] = zug.Level;
        o[QStringLiteral("negativ")] = zug.Negativ;
        o[QStringLiteral("aufgabe")] = Text(zug.Aufgabe);
        o[QStringLiteral("loesung")] = Text(zug.Loesung);
        o[QStringLiteral("ergebnis")] = static_cast<int>(zug.Ergebnis);
        o[QStringLiteral("geklickt")] = Text(zug.Geklickt);
        o[QStringLiteral("loesungAufBrett")] = zug.LoesungAufBrett;
        o[QStringLiteral("sekunden")] = zug.Sekunden;
        break;
    }
    case TEintrag::TWas::Ende:
        o[QStringLiteral("sieger")] = Text(eintrag.Sieger);
        break;
    }
    return o;
}

// Gives nothing for an unknown "was". Other missing or mistyped values do not fail: they become 0,
// false or empty, and the level 1.
std::optional<TEintrag> Eintrag(const QJsonObject &o)
{
    TEintrag eintrag;
    const QString was = o.value(QStringLiteral("was")).toString();
    if (was == QLatin1String("beginn")) {
        eintrag.Was = TEintrag::TWas::Beginn;
    } else if (was == QLatin1String("zug")) {
        eintrag.Was = TEintrag::TWas::Zug;
    } else if (was == QLatin1String("ende")) {
        eintrag.Was = TEintrag::TWas::Ende;
    } else {
        return std::nullopt;
    }
    eintrag.Spiel = o.value(QStringLiteral("spiel")).toInt();
    eintrag.Zeit = o.value(QStringLiteral("zeit")).toString();
    eintrag.Stapel = o.value(QStringLiteral("stapel")).toString();
    eintrag.Links = Text(o.value(QStringLiteral("links")));
    eintrag.Rechts = Text(o.value(QStringLiteral("rechts")));
    eintrag.Art = o.value(QStringLiteral("art")).toInt();
    eintrag.Level = o.value(QStringLiteral("level")).toInt(1);
    eintrag.Negativ = o.value(QStringLiteral("negativ")).toBool();
    eintrag.Sieger = Text(o.value(QStringLiteral("sieger")));
    TZug &zug = eintrag.Zug;
    zug.Spieler = Text(o.value(QStringLiteral("spieler")));
    // The shared keys were read into the entry above; the turn gets the same values, whichever
    // kind the entry is.
    zug.Art = eintrag.Art;
    zug.Level = eintrag.Level;
    zug.Negativ = eintrag.Negativ;
    zug.Aufgabe = Text(o.value(QStringLiteral("aufgabe")));
    zug.Loesung = Text(o.value(QStringLiteral("loesung")));
    // Checked before the cast, so that a number from the file outside 0 to ZeitAbgelaufen, such as
    // -1, becomes Falsch instead of a value that no enumerator has.
    const int ergebnis = o.value(QStringLiteral("ergebnis")).toInt();
    zug.Ergebnis = ergebnis >= 0 && ergebnis <= static_cast<int>(TZugErgebnis::ZeitAbgelaufen)
        ? static_cast<TZugErgebnis>(ergebnis)
        : TZugErgebnis::Falsch;
    zug.Geklickt = Text(o.value(QStringLiteral("geklickt")));
    zug.LoesungAufBrett = o.value(QStringLiteral("loesungAufBrett")).toBool();
    zug.Sekunden = o.value(QStringLiteral("sekunden")).toDouble();
    return eintrag;
}

} // namespace

std::string WartendDatei(const std::string &ordner, const std::string &login)
{
    return QDir(Text(ordner)).filePath(Text(SichererDateiname(login) + ".json")).toStdString();
}

bool WartendSpeichern(const std::string &pfad, const TWartend &wartend, std::string &fehler)
{
    // The folder has to exist first, as QSaveFile creates files but no folders.
    if (!OrdnerAnlegen(QFileInfo(Text(pfad)).absolutePath().toStdString(), fehler)) {
        return false;
    }
    QJsonArray eintraege;
    for (const TEintrag &eintrag : wartend.Eintraege) {
        eintraege.append(Objekt(eintrag));
    }
    QJsonArray ids;
    for (const auto &[spiel, id] : wartend.SpielIds) {
        // Stored as pairs such as [2,17], because the keys of a JSON object could only be strings.
        // The id travels as a double, which is exact for whole numbers up to 2^53.
        ids.append(QJsonArray {spiel, static_cast<double>(id)});
    }
    QJsonObject wurzel;
    wurzel[QStringLiteral("datei")] = Text(wartend.Datei);
    wurzel[QStringLiteral("eintraege")] = eintraege;
    wurzel[QStringLiteral("spielIds")] = ids;
    // QSaveFile writes to a temporary file and puts it in place of the old one only at commit, so
    // a failed save leaves the earlier file as it was.
    QSaveFile datei(Text(pfad));
    if (!datei.open(QIODevice::WriteOnly)) {
        fehler = "\"" + pfad + "\" kann nicht geschrieben werden.";
        return false;
    }
    // Set before anything is written, so that the content is at no time open to other users
    // through wider permissions.
    datei.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    datei.write(QJsonDocument(wurzel).toJson(QJsonDocument::Compact));
    // An error in the write above also makes commit fail, so this one check covers both.
    if (!datei.commit()) {
        fehler = "\"" + pfad + "\" kann nicht geschrieben werden.";
        return false;
    }
    return true;
}

// No file is not an error: the result is empty and `fehler` is left untouched. The caller can tell
// this from a failed read only if `fehler` was empty before the call.
std::optional<TWartend> WartendLaden(const std::string &pfad, std::string &fehler)
{
    QFile datei(Text(pfad));
    if (!datei.exists()) {
        return std::nullopt;
    }
    if (!datei.open(QIODevice::ReadOnly)) {
        fehler = "\"" + pfad + "\" kann nicht gelesen werden.";
        return std::nullopt;
    }
    QJsonParseError lesefehler {};
    const QJsonDocument dokument = QJsonDocument::fromJson(datei.readAll(), &lesefehler);
    // Broken JSON gives a null document, so this refuses both that and valid JSON with another top
    // level, such as an array.
    if (!dokument.isObject()) {
        fehler = "\"" + pfad + "\" ist keine Datei wartender Züge ("
            + lesefehler.errorString().toStdString() + ").";
        return std::nullopt;
    }
    const QJsonObject wurzel = dokument.object();
    TWartend wartend;
    wartend.Datei = Text(wurzel.value(QStringLiteral("datei")));
    for (const QJsonValue &wert : wurzel.value(QStringLiteral("eintraege")).toArray()) {
        // An entry that cannot be recognised is left out, and the ones after it are still read.
        if (const auto eintrag = Eintrag(wert.toObject())) {
            wartend.Eintraege.push_back(*eintrag);
        }
    }
    for (const QJsonValue &wert : wurzel.value(QStringLiteral("spielIds")).toArray()) {
        const QJsonArray paar = wert.toArray();
        // If a match occurs twice, the later pair wins.
        wartend.SpielIds[paar.at(0).toInt()] = static_cast<long long>(paar.at(1).toDouble());
    }
    return wartend;
}
