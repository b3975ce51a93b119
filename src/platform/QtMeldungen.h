// Qt's own warnings ("QSqlDatabasePrivate::removeDatabase: …", a platform
// plugin's notes) are for developers, not for the child or the teacher at a
// terminal: the program's programs keep them off standard error unless the
// environment variable ZIFFERLIX_QT_MELDUNGEN asks for them (any value but
// empty or "0"). A fatal message is always written.
#pragma once

// Installs that filter; call it first thing in main.
void QtMeldungenLeise();
