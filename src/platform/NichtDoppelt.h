// The single-instance guard: one running instance per program file. A lock
// file named after the program file's absolute path is held for the whole
// run, so a copy of the program in another folder runs independently, and
// a lock left behind by a killed process does not block the next start.
#pragma once

#include <QLockFile>

#include <memory>
#include <string>

class TNichtDoppelt
{
public:
    // Takes the lock for `programmPfad` (made absolute) in `ordner`, the
    // user's own runtime folder when none is given (XDG_RUNTIME_DIR, else a
    // private folder the toolkit makes in the temporary folder).
    explicit TNichtDoppelt(const std::string &programmPfad, const std::string &ordner = {});

    // Another instance of the same program file holds the lock.
    bool LaeuftBereits() const { return laeuftBereits; }

    // The lock file's path, for tests; "" when the program runs unguarded.
    std::string LockDatei() const { return datei; }

    // Lets go of the lock before the end of the run: a program that is only
    // quitting keeps no new start out.
    void Freigeben();

private:
    std::string datei;
    std::unique_ptr<QLockFile> sperre;
    bool laeuftBereits = false;
};

// What a second start shows before it ends.
inline constexpr const char *LaeuftBereitsText = "Das Programm läuft bereits!";
