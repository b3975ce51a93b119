#include "LernstandOrt.h"

#include "Konfiguration.h"
#include "MyTools.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

#include <cstdio>

std::optional<std::string> LernstandOrdner(const std::string &cfgDatei)
{
    const TCfgWert wert = LiesCfgWert(cfgDatei, "Lernstand");
    if (GrossAZ(wert.Bereinigt) == GrossAZ(LernstandAus)) {
        return std::nullopt;
    }
    if (wert.Bereinigt.empty()) {
        const QString daten = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        return QDir(daten).filePath(QStringLiteral("lernstand")).toStdString();
    }
    return wert.Pfad([](const std::string &ordner) {
        return QFileInfo(QString::fromStdString(ordner)).isDir();
    });
}

std::string LernstandLogin(const std::string &loginName)
{
    if (!loginName.empty()) {
        return loginName;
    }
    const passwd *benutzer = ::getpwuid(::getuid());
    return benutzer != nullptr && benutzer->pw_name != nullptr ? benutzer->pw_name : "";
}

std::string SichererDateiname(const std::string &login)
{
    std::string name;
    for (const char zeichen : login) {
        const auto c = static_cast<unsigned char>(zeichen);
        const bool bleibt = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
            || (c >= '0' && c <= '9') || c == '-' || c == '_' || (c == '.' && !name.empty());
        if (bleibt) {
            name += zeichen;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            name += hex;
        }
    }
    return name.empty() ? "%" : name;
}

std::string LernstandDatei(const std::string &ordner, const std::string &login)
{
    return QDir(QString::fromStdString(ordner))
        .filePath(QString::fromStdString(SichererDateiname(login) + ".sqlite"))
        .toStdString();
}
