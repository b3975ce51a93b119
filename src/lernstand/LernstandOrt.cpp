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
    const std::string bereinigt = LiesCfg(cfgDatei, "Lernstand");
    if (GrossAZ(bereinigt) == GrossAZ(LernstandAus)) {
        return std::nullopt;
    }
    if (bereinigt.empty()) {
        const QString daten = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        return QDir(daten).filePath(QStringLiteral("lernstand")).toStdString();
    }
    // Cleaning drops blanks and brackets: a folder that exists as written
    // is taken as written.
    const std::string geschrieben = LiesCfgGeschrieben(cfgDatei, "Lernstand");
    if (!QFileInfo(QString::fromStdString(bereinigt)).isDir()
        && QFileInfo(QString::fromStdString(geschrieben)).isDir()) {
        return geschrieben;
    }
    return bereinigt;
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
