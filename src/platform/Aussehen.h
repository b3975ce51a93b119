// The classic look of the program's windows: the plain "Windows" widget
// style, the colours of the fixed system colour table and the small sans
// face of dialogs, whatever desktop the program runs on.
#pragma once

#include <QFont>

// Pixel height of the window texts (buttons, menus, dialogs).
inline constexpr int FensterSchriftPixel = 11;

// The face of the window texts.
QFont FensterSchrift();

// Sets style, palette and font for the whole application (needs a QApplication).
void KlassischesAussehen();

// The toolkit's own texts (the system's print dialog, standard buttons, the
// menus of text fields) in German, as the program speaks, whatever the
// desktop's language; true when Qt's German translation was found.
bool DeutscheQtTexte();
