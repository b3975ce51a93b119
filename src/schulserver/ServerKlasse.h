// The class window's class read from the school's server: on the server the
// child is the login, so each login is one child, under the player's name
// it used last.
#pragma once

#include "LernstandKlasse.h"

#include <string>

// The children of the class `klasse` (empty: all the login of `adresse` may
// read) from the server's daily sums, each with its last wrong answers
// (TServerSpeicher::KlasseLesen). A server that cannot be read is named in
// NichtLesbar with its reason.
TKlasse SchulKlasseLesen(const std::string &adresse, const std::string &klasse = {});

// The same children with every turn they played, for the CSV.
TKlasse SchulKlasseZuegeLesen(const std::string &adresse, const std::string &klasse = {});
