// Where the learning record is kept: the folder (from the configuration, or
// the user's application-data folder), the login it is kept for, and the
// file of a login.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

// The value of the configuration key that switches the record off.
inline const std::string LernstandAus = "nein";

// The folder of the record: "Lernstand=PATH" in `cfgDatei` names it (a
// relative path is taken relative to the folder of `cfgDatei`), else
// the folder "lernstand" in the application-data folder (also when the key
// names a school server: the machine's record is then its outbox); none
// when the key says "nein". A path is looked for cleaned first, then as
// written.
std::optional<std::string> LernstandOrdner(const std::string &cfgDatei);

// The address names a PostgreSQL server (postgresql://… or postgres://…).
bool IstServerAdresse(const std::string &adresse);

// The school server that "Lernstand=postgresql://…" in `cfgDatei` names.
std::optional<std::string> LernstandServer(const std::string &cfgDatei);

// The login the record is kept for: `loginName` (LiesLoginName), else the
// system's name of the user this process runs as (SystemLoginName), when
// LOGINNAME was too long to be used.
std::string LernstandLogin(const std::string &loginName);

// The login of the user `uid`, as the file system names a file's owner: the
// user's name, else the number.
std::string LoginVon(uid_t uid);

// A login as a file name: letters A to Z, digits, "-", "_" and "." (not
// first) stay, every other byte becomes "%" and two hex digits, so that no
// two logins share a file and none leaves the folder; empty gives "%".
std::string SichererDateiname(const std::string &login);

// The file of `login` in `ordner`: ordner/LOGIN.sqlite.
std::string LernstandDatei(const std::string &ordner, const std::string &login);

// The folder where turns that could not be written wait when the program
// ends: "lernstand-wartend" in the user's own application-data folder.
std::string LernstandWartendOrdner();

// Makes the record's folder when it is missing, readable by its owner only
// (0700, whatever the umask); an existing folder is left as it is. False
// with a German reason when it cannot be made.
bool OrdnerAnlegen(const std::string &ordner, std::string &fehler);

// Makes `datei` and its journal when they are missing, each exclusively and
// never through a symbolic link, and gives them the rights of the record:
// 0600, or in a folder with the set-group-ID bit the folder's group and
// 0640, so that a teachers' group can read it and the children cannot read
// each other's. False with a German reason when either cannot be made, is
// a symbolic link or no plain file, belongs to another user or may be
// written by others (group or all): the record then writes nothing into it,
// for in a shared folder another child may have made it first.
bool DateiSchuetzen(const std::string &datei, std::string &fehler);
