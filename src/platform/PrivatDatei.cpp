#include "PrivatDatei.h"

#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

constexpr QFileDevice::Permissions NurDerBesitzer = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ReadUser | QFileDevice::WriteUser;

} // namespace

bool PrivatOeffnen(QSaveFile &datei)
{
    const QFileInfo alt(datei.fileName());
    if (alt.exists() && !alt.isDir()) {
        // Whether this worked shows below, in the permissions handed on.
        QFile::setPermissions(alt.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The umask is the whole process's; other threads only make their files
    // narrower while it holds.
    const mode_t vorher = ::umask(S_IRWXG | S_IRWXO);
    const bool offen = datei.open(QIODevice::WriteOnly);
    ::umask(vorher);
    if (!offen) {
        return false;
    }
    if ((datei.permissions() & ~NurDerBesitzer).toInt() != 0) {
        datei.cancelWriting();
        return false;
    }
    return true;
}
