#include "NichtDoppelt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace {

// The user's runtime folder, else the temporary folder.
QString LockOrdner()
{
    const QByteArray laufzeit = qgetenv("XDG_RUNTIME_DIR");
    if (!laufzeit.isEmpty() && QFileInfo(QString::fromLocal8Bit(laufzeit)).isDir()) {
        return QString::fromLocal8Bit(laufzeit);
    }
    return QDir::tempPath();
}

} // namespace

TNichtDoppelt::TNichtDoppelt(const std::string &programmPfad, const std::string &ordner)
{
    // The path can hold any character; its hash makes a safe file name.
    const QString pfad = QFileInfo(QString::fromStdString(programmPfad)).absoluteFilePath();
    const QByteArray schluessel =
        QCryptographicHash::hash(pfad.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    const QString verzeichnis = ordner.empty() ? LockOrdner() : QString::fromStdString(ordner);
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
