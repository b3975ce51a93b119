// Tests change the match state, which is global: this puts every value back
// as it is when the program starts.
#pragma once

void SpielstandZuruecksetzen();
