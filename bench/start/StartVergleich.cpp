// The game's start beside two bare Qt Widgets programs': how long until the
// first window shows, and how much memory the program holds then.
//
//   zifferlix-start-bench [--benchmark_...]
//
// The programs start on a virtual X server of the benchmark's own (one Xvfb
// for the whole run), in alternating rounds: the game's starts, then as many
// of the bare window's (zifferlix-leeres-fenster: an application object and
// one empty main window of the title window's size), then as many of the
// window with text's (zifferlix-fenster-mit-text: the same window with a menu
// bar of five menus, a line of text and a status line, so that Qt's fonts
// and menu bar are set up as for any window that shows text), and again.
// The empty window never draws text; the window with text is the fairer
// measure of what the game adds to a Qt window of its own. Every start
// runs in a fresh folder that is its working folder, home, configuration,
// data and runtime folder at once: no settings of the user's, no learning
// record, and the game's single-instance lock is free.
//
// A start lasts from the fork until the X server maps the program's first
// top-level window. The benchmark listens for that on the root window (with
// no window manager every top-level window is a child of it) and knows the
// window as the program's by its _NET_WM_PID; it never polls or sleeps. Then
// the program is stopped, its peak resident memory (VmHWM), its resident
// memory (VmRSS) and its mapped shared libraries are read, and it is ended
// and reaped before the next start.
//
// Google Benchmark's table has one row per program and round (the time is
// the mean of the round; the counters hold its medians). After it come the
// medians over all rounds, the game's ratios to either bare window, and the
// libraries that only the game has mapped, beside either of them.
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

extern char **environ;

namespace {

using TUhr = std::chrono::steady_clock;

constexpr int Runden = 3;
constexpr int StartsJeRunde = 5;

// What the comparison allows the game beside a bare window.
constexpr double ZeitGrenze = 1.2;
constexpr double SpeicherGrenze = 1.3;

// How long a program may take to show its window, and to end after SIGTERM.
constexpr std::chrono::seconds FensterFrist {60};
constexpr std::chrono::seconds EndeFrist {5};

// Where Xvfb writes its display number.
constexpr int DisplayFd = 3;

struct TProgramm
{
    const char *Name;
    const char *Pfad;
};

// The game first, the bare windows after it.
const std::array<TProgramm, 3> Programme = {{
    {"zifferlix", ZIFFERLIX_PROGRAMM},
    {"Qt-Fenster", LEERES_FENSTER_PROGRAMM},
    {"Qt-Textfenster", TEXT_FENSTER_PROGRAMM},
}};

// One start, measured when its first window was mapped.
struct TStart
{
    double Millisekunden = 0;
    double HwmMiB = 0;
    double RssMiB = 0;
    std::set<std::string> Bibliotheken;
};

// Every measured start, per program (in the order of Programme).
std::array<std::vector<TStart>, Programme.size()> Gemessen;

double Median(std::vector<double> werte)
{
    if (werte.empty()) {
        return 0;
    }
    std::sort(werte.begin(), werte.end());
    const size_t mitte = werte.size() / 2;
    return werte.size() % 2 == 1 ? werte[mitte] : (werte[mitte - 1] + werte[mitte]) / 2;
}

template<typename Feld>
double Median(const std::vector<TStart> &starts, Feld feld)
{
    std::vector<double> werte;
    for (const TStart &start : starts) {
        werte.push_back(start.*feld);
    }
    return Median(std::move(werte));
}

// A file descriptor that becomes readable when the process ends. Through
// the system call: Debian 12's C library declares pidfd_open for C only.
int PidfdOeffnen(pid_t pid)
{
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

int MillisekundenBis(TUhr::time_point ende)
{
    const auto rest = std::chrono::ceil<std::chrono::milliseconds>(ende - TUhr::now());
    return static_cast<int>(std::max<long long>(rest.count(), 0));
}

// Waits until the process behind `pidfd` has ended, at most until `ende`.
bool EndeAbwarten(int pidfd, std::optional<TUhr::time_point> ende)
{
    pollfd warten {pidfd, POLLIN, 0};
    int ergebnis;
    do {
        ergebnis = poll(&warten, 1, ende ? MillisekundenBis(*ende) : -1);
    } while (ergebnis < 0 && errno == EINTR);
    return ergebnis > 0;
}

// SIGTERM, SIGKILL after EndeFrist, and reaped. A stopped process is
// continued so that it can take the SIGTERM.
void Beenden(pid_t pid, int pidfd)
{
    kill(pid, SIGTERM);
    kill(pid, SIGCONT);
    if (!EndeAbwarten(pidfd, TUhr::now() + EndeFrist)) {
        kill(pid, SIGKILL);
        EndeAbwarten(pidfd, std::nullopt);
    }
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) { }
    close(pidfd);
}

// A folder that goes with its object.
class TTempOrdner
{
public:
    TTempOrdner()
    {
        std::string muster = (std::filesystem::temp_directory_path() / "zifferlix-start-XXXXXX");
        if (mkdtemp(muster.data()) != nullptr) {
            Pfad = muster;
        }
    }
    ~TTempOrdner()
    {
        if (!Pfad.empty()) {
            std::error_code egal;
            std::filesystem::remove_all(Pfad, egal);
        }
    }
    TTempOrdner(const TTempOrdner &) = delete;
    TTempOrdner &operator=(const TTempOrdner &) = delete;

    std::filesystem::path Pfad;
};

// The virtual X server and the benchmark's connection to it, which hears
// every top-level window that is mapped.
class TXServer
{
public:
    // Starts Xvfb; Fehler says why when it could not.
    TXServer()
    {
        int rohr[2];
        if (pipe2(rohr, O_CLOEXEC) != 0) {
            Fehler = "pipe2: " + std::string(std::strerror(errno));
            return;
        }
        xvfbPid = fork();
        if (xvfbPid == 0) {
            // Xvfb ends with the benchmark, also when that is killed.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (rohr[1] == DisplayFd) {
                fcntl(DisplayFd, F_SETFD, 0);
            } else {
                dup2(rohr[1], DisplayFd);
            }
            const int leer = open("/dev/null", O_RDWR);
            dup2(leer, STDIN_FILENO);
            dup2(leer, STDOUT_FILENO);
            dup2(leer, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten",
                "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(rohr[1]);
        if (xvfbPid < 0) {
            close(rohr[0]);
            Fehler = "fork: " + std::string(std::strerror(errno));
            return;
        }
        xvfbPidfd = PidfdOeffnen(xvfbPid);
        // Xvfb writes its display number and a line end once it listens.
        std::string nummer;
        const TUhr::time_point ende = TUhr::now() + FensterFrist;
        for (;;) {
            pollfd lesen {rohr[0], POLLIN, 0};
            if (poll(&lesen, 1, MillisekundenBis(ende)) <= 0) {
                break;
            }
            char zeichen;
            if (read(rohr[0], &zeichen, 1) != 1 || zeichen == '\n') {
                break;
            }
            nummer += zeichen;
        }
        close(rohr[0]);
        if (nummer.empty()) {
            Fehler = "Xvfb gab keine Displaynummer (ist Xvfb installiert?)";
            return;
        }
        Display = ":" + nummer;

        verbindung = xcb_connect(Display.c_str(), nullptr);
        if (xcb_connection_has_error(verbindung)) {
            Fehler = "keine Verbindung zu " + Display;
            return;
        }
        wurzel = xcb_setup_roots_iterator(xcb_get_setup(verbindung)).data->root;
        const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        if (xcb_generic_error_t *fehler = xcb_request_check(verbindung,
                xcb_change_window_attributes_checked(
                    verbindung, wurzel, XCB_CW_EVENT_MASK, &maske))) {
            std::free(fehler);
            Fehler = "das Wurzelfenster lässt sich nicht beobachten";
            return;
        }
        constexpr std::string_view PidName = "_NET_WM_PID";
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            verbindung, xcb_intern_atom(verbindung, 0, PidName.size(), PidName.data()), nullptr);
        if (atom == nullptr) {
            Fehler = "kein Atom _NET_WM_PID";
            return;
        }
        pidAtom = atom->atom;
        std::free(atom);
    }

    ~TXServer()
    {
        if (verbindung != nullptr) {
            xcb_disconnect(verbindung);
        }
        if (xvfbPid > 0 && xvfbPidfd >= 0) {
            Beenden(xvfbPid, xvfbPidfd);
        }
    }
    TXServer(const TXServer &) = delete;
    TXServer &operator=(const TXServer &) = delete;

    // Waits until a top-level window of the process `pid` is mapped, or
    // the process ends, or FensterFrist passes. The moment of the mapping.
    std::optional<TUhr::time_point> WarteAufFenster(pid_t pid, int pidfd, std::string *fehler)
    {
        const TUhr::time_point ende = TUhr::now() + FensterFrist;
        for (;;) {
            // Events already read (also while a reply was awaited) first.
            while (xcb_generic_event_t *ereignis = xcb_poll_for_event(verbindung)) {
                const TUhr::time_point moment = TUhr::now();
                const bool seins = (ereignis->response_type & ~0x80) == XCB_MAP_NOTIFY
                    && FensterPid(reinterpret_cast<xcb_map_notify_event_t *>(ereignis)->window)
                        == pid;
                std::free(ereignis);
                if (seins) {
                    return moment;
                }
            }
            if (xcb_connection_has_error(verbindung)) {
                *fehler = "die Verbindung zum X-Server ist abgebrochen";
                return std::nullopt;
            }
            std::array<pollfd, 2> warten = {{
                {xcb_get_file_descriptor(verbindung), POLLIN, 0},
                {pidfd, POLLIN, 0},
            }};
            const int bereit = poll(warten.data(), warten.size(), MillisekundenBis(ende));
            if (bereit < 0 && errno == EINTR) {
                continue;
            }
            if (bereit <= 0) {
                *fehler = "kein Fenster nach " + std::to_string(FensterFrist.count()) + " s";
                return std::nullopt;
            }
            if (warten[1].revents != 0) {
                *fehler = "das Programm endete ohne Fenster";
                return std::nullopt;
            }
        }
    }

    std::string Fehler;
    std::string Display;

private:
    // The process that made the window, as it says itself; 0 if it does not.
    pid_t FensterPid(xcb_window_t fenster)
    {
        xcb_get_property_reply_t *antwort = xcb_get_property_reply(verbindung,
            xcb_get_property(verbindung, 0, fenster, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = 0;
        if (antwort != nullptr && xcb_get_property_value_length(antwort) == sizeof(uint32_t)) {
            pid =
                static_cast<pid_t>(*static_cast<const uint32_t *>(xcb_get_property_value(antwort)));
        }
        std::free(antwort);
        return pid;
    }

    pid_t xvfbPid = -1;
    int xvfbPidfd = -1;
    xcb_connection_t *verbindung = nullptr;
    xcb_window_t wurzel = 0;
    xcb_atom_t pidAtom = 0;
};

std::unique_ptr<TXServer> XServer;

// "VmHWM:    12345 kB" from /proc/PID/status, in MiB.
double StatusMiB(pid_t pid, std::string_view feld)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string zeile;
    while (std::getline(status, zeile)) {
        if (zeile.starts_with(feld) && zeile.size() > feld.size() && zeile[feld.size()] == ':') {
            return std::strtod(zeile.c_str() + feld.size() + 1, nullptr) / 1024;
        }
    }
    return 0;
}

// The file names of the shared libraries mapped into the process.
std::set<std::string> Bibliotheken(pid_t pid)
{
    std::set<std::string> namen;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string zeile;
    while (std::getline(maps, zeile)) {
        const size_t pfad = zeile.find('/');
        if (pfad == std::string::npos) {
            continue;
        }
        const std::string name = std::filesystem::path(zeile.substr(pfad)).filename();
        const size_t so = name.find(".so");
        if (so != std::string::npos && (so + 3 == name.size() || name[so + 3] == '.')) {
            namen.insert(name);
        }
    }
    return namen;
}

std::string LetzteZeile(const std::filesystem::path &datei)
{
    std::ifstream ausgabe(datei);
    std::string zeile;
    std::string letzte;
    while (std::getline(ausgabe, zeile)) {
        if (!zeile.empty()) {
            letzte = zeile;
        }
    }
    return letzte;
}

// The benchmark's environment, with the fresh folder as every folder of the
// user's and the virtual screen as the display.
std::vector<std::string> Umgebung(const std::filesystem::path &ordner, const std::string &display)
{
    static const std::set<std::string_view> Ersetzt = {"DISPLAY", "WAYLAND_DISPLAY",
        "QT_QPA_PLATFORM", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
        "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "ZIFFERLIX_PROTOKOLL", "ZIFFERLIX_HAND"};
    std::vector<std::string> umgebung;
    for (char **eintrag = environ; *eintrag != nullptr; ++eintrag) {
        const std::string_view text = *eintrag;
        if (!Ersetzt.contains(text.substr(0, text.find('=')))) {
            umgebung.emplace_back(text);
        }
    }
    const std::string pfad = ordner.string();
    for (const std::string &eintrag : {"DISPLAY=" + display, std::string("QT_QPA_PLATFORM=xcb"),
             "HOME=" + pfad, "XDG_CONFIG_HOME=" + pfad + "/.config",
             "XDG_DATA_HOME=" + pfad + "/.local/share", "XDG_CACHE_HOME=" + pfad + "/.cache",
             "XDG_STATE_HOME=" + pfad + "/.local/state", "XDG_RUNTIME_DIR=" + pfad}) {
        umgebung.push_back(eintrag);
    }
    return umgebung;
}

// Starts the program in a fresh folder and measures it once its first
// window is mapped; ends it before returning.
std::optional<TStart> Starten(TXServer &xserver, const TProgramm &programm, std::string *fehler)
{
    const TTempOrdner ordner;
    if (ordner.Pfad.empty()) {
        *fehler = "kein temporärer Ordner";
        return std::nullopt;
    }
    const std::filesystem::path log = ordner.Pfad / "ausgabe.log";
    std::vector<std::string> umgebung = Umgebung(ordner.Pfad, xserver.Display);
    std::vector<char *> envp;
    for (std::string &eintrag : umgebung) {
        envp.push_back(eintrag.data());
    }
    envp.push_back(nullptr);
    std::string pfad = programm.Pfad;
    std::array<char *, 2> argv = {pfad.data(), nullptr};
    const int leer = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int ausgabe = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

    const TUhr::time_point beginn = TUhr::now();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (chdir(ordner.Pfad.c_str()) != 0) {
            _exit(127);
        }
        dup2(leer, STDIN_FILENO);
        dup2(ausgabe, STDOUT_FILENO);
        dup2(ausgabe, STDERR_FILENO);
        execve(pfad.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(leer);
    close(ausgabe);
    if (pid < 0) {
        *fehler = "fork: " + std::string(std::strerror(errno));
        return std::nullopt;
    }
    const int pidfd = PidfdOeffnen(pid);
    if (pidfd < 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        *fehler = "pidfd: " + std::string(std::strerror(errno));
        return std::nullopt;
    }

    const std::optional<TUhr::time_point> gezeigt = xserver.WarteAufFenster(pid, pidfd, fehler);
    std::optional<TStart> start;
    if (gezeigt) {
        // Held still while it is read: what it has at the moment its window
        // was mapped, not what it loads after.
        kill(pid, SIGSTOP);
        siginfo_t info {};
        waitid(P_PID, pid, &info, WSTOPPED | WEXITED | WNOWAIT);
        if (info.si_code == CLD_STOPPED) {
            start = TStart {
                std::chrono::duration<double, std::milli>(*gezeigt - beginn).count(),
                StatusMiB(pid, "VmHWM"),
                StatusMiB(pid, "VmRSS"),
                Bibliotheken(pid),
            };
        } else {
            *fehler = "das Programm endete, als sein Fenster erschien";
        }
    }
    Beenden(pid, pidfd);
    if (!start) {
        *fehler = std::string(programm.Name) + ": " + *fehler;
        const std::string letzte = LetzteZeile(log);
        if (!letzte.empty()) {
            *fehler += " (" + letzte + ")";
        }
    }
    return start;
}

// The X server for the whole run, made at its first use. One unmeasured
// start of each program first brings their files into the page cache, so
// that the first round is not the only one that reads them from disk.
TXServer *Bildschirm(std::string *fehler)
{
    if (!XServer) {
        XServer = std::make_unique<TXServer>();
        if (XServer->Fehler.empty()) {
            for (const TProgramm &programm : Programme) {
                if (!Starten(*XServer, programm, fehler)) {
                    XServer->Fehler = *fehler;
                    break;
                }
            }
        }
    }
    *fehler = XServer->Fehler;
    return fehler->empty() ? XServer.get() : nullptr;
}

void BM_Start(benchmark::State &state, size_t nummer)
{
    const TProgramm &programm = Programme[nummer];
    std::string fehler;
    TXServer *xserver = Bildschirm(&fehler);
    if (xserver == nullptr) {
        state.SkipWithError(fehler.c_str());
        return;
    }
    std::vector<TStart> runde;
    for (auto _ : state) {
        const std::optional<TStart> start = Starten(*xserver, programm, &fehler);
        if (!start) {
            state.SkipWithError(fehler.c_str());
            break;
        }
        state.SetIterationTime(start->Millisekunden / 1000);
        runde.push_back(*start);
    }
    if (runde.empty()) {
        return;
    }
    state.counters["Median_ms"] = Median(runde, &TStart::Millisekunden);
    state.counters["MiB"] = Median(runde, &TStart::HwmMiB);
    state.counters["RSS_MiB"] = Median(runde, &TStart::RssMiB);
    state.counters["Bibliotheken"] = static_cast<double>(runde.back().Bibliotheken.size());
    Gemessen[nummer].insert(Gemessen[nummer].end(), runde.begin(), runde.end());
}

const char *Urteil(double verhaeltnis, double grenze)
{
    return verhaeltnis <= grenze ? "eingehalten" : "überschritten";
}

// The medians over all rounds, the ratios and the libraries.
void Zusammenfassen()
{
    // The game first in Programme, the bare windows after it.
    const std::vector<TStart> &spiel = Gemessen[0];
    if (std::any_of(Gemessen.begin(), Gemessen.end(),
            [](const std::vector<TStart> &starts) { return starts.empty(); })) {
        return;
    }
    std::printf("\nBis zum ersten Fenster, Median aus %zu, %zu bzw. %zu Starts (abwechselnd in %d "
                "Runden):\n",
        Gemessen[0].size(), Gemessen[1].size(), Gemessen[2].size(), Runden);
    std::printf(
        "  %-14s %10s %12s %12s %14s\n", "", "Zeit ms", "VmHWM MiB", "VmRSS MiB", "Bibliotheken");
    for (size_t i = 0; i < Programme.size(); ++i) {
        std::printf("  %-14s %10.1f %12.1f %12.1f %14zu\n", Programme[i].Name,
            Median(Gemessen[i], &TStart::Millisekunden), Median(Gemessen[i], &TStart::HwmMiB),
            Median(Gemessen[i], &TStart::RssMiB), Gemessen[i].back().Bibliotheken.size());
    }
    for (size_t i = 1; i < Programme.size(); ++i) {
        const std::vector<TStart> &fenster = Gemessen[i];
        const double zeit =
            Median(spiel, &TStart::Millisekunden) / Median(fenster, &TStart::Millisekunden);
        const double speicher = Median(spiel, &TStart::HwmMiB) / Median(fenster, &TStart::HwmMiB);
        const std::string zeitText = "Verhältnis Zeit zu " + std::string(Programme[i].Name) + ":";
        const std::string speicherText =
            "Verhältnis Speicher zu " + std::string(Programme[i].Name) + ":";
        std::printf("  %-40s %.2f (Grenze %.1f: %s)\n", zeitText.c_str(), zeit, ZeitGrenze,
            Urteil(zeit, ZeitGrenze));
        std::printf("  %-40s %.2f (Grenze %.1f: %s)\n", speicherText.c_str(), speicher,
            SpeicherGrenze, Urteil(speicher, SpeicherGrenze));
    }

    const std::set<std::string> &spielBib = spiel.back().Bibliotheken;
    const auto geladen = [&spielBib](std::string_view anfang) {
        return std::any_of(spielBib.begin(), spielBib.end(),
                   [anfang](const std::string &name) { return name.starts_with(anfang); })
            ? "ja"
            : "nein";
    };
    std::printf(
        "  libcups im Spiel: %s, libpq im Spiel: %s\n", geladen("libcups"), geladen("libpq"));
    for (size_t i = 1; i < Programme.size(); ++i) {
        std::printf("  nur im Spiel, nicht im %s:", Programme[i].Name);
        for (const std::string &name : spielBib) {
            if (!Gemessen[i].back().Bibliotheken.contains(name)) {
                std::printf(" %s", name.c_str());
            }
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char **argv)
{
    for (int runde = 1; runde <= Runden; ++runde) {
        for (size_t nummer = 0; nummer < Programme.size(); ++nummer) {
            const std::string name =
                "Start/" + std::string(Programme[nummer].Name) + "/Runde:" + std::to_string(runde);
            benchmark::RegisterBenchmark(name.c_str(), BM_Start, nummer)
                ->Iterations(StartsJeRunde)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    Zusammenfassen();
    benchmark::Shutdown();
    XServer.reset();
    return 0;
}
