#include "LernstandOrt.h"

#include "Konfiguration.h"
#include "MyTools.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

std::optional<std::string> LernstandOrdner(const std::string &cfgDatei)
{
    const TCfgWert wert = LiesCfgWert(cfgDatei, "Lernstand");
    if (GrossAZ(wert.Bereinigt) == GrossAZ(LernstandAus)) {
        return std::nullopt;
    }
    if (wert.Bereinigt.empty() || LernstandServer(cfgDatei)) {
        const QString daten = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        return QDir(daten).filePath(QStringLiteral("lernstand")).toStdString();
    }
    return wert.Pfad([](const std::string &ordner) {
        return QFileInfo(QString::fromStdString(ordner)).isDir();
    });
}

bool IstServerAdresse(const std::string &adresse)
{
    return adresse.starts_with("postgresql://") || adresse.starts_with("postgres://");
}

std::optional<std::string> LernstandServer(const std::string &cfgDatei)
{
    // The address as written: cleaning would drop its brackets and blanks.
    const std::string adresse =
        QString::fromStdString(LiesCfgWert(cfgDatei, "Lernstand").Geschrieben)
            .trimmed()
            .toStdString();
    if (!IstServerAdresse(adresse)) {
        return std::nullopt;
    }
    return adresse;
}

std::string LernstandLogin(const std::string &loginName)
{
    return loginName.empty() ? SystemLoginName() : loginName;
}

std::string LoginVon(uid_t uid)
{
    const long groesse = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> puffer(static_cast<std::size_t>(groesse > 0 ? groesse : 4096));
    passwd eintrag {};
    passwd *gefunden = nullptr;
    // Reentrant: the class is read in a thread of its own.
    while (::getpwuid_r(uid, &eintrag, puffer.data(), puffer.size(), &gefunden) == ERANGE
        && puffer.size() < 1024 * 1024) {
        puffer.resize(puffer.size() * 2);
    }
    if (gefunden != nullptr && gefunden->pw_name != nullptr && gefunden->pw_name[0] != '\0') {
        return gefunden->pw_name;
    }
    return std::to_string(uid);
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

std::string LernstandWartendOrdner()
{
    const QString daten = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(daten).filePath(QStringLiteral("lernstand-wartend")).toStdString();
}

bool OrdnerAnlegen(const std::string &ordner, std::string &fehler)
{
    const QFileInfo info(QString::fromStdString(ordner));
    if (info.isDir()) {
        return true;
    }
    // The folders above it as usual, the record's own for its owner only.
    QDir().mkpath(info.absolutePath());
    if (::mkdir(ordner.c_str(), 0700) != 0 && errno != EEXIST) {
        fehler = "Der Ordner \"" + ordner + "\" kann nicht angelegt werden (" + std::strerror(errno)
            + ").";
        return false;
    }
    struct stat stand
    {
    };
    if (::stat(ordner.c_str(), &stand) != 0 || !S_ISDIR(stand.st_mode)) {
        fehler = "Der Ordner \"" + ordner + "\" kann nicht angelegt werden.";
        return false;
    }
    if (stand.st_uid == ::geteuid()) {
        ::chmod(ordner.c_str(), 0700);
    }
    return true;
}

namespace {

// Gives an open file of this user the record's group and rights.
void Rechte(int fd, const struct stat &stand, const struct stat &ordner)
{
    const bool gruppe = (ordner.st_mode & S_ISGID) != 0;
    if (gruppe && stand.st_gid != ordner.st_gid) {
        // Allowed when this user belongs to the group; else it stays private.
        if (::fchown(fd, static_cast<uid_t>(-1), ordner.st_gid) != 0) {
            ::fchmod(fd, 0600);
            return;
        }
    }
    const mode_t rechte = gruppe ? 0640 : 0600;
    if ((stand.st_mode & 07777) != rechte) {
        ::fchmod(fd, rechte);
    }
}

// Makes `pfad` for this user alone when it is missing, else opens it
// without following a symbolic link, and gives it the record's rights when
// it is a plain file of this user that nobody else may write. False with a
// German reason otherwise.
bool Schuetzen(const std::string &pfad, const struct stat &ordner, std::string &fehler)
{
    int fd = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) {
        fehler = errno == ELOOP
            ? "\"" + pfad + "\" ist eine symbolische Verknüpfung; Zifferlix folgt ihr nicht."
            : "\"" + pfad + "\" kann nicht angelegt oder geöffnet werden (" + std::strerror(errno)
                + ").";
        return false;
    }
    struct stat stand
    {
    };
    std::string grund;
    if (::fstat(fd, &stand) != 0 || !S_ISREG(stand.st_mode)) {
        grund = "ist keine gewöhnliche Datei";
    } else if (stand.st_uid != ::geteuid()) {
        grund = "gehört einem anderen Benutzer (" + LoginVon(stand.st_uid) + ")";
    } else if ((stand.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        char rechte[8];
        std::snprintf(rechte, sizeof rechte, "%04o", static_cast<unsigned>(stand.st_mode & 07777));
        grund = std::string("darf auch von anderen geschrieben werden (Rechte ") + rechte + ")";
    } else {
        Rechte(fd, stand, ordner);
    }
    ::close(fd);
    if (!grund.empty()) {
        fehler = "\"" + pfad + "\" " + grund + "; Zifferlix schreibt nicht hinein.";
        return false;
    }
    return true;
}

} // namespace

bool DateiSchuetzen(const std::string &datei, std::string &fehler)
{
    const QString pfad = QString::fromStdString(datei);
    struct stat ordner
    {
    };
    if (::stat(QFileInfo(pfad).absolutePath().toLocal8Bit().constData(), &ordner) != 0) {
        fehler = "Der Ordner von \"" + datei + "\" fehlt.";
        return false;
    }
    // Made here rather than by SQLite, which would follow the umask, and
    // the journal too: SQLite opens whatever file has the journal's name,
    // even one that another user made first.
    return Schuetzen(datei, ordner, fehler) && Schuetzen(datei + "-journal", ordner, fehler);
}
