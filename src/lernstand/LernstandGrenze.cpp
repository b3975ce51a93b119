#include "LernstandGrenze.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>

namespace {

// SQLite asks after every this many steps whether to go on.
constexpr int SchritteJeFrage = 1000;

} // namespace

TSchrittGrenze::TSchrittGrenze(const QSqlDatabase &db, long long schritte)
    : rest(schritte)
{
    // Qt's SQLite driver hands out its connection as "sqlite3*".
    const QVariant griff = db.driver() != nullptr ? db.driver()->handle() : QVariant();
    if (!griff.isValid() || std::strcmp(griff.typeName(), "sqlite3*") != 0) {
        return;
    }
    handle = *static_cast<sqlite3 *const *>(griff.constData());
    if (handle != nullptr) {
        sqlite3_progress_handler(handle, SchritteJeFrage, &TSchrittGrenze::Zaehlen, this);
    }
}

TSchrittGrenze::~TSchrittGrenze()
{
    if (handle != nullptr) {
        sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    }
}

int TSchrittGrenze::Zaehlen(void *grenze)
{
    auto *selbst = static_cast<TSchrittGrenze *>(grenze);
    selbst->rest -= SchritteJeFrage;
    if (selbst->rest < 0) {
        selbst->erreicht = true;
        return 1;
    }
    return 0;
}
