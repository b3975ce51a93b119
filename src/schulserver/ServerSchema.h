// The school server's schema: the tables of turns, matches and daily sums,
// the rules that refuse what no child can have played, the group roles of
// children, teachers, the school's administration and the classes, and the
// row rules that let each of them read what is theirs. Made and brought up
// to date by the database's owner (zifferlix-lernstand
// --schulserver-einrichten); a second run changes nothing.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// The version of the server's schema that this program makes.
inline constexpr int ServerVersion = 7;

// How many turns a child's login may add for one minute of play, unless the
// set-up is told otherwise: more than a person can play.
inline constexpr int StandardZuegeJeMinute = 120;
// How many turns a child's login may add for one day of play.
inline constexpr int ZuegeJeTag = 3000;
// How many days back a child's turn may have been played, unless the
// set-up is told otherwise.
inline constexpr int StandardAufbewahrenTage = 400;
// How many sessions a child's login may have at once, unless the set-up is
// told otherwise: one child cannot take the server's connections from the
// class.
inline constexpr int StandardVerbindungenJeKind = 4;

// What the set-up is told; 0 keeps what was set before (or the standard).
struct TEinrichtWahl
{
    int ZuegeJeMinute = 0; // the flood limit
    int AufbewahrenTage = 0; // how many days back a turn may be
    int VerbindungenJeKind = 0; // sessions of one child's login at once
};

// The longest a turn may have taken, in seconds: a whole day.
inline constexpr int LaengsterZug = 86400;

// A text of a row may be this long at most.
inline constexpr int LaengsterText = 200;

// The condition that a text column `spalte` holds what a child can have
// typed or played: not too long, and without control characters or the marks
// that turn the direction of writing (NULL passes).
QString TextErlaubt(const QString &spalte);

// The condition that the columns art and level name a known kind and level.
QString ArtErlaubt();

// A rule that the table itself keeps: every new row must pass it; rows a
// server has already keep their place (NOT VALID).
struct TPruefung
{
    const char *Tabelle; // in the schema zifferlix
    const char *Name;
    QString Regel; // the CHECK condition
};

// The statements that set the rules, replacing those of the same names.
QStringList PruefungenBefehle(const std::vector<TPruefung> &pruefungen);

// A statement written over several lines of the source, on one line.
QString Sql(const char *text);

// The statements that make functions, each function given its own bounds of
// waiting: no lock longer than BegrenztSperre, no statement longer than
// BegrenztDauer, whatever the caller's session has set.
QStringList Begrenzt(const QStringList &funktionen);
inline constexpr const char *BegrenztSperre = "2s";
inline constexpr const char *BegrenztDauer = "10s";

// The turns of a group counted by outcome, as the child's figures count them
// (a pass without the answer on the board is right): four columns.
QString AusgaengeZaehlen();

// The condition that leaves out a result this program does not know.
QString BekannterAusgang();

// The logins that share a registered class with the login that runs the
// statement (a subquery, asked once per statement).
QString KlassenKameraden();

// The logins of the class whose name is bound at its one "?" (a subquery).
QString KlassenMitglieder();

// The group role of a class named `name` (zifferlix_klasse_NAME).
std::string KlassenRolle(const std::string &name);

// Whether `name` can name a class: 1 to 40 small letters a to z, digits
// and "_".
bool IstKlassenName(const std::string &name);

// Makes or brings up to date the schema on `db`, opened by the database's
// owner, in one transaction, with the settings `wahl`. `bericht` gets what the
// set-up did for the administrator to read (German, one line each). False
// with a German reason: then nothing of it was done.
bool SchemaEinrichten(
    QSqlDatabase &db, const TEinrichtWahl &wahl, std::string &bericht, std::string &fehler);

// Registers the class `name`: makes its group role (NOLOGIN), which the
// administrator then grants to the class's children and teachers. What is
// there already stays. Every child's login gets the set-up's connection
// limit. False with a German reason.
bool KlasseEinrichten(QSqlDatabase &db, const std::string &name, std::string &fehler);
