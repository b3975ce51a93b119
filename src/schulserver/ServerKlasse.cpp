/*
 * Reads a class from the server at an address, either ready-made or put together from its turns,
 * and reports a failure as an entry in NichtLesbar with no children, never as half a class.
 */
#include "ServerKlasse.h"

#include "ServerSpeicher.h"

#include <map>
#include <utility>

TKlasse SchulKlasseLesen(const std::string &adresse, const std::string &klasse)
{
    TKlasse gelesen;
    TServerSpeicher server(adresse);
    server.KlasseWaehlen(klasse);
    std::string fehler;
    if (!server.KlasseLesen(gelesen, &fehler)) {
        gelesen.Kinder.clear();
        gelesen.NichtLesbar.push_back({adresse, fehler});
    }
    return gelesen;
}

TKlasse SchulKlasseZuegeLesen(const std::string &adresse, const std::string &klasse)
{
    TKlasse gelesen;
    TServerSpeicher server(adresse);
    server.KlasseWaehlen(klasse);
    // Holds indexes, not pointers, because push_back may move the children already in the vector.
    std::map<std::string, std::size_t> kinder;
    std::string fehler;
    const bool gut = server.ZuegeLesen(
        {},
        [&](const TZugZeile &zug) {
            auto eintrag = kinder.find(zug.Login);
            if (eintrag == kinder.end()) {
                TKind kind;
                kind.Login = zug.Login;
                kind.Datei = adresse;
                gelesen.Kinder.push_back(std::move(kind));
                eintrag = kinder.emplace(zug.Login, gelesen.Kinder.size() - 1).first;
            }
            TKind &kind = gelesen.Kinder[eintrag->second];
            // The turns come by time: the last name is the one in use.
            kind.Spieler = zug.Spieler;
            ZugAnhaengen(kind, zug);
        },
        &fehler);
    if (!gut) {
        // Turns read before the failure have already made children, so they are dropped.
        gelesen.Kinder.clear();
        gelesen.NichtLesbar.push_back({adresse, fehler});
    }
    return gelesen;
}
