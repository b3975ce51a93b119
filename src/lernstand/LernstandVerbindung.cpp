/*
 * Qt's registry holds the connection; this object keeps only its unique name and looks the
 * connection up on each call.
 */
#include "LernstandVerbindung.h"

#include <atomic>

TSqlVerbindung::TSqlVerbindung(const char *art)
{
    static std::atomic<int> zaehler {0};
    name = QStringLiteral("%1-%2").arg(QLatin1String(art), QString::number(++zaehler));
}

TSqlVerbindung::~TSqlVerbindung()
{
    Schliessen();
}

bool TSqlVerbindung::Da() const
{
    return QSqlDatabase::contains(name);
}

QSqlDatabase TSqlVerbindung::Anlegen(const QString &treiber)
{
    return QSqlDatabase::addDatabase(treiber, name);
}

QSqlDatabase TSqlVerbindung::Db() const
{
    return QSqlDatabase::database(name, false);
}

void TSqlVerbindung::Schliessen()
{
    if (Da()) {
        {
            // This block ends the local handle before removeDatabase, which Qt requires to run
            // with no handle left in use.
            QSqlDatabase db = Db();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}
