// Where the learning record is kept: the folder (from the configuration, or
// the user's application-data folder), the login it is kept for, and the
// file of a login.
#pragma once

#include <optional>
#include <string>

// The value of the configuration key that switches the record off.
inline const std::string LernstandAus = "nein";

// The folder of the record: "Lernstand=PATH" in `cfgDatei` names it, else
// the folder "lernstand" in the application-data folder; none when the key
// says "nein". A path is looked for cleaned first, then as written.
std::optional<std::string> LernstandOrdner(const std::string &cfgDatei);

// The login the record is kept for: `loginName`, else the name of the user
// this process runs as.
std::string LernstandLogin(const std::string &loginName);

// A login as a file name: letters A to Z, digits, "-", "_" and "." (not
// first) stay, every other byte becomes "%" and two hex digits, so that no
// two logins share a file and none leaves the folder; empty gives "%".
std::string SichererDateiname(const std::string &login);

// The file of `login` in `ordner`: ordner/LOGIN.sqlite.
std::string LernstandDatei(const std::string &ordner, const std::string &login);
