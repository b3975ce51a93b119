// Runs a fuzz target over the files of its corpus, as an ordinary test: an
// input that once broke a rule keeps being tried. A broken rule aborts, as
// under libFuzzer; a folder without a file fails, so that a lost corpus is
// noticed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, std::size_t groesse);
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) __attribute__((weak));

namespace fs = std::filesystem;

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize != nullptr) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    std::vector<fs::path> dateien;
    for (int i = 1; i < argc; ++i) {
        const fs::path pfad = fs::absolute(argv[i]);
        if (fs::is_directory(pfad)) {
            for (const fs::directory_entry &eintrag : fs::directory_iterator(pfad)) {
                if (eintrag.is_regular_file()) {
                    dateien.push_back(eintrag.path());
                }
            }
        } else {
            dateien.push_back(pfad);
        }
    }
    std::sort(dateien.begin(), dateien.end());
    if (dateien.empty()) {
        std::fprintf(stderr, "Keine Eingabe: der Korpus ist leer.\n");
        return 1;
    }
    for (const fs::path &datei : dateien) {
        std::ifstream strom(datei, std::ios::binary);
        const std::string inhalt(
            (std::istreambuf_iterator<char>(strom)), std::istreambuf_iterator<char>());
        if (!strom.good() && !strom.eof()) {
            std::fprintf(stderr, "%s kann nicht gelesen werden.\n", datei.c_str());
            return 1;
        }
        std::fprintf(stderr, "%s\n", datei.filename().c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(inhalt.data()), inhalt.size());
    }
    std::fprintf(stderr, "%zu Eingaben ohne Befund.\n", dateien.size());
    return 0;
}
