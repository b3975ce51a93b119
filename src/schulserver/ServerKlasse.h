// The class window's class read from the school's server: on the server the
// child is the login, so each login is one child, under the player's name
// it used last.
#pragma once

#include "LernstandKlasse.h"

#include <string>

// Every turn that the login of `adresse` may read, of the children of the
// class `klasse` (empty: all it may read). A server that cannot be read is
// named in NichtLesbar with its reason (the address shown without a
// password).
TKlasse SchulKlasseLesen(const std::string &adresse, const std::string &klasse = {});
