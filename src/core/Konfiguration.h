// Where the shared configuration file is found, lookups in it (key=value
// lines), in the user list it names (login name, TAB, player name) and in
// the environment, and the login name. Every lookup
// reads its file anew and never writes anything; every failure answers "".
// A file larger than 1 MiB is not read, and a user list that cannot be read
// is reported, each in one line on standard error.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The name of the configuration file.
inline const std::string KonfigName = "wumpel.cfg";

// The places where the configuration file is looked for, in this order:
// wumpel.cfg in the working folder, zifferlix/wumpel.cfg in
// $XDG_CONFIG_HOME (else ~/.config), then zifferlix/wumpel.cfg in each
// folder of $XDG_CONFIG_DIRS (separated by ":"; unset or empty is
// /etc/xdg), as the desktop's base folders are found. A relative folder in
// these variables counts as none.
std::vector<std::string> KonfigOrte();

// The configuration file the program asks: the first of KonfigOrte() that
// is a file, else wumpel.cfg in the working folder (then no file, so that
// every lookup in it answers "").
std::string KonfigDatei();

// The value of `schluessel` in a key=value file; the last line with the key
// wins. Keys match in any letter case; key and value are cleaned like number
// texts (blanks and round brackets dropped, zeros trimmed).
std::string LiesCfg(const std::string &datei, const std::string &schluessel);

// A key's value as LiesCfg cleans it, and as the last line with the key
// wrote it, without the blanks around it.
struct TCfgWert
{
    std::string Bereinigt;
    std::string Geschrieben;
    // The folder of the file the value was read from ("" for a file named
    // without a folder): a relative path in the value is taken relative to it.
    std::string Ordner;

    // The value as a path, relative to Ordner unless it begins with "/".
    // Cleaning drops blanks and brackets ("Klasse 4 (neu).txt" becomes
    // "Klasse4neu.txt"), yet files have always been found under the cleaned
    // name ("( users.txt )", "007.txt" as 7.txt): that one, unless only the
    // value as written names something that `gibtEs`.
    std::string Pfad(const std::function<bool(const std::string &)> &gibtEs) const;
};
TCfgWert LiesCfgWert(const std::string &datei, const std::string &schluessel);

// The player name of `loginName` in the user list that the configuration
// file names under "UserFile" (a relative name is taken relative to the
// configuration file's folder); trailing blanks removed. The list is looked
// for under the cleaned value first ("( users.txt )" is users.txt, "007.txt"
// is 7.txt); only when no file has that name, under the value as written
// without the blanks around it ("Klasse 4 (neu).txt").
std::string LiesBenutzerCfg(const std::string &datei, const std::string &loginName);

// The environment variable's value; "" when it is unset or longer than 1023
// characters (a cut login name could match another user's entry).
std::string LiesUmgebung(const std::string &name);

// The login of the user this process runs as (its real user), as the
// system's user database names it; "" when it names none or a name of 1024
// bytes or more.
std::string SystemLoginName();

// The login name: LiesUmgebung("LOGINNAME") when LOGINNAME is set and not
// empty (a school or a test names the child so), else SystemLoginName().
std::string LiesLoginName();

// The left player's name for a login name: its entry in the user list, cut
// to 80 characters, else "Mensch"; a first letter a to z is raised.
std::string LinkerSpielerName(const std::string &loginName);
