#include "LernstandQuelle.h"

#include "LernstandDatei.h"
#include "LernstandOrt.h"
#include "ServerSpeicher.h"

#include <QFileInfo>

#include <functional>
#include <set>

std::unique_ptr<TLernstandSpeicher> LernstandSpeicher(const std::string &ort)
{
    if (IstServerAdresse(ort)) {
        return std::make_unique<TServerSpeicher>(ort);
    }
    return std::make_unique<TDateiSpeicher>(ort);
}

namespace {

// Counts the turns of `spieler` (of `login` only, when given).
struct TSpielerZaehler
{
    const std::string &spieler;
    const std::string &login;
    TArtZaehler zaehler;

    void operator()(const TZugZeile &zug)
    {
        if (zug.Spieler == spieler && (login.empty() || zug.Login == login)) {
            zaehler.Hinzufuegen(zug);
        }
    }
};

bool NochNichtGeschrieben(const std::string &datei)
{
    return !IstServerAdresse(datei) && !QFileInfo::exists(QString::fromStdString(datei));
}

} // namespace

bool SpielerStandLesen(const std::string &quelle, const std::string &spieler, QDate heute,
    std::vector<TArtStand> &staende, std::string *fehler, const std::string &login)
{
    staende.clear();
    if (NochNichtGeschrieben(quelle)) {
        return true;
    }
    if (IstServerAdresse(quelle) && !login.empty()) {
        // On the server the child is the login: its turns alone are read,
        // under whatever name it played.
        TServerSpeicher server(quelle);
        server.LoginWaehlen(login);
        TArtZaehler alle(heute);
        if (!server.ZuegeLesen(
                {}, [&](const TZugZeile &zug) { alle.Hinzufuegen(zug); }, fehler)) {
            return false;
        }
        staende = alle.Ergebnis();
        return true;
    }
    TSpielerZaehler zaehler {spieler, login, TArtZaehler(heute)};
    if (!LernstandSpeicher(quelle)->ZuegeLesen({}, std::ref(zaehler), fehler)) {
        return false;
    }
    staende = zaehler.zaehler.Ergebnis();
    return true;
}

bool SchulStandLesen(const std::string &datei, const std::string &server,
    const std::string &spieler, QDate heute, std::vector<TArtStand> &staende, std::string &hinweis,
    std::string *fehler)
{
    staende.clear();
    hinweis.clear();
    const std::string login;
    TSpielerZaehler zaehler {spieler, login, TArtZaehler(heute)};
    std::set<std::string> aufDemServer;
    std::string grund;
    // The child waits for the window: a server that does not answer soon is
    // taken as away.
    const bool vomServer = TServerSpeicher(server, 3).ZuegeLesen(
        {},
        [&](const TZugZeile &zug) {
            aufDemServer.insert(zug.Uuid);
            zaehler(zug);
        },
        &grund);
    if (!vomServer) {
        hinweis = grund;
    }
    // What this machine has not sent yet (or sent, but read above).
    if (!NochNichtGeschrieben(datei)
        && !TDateiSpeicher(datei).ZuegeLesen(
            {},
            [&](const TZugZeile &zug) {
                if (zug.Uuid.empty() || aufDemServer.count(zug.Uuid) == 0) {
                    zaehler(zug);
                }
            },
            fehler)) {
        return false;
    }
    staende = zaehler.zaehler.Ergebnis();
    return true;
}
