#include "NichtDoppelt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The user's own runtime folder, which no other user can write: a lock there
// keeps only this user's second start out. Without XDG_RUNTIME_DIR the
// toolkit makes a private one (mode 0700) in the temporary folder; "" when
// none can be had.
QString LockOrdner()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

} // namespace

TNichtDoppelt::TNichtDoppelt(const std::string &programmPfad, const std::string &ordner)
{
    // The path can hold any character; its hash makes a safe file name.
    const QString pfad = QFileInfo(QString::fromStdString(programmPfad)).absoluteFilePath();
    const QByteArray schluessel =
        QCryptographicHash::hash(pfad.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    const QString verzeichnis = ordner.empty() ? LockOrdner() : QString::fromStdString(ordner);
    if (verzeichnis.isEmpty()) {
        // No folder of the user's own: the program runs without the guard
        // rather than share a lock with other users.
        return;
    }
    datei = QDir(verzeichnis)
                .filePath(QStringLiteral("zifferlix-") + QString::fromLatin1(schluessel)
                    + QStringLiteral(".lock"))
                .toStdString();
    sperre = std::make_unique<QLockFile>(QString::fromStdString(datei));
    // Held for the whole run, however long: never stale by age. A lock whose
    // process has died is stale and taken over.
    sperre->setStaleLockTime(0);
    if (sperre->tryLock(0)) {
        return;
    }
    // Any other failure (a folder that cannot be written) lets the program
    // run without the guard.
    laeuftBereits = sperre->error() == QLockFile::LockFailedError;
}

void TNichtDoppelt::Freigeben()
{
    if (sperre && !laeuftBereits) {
        sperre->unlock();
    }
}
